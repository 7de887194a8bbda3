#include "app/window/FormLook.h"

#include "app/widgets/Glyphs.h"
#include "app/widgets/ReadableColours.h"
#include "app/window/FocusRing.h"
#include "app/window/ItemHeight.h"
#include "component/WeekColumn.h"
#include "ui_Unit1.h"

#include <algorithm>

QFont FormFont(int pixels, bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void DressForm(Ui::Form1& form, QWidget* window) {
    MakeColoursReadable(window);
    // 12 px, not the form's 13: the longest period item fits the closed list at every scale
    // (the window's fit test measures it), without measuring the items at each start.
    form.ComboBox3->setFont(FormFont(12));
    form.CnCalendar1->setFont(FormFont(13));
    form.pnlGanZi->setFont(FormFont(13, true));
    window->setWindowIcon(PictureIcon(TPicture::Program));
    form.SpeedButton1->setIcon(GlyphIcon(TPicture::PrevYear));
    form.SpeedButton2->setIcon(GlyphIcon(TPicture::PrevMonth));
    form.SpeedButton3->setIcon(GlyphIcon(TPicture::NextMonth));
    form.SpeedButton4->setIcon(GlyphIcon(TPicture::NextYear));
    form.SpeedButton5->setIcon(GlyphIcon(TPicture::Now));
    for (QToolButton* button : {form.SpeedButton1, form.SpeedButton2, form.SpeedButton3,
                                form.SpeedButton4, form.SpeedButton5})
        ShowFocusRing(button);
    for (QComboBox* list : {form.ComboBox1, form.ComboBox2, form.ComboBox4})
        list->setItemDelegate(new TFixedItemHeight(13, list));
    form.ComboBox3->setItemDelegate(new TFixedItemHeight(16, form.ComboBox3));
}

void LayOutForm(Ui::Form1& form, TWeekColumn* weekColumn, QSize size) {
    constexpr int kGridTop = 95;
    constexpr int kBottomBand = 24;
    const int w = size.width();
    const int h = size.height();
    form.pnlNowTime->setGeometry(0, 0, w, form.pnlNowTime->height());
    form.pnl2->setGeometry(0, form.pnl2->y(), w, form.pnl2->height());
    form.pnl1->setGeometry(0, form.pnl1->y(), w, form.pnl1->height());
    form.pnlGanZi->setGeometry(0, h - kBottomBand, w, kBottomBand);
    const int gridHeight = h - kGridTop - kBottomBand;
    int left = 0;
    if (!weekColumn->isHidden()) {
        left = weekColumn->sizeHint().width();
        weekColumn->setGeometry(0, kGridTop, left, gridHeight);
    }
    TCnCalendar* grid = form.CnCalendar1;
    grid->setGeometry(left, kGridTop, w - left, gridHeight);
    // The designed cells are 66 x 32 for 13 px text. The cells are reckoned here, before the
    // grid's own resize (which a hidden window receives only once shown).
    const QMargins border = grid->contentsMargins();
    const int lines = 6 * grid->GridLineWidth();
    const int cellWidth = (w - left - border.left() - border.right() - lines) / 7;
    const int cellHeight = (gridHeight - border.top() - border.bottom() - lines) / 7;
    const double scale = std::clamp(std::min(cellWidth / 66.0, cellHeight / 32.0), 1.0, 2.0);
    const int pixels = static_cast<int>(13 * scale);
    if (grid->font().pixelSize() != pixels)
        grid->setFont(FormFont(pixels));
    if (weekColumn->font().pixelSize() != pixels - 2)
        weekColumn->setFont(FormFont(pixels - 2));
    if (!weekColumn->isHidden())
        weekColumn->Update();
}
