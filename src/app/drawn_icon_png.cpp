#include "app/command_icons.hpp"

#include <QPixmap>

namespace vezu {

// Where the toolkit has no SVG renderer, each drawing comes drawn at build
// time at every size the program asks for: ":/icons/help.svg" at 16 pixels
// is ":/icons/help-16.png".
QIcon drawnIcon(const QString& resource, const QList<int>& sizes) {
    QString stem = resource;
    stem.chop(QStringLiteral(".svg").size());
    QIcon icon;
    for (const int size : sizes) {
        icon.addPixmap(QPixmap(QStringLiteral("%1-%2.png").arg(stem).arg(size)));
    }
    return icon;
}

} // namespace vezu
