// Every text of the window against what is behind it, in the default light palette and in a
// dark one.
#include "app/widgets/ReadableColours.h"
#include "app/window/Panel.h"
#include "component/QtColor.h"
#include "component/look/Contrast.h"
#include "DarkPalette.h"
#include "app/WindowFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <cstdio>

namespace lunisol::test {
namespace {

class WindowColours : public WindowFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        saved = QApplication::palette();
        if (GetParam())
            QApplication::setPalette(DarkPalette());
        OpenWindow(At(2024, 2, 10, 10, 30));
    }
    void TearDown() override {
        WindowFixture::TearDown();
        QApplication::setPalette(saved);
    }
    double Contrast(const QColor& a, const QColor& b) {
        return ContrastRatio(ToTColor(a), ToTColor(b));
    }
    QPalette saved;
};

TEST_P(WindowColours, EveryTextReadsOnItsBackground) {
    double lowest = 21;
    std::string where;
    const auto check = [&](const QWidget* w, const QColor& text, const QColor& back) {
        const double ratio = Contrast(text, back);
        EXPECT_GE(ratio, kReadableContrast) << w->objectName().toStdString();
        if (ratio < lowest) {
            lowest = ratio;
            where = w->objectName().toStdString();
        }
    };
    for (const QWidget* w : form->findChildren<QWidget*>()) {
        const QPalette& p = w->palette();
        if (qobject_cast<const TPanel*>(w) || qobject_cast<const QRadioButton*>(w))
            check(w, p.color(w->foregroundRole()), BackgroundBehind(w));
        else if (const auto* list = qobject_cast<const QComboBox*>(w)) {
            if (list->isEditable())
                check(w, list->lineEdit()->palette().color(QPalette::Text),
                      list->lineEdit()->palette().color(QPalette::Base));
            else
                check(w, p.color(QPalette::ButtonText), p.color(QPalette::Button));
        }
    }
    std::printf("%s palette: lowest contrast %.2f (%s)\n", GetParam() ? "dark" : "light", lowest,
                where.c_str());
}

TEST_P(WindowColours, TheListsAndTheFestivalPanelFollowTheDesktop) {
    // The pale fills of the window stay in a light palette and turn into dark tints in a dark one.
    const QColor list = form->ComboBox1->lineEdit()->palette().color(QPalette::Base);
    const QColor panel = form->pnl1->palette().color(QPalette::Window);
    EXPECT_EQ(IsDark(ToTColor(list)), GetParam());
    EXPECT_EQ(IsDark(ToTColor(panel)), GetParam());
    if (!GetParam()) {
        EXPECT_EQ(list, QColor(255, 255, 208));
        EXPECT_EQ(panel, QColor(238, 238, 255));
    }
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, WindowColours, testing::Bool(),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

} // namespace
} // namespace lunisol::test
