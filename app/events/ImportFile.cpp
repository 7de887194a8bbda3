#include "app/events/ImportFile.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

lunisol::events::ImportResult ImportFileInto(const std::string& folder, const QString& path) {
    return lunisol::events::ImportCalendarFile(folder, path.toStdString());
}

void ImportFromFile(QWidget* parent, const std::string& folder) {
    const QString path = QFileDialog::getOpenFileName(
        parent, QStringLiteral("导入日历文件"), QDir::homePath(),
        QStringLiteral("iCalendar 日历 (*.ics *.ical *.icalendar);;所有文件 (*)"));
    if (path.isEmpty())
        return;
    const lunisol::events::ImportResult result = ImportFileInto(folder, path);
    const bool whole = !result.Error && result.Refused.empty();
    QMessageBox box(whole ? QMessageBox::Information : QMessageBox::Warning, QStringLiteral("导入"),
                    QString::fromStdString(lunisol::events::ImportSummary(result)), QMessageBox::Ok,
                    parent);
    box.setObjectName(QStringLiteral("ImportResult"));
    box.exec();
}
