/*
 * Computes where a window opens over its owner. frameOverOwner shrinks the preferred frame to the
 * available area, centres it on the owner's frame and pushes it back inside that area.
 * placeOverOwner grows a client size into a frame size using the owner's frame margins, then sizes
 * and moves the window to match.
 */
#include "app/lot_statistics_window_placement.hpp"

#include <algorithm>

#include <QScreen>
#include <QWidget>

#include "report_windows/screen_fit.hpp"

namespace vezu {
namespace {

// Start of a span of `length` moved inside the area: start 900, length 300 and area 0..1000 give
// min(900, 700) = 700. A span longer than the area starts at areaStart.
int inside(int start, int length, int areaStart, int areaLength) {
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

} // namespace

QRect frameOverOwner(const QSize& preferred, const QRect& owner, const QRect& available) {
    const QSize size = preferred.boundedTo(available.size());
    // Halves are integer: a frame 301 wide, over an owner centred at x 500, starts at 500 - 150 =
    // 350.
    const QPoint centred = owner.center() - QPoint(size.width() / 2, size.height() / 2);
    return {QPoint(inside(centred.x(), size.width(), available.left(), available.width()),
                   inside(centred.y(), size.height(), available.top(), available.height())),
            size};
}

void placeOverOwner(QWidget& window, const QWidget& owner, const QSize& preferredClient) {
    const QScreen* screen = owner.screen();
    if (screen == nullptr) {
        return;
    }
    // The owner's margins stand in for the window's, so the preferred frame is the client size
    // grown by them.
    const QMargins frame = knownFrame(owner);
    const QSize preferred = preferredClient.grownBy(frame);
    const QRect placed =
        frameOverOwner(preferred, owner.frameGeometry(), screen->availableGeometry());
    // The window never becomes smaller than its minimum size, even where that overhangs the
    // available area.
    window.resize(placed.size().shrunkBy(frame).expandedTo(window.minimumSize()));
    const QMargins known = knownFrame(window);
    // Shifted by the difference between the owner's margins and those knownFrame gives for the
    // window; with equal margins the placed top-left is used as is.
    window.move(placed.topLeft() + QPoint(frame.left() - known.left(), frame.top() - known.top()));
}

} // namespace vezu
