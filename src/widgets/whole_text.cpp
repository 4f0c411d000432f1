/*
 * Computes, from the widget's current font and style, the widths at which a widget shows a given
 * text without cutting it off. The text's pixel width plus Qt's field margins becomes a contents
 * size, and the style's sizeFromContents adds the frame, the arrow or the buttons. fitDateBox
 * applies the combo measure to a date box's widest date.
 */
#include "widgets/whole_text.hpp"

#include <algorithm>

#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableView>

namespace vezu {
namespace {

// Qt keeps two pixels of a line edit's field on either side of the text and
// one for the cursor.
constexpr int kLineEditTextMargin = 2;
// With kLineEditTextMargin, a text 50 pixels wide needs a field of 50 + 2·2 + 1 = 55 pixels.
constexpr int kCursor = 1;

QSize textInField(const QFontMetrics& metrics, const QString& text) {
    return {metrics.horizontalAdvance(text) + 2 * kLineEditTextMargin + kCursor, metrics.height()};
}

int comboWidth(const QWidget& widget, bool editable, const QString& text) {
    QStyleOptionComboBox option;
    // initFrom copies the widget's state, direction and palette into the option, so the style
    // measures it as drawn.
    option.initFrom(&widget);
    option.editable = editable;
    option.frame = true;
    const QSize contents = textInField(widget.fontMetrics(), text);
    return widget.style()
        ->sizeFromContents(QStyle::CT_ComboBox, &option, contents, &widget)
        .width();
}

} // namespace

int lineEditWidthFor(const QLineEdit& edit, const QString& text) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    // The frame width comes from the style, as QLineEdit's own size hint takes it.
    option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
    const QMargins margins = edit.textMargins();
    QSize contents = textInField(edit.fontMetrics(), text);
    // Margins set with setTextMargins are extra room on top of Qt's own.
    contents.rwidth() += margins.left() + margins.right();
    return edit.style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, &edit).width();
}

int comboWidthFor(const QComboBox& combo, const QString& text) {
    return comboWidth(combo, combo.isEditable(), text);
}

int wholeTableWidth(const QTableView& table) {
    const QHeaderView& header = *table.horizontalHeader();
    // The table view's own column hint, public as the item view's.
    const QAbstractItemView& view = table;
    // The vertical scroll bar's width is always counted, shown or not, so the table need not grow
    // once rows fill it.
    int width = 2 * table.frameWidth() + table.verticalScrollBar()->sizeHint().width();
    if (table.verticalHeader()->isVisible()) {
        width += table.verticalHeader()->sizeHint().width();
    }
    for (int column = 0; column < header.count(); ++column) {
        if (!header.isSectionHidden(column)) {
            // A column gets the wider of its heading and its widest cell; hidden columns add
            // nothing.
            width += std::max(header.sectionSizeHint(column), view.sizeHintForColumn(column));
        }
    }
    return width;
}

void fitDateBox(QDateTimeEdit& box) {
    // Without a calendar popup the box is drawn as a spin box and keeps Qt's sizing.
    if (!box.calendarPopup()) {
        return;
    }
    // Polishing first applies the style and font sheet, so the measures below use the final font.
    box.ensurePolished();
    const QString format = box.displayFormat();
    // A space after the date as Qt's own hint keeps.
    const QString widest = std::max(
        {box.locale().toString(box.minimumDateTime(), format) + QLatin1Char(' '),
         box.locale().toString(box.maximumDateTime(), format) + QLatin1Char(' ')},
        [&box](const QString& a, const QString& b) {
            return box.fontMetrics().horizontalAdvance(a) < box.fontMetrics().horizontalAdvance(b);
        });
    // The width is never set below the box's own hint.
    box.setMinimumWidth(std::max(box.sizeHint().width(), comboWidth(box, true, widest)));
}

} // namespace vezu
