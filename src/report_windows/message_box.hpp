#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace vezu {

// The least width a window needs for the window manager to show its whole
// caption: the caption in the title bar's font, bold as most title bars set
// it, beside the frame's icon and its three buttons, each taken as a square
// two text lines high.
int titleBarWidth(const QString& caption);

// Widens a message box to titleBarWidth(its caption). A message box sizes
// itself to its text when shown, so the room goes into its layout.
void makeRoomForCaption(QMessageBox& box);

// A modal message box, its caption whole; the button pressed.
QMessageBox::StandardButton showMessageBox(QWidget* parent, QMessageBox::Icon icon,
                                           const QString& caption, const QString& text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton);

} // namespace vezu
