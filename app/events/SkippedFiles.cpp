#include "app/events/SkippedFiles.h"

#include "app/events/EventBook.h"
#include "app/widgets/DisplayText.h"
#include "texts/EventListRows.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QStringList>

void TellSkippedFiles(QWidget* parent, const TEventBook& book) {
    QStringList lines;
    for (const std::string& path : book.SkippedFiles())
        lines << QString::fromStdString(lunisol::SkippedFileText(path)) + QStringLiteral("。");
    if (lines.isEmpty())
        return;
    lines << QStringLiteral("\n") + Message(lunisol::Tr("They can be read again in 提醒列表…."));
    auto* box = new QMessageBox(QMessageBox::Warning, QCoreApplication::applicationName(),
                                lines.join(QLatin1Char('\n')), QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("SkippedFiles"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
