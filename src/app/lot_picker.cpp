/*
 * A combo-box-like field that shows the current lot's text and opens a search popup to pick
 * another lot. It draws itself with the style's combo box parts and keeps the current row and its
 * text. A choice, from the popup or from the Up and Down keys, is reported through lotChosen; the
 * field's own row changes only through setCurrentRow.
 */
#include "app/lot_picker.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "app/lot_list_model.hpp"
#include "app/texts.hpp"

namespace vezu {

LotPicker::LotPicker(LotListModel& lots, QWidget* parent) : QWidget(parent), lots_(lots) {
    setObjectName(QStringLiteral("LotPicker"));
    // A click opens the list without taking the focus from the grid.
    setFocusPolicy(Qt::TabFocus);
    setToolTip(QString::fromUtf8(kGoToLot) + QStringLiteral(" (Ctrl+G)"));
    setAccessibleName(QString::fromUtf8(kGoToLot));
}

void LotPicker::setCurrentRow(int row) {
    current_ = row;
    // A row below zero clears the text.
    text_ = row >= 0 ? lots_.lotText(row) : QString();
    update();
}

void LotPicker::openList(const QString& typed) {
    // The popup is made on the first open and reused; its lotChosen is passed on as this field's
    // own.
    if (popup_ == nullptr) {
        popup_ = new LotSearchPopup(lots_, this);
        connect(popup_, &LotSearchPopup::lotChosen, this, &LotPicker::lotChosen);
    }
    popup_->open(*this, current_, typed);
}

QSize LotPicker::sizeHint() const {
    QStyleOptionComboBox option;
    option.initFrom(this);
    // The hint is sized to a sample text, so the width does not follow lot names; a longer text is
    // cut in paintEvent.
    const QSize text(fontMetrics().horizontalAdvance(QStringLiteral("0000 — ARQUIVO 00000")),
                     fontMetrics().height());
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this);
}

void LotPicker::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = false;
    option.frame = true;
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The text is cut at the right with an ellipsis to fit the edit field of the current style.
    option.currentText = fontMetrics().elidedText(text_, Qt::ElideRight, field.width());
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void LotPicker::mousePressEvent(QMouseEvent* event) {
    // A left click opens the list only when there is a lot; other clicks go to QWidget.
    if (event->button() == Qt::LeftButton && lots_.rowCount() > 0) {
        openList();
        return;
    }
    QWidget::mousePressEvent(event);
}

void LotPicker::keyPressEvent(QKeyEvent* event) {
    const int count = lots_.rowCount();
    // The keypad modifier is masked out, so the keypad's arrow keys count as plain.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // F4, Space or Alt+Down open the list, as in a combo box.
    const bool opens = event->key() == Qt::Key_F4 || event->key() == Qt::Key_Space ||
                       (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier);
    // With no lots every key is ignored and passes to the parent.
    if (count == 0) {
        event->ignore();
    } else if (opens) {
        openList();
    } else if (plain && event->key() == Qt::Key_Up && current_ > 0) {
        emit lotChosen(current_ - 1);
    } else if (plain && event->key() == Qt::Key_Down && current_ + 1 < count) {
        emit lotChosen(current_ + 1);
    } else if (!event->text().isEmpty() && event->text().at(0).isLetterOrNumber()) {
        openList(event->text());
    } else {
        event->ignore();
    }
}

} // namespace vezu
