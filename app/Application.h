#pragma once

#include <QApplication>

#include <functional>
#include <string>

// The application object. An error that a handler raises (a text that is no number, say)
// ends only that event: the message is reported and the program goes on with the state it
// had. Qt lets no exception cross its event loop, so every event passes through here.
class TApplication : public QApplication {
    Q_OBJECT

public:
    using ErrorReport = std::function<void(const std::string& message)>;

    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Replaces the error report (tests record the messages); empty restores the message box.
    static void SetErrorReport(ErrorReport report);
    static void ReportError(const std::string& message);
};
