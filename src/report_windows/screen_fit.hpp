#pragma once

#include <QMargins>
#include <QRect>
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

// The frame of a window of the preferred size over its owner: no larger
// than the available area, centred over the owner's frame, and moved back
// inside the available area where centring would push it out.
QRect frameOverOwner(const QSize& preferred, const QRect& owner, const QRect& available);

// Sizes and places `window` (not yet mapped) over `owner` that way. The
// window's own frame is not known before it is mapped: the owner's stands in.
void placeOverOwner(QWidget& window, const QWidget& owner, const QSize& preferredClient);

// A tool window's first showing: over the window that owns it at the
// preferred size, or, without an owner, no larger than its screen.
void placeAtFirstShow(QWidget& window, const QSize& preferredClient);

} // namespace vezu
