#include "app/Application.h"

#include "app/widgets/DisplayText.h"

#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

#include <exception>
#include <memory>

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
        ReportError(lunisol::Tr("Unknown error"));
    }
    return false;
}

QLocale MessagesLocale() {
    const QStringList languages = QLocale::system().uiLanguages();
    return languages.isEmpty() ? QLocale::c() : QLocale(languages.first());
}

QTranslator* InstallQtTranslation(const QLocale& locale) {
    if (locale.language() == QLocale::C)
        return nullptr;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    bool loaded = false;
    if (locale.language() == QLocale::Chinese) {
        // Qt's catalogs are named by region, zh_CN and zh_TW, which the other Chinese
        // locales would not find by their own names.
        const bool traditional = locale.script() == QLocale::TraditionalChineseScript ||
                                 locale.territory() == QLocale::Taiwan ||
                                 locale.territory() == QLocale::HongKong ||
                                 locale.territory() == QLocale::Macao;
        loaded = translator->load(
            traditional ? QStringLiteral("qtbase_zh_TW") : QStringLiteral("qtbase_zh_CN"), folder);
    } else {
        loaded = translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder);
    }
    if (!loaded || !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator.release();
}

QString InformationCaption(const QLocale& locale) {
    return locale.language() == QLocale::Chinese ? QStringLiteral("信息")
                                                 : QStringLiteral("Information");
}

void TApplication::SetErrorReport(ErrorReport report) { CurrentReport() = std::move(report); }

void TApplication::ReportError(const std::string& message) {
    if (CurrentReport())
        CurrentReport()(message);
    else
        ShowErrorBox(message);
}
