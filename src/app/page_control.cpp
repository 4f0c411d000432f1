#include "app/page_control.hpp"

#include <QEvent>

namespace vezu {

QSize MeasuredOnceTabBar::tabSizeHint(int index) const {
    // While Qt measures the shortest form of a tab it holds the elided caption.
    const QString caption = tabText(index);
    auto found = sizes_.constFind(caption);
    if (found == sizes_.constEnd()) {
        found = sizes_.insert(caption, QTabBar::tabSizeHint(index));
    }
    return *found;
}

QSize MeasuredOnceTabBar::minimumTabSizeHint(int index) const {
    const QString caption = tabText(index);
    auto found = minimumSizes_.constFind(caption);
    if (found == minimumSizes_.constEnd()) {
        found = minimumSizes_.insert(caption, QTabBar::minimumTabSizeHint(index));
    }
    return *found;
}

// Another font or style measures differently.
void MeasuredOnceTabBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        sizes_.clear();
        minimumSizes_.clear();
    }
    QTabBar::changeEvent(event);
}

PageControl::PageControl(QWidget* parent) : QTabWidget(parent) {
    auto* bar = new MeasuredOnceTabBar(this);
    bar->setExpanding(false);
    setTabBar(bar);
}

} // namespace vezu
