/*
 * Checks that installing Qt's own translation for a locale changes the words of Qt's standard
 * dialogs, and that the caption of information boxes follows the locale's language. A helper
 * installs the translator, reads the text of a real OK button and takes the translator out again,
 * so each locale starts from untranslated Qt.
 */
#include "app/Application.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The OK button's text of a message box while Qt's translation for the locale is installed.
QString OkButtonUnder(const QLocale& locale, bool& installed) {
    // The caller owns the translator; null means that none was installed, as for the C locale.
    const std::unique_ptr<QTranslator> translator(InstallQtTranslation(locale));
    installed = translator != nullptr;
    QMessageBox box(QMessageBox::Information, InformationCaption(locale), QStringLiteral("x"),
                    QMessageBox::Ok);
    const QString text = box.button(QMessageBox::Ok)->text();
    // Must come out before the next case, or its words would carry over.
    if (translator)
        QCoreApplication::removeTranslator(translator.get());
    return text;
}

TEST(QtTranslation, StandardButtonsInTheLocalesChinese) {
    const struct {
        const char* locale;
        bool installed;
        const char* ok;
    } cases[] = {
        {"zh_CN", true, "确定"}, {"zh_SG", true, "确定"},
        {"zh_TW", true, "確定"}, // Qt's traditional catalog
        {"zh_HK", true, "確定"}, {"C", false, "OK"},
    };
    for (const auto& c : cases) {
        bool installed = false;
        EXPECT_EQ(OkButtonUnder(QLocale(QString::fromLatin1(c.locale)), installed).toStdString(),
                  c.ok)
            << c.locale;
        EXPECT_EQ(installed, c.installed) << c.locale;
    }
}

TEST(QtTranslation, FileDialogWordsInChinese) {
    const std::unique_ptr<QTranslator> translator(
        InstallQtTranslation(QLocale(QStringLiteral("zh_CN"))));
    ASSERT_NE(translator, nullptr);
    // The source text is the lookup key, ampersand and colon included; a changed character would
    // give the English back.
    EXPECT_EQ(QFileDialog::tr("Look in:").toStdString(), "查找范围：");
    EXPECT_EQ(QFileDialog::tr("File &name:").toStdString(), "文件名称(&N)：");
    QCoreApplication::removeTranslator(translator.get());
}

TEST(InformationCaption, ChineseUnderEveryChineseLocaleEnglishElsewhere) {
    // Traditional locales share this one caption, unlike the OK button.
    for (const char* locale : {"zh_CN", "zh_TW", "zh_HK", "zh_SG"})
        EXPECT_EQ(InformationCaption(QLocale(QString::fromLatin1(locale))).toStdString(), "信息")
            << locale;
    for (const char* locale : {"C", "en_US", "de_DE"})
        EXPECT_EQ(InformationCaption(QLocale(QString::fromLatin1(locale))).toStdString(),
                  "Information")
            << locale;
}

} // namespace
