#include "report_windows/screen_fit.hpp"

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

} // namespace vezu
