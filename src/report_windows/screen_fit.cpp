/*
 * Fits windows to their screen's available area and centres a new window over its owner, working
 * with frame rectangles so that title bars stay on screen. knownFrame measures the window
 * manager's decoration, and roomOnScreen subtracts it from the available area. placeOverOwner
 * computes a frame rectangle through frameOverOwner and then converts it back into a client size
 * and position.
 */
#include "report_windows/screen_fit.hpp"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace vezu {
namespace {

// A title bar and thin borders, as most window managers draw them.
const QMargins kUsualFrame{4, 30, 4, 4};

QMargins frameOf(const QWidget& window) {
    const QMargins known = knownFrame(window);
    return known.isNull() ? kUsualFrame : known;
}

// Clamps a span so that it ends inside the area, then so that it starts inside it, and the start
// wins when the span is too long. With an area of 0..1024 and a length of 400, a start of 900
// becomes 624; with a length of 1200, it becomes 0.
int inside(int start, int length, int areaStart, int areaLength) {
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

} // namespace

QMargins knownFrame(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

QSize roomOnScreen(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    }
    return screen->availableGeometry().size().shrunkBy(frameOf(window));
}

QSize withinScreen(const QWidget& window, const QSize& wanted) {
    return wanted.boundedTo(roomOnScreen(window));
}

QRect frameOverOwner(const QSize& preferred, const QRect& owner, const QRect& available) {
    const QSize size = preferred.boundedTo(available.size());
    const QPoint centred = owner.center() - QPoint(size.width() / 2, size.height() / 2);
    return {QPoint(inside(centred.x(), size.width(), available.left(), available.width()),
                   inside(centred.y(), size.height(), available.top(), available.height())),
            size};
}

// The move is corrected by the difference between the owner's frame and the window's own measured
// frame, which is zero while the window is unmapped, so the client area lands where the computed
// frame expects it.
void placeOverOwner(QWidget& window, const QWidget& owner, const QSize& preferredClient) {
    const QScreen* screen = owner.screen();
    if (screen == nullptr) {
        return;
    }
    const QMargins frame = knownFrame(owner);
    const QSize preferred = preferredClient.grownBy(frame);
    const QRect placed =
        frameOverOwner(preferred, owner.frameGeometry(), screen->availableGeometry());
    // The minimum size takes precedence, so the window can end up larger than the available area.
    window.resize(placed.size().shrunkBy(frame).expandedTo(window.minimumSize()));
    const QMargins known = knownFrame(window);
    window.move(placed.topLeft() + QPoint(frame.left() - known.left(), frame.top() - known.top()));
}

void placeAtFirstShow(QWidget& window, const QSize& preferredClient) {
    if (const QWidget* owner = window.parentWidget()) {
        placeOverOwner(window, *owner, preferredClient);
    } else if (const QScreen* shown = window.screen()) {
        window.resize(window.size().boundedTo(shown->availableGeometry().size()));
    }
}

} // namespace vezu
