#pragma once

#include <QApplication>
#include <QLocale>

class QTranslator;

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

// The language of the messages, as Qt reads it from LANGUAGE, LC_ALL, LC_MESSAGES and LANG.
QLocale MessagesLocale();

// Installs Qt's own translation of its standard dialogs and buttons (qtbase, from Qt's
// translations folder, Debian's qt6-translations-l10n) for the locale's language; Chinese is
// traditional for Taiwan, Hong Kong and Macao, simplified elsewhere. Returns the translator,
// which the application owns, or nullptr where Qt has none: its texts then stay English.
QTranslator* InstallQtTranslation(const QLocale& locale);

// The caption of the information boxes: «信息» in Chinese, beside Qt's 确定; "Information" in
// any other language. Qt has no text of its own for it.
QString InformationCaption(const QLocale& locale = MessagesLocale());
