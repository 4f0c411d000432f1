#pragma once

#include <QString>

class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QTableView;

namespace vezu {

// Widths, from the font and the style in use, at which a widget shows its
// text whole.

// A line edit showing `text` without scrolling it.
int lineEditWidthFor(const QLineEdit& edit, const QString& text);
// A combo box (editable or not) showing `text` in its field.
int comboWidthFor(const QComboBox& combo, const QString& text);
// A table's every column at its contents' width, with its frame and room for
// a vertical scroll bar.
int wholeTableWidth(const QTableView& table);

// A date box with a calendar button is drawn as a combo box, with the combo
// box's arrow and margins, while Qt sizes it as a spin box everywhere but on
// macOS: its least width becomes what a combo box needs for its widest date.
void fitDateBox(QDateTimeEdit& box);

} // namespace vezu
