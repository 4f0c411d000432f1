/*
 * Draws a single-tab ribbon by hand: a gradient caption strip, a tab row and a panel holding
 * groups laid out left to right. The constructor places the application-menu button at a fixed
 * spot. addGroup and showEvent both rearrange the groups and the help button, and setTabCaption
 * repaints the one tab. Groups start at their planned place but are pushed right and widened as
 * needed, so none overlaps the one before it.
 */
#include "app/ribbon.hpp"

#include <QAction>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "app/command_icons.hpp"
#include "app/ribbon_style.hpp"
#include "app/texts.hpp"

namespace vezu {

using namespace ribbon_style;

namespace {

// Side of the menu icon in pixels; the button gets 2 more each way.
constexpr int kMenuButtonSize = 40;
// Where the single tab starts, just right of the menu button, which spans x = 4 to 46.
constexpr int kTabLeft = 50;

} // namespace

Ribbon::Ribbon(QWidget* parent)
    : QWidget(parent), tabCaption_(QString::fromUtf8(kModelNotConfigured)),
      menuButton_(new QToolButton(this)), helpButton_(new QToolButton(this)),
      menu_(new ApplicationMenu(this)) {
    setObjectName(QStringLiteral("Ribbon1"));

    menuButton_->setObjectName(QStringLiteral("ApplicationMenuButton"));
    menuButton_->setIcon(drawnIcon(QStringLiteral(":/icons/menu.svg"), {kMenuButtonSize}));
    menuButton_->setIconSize(QSize(kMenuButtonSize, kMenuButtonSize));
    menuButton_->setAutoRaise(true);
    menuButton_->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
    menuButton_->setGeometry(4, 3, kMenuButtonSize + 2, kMenuButtonSize + 2);
    // The menu opens at the button's bottom-left corner, mapped to screen coordinates, in the
    // ribbon's font.
    connect(menuButton_, &QToolButton::clicked, this, [this] {
        menu_->popUp(mapToGlobal(QPoint(4, menuButton_->geometry().bottom())), font());
    });

    helpButton_->setObjectName(QStringLiteral("HelpButton"));
    helpButton_->setIcon(drawnIcon(QStringLiteral(":/icons/help.svg"), {16}));
    helpButton_->setAutoRaise(true);
    helpButton_->setToolTip(QStringLiteral("Help"));
}

void Ribbon::setTabCaption(const QString& caption) {
    tabCaption_ = caption;
    update();
}

RibbonGroup* Ribbon::addGroup(const QString& objectName, const QString& caption, int left,
                              int width) {
    auto* group = new RibbonGroup(caption, left, width, this);
    group->setObjectName(objectName);
    groups_.push_back(group);
    arrangeGroups();
    return group;
}

void Ribbon::setHelpAction(QAction* help) {
    connect(helpButton_, &QToolButton::clicked, help, &QAction::trigger);
}

void Ribbon::arrangeGroups() {
    // Groups fill the panel below kPanelY, keeping 3 pixels clear at its top and bottom.
    const int top = kPanelY + 3;
    const int height = this->height() - top - 3;
    int reached = 0;
    for (RibbonGroup* group : groups_) {
        // A group starts at its planned x, or 2 pixels past the previous group's end if that lies
        // further right: planned 100 after a group ending at 120 gives 122.
        const int left = std::max(group->plannedLeft(), reached + 2);
        // A planned width narrower than the group's content asks for only widens the group.
        const int width = std::max(group->plannedWidth(), group->sizeHint().width());
        group->setGeometry(left, top, width, height);
        reached = left + width;
    }
    // The help button sits 24 pixels in from the right edge, within the tab row.
    helpButton_->setGeometry(width() - 24, kCaptionHeight + 2, 20, kTabRowHeight - 3);
}

void Ribbon::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Groups added before the first show were sized with the height the ribbon had then; this uses
    // the height it has when shown.
    arrangeGroups();
}

QRect Ribbon::tabRect() const {
    const int textWidth = fontMetrics().horizontalAdvance(tabCaption_);
    // The tab is 24 pixels wider than its caption, 12 each side once centred, and starts just
    // below the caption strip.
    return {kTabLeft, kCaptionHeight + 3, textWidth + 24, kTabRowHeight - 3};
}

void Ribbon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient caption(0, 0, 0, kCaptionHeight);
    caption.setColorAt(0, kCaptionTop);
    caption.setColorAt(1, kCaptionBottom);
    painter.fillRect(0, 0, width(), kCaptionHeight, caption);
    painter.fillRect(0, kCaptionHeight, width(), kTabRowHeight, kTabRow);

    QLinearGradient panel(0, kPanelY, 0, height());
    panel.setColorAt(0, kPanelTopColour);
    panel.setColorAt(1, kPanelBottomColour);
    painter.fillRect(0, kPanelY, width(), height() - kPanelY, panel);
    painter.setPen(kBorder);
    painter.drawLine(0, kPanelY, width(), kPanelY);
    painter.drawLine(0, height() - 1, width(), height() - 1);

    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(kText);
    painter.drawText(QRect(0, 0, width(), kCaptionHeight), Qt::AlignCenter,
                     QString::fromUtf8(kRibbonCaption));

    // The one tab, selected, open towards the panel below it.
    const QRectF tab = QRectF(tabRect()).adjusted(0.5, 0.5, -0.5, 0);
    QPainterPath outline;
    // The path starts one pixel below the tab's bottom and is never closed, so no border is drawn
    // along the side that opens onto the panel.
    outline.moveTo(tab.bottomLeft() + QPointF(0, 1));
    outline.lineTo(tab.left(), tab.top() + 3);
    // Each top corner is rounded with a 3-pixel quadratic curve through the rectangle's corner.
    outline.quadTo(tab.topLeft(), tab.topLeft() + QPointF(3, 0));
    outline.lineTo(tab.right() - 3, tab.top());
    outline.quadTo(tab.topRight(), tab.topRight() + QPointF(0, 3));
    outline.lineTo(tab.bottomRight() + QPointF(0, 1));
    painter.setPen(kBorder);
    painter.setBrush(kPanelTopColour);
    painter.drawPath(outline);
    painter.setFont(font());
    painter.setPen(kText);
    // Drawn after the filled outline, in the regular font, so the caption stays on top.
    painter.drawText(tabRect(), Qt::AlignCenter, tabCaption_);
}

} // namespace vezu
