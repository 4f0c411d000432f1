#pragma once

#include <vector>

#include <QAction>
#include <QString>
#include <QStyleOptionTabWidgetFrame>
#include <QWidget>

#include "app/lot_list_model.hpp"
#include "app/lot_picker.hpp"
#include "app/tab_strip.hpp"

namespace vezu {

// The tabbed page area of the main window: a strip of tabs over a framed
// area that shows one page at a time.
//
// Adding or taking out a page costs the same however many pages there are,
// and so does taking all of them out at once, so a listing of 2,000 lots
// opens and goes in a moment.
//
// Beside the tabs, a drop-down lists the pages to jump to (also Ctrl+G).
// Ctrl+PgDn and Ctrl+Tab show the next page, Ctrl+PgUp and Ctrl+Shift+Tab
// the one before, round the ends, wherever the focus is in the window.
//
// Tab leads from the page shown to the tabs, where the arrows, Home and End
// choose the page; Shift+Tab from the tabs leads back into the page.
class PageControl : public QWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent);

    // Takes the page over and gives it the last tab; the first page added is
    // shown, later ones are not. Returns the page's index.
    int addTab(QWidget* page, const QString& caption);
    // Takes the page out without deleting it; when it was shown, the page
    // to its right is shown instead (the one to its left for the last).
    void removeTab(int index);
    // Takes every page out at once, deleting none.
    void clear();

    int count() const { return static_cast<int>(pages_.size()); }
    QWidget* widget(int index) const;
    int indexOf(const QWidget* page) const;
    QString tabText(int index) const { return strip_->tabText(index); }
    int currentIndex() const { return strip_->currentIndex(); }
    QWidget* currentWidget() const { return widget(currentIndex()); }
    void setCurrentIndex(int index);
    TabStrip* tabStrip() const { return strip_; }
    LotPicker* lotPicker() const { return picker_; }
    // Opens the list of pages to jump to, "Ir para o lote…" (Ctrl+G).
    QAction* goToLotAction() const { return goToLot_; }

signals:
    void currentChanged(int index);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QStyleOptionTabWidgetFrame frameOption(int tabBarWidth) const;
    int rowHeight() const;
    void layOut();
    // Shows the page and hides the one shown before, if any and alive.
    void showPage(int index, QWidget* previous);
    void takeOut(int index, bool pageAlive);
    void addShortcuts();
    // Shows the page `step` places on, round the ends.
    void step(int step);

    TabStrip* strip_;
    // Holds the pages, and nothing else, at the place the style gives them.
    QWidget* area_;
    std::vector<QWidget*> pages_;
    LotListModel lots_;
    LotPicker* picker_;
    QAction* goToLot_;
};

} // namespace vezu
