#pragma once

#include <QApplication>

namespace vezu {

// The one application the widget tests paint and measure text under.
inline QApplication& widgetApp() {
    static int argc = 1;
    static char name[] = "widget-tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

} // namespace vezu
