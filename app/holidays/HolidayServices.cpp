#include "app/holidays/HolidayServices.h"

#include "app/Application.h"
#include "app/Guarded.h"
#include "app/holidays/HolidayUpdater.h"
#include "app/holidays/HolidayWatch.h"
#include "app/widgets/DisplayText.h"

#include <QMessageBox>

#include <string>

THolidayServices::THolidayServices(QWidget* window) : QObject(window), FWindow(window) {}

void THolidayServices::StartWatch() {
    if (FWatch)
        return;
    FWatch = new THolidayWatch(FWindow);
    connect(FWatch, &THolidayWatch::Changed, this, &THolidayServices::Changed);
}

// Once per start, where someone who started the program from the menu sees it.
void THolidayServices::ShowProblems(const std::vector<std::string>& problems) {
    if (problems.empty())
        return;
    const qsizetype count = static_cast<qsizetype>(problems.size());
    auto* box = new QMessageBox(
        QMessageBox::Warning, InformationCaption(),
        Message(lunisol::Tr("The holiday files have mistakes: %1 of them are skipped, the rest "
                            "is read as usual.\n\n%2"),
                {std::to_string(count), problems.front()}),
        QMessageBox::Ok, FWindow);
    box->setObjectName(QStringLiteral("HolidayProblems"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void THolidayServices::Update() {
    if (!FUpdater) {
        FUpdater = new THolidayUpdater(FWindow);
        connect(FUpdater, &THolidayUpdater::Finished, this,
                Guarded([this](bool ok, const QString& message) {
                    emit Updating(false);
                    if (ok)
                        QMessageBox::information(FWindow, InformationCaption(), message);
                    else
                        QMessageBox::warning(FWindow, InformationCaption(), message);
                }));
    }
    if (FUpdater->Running())
        return;
    emit Updating(true);
    FUpdater->Start();
}
