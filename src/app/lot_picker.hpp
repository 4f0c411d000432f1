#pragma once

#include <QWidget>

#include "app/lot_search_popup.hpp"

namespace vezu {

class LotListModel;

// The drop-down beside the tabs: shows the lot on screen ("12 — LOTE B")
// and opens the list of lots to jump to. Up and Down step through the lots
// as in any drop-down; a letter or digit typed opens the list with it.
class LotPicker : public QWidget {
    Q_OBJECT
public:
    LotPicker(LotListModel& lots, QWidget* parent);

    // The lot shown; -1: none.
    void setCurrentRow(int row);
    QString text() const { return text_; }

    // Opens the list of lots with `typed` in its search field.
    void openList(const QString& typed = {});
    // Made when first opened.
    LotSearchPopup* popup() const { return popup_; }

    QSize sizeHint() const override;

signals:
    void lotChosen(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    LotListModel& lots_;
    LotSearchPopup* popup_ = nullptr;
    int current_ = -1;
    QString text_;
};

} // namespace vezu
