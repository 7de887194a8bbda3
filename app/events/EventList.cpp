#include "app/events/EventList.h"

#include "app/events/EventBook.h"
#include "app/widgets/DisplayText.h"
#include "texts/EventListRows.h"
#include "calendar/DateServices.h"
#include "events/EventFolder.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace lunisol;

namespace {

constexpr int kRowRole = Qt::UserRole;         // the line's index in FRows, -1 for none
constexpr int kKeyRole = Qt::UserRole + 1;     // the event's file and UID
constexpr int kSkippedRole = Qt::UserRole + 2; // on a skipped file's line: its path

QString Key(const lunisol::events::EventRecord& event) {
    return Text(event.Path + "\n" + event.Uid);
}

} // namespace

TEventList::TEventList(TEventBook* book, EditFunction edit, QWidget* parent)
    : QDialog(parent), FBook(book), FEditFunction(std::move(edit)) {
    setObjectName(QStringLiteral("EventList"));
    setWindowTitle(QStringLiteral("提醒列表"));
    FList = new QTreeWidget(this);
    FList->setObjectName(QStringLiteral("Events"));
    QStringList headings;
    for (const std::string_view heading : kEventListColumns)
        headings << QString::fromUtf8(heading.data(), static_cast<qsizetype>(heading.size()));
    FList->setHeaderLabels(headings);
    FList->setRootIsDecorated(false);
    FList->setUniformRowHeights(true);
    FList->setAllColumnsShowFocus(true);
    FList->header()->setStretchLastSection(true);
    FNew = new QPushButton(QStringLiteral("新建…"), this);
    FEdit = new QPushButton(QStringLiteral("编辑…"), this);
    FDelete = new QPushButton(QStringLiteral("删除…"), this);
    FTryAgain = new QPushButton(QStringLiteral("再读一次"), this);
    FTryAgain->setToolTip(QStringLiteral("再读一次上次读取时使程序异常退出的文件"));
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    FNew->setObjectName(QStringLiteral("New"));
    FEdit->setObjectName(QStringLiteral("Edit"));
    FDelete->setObjectName(QStringLiteral("Delete"));
    FTryAgain->setObjectName(QStringLiteral("TryAgain"));
    close->setObjectName(QStringLiteral("Close"));
    for (QPushButton* button : {FNew, FEdit, FDelete, FTryAgain, close})
        button->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FNew);
    buttons->addWidget(FEdit);
    buttons->addWidget(FDelete);
    buttons->addWidget(FTryAgain);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FList);
    layout->addLayout(buttons);
    resize(600, 360);

    connect(FNew, &QPushButton::clicked, this, [this] {
        if (FEditFunction)
            FEditFunction(nullptr);
    });
    connect(FEdit, &QPushButton::clicked, this, &TEventList::EditSelected);
    connect(FDelete, &QPushButton::clicked, this, &TEventList::DeleteSelected);
    connect(FTryAgain, &QPushButton::clicked, this, &TEventList::TryAgainSelected);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // A double click or Enter on a line edits it; Delete deletes it.
    connect(FList, &QTreeWidget::itemActivated, this, &TEventList::EditSelected);
    auto* remove = new QShortcut(QKeySequence::Delete, FList);
    connect(remove, &QShortcut::activated, this, &TEventList::DeleteSelected);
    connect(FList, &QTreeWidget::currentItemChanged, this, &TEventList::SelectionChanged);
    connect(FBook, &TEventBook::Changed, this, &TEventList::Fill);
    Fill();
}

void TEventList::showEvent(QShowEvent* event) {
    Fill();
    QDialog::showEvent(event);
}

void TEventList::SetToday(CalendarDay day) {
    FToday = day;
    Fill();
}

// The lines anew, the selected event (by file and UID) kept selected.
void TEventList::Fill() {
    // By the item's own copy: the book's events that FRows pointed to are gone already.
    QString key;
    if (const QTreeWidgetItem* item = FList->currentItem())
        key = item->data(0, kKeyRole).toString();
    const CalendarDay today = FToday ? *FToday : CalendarDay::Of(Today()).value();
    const std::vector<EventListRow> rows = EventListRows(FBook->Content(), today);
    FList->clear();
    FRows.clear();
    QTreeWidgetItem* current = nullptr;
    for (const EventListRow& row : rows) {
        auto* item = new QTreeWidgetItem(FList);
        if (row.Problem) {
            item->setText(0, Text(row.Title));
            item->setIcon(0, style()->standardIcon(QStyle::SP_MessageBoxWarning));
            item->setFirstColumnSpanned(true);
            // The whole sentence and where the file is, for a line the list is too narrow for.
            item->setToolTip(0, Text(row.Title + "\n" + row.Problem->Path));
            item->setData(0, kRowRole, -1);
            if (row.Problem->Skipped)
                item->setData(0, kSkippedRole, Text(row.Problem->Path));
            continue;
        }
        item->setText(0, Text(row.When));
        item->setText(1, Text(row.Distance));
        item->setText(2, Text(row.Title));
        item->setText(3, Text(row.Repeat));
        if (row.Event->ReadOnly)
            item->setToolTip(3, QStringLiteral("只读：") + Text(row.Event->ReadOnlyWhy.Text));
        item->setToolTip(2, Text(row.Event->Path));
        item->setData(0, kRowRole, static_cast<int>(FRows.size()));
        item->setData(0, kKeyRole, Key(*row.Event));
        FRows.push_back(row.Event);
        if (!current && !key.isEmpty() && Key(*row.Event) == key)
            current = item;
    }
    if (rows.empty()) {
        auto* item = new QTreeWidgetItem(FList, {QStringLiteral("还没有提醒。")});
        item->setFirstColumnSpanned(true);
        item->setFlags(Qt::NoItemFlags);
        item->setData(0, kRowRole, -1);
    }
    for (int column = 0; column < 3; ++column)
        FList->resizeColumnToContents(column);
    if (current)
        FList->setCurrentItem(current);
    SelectionChanged();
}

const lunisol::events::EventRecord* TEventList::Selected() const {
    const QTreeWidgetItem* item = FList->currentItem();
    const int row = item ? item->data(0, kRowRole).toInt() : -1;
    return row >= 0 && row < static_cast<int>(FRows.size()) ? FRows[static_cast<std::size_t>(row)]
                                                            : nullptr;
}

void TEventList::SelectionChanged() {
    FNew->setEnabled(static_cast<bool>(FEditFunction));
    FEdit->setEnabled(FEditFunction && Selected());
    FDelete->setEnabled(Selected() != nullptr);
    const QTreeWidgetItem* item = FList->currentItem();
    FTryAgain->setVisible(!FBook->SkippedFiles().empty());
    FTryAgain->setEnabled(item && !item->data(0, kSkippedRole).toString().isEmpty());
}

void TEventList::TryAgainSelected() {
    const QTreeWidgetItem* item = FList->currentItem();
    const QString path = item ? item->data(0, kSkippedRole).toString() : QString();
    if (!path.isEmpty())
        FBook->TryAgain(path.toStdString());
}

void TEventList::EditSelected() {
    const lunisol::events::EventRecord* selected = Selected();
    if (!FEditFunction || !selected)
        return;
    const lunisol::events::EventRecord copy = *selected;
    FEditFunction(&copy);
}

// Deleting asks first; a file that another program changed since it was read is deleted
// only when the user says so again.
void TEventList::DeleteSelected() {
    using lunisol::events::WriteStatus;
    const lunisol::events::EventRecord* selected = Selected();
    if (!selected)
        return;
    // A copy: the book may read the folder again while a question is open.
    const lunisol::events::EventRecord record = *selected;
    const std::string &title = record.Model.Title, &path = record.Path;
    if (!Ask(QStringLiteral("DeleteEvent"), DeleteEventQuestion(record)))
        return;
    lunisol::events::WriteResult result = lunisol::events::DeleteEventFile(record);
    if (result.Status == WriteStatus::ChangedOnDisk) {
        if (!Ask(QStringLiteral("DeleteChangedEvent"), DeleteChangedEventQuestion(record)))
            return;
        result = lunisol::events::DeleteEventFile(record, true);
    }
    switch (result.Status) {
    case WriteStatus::Written: return;
    case WriteStatus::Gone:
        Tell(QStringLiteral("EventGone"), QMessageBox::Information,
             Message(lunisol::Tr("The file of the event “%1” is gone: it was deleted elsewhere."),
                     {title}));
        return;
    case WriteStatus::ReadOnly:
        Tell(QStringLiteral("EventNotDeleted"), QMessageBox::Warning,
             Message(lunisol::Tr("The event “%1” is not deleted: its file holds other events too, "
                                 "which deleting the file would delete with it. File: %2"),
                     {title, path}));
        return;
    default:
        Tell(QStringLiteral("EventNotDeleted"), QMessageBox::Warning,
             Message(lunisol::Tr("The event “%1” is not deleted: %2"), {title, result.Why}));
        return;
    }
}

bool TEventList::Ask(const QString& name, const DeleteQuestion& question) {
    QMessageBox box(QMessageBox::Question, windowTitle(), Text(question.Question),
                    QMessageBox::NoButton, this);
    box.setObjectName(name);
    box.setInformativeText(Text(question.Detail));
    QPushButton* yes = box.addButton(QStringLiteral("删除"), QMessageBox::AcceptRole);
    QPushButton* no = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    yes->setObjectName(QStringLiteral("Yes"));
    no->setObjectName(QStringLiteral("No"));
    box.setDefaultButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void TEventList::Tell(const QString& name, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, windowTitle(), text, QMessageBox::Ok, this);
    box.setObjectName(name);
    box.exec();
}
