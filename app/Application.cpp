#include "app/Application.h"

#include "app/widgets/DisplayText.h"

#include <QMessageBox>

#include <exception>

namespace {

TApplication::ErrorReport& CurrentReport() {
    static TApplication::ErrorReport report;
    return report;
}

void ShowErrorBox(const std::string& message) {
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                    DisplayForm(message), QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ReportError(e.what());
    } catch (...) {
        ReportError("Unknown error");
    }
    return false;
}

void TApplication::SetErrorReport(ErrorReport report) { CurrentReport() = std::move(report); }

void TApplication::ReportError(const std::string& message) {
    if (CurrentReport())
        CurrentReport()(message);
    else
        ShowErrorBox(message);
}
