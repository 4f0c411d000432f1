/*
 * Renders an SVG resource into one transparent, antialiased square pixmap for each size asked for,
 * and gathers them in a single icon.
 */
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include "app/command_icons.hpp"

namespace vezu {

QIcon drawnIcon(const QString& resource, const QList<int>& sizes) {
    QSvgRenderer renderer(resource);
    QIcon icon;
    for (const int size : sizes) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // render with no target rectangle fills the whole pixmap, stretching an image that is not
        // square.
        renderer.render(&painter);
        // Painting ends before the pixmap is added to the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace vezu
