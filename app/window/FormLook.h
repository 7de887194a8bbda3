#pragma once

#include <QFont>
#include <QSize>

class QWidget;
class TWeekColumn;
namespace Ui {
class Form1;
}

// What the Designer form cannot hold: its pixel fonts, its pictures, the buttons' focus rings,
// the lists' item heights, and the bands' places at any size of the window.

// "MS Sans Serif" at the form's pixel heights; Chinese text falls back to a font that has it.
// A Designer form holds no pixel heights, and style sheets would slow the start down.
QFont FormFont(int pixels, bool bold = false);

// Once the form's controls are made on `window`.
void DressForm(Ui::Form1& form, QWidget* window);

// The bands keep their height and stretch across; the grid (with the week column, where it
// shows) takes the rest, and its texts grow with its cells up to twice their designed size.
void LayOutForm(Ui::Form1& form, TWeekColumn* weekColumn, QSize size);
