/*
 * Keeps the pages in a vector, parented to a child area, with a TabStrip whose tab indexes match
 * the vector. A LotListModel is told of each change through begin and end calls around it, so the
 * picker's list follows. showPage shows one page at a time: it shows the new page, moves the focus
 * if it was on the old one, hides the old one and emits currentChanged, which the picker follows.
 * Pages deleted elsewhere are seen through ChildRemoved on the area and taken out without touching
 * them.
 */
#include "app/page_control.hpp"

#include <QApplication>
#include <QChildEvent>
#include <QStylePainter>
#include <QTabBar>

#include <algorithm>

#include "app/texts.hpp"

namespace vezu {
namespace {

// Where the focus goes on a page: to the widget that last had it there, or
// else the first that takes it; null when none does.
QWidget* focusTarget(QWidget& page) {
    // QWidget::focusWidget keeps the last focused descendant, even while the page is hidden.
    if (QWidget* last = page.focusWidget()) {
        return last;
    }
    const QList<QWidget*> children = page.findChildren<QWidget*>();
    const auto takes = [&page](const QWidget* child) {
        // The TabFocus bit is also set in StrongFocus and WheelFocus. isVisibleTo counts widgets
        // of a hidden page that would show with it.
        return (child->focusPolicy() & Qt::TabFocus) != 0 && child->isVisibleTo(&page) &&
               child->isEnabled();
    };
    const auto found = std::find_if(children.begin(), children.end(), takes);
    return found == children.end() ? nullptr : *found;
}

// When the focus was on the page going, it goes to the page coming.
void moveFocus(const QWidget& from, QWidget& to) {
    const QWidget* focus = QApplication::focusWidget();
    // Focus elsewhere, such as on the tabs or the picker, stays where it is.
    if (focus == nullptr || !from.isAncestorOf(focus)) {
        return;
    }
    QWidget* target = focusTarget(to);
    (target != nullptr ? target : &to)->setFocus();
}

} // namespace

PageControl::PageControl(QWidget* parent)
    : QWidget(parent), strip_(new TabStrip(this)), area_(new QWidget(this)), lots_(*this),
      picker_(new LotPicker(lots_, this)),
      goToLot_(new QAction(QString::fromUtf8(kGoToLot), this)) {
    // Kept above area_ wherever their rectangles overlap.
    strip_->raise();
    picker_->hide();
    setFocusPolicy(Qt::TabFocus);
    // Tabbing into the control lands on the tabs.
    setFocusProxy(strip_);
    // Lets eventFilter see pages deleted while they still have a tab.
    area_->installEventFilter(this);
    connect(strip_, &TabStrip::tabChosen, this, &PageControl::setCurrentIndex);
    connect(picker_, &LotPicker::lotChosen, this, &PageControl::setCurrentIndex);
    // The picker's text follows every change of page, including -1 when none is left.
    connect(this, &PageControl::currentChanged, picker_, &LotPicker::setCurrentRow);
    addShortcuts();
    // Lays out the empty control: no picker, and the area takes the whole frame.
    layOut();
}

// Window-wide, so that a grid, which takes Tab and the page keys for its
// cells, does not keep them.
void PageControl::addShortcuts() {
    const auto shortcut = [this](QAction* action, const QList<QKeySequence>& keys) {
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // A shortcut only works for an action added to a widget; here it is this control's, within
        // this control's window.
        addAction(action);
    };
    goToLot_->setObjectName(QStringLiteral("GoToLot"));
    shortcut(goToLot_, {QKeySequence(Qt::CTRL | Qt::Key_G)});
    connect(goToLot_, &QAction::triggered, this, [this] {
        // With no pages the picker is hidden and has nothing to list.
        if (count() > 0) {
            picker_->openList();
        }
    });
    auto* next = new QAction(this);
    shortcut(next,
             {QKeySequence(Qt::CTRL | Qt::Key_PageDown), QKeySequence(Qt::CTRL | Qt::Key_Tab)});
    connect(next, &QAction::triggered, this, [this] { step(1); });
    auto* previous = new QAction(this);
    shortcut(previous, {QKeySequence(Qt::CTRL | Qt::Key_PageUp),
                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)});
    connect(previous, &QAction::triggered, this, [this] { step(-1); });
}

void PageControl::step(int step) {
    // With one page there is nowhere to step to.
    if (count() < 2) {
        return;
    }
    // Adding count keeps the sum non-negative: with 5 pages, current 0 and step -1, (0 - 1 + 5) %
    // 5 = 4, the last page.
    setCurrentIndex((currentIndex() + step + count()) % count());
    // If hiding the old page left no widget with focus, the tabs take it, so the shortcuts and
    // arrows keep working.
    if (QApplication::focusWidget() == nullptr) {
        strip_->setFocus();
    }
}

int PageControl::addTab(QWidget* page, const QString& caption) {
    // As a child of area_, the page's deletion reaches eventFilter.
    if (page->parentWidget() != area_) {
        page->setParent(area_);
    }
    // Sized now, because layOut only reaches the pages when it runs.
    page->setGeometry(area_->rect());
    // The model is told before the vector and the strip grow and after both have, so a view never
    // reads them out of step.
    lots_.beginAdd(count());
    pages_.push_back(page);
    strip_->addTab(caption);
    lots_.endAdd();
    const int index = count() - 1;
    // The first page needs the tab row and picker laid out, as they were hidden while empty, and
    // it is shown with no previous page.
    if (index == 0) {
        layOut();
        showPage(0, nullptr);
    } else {
        page->hide();
    }
    return index;
}

void PageControl::removeTab(int index) {
    if (index >= 0 && index < count()) {
        takeOut(index, true);
    }
}

// pageAlive is false when the page is being destroyed; it is then neither hidden nor handed to
// showPage.
void PageControl::takeOut(int index, bool pageAlive) {
    QWidget* page = pages_[static_cast<std::size_t>(index)];
    // Read before the strip loses the tab, since removing it may change the strip's current index.
    const int current = currentIndex();
    lots_.beginRemove(index);
    pages_.erase(pages_.begin() + index);
    strip_->removeTab(index);
    lots_.endRemove();
    if (pages_.empty()) {
        strip_->clear();
        layOut();
        if (pageAlive) {
            page->hide();
        }
        emit currentChanged(-1);
    } else if (index == current) {
        // The page that moved into the removed index is shown; for the last page, min picks the
        // new last. With 3 pages and index 2 removed, page 1 is shown.
        showPage(std::min(index, count() - 1), pageAlive ? page : nullptr);
    } else if (index < current) {
        // A page taken out before the shown one moves its index down by one; the page shown stays
        // the same. Past it, nothing changes.
        emit currentChanged(current - 1);
    }
}

void PageControl::clear() {
    // Taken before the vector empties, because currentWidget reads it.
    QWidget* shown = currentWidget();
    lots_.beginClear();
    pages_.clear();
    strip_->clear();
    lots_.endClear();
    layOut();
    // With no pages there was nothing shown, and no signal is sent.
    if (shown != nullptr) {
        shown->hide();
        emit currentChanged(-1);
    }
}

QWidget* PageControl::widget(int index) const {
    return index >= 0 && index < count() ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

int PageControl::indexOf(const QWidget* page) const {
    const auto found = std::find(pages_.begin(), pages_.end(), page);
    return found == pages_.end() ? -1 : static_cast<int>(found - pages_.begin());
}

void PageControl::setCurrentIndex(int index) {
    // An index that is out of range or already current is ignored, so a repeated choice emits
    // nothing.
    if (index >= 0 && index < count() && index != currentIndex()) {
        showPage(index, currentWidget());
    }
}

void PageControl::showPage(int index, QWidget* previous) {
    strip_->setCurrentIndex(index);
    QWidget* next = widget(index);
    // The next page is shown before the old one hides, so the focus can move into a visible page.
    next->show();
    if (previous != nullptr) {
        moveFocus(*previous, *next);
        previous->hide();
    }
    update();
    emit currentChanged(index);
}

bool PageControl::focusNextPrevChild(bool next) {
    const QWidget* focus = QApplication::focusWidget();
    QWidget* page = currentWidget();
    // Tab from inside the page goes to the tabs, not to the page's next widget.
    if (next && focus != nullptr && area_->isAncestorOf(focus)) {
        strip_->setFocus(Qt::TabFocusReason);
        return true;
    }
    // Shift+Tab from the tabs enters the page at its remembered or first focusable widget.
    if (!next && focus == strip_ && page != nullptr) {
        if (QWidget* target = focusTarget(*page)) {
            target->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}

// A page deleted while it still has its tab takes its tab with it.
bool PageControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == area_ && event->type() == QEvent::ChildRemoved) {
        // The child of a ChildRemoved event may be half destroyed, so it is only compared as a
        // QObject pointer.
        const QObject* child = static_cast<QChildEvent*>(event)->child();
        const auto found = std::find_if(pages_.begin(), pages_.end(), [child](const QWidget* page) {
            return static_cast<const QObject*>(page) == child;
        });
        if (found != pages_.end()) {
            // false: the dying page is not hidden or shown again.
            takeOut(static_cast<int>(found - pages_.begin()), false);
        }
    }
    return QWidget::eventFilter(watched, event);
}

QStyleOptionTabWidgetFrame PageControl::frameOption(int tabBarWidth) const {
    QStyleOptionTabWidgetFrame option;
    option.initFrom(this);
    // The frame line width the style uses for this control.
    option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    option.shape = QTabBar::RoundedNorth;
    // Without pages there is no tab row and the frame takes the whole area.
    option.tabBarSize = QSize(tabBarWidth, count() > 0 ? rowHeight() : 0);
    return option;
}

// The drop-down keeps the height its text needs in this style (a squeezed
// one cut the tilde off "BEZERRÃO" where combo boxes are taller than tabs):
// the row is as high as the taller of the two, the tabs at its foot.
int PageControl::rowHeight() const {
    // Tabs 24 high and a picker hint of 26 give a row 27 high.
    return std::max(strip_->tabHeight(), picker_->sizeHint().height() + 1);
}

// The strip spans the width but for the drop-down at its right end; its
// tabs start at the left. Without pages neither shows.
void PageControl::layOut() {
    const QStyleOptionTabWidgetFrame option = frameOption(width());
    // The style's tab bar rectangle for a bar as wide as the control.
    QRect row = style()->subElementRect(QStyle::SE_TabWidgetTabBar, &option, this);
    picker_->setVisible(count() > 0);
    if (count() > 0) {
        // At most a third of the row: a row 600 wide gives the picker at most 200.
        const int pickerWidth = std::min(picker_->sizeHint().width(), row.width() / 3);
        // Right-aligned; the +1 is there because QRect::right is left + width - 1.
        picker_->setGeometry(row.right() - pickerWidth + 1, row.top(), pickerWidth,
                             picker_->sizeHint().height());
        // Leaves 2 pixels between the strip's right edge and the picker.
        row.setRight(row.right() - pickerWidth - 2);
        // The strip keeps only the tab height, at the bottom of the row.
        row.setTop(row.bottom() + 1 - strip_->tabHeight());
    }
    strip_->setGeometry(row);
    area_->setGeometry(style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this));
    // Every page, shown or hidden, keeps the area's size.
    for (QWidget* page : pages_) {
        page->setGeometry(area_->rect());
    }
}

void PageControl::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    // The bar width is the tabs' own width when that is narrower than the strip.
    QStyleOptionTabWidgetFrame option = frameOption(std::min(strip_->tabsWidth(), strip_->width()));
    // The tab bar starts at the strip's left edge and ends at its bottom edge, with the row height
    // frameOption gave.
    option.tabBarRect =
        QRect(QPoint(strip_->x(), strip_->geometry().bottom() + 1 - option.tabBarSize.height()),
              option.tabBarSize);
    if (currentIndex() >= 0) {
        // Given in this control's coordinates, as the frame is drawn here.
        option.selectedTabRect = strip_->tabRect(currentIndex()).translated(strip_->pos());
    }
    option.rect = style()->subElementRect(QStyle::SE_TabWidgetTabPane, &option, this);
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, option);
}

bool PageControl::event(QEvent* event) {
    // Handled here in place of a layout, because layOut places the children.
    if (event->type() == QEvent::LayoutRequest) {
        layOut();
        update();
        return true;
    }
    return QWidget::event(event);
}

void PageControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The picker's width share and the area both depend on the new size.
    layOut();
}

void PageControl::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // Style metrics, tab heights and the picker's hint change with the font or style.
        layOut();
    }
    QWidget::changeEvent(event);
}

} // namespace vezu
