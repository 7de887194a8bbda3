#include "app/events/ExportDialog.h"

#include "app/widgets/DisplayText.h"
#include "calendar/AtomicFile.h"
#include "calendar/DateCn.h"
#include "calendar/DateServices.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

using namespace lunisol;

namespace {

QDate DateOf(CalendarDay day) {
    const CivilDate c = day.Date();
    return QDate(c.Year, c.Month, c.Day);
}

// The edit holds a valid date within its range.
CalendarDay DayOf(QDate date) {
    return *CalendarDay::OfDate(date.year(), date.month(), date.day());
}

QDateEdit* DateEdit(QDate date, QWidget* parent) {
    auto* edit = new QDateEdit(date, parent);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setCalendarPopup(true);
    // The days whose terms, festivals and lunar dates the tables know.
    edit->setDateRange(QDate(kFirstLunarTableYear, 1, 1), QDate(kLastLunarTableYear, 12, 31));
    return edit;
}

} // namespace

TExportDialog::TExportDialog(CalendarDay today, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ExportDialog"));
    setWindowTitle(QStringLiteral("导出到其他日历"));
    auto* kinds = new QGroupBox(QStringLiteral("导出"), this);
    FEvents = new QCheckBox(QStringLiteral("提醒"), kinds);
    FTerms = new QCheckBox(QStringLiteral("节气"), kinds);
    FFestivals = new QCheckBox(QStringLiteral("节日"), kinds);
    FHolidays = new QCheckBox(QStringLiteral("节假日（休/班）"), kinds);
    FEvents->setChecked(true);
    auto* kindsLayout = new QVBoxLayout(kinds);
    for (QCheckBox* box : {FEvents, FTerms, FFestivals, FHolidays}) {
        kindsLayout->addWidget(box);
        connect(box, &QCheckBox::toggled, this, &TExportDialog::Check);
    }
    const ics::ExportRange range = ics::DefaultExportRange(today);
    FFrom = DateEdit(DateOf(range.First), this);
    FTo = DateEdit(DateOf(range.Last), this);
    FFrom->setObjectName(QStringLiteral("From"));
    FTo->setObjectName(QStringLiteral("To"));
    connect(FFrom, &QDateEdit::dateChanged, this, &TExportDialog::Check);
    connect(FTo, &QDateEdit::dateChanged, this, &TExportDialog::Check);
    auto* dates = new QFormLayout;
    dates->addRow(QStringLiteral("从"), FFrom);
    dates->addRow(QStringLiteral("到"), FTo);
    auto* note = new QLabel(QStringLiteral("每一天各成一个全天日程，Google 日历、Outlook 等可导入；"
                                           "再次导入同一范围会更新而不重复。"),
                            this);
    note->setWordWrap(true);
    // Two lines of the note rather than four.
    note->setMinimumWidth(note->fontMetrics().horizontalAdvance(
        QStringLiteral("每一天各成一个全天日程，Google 日历、Outlook")));

    auto* buttons = new QDialogButtonBox(this);
    FExport = buttons->addButton(QStringLiteral("导出…"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kinds);
    layout->addLayout(dates);
    layout->addWidget(note);
    layout->addWidget(buttons);
    Check();
}

ics::ExportKinds TExportDialog::Kinds() const {
    return {FEvents->isChecked(), FTerms->isChecked(), FFestivals->isChecked(),
            FHolidays->isChecked()};
}

ics::ExportRange TExportDialog::Range() const { return {DayOf(FFrom->date()), DayOf(FTo->date())}; }

// Something to export, over at least one day.
void TExportDialog::Check() {
    const ics::ExportKinds k = Kinds();
    FExport->setEnabled((k.Events || k.Terms || k.Festivals || k.Holidays) &&
                        FFrom->date() <= FTo->date());
}

std::string WriteExport(const std::string& path, const events::FolderContent& content,
                        ics::ExportKinds kinds, ics::ExportRange range, std::time_t now) {
    return WriteFileAtomically(path, [&](const TextSink& sink) {
        ics::WriteExportCalendar(content, range.First, range.Last, kinds, now, sink);
    });
}

void ExportToFile(QWidget* parent, const std::function<const events::FolderContent&()>& content,
                  CalendarDay today) {
    TExportDialog dialog(today, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString path =
        QFileDialog::getSaveFileName(parent, QStringLiteral("导出到其他日历"),
                                     QDir::home().filePath(QStringLiteral("lunisol.ics")),
                                     QStringLiteral("iCalendar 日历 (*.ics)"));
    if (path.isEmpty())
        return;
    const std::string error = WriteExport(path.toStdString(), content(), dialog.Kinds(),
                                          dialog.Range(), std::time(nullptr));
    QMessageBox box(error.empty() ? QMessageBox::Information : QMessageBox::Warning,
                    QStringLiteral("导出到其他日历"),
                    error.empty() ? Message(lunisol::Tr("Exported to %1."), {path.toStdString()})
                                  : Message(lunisol::Tr("Not exported: %1"), {error}),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ExportResult"));
    box.exec();
}
