#include "app/tab_strip.hpp"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStylePainter>
#include <QTabBar>
#include <QWheelEvent>

#include <algorithm>

namespace vezu {
namespace {

QToolButton* scrollButton(QWidget* strip, Qt::ArrowType arrow, const char* name) {
    auto* button = new QToolButton(strip);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->hide();
    return button;
}

} // namespace

TabStrip::TabStrip(QWidget* parent)
    : QWidget(parent), row_([this](const QString& caption) { return measureTab(caption); }),
      leftButton_(scrollButton(this, Qt::LeftArrow, "ScrollLeftButton")),
      rightButton_(scrollButton(this, Qt::RightArrow, "ScrollRightButton")) {
    setFocusPolicy(Qt::TabFocus);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(leftButton_, &QToolButton::clicked, this, [this] { scrollLeft(); });
    connect(rightButton_, &QToolButton::clicked, this, [this] { scrollRight(); });
    measureHeight();
}

QString TabStrip::tabText(int index) const {
    return index >= 0 && index < count() ? row_.caption(index) : QString();
}

void TabStrip::addTab(const QString& caption) {
    row_.append(caption);
    layOutSoon();
}

// The current tab keeps its mark; a current tab taken out leaves none.
void TabStrip::removeTab(int index) {
    row_.remove(index);
    placed_ = std::min(placed_, count());
    update();
    if (index == current_) {
        current_ = -1;
    } else if (index < current_) {
        --current_;
    }
    if (hovered_ >= count()) {
        hovered_ = -1;
    }
    layOutSoon();
}

void TabStrip::clear() {
    row_.clear();
    placed_ = 0;
    current_ = -1;
    hovered_ = -1;
    offset_ = 0;
    update();
    layOutSoon();
}

void TabStrip::setCurrentIndex(int index) {
    current_ = index;
    if (index >= 0) {
        const int view = viewWidth();
        int offset = std::max(offset_, row_.right(index) - view);
        offset = std::min(offset, row_.left(index));
        scrollTo(offset);
    }
    update();
}

QRect TabStrip::tabRect(int index) const {
    if (index < 0 || index >= count()) {
        return {};
    }
    const int left = row_.left(index);
    return {left - offset_, 0, row_.right(index) - left, tabHeight_};
}

QSize TabStrip::sizeHint() const {
    return {row_.width(), tabHeight_};
}

QSize TabStrip::minimumSizeHint() const {
    return {0, tabHeight_};
}

// A tab's size as the style gives it for the caption in this font, the
// caption's "&&" being one letter.
int TabStrip::measureTab(const QString& caption) const {
    QStyleOptionTab option;
    option.shape = QTabBar::RoundedNorth;
    option.features = QStyleOptionTab::HasFrame;
    option.text = caption;
    option.fontMetrics = fontMetrics();
    const int space = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this);
    const QSize contents(fontMetrics().size(Qt::TextShowMnemonic, caption).width() + space,
                         tabHeight_);
    return style()->sizeFromContents(QStyle::CT_TabBarTab, &option, contents, this).width();
}

// Every caption has the height of one line of the font.
void TabStrip::measureHeight() {
    QStyleOptionTab option;
    option.shape = QTabBar::RoundedNorth;
    option.fontMetrics = fontMetrics();
    const int space = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this);
    const QSize contents(0, fontMetrics().height() + space);
    tabHeight_ = style()->sizeFromContents(QStyle::CT_TabBarTab, &option, contents, this).height();
}

void TabStrip::tabOption(QStyleOptionTab& option, int index) const {
    option.initFrom(this);
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    if (index == current_) {
        option.state |= QStyle::State_Selected;
        if (hasFocus()) {
            option.state |= QStyle::State_HasFocus;
        }
    }
    if (index == hovered_) {
        option.state |= QStyle::State_MouseOver;
    }
    option.rect = tabRect(index);
    option.text = row_.caption(index);
    option.shape = QTabBar::RoundedNorth;
    // The tabs stand on the frame of the page area.
    option.features = QStyleOptionTab::HasFrame;
    if (count() == 1) {
        option.position = QStyleOptionTab::OnlyOneTab;
    } else if (index == 0) {
        option.position = QStyleOptionTab::Beginning;
    } else if (index == count() - 1) {
        option.position = QStyleOptionTab::End;
    } else {
        option.position = QStyleOptionTab::Middle;
    }
    if (current_ >= 0 && current_ == index - 1) {
        option.selectedPosition = QStyleOptionTab::PreviousIsSelected;
    } else if (current_ >= 0 && current_ == index + 1) {
        option.selectedPosition = QStyleOptionTab::NextIsSelected;
    } else {
        option.selectedPosition = QStyleOptionTab::NotAdjacent;
    }
}

// Only the tabs in view are drawn, the current one last as it overlaps its
// neighbours.
void TabStrip::paintEvent(QPaintEvent*) {
    if (count() == 0) {
        return;
    }
    QStylePainter painter(this);
    const int view = viewWidth();
    painter.setClipRect(0, 0, view, height());
    const int first = row_.indexAt(offset_);
    int last = row_.indexAt(offset_ + view - 1);
    if (last < 0) {
        last = count() - 1;
    }
    QStyleOptionTab option;
    for (int index = std::max(first, 0); index <= last; ++index) {
        if (index != current_) {
            tabOption(option, index);
            painter.drawControl(QStyle::CE_TabBarTab, option);
        }
    }
    if (current_ >= first && current_ <= last) {
        tabOption(option, current_);
        painter.drawControl(QStyle::CE_TabBarTab, option);
        // The style's own focus cue is too faint to see where the keys go.
        if (hasFocus()) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(tabRect(current_).adjusted(4, 4, -5, -4));
        }
    }
}

bool TabStrip::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) {
        layOutPosted_ = false;
        layOut();
        return true;
    }
    return QWidget::event(event);
}

// Tabs come in batches while a listing is read: they are placed once, when
// the batch is over.
void TabStrip::layOutSoon() {
    if (!layOutPosted_) {
        layOutPosted_ = true;
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
    }
}

// Tabs added out of view, as most of 2,000 are, need no paint.
void TabStrip::layOut() {
    const bool scrolls = row_.width() > width();
    if (placed_ < count() && row_.left(placed_) < offset_ + viewWidth()) {
        update();
    }
    placed_ = count();
    if (scrolls != rightButton_->isVisibleTo(this)) {
        update();
    }
    if (scrolls) {
        QStyleOption option;
        option.initFrom(this);
        leftButton_->setGeometry(
            style()->subElementRect(QStyle::SE_TabBarScrollLeftButton, &option, this));
        rightButton_->setGeometry(
            style()->subElementRect(QStyle::SE_TabBarScrollRightButton, &option, this));
    }
    leftButton_->setVisible(scrolls);
    rightButton_->setVisible(scrolls);
    scrollTo(offset_);
}

// The tabs end left of the scroll buttons when those show.
int TabStrip::viewWidth() const {
    if (row_.width() <= width()) {
        return width();
    }
    QStyleOption option;
    option.initFrom(this);
    return style()->subElementRect(QStyle::SE_TabBarScrollLeftButton, &option, this).left();
}

void TabStrip::scrollTo(int offset) {
    const int most = std::max(0, row_.width() - viewWidth());
    const int clamped = std::clamp(offset, 0, most);
    if (clamped != offset_) {
        offset_ = clamped;
        update();
    }
    leftButton_->setEnabled(offset_ > 0);
    rightButton_->setEnabled(offset_ < most);
}

// A page of tabs to the left: the tab cut by the left edge, or the one
// before it, becomes the last one whole in view.
void TabStrip::scrollLeft() {
    const int index = row_.indexAt(offset_ - 1);
    if (index < 0) {
        return;
    }
    const int offset = row_.right(index) - viewWidth();
    // A tab wider than the view is shown from its start.
    scrollTo(offset < offset_ ? offset : row_.left(index));
}

// A page of tabs to the right: the tab cut by the right edge, or the one
// after it, becomes the first one in view.
void TabStrip::scrollRight() {
    const int view = viewWidth();
    const int index = row_.indexAt(offset_ + view);
    if (index < 0) {
        return;
    }
    const int offset = row_.left(index);
    scrollTo(offset > offset_ ? offset : row_.right(index) - view);
}

void TabStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
    if (current_ >= 0) {
        setCurrentIndex(current_);
    }
}

void TabStrip::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        measureHeight();
        row_.measureAgain();
        layOut();
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}

int TabStrip::tabAtPoint(QPoint point) const {
    if (point.x() >= viewWidth() || point.y() < 0 || point.y() >= height()) {
        return -1;
    }
    return row_.indexAt(point.x() + offset_);
}

void TabStrip::mousePressEvent(QMouseEvent* event) {
    const int index = tabAtPoint(event->position().toPoint());
    if (event->button() != Qt::LeftButton || index < 0) {
        event->ignore();
        return;
    }
    emit tabChosen(index);
}

void TabStrip::mouseMoveEvent(QMouseEvent* event) {
    setHovered(tabAtPoint(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void TabStrip::leaveEvent(QEvent* event) {
    setHovered(-1);
    QWidget::leaveEvent(event);
}

void TabStrip::setHovered(int index) {
    if (index != hovered_) {
        hovered_ = index;
        update();
    }
}

// The arrows move to the neighbouring tab, without wrapping round; Home and
// End go to the first and the last. Those of the numeric keypad (Num Lock
// off, as on many a laptop) do the same.
void TabStrip::keyPressEvent(QKeyEvent* event) {
    int next = -1;
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && current_ >= 0) {
        switch (event->key()) {
        case Qt::Key_Left:
            next = current_ - 1;
            break;
        case Qt::Key_Right:
            next = current_ + 1 < count() ? current_ + 1 : -1;
            break;
        case Qt::Key_Home:
            next = 0;
            break;
        case Qt::Key_End:
            next = count() - 1;
            break;
        default:
            break;
        }
    }
    if (next < 0 || next == current_) {
        event->ignore();
        return;
    }
    emit tabChosen(next);
}

// The wheel scrolls the tabs that do not fit, a page of tabs a notch; the
// finer steps of a touchpad add up to a notch first.
void TabStrip::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    const int steps = delta.y() != 0 ? delta.y() : delta.x();
    if (!rightButton_->isVisible() || steps == 0) {
        wheelTurned_ = 0;
        event->ignore();
        return;
    }
    if ((wheelTurned_ > 0) != (steps > 0)) {
        wheelTurned_ = 0;
    }
    wheelTurned_ += steps;
    for (; wheelTurned_ >= QWheelEvent::DefaultDeltasPerStep;
         wheelTurned_ -= QWheelEvent::DefaultDeltasPerStep) {
        scrollLeft();
    }
    for (; wheelTurned_ <= -QWheelEvent::DefaultDeltasPerStep;
         wheelTurned_ += QWheelEvent::DefaultDeltasPerStep) {
        scrollRight();
    }
}

} // namespace vezu
