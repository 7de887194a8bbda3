#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

// Runs the holiday update in a process of its own, the same program as
// `lunisol --update-holidays`: the window stays responsive during a download of up to a
// minute, and the HTTP client never loads into the window's process.
class THolidayUpdater : public QObject {
    Q_OBJECT

public:
    explicit THolidayUpdater(QObject* parent = nullptr);

    bool Running() const { return FProcess.state() != QProcess::NotRunning; }
    void Start();

signals:
    // The update ended: whether the data could be had, and the sentence that says how.
    void Finished(bool ok, const QString& message);

private:
    void Done(int exitCode, QProcess::ExitStatus status);
    void Fail(const QString& why);

    QProcess FProcess;
    QTimer FLimit; // the program keeps its own minute; this only stops one that hangs
};
