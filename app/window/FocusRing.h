#pragma once

class QWidget;

// A ring in the palette's highlight colour around a control while it has the keyboard focus,
// drawn over what its style paints: a flat button of the Fusion style shows its focus only
// as a faint panel, lost in a dark palette.
void ShowFocusRing(QWidget* control);
