#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace vezu {

// The frame of a window of the preferred size over its owner: no larger
// than the available area, centred over the owner's frame, and moved back
// inside the available area where centring would push it out.
QRect frameOverOwner(const QSize& preferred, const QRect& owner, const QRect& available);

// Sizes and places `window` (not yet mapped) over `owner` that way. The
// window's own frame is not known before it is mapped: the owner's stands in.
void placeOverOwner(QWidget& window, const QWidget& owner, const QSize& preferredClient);

} // namespace vezu
