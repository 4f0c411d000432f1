#pragma once

#include <QFile>
#include <QRect>
#include <QTemporaryDir>

#include "window_fixture.hpp"

namespace vezu {

// The application on one offscreen screen of the size given, at 96 dpi: for
// a test program of its own, as the screen is chosen once, before the
// application starts.
inline QApplication& appOnScreen(const QSize& size) {
    static const bool configured = [size] {
        static QTemporaryDir folder;
        const QString path = folder.path() + "/screens.json";
        QFile config(path);
        if (config.open(QIODevice::WriteOnly)) {
            config.write(QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0,
                "width": %1, "height": %2, "logicalDpi": 96, "dpr": 1}]})")
                             .arg(size.width())
                             .arg(size.height())
                             .toUtf8());
        }
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).toUtf8());
        return true;
    }();
    (void)configured;
    return qtApp();
}

} // namespace vezu
