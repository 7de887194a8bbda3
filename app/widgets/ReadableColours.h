#pragma once

class QWidget;

// The window's own colours (the lists' pale yellow, the festival panel's pale blue, the blue
// and green texts) were chosen for a light desktop. Under any palette every text must read on
// what is behind it: a fill of the window's own that is light on a dark desktop becomes a tint
// of the desktop's colour with its hue, and a text colour that reads below 4.5:1 on its
// background takes the nearest shade of its hue that reads.
void MakeColoursReadable(QWidget* root);

// The colour a widget's window text stands on: its own when it fills its background, else that
// of the nearest widget up the tree that does, or of the window.
class QColor;
QColor BackgroundBehind(const QWidget* widget);
