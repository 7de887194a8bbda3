#include "app/holidays/HolidayUpdater.h"

#include "app/HelperProgram.h"
#include "app/widgets/DisplayText.h"

THolidayUpdater::THolidayUpdater(QObject* parent) : QObject(parent) {
    FLimit.setSingleShot(true);
    FLimit.setInterval(90 * 1000);
    connect(&FLimit, &QTimer::timeout, &FProcess, &QProcess::kill);
    connect(&FProcess, &QProcess::finished, this, &THolidayUpdater::Done);
    connect(&FProcess, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            Fail(Message(lunisol::Tr("could not start %1: %2"),
                         {FProcess.program().toStdString(), FProcess.errorString().toStdString()}));
    });
}

void THolidayUpdater::Start() {
    if (Running())
        return;
    FProcess.setProgram(QString::fromStdString(HelperProgram("lunisol-update-holidays")));
    FProcess.setArguments({});
    FProcess.start(QIODevice::ReadOnly);
    FLimit.start();
}

void THolidayUpdater::Done(int exitCode, QProcess::ExitStatus status) {
    FLimit.stop();
    const QString out = QString::fromUtf8(FProcess.readAllStandardOutput()).trimmed();
    const QString err = QString::fromUtf8(FProcess.readAllStandardError()).trimmed();
    if (status != QProcess::NormalExit)
        Fail(Message(lunisol::Tr("the update ended abnormally")));
    else if (exitCode == 0)
        emit Finished(true, out.section(u'\n', -1));
    else
        emit Finished(false, err.isEmpty()
                                 ? Message(lunisol::Tr("The holiday data were not updated."))
                                 : err.section(u'\n', -1));
}

void THolidayUpdater::Fail(const QString& why) {
    FLimit.stop();
    emit Finished(
        false, Message(lunisol::Tr("The holiday data were not updated: %1"), {why.toStdString()}));
}
