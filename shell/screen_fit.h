// Keeping the program's windows on the screen at any scale: a dialog that
// would stand out of the screen's free area is made smaller, and one whose
// controls stand at fixed places scrolls, so its buttons stay within reach.
#pragma once
#include <QMargins>
#include <QRect>
#include <QSize>

class QDialog;
class QWidget;

namespace velmora {

// The frame a window manager draws round a window, taken when the real one
// is not known yet (before the first window is on the screen).
inline constexpr QMargins kAssumedFrame{6, 32, 6, 6};

// The room for a window's own area on a screen whose free area is `available`.
QSize RoomInside(const QRect& available, const QMargins& frame);

// Fits the dialog, before it is shown, into the free area of the screen of
// `anchor` (its parent's screen when null), less `frame`.
void FitDialogToScreen(QDialog& dialog, const QWidget* anchor, const QMargins& frame);

}  // namespace velmora
