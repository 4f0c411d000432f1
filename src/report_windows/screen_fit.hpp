#pragma once

#include <QMargins>
#include <QSize>

class QWidget;

namespace vezu {

// The frame the window manager drew around the window; null while it is not
// mapped yet.
QMargins knownFrame(const QWidget& window);

// The largest size a window may take so that, with the frame the window
// manager adds, it lies inside its screen's available area (the screen less
// panels and docks). Before the window is mapped its frame is unknown and a
// usual title bar and border stand in for it.
QSize roomOnScreen(const QWidget& window);

// The size wanted, cut down to the room on the window's screen.
QSize withinScreen(const QWidget& window, const QSize& wanted);

} // namespace vezu
