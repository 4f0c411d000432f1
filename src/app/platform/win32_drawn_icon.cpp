#include "app/command_icons.hpp"

namespace vezu {

// Windows' Qt has no SVG module: the build draws ":/icons/NAME.svg" at each
// size the program asks for as ":/icons/NAME-SIZE.png".
QIcon drawnIcon(const QString& resource, const QList<int>& sizes) {
    const QString stem = resource.chopped(QStringLiteral(".svg").size());
    QIcon icon;
    for (const int size : sizes) {
        icon.addFile(QStringLiteral("%1-%2.png").arg(stem).arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace vezu
