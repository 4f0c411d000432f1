#pragma once

#include <QString>
#include <QStyleOptionTab>
#include <QToolButton>
#include <QWidget>

#include "app/tab_row.hpp"

namespace vezu {

// A row of tabs drawn by the style, left-aligned, with the usual pair of
// scroll buttons at its right end when the tabs do not fit. It only shows
// tabs: the pages belong to PageControl, which owns the strip.
//
// Built for thousands of tabs: a caption is measured once, the positions are
// summed once per batch of tabs added (at the next turn of the event loop or
// when one is asked for), and a paint draws only the tabs in view.
class TabStrip : public QWidget {
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent);

    int count() const { return row_.count(); }
    QString tabText(int index) const;
    void addTab(const QString& caption);
    void removeTab(int index);
    void clear();

    int currentIndex() const { return current_; }
    // Marks the tab as the current one and scrolls it into view; -1: none.
    void setCurrentIndex(int index);

    // Where the tab is drawn, scrolled as the strip is now; it may lie
    // outside the strip. Empty for no tab.
    QRect tabRect(int index) const;
    // The width of all tabs side by side.
    int tabsWidth() const { return row_.width(); }
    int tabHeight() const { return tabHeight_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user picked this tab: a click, an arrow key, Home or End.
    void tabChosen(int index);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int measureTab(const QString& caption) const;
    void measureHeight();
    void tabOption(QStyleOptionTab& option, int index) const;
    // Places the scroll buttons and keeps the scroll within the tabs.
    void layOut();
    void layOutSoon();
    int viewWidth() const;
    int tabAtPoint(QPoint point) const;
    void setHovered(int index);
    void scrollTo(int offset);
    void scrollLeft();
    void scrollRight();

    TabRow row_;
    QToolButton* leftButton_;
    QToolButton* rightButton_;
    int current_ = -1;
    int hovered_ = -1;
    // The tabs there were at the last layout.
    int placed_ = 0;
    // How far the tabs are scrolled to the left, in pixels.
    int offset_ = 0;
    // Wheel turns that have not yet made a notch.
    int wheelTurned_ = 0;
    int tabHeight_ = 0;
    bool layOutPosted_ = false;
};

} // namespace vezu
