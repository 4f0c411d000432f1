/*
 * Shows Qt message boxes wide enough for their whole caption: titleBarWidth estimates the title
 * bar a caption needs, makeRoomForCaption puts that width into a box's grid layout, and
 * showMessageBox builds, widens and runs a modal box.
 */
#include "report_windows/message_box.hpp"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>

namespace vezu {
namespace {

// The window icon, minimise, maximise and close.
constexpr int kTitleBarItems = 4;

} // namespace

int titleBarWidth(const QString& caption) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    // With a caption 200 pixels wide in a font 16 pixels high: 200 + 4 * 2 * 16 = 328.
    return metrics.horizontalAdvance(caption) + kTitleBarItems * 2 * metrics.height();
}

void makeRoomForCaption(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) {
        return;
    }
    const QMargins margins = grid->contentsMargins();
    // The side margins are taken off, so the spacer and the margins together come to the title bar
    // width.
    const int room = titleBarWidth(box.windowTitle()) - margins.left() - margins.right();
    // A new row under everything else, spanning all the columns; the layout takes ownership of the
    // spacer.
    grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

QMessageBox::StandardButton showMessageBox(QWidget* parent, QMessageBox::Icon icon,
                                           const QString& caption, const QString& text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, caption, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton) {
        box.setDefaultButton(defaultButton);
    }
    makeRoomForCaption(box);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace vezu
