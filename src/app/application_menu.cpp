/*
 * Builds the ribbon's popup menu: a column of commands followed by three titled panes, each after
 * a vertical divider. Every item is a tool button that hides the menu before acting. Command items
 * trigger their QAction, and recent entries emit recentChosen with the file's name. popUp sets the
 * font first and then rebuilds the recent pane from recentSource_, so entries are measured in the
 * window's font. fillRecent relies on each pane's title label being its item 0.
 */
#include "app/application_menu.hpp"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

#include "app/command_icons.hpp"
#include "app/ribbon_style.hpp"
#include "app/texts.hpp"

namespace vezu {
namespace {

// The image of "Abrir pen drive": a recent listing opens the same way.
constexpr int kListingImage = 3;
// A long name is cut in its middle, the whole of it in the tooltip.
constexpr int kLongestEntry = 300;

// The file's name, with its folder when another listed file has the same name.
QString entryName(const QStringList& files, const QString& file) {
    const QFileInfo info(file);
    const auto sameName = [&info](const QString& other) {
        return QFileInfo(other).fileName() == info.fileName();
    };
    // The file itself is counted, so fewer than two means its name is unique. For example,
    // /a/lote.txt and /b/lote.txt show as "lote.txt (/a)" and "lote.txt (/b)" where the separator
    // is '/'.
    if (std::count_if(files.begin(), files.end(), sameName) < 2) {
        return info.fileName();
    }
    return QStringLiteral("%1 (%2)").arg(info.fileName(), QDir::toNativeSeparators(info.path()));
}

} // namespace

// As a Qt::Popup the frame is a window of its own that closes on a click outside it. The pane
// layouts are created without a parent and are adopted when added to the layout of panes.
ApplicationMenu::ApplicationMenu(QWidget* parent)
    : QFrame(parent, Qt::Popup), commands_(new QVBoxLayout), exports_(new QVBoxLayout),
      analyses_(new QVBoxLayout), recent_(new QVBoxLayout) {
    setObjectName(QStringLiteral("RibbonApplicationMenuBar1"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ribbon_style::kPanelTopColour);
    colours.setColor(QPalette::WindowText, ribbon_style::kBorder);
    setPalette(colours);

    auto* panes = new QHBoxLayout(this);
    panes->setContentsMargins(6, 6, 6, 6);
    panes->addLayout(commands_);
    commands_->setAlignment(Qt::AlignTop);
    addPane(*panes, exports_, QStringLiteral("Exportar :"));
    addPane(*panes, analyses_, QStringLiteral("Análise :"));
    addPane(*panes, recent_, QString::fromUtf8(kRecentListings));
    // Item 0 of the recent pane is the title label that addPane added.
    recent_->itemAt(0)->widget()->setObjectName(QStringLiteral("PesagensRecentes"));
}

// The title label goes in first, so it stays item 0 of its pane.
void ApplicationMenu::addPane(QHBoxLayout& panes, QVBoxLayout* pane, const QString& title) {
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::VLine);
    panes.addWidget(divider);
    panes.addLayout(pane);
    auto* label = new QLabel(title, this);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setStyleSheet(QStringLiteral("color: #15428b; padding: 2px 4px;"));
    pane->addWidget(label);
    pane->setAlignment(Qt::AlignTop);
}

QToolButton* ApplicationMenu::makeItem(const QString& caption, int image, int iconSize) {
    auto* item = new QToolButton(this);
    item->setText(caption);
    item->setIcon(commandIcon(image));
    item->setIconSize(QSize(iconSize, iconSize));
    item->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    item->setAutoRaise(true);
    item->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return item;
}

QToolButton* ApplicationMenu::makeItem(QAction* action, const QString& caption, int image,
                                       int iconSize) {
    QToolButton* item = makeItem(caption, image, iconSize);
    // The popup is hidden before the action runs, so anything the action opens does not appear
    // beneath it.
    connect(item, &QToolButton::clicked, this, [this, action] {
        hide();
        action->trigger();
    });
    return item;
}

QToolButton* ApplicationMenu::addCommand(QAction* action, const QString& caption, int image) {
    // Commands get 32-pixel icons; the items of the panes get 16-pixel ones.
    QToolButton* item = makeItem(action, caption, image, 32);
    commands_->addWidget(item);
    return item;
}

QToolButton* ApplicationMenu::addExport(QAction* action, const QString& caption, int image) {
    QToolButton* item = makeItem(action, caption, image, 16);
    exports_->addWidget(item);
    return item;
}

QToolButton* ApplicationMenu::addAnalysis(QAction* action, const QString& caption, int image) {
    QToolButton* item = makeItem(action, caption, image, 16);
    analyses_->addWidget(item);
    return item;
}

void ApplicationMenu::popUp(const QPoint& globalTopLeft, const QFont& font) {
    // A popup is a window of its own and does not inherit the font.
    setFont(font);
    // With no source set, the pane shows its no-recent-listings label.
    fillRecent(recentSource_ ? recentSource_() : QStringList());
    // The size is worked out anew because the recent entries can change at every opening.
    adjustSize();
    move(globalTopLeft);
    show();
}

void ApplicationMenu::fillRecent(const QStringList& files) {
    // The pane's title stays; its entries are made anew.
    while (recent_->count() > 1) {
        // The layout gives its item up; the item and its widget are ours.
        QLayoutItem* item = recent_->takeAt(1);
        // Only the entries from index 1 on are removed, leaving the title label in place.
        delete item->widget();
        delete item;
    }
    if (files.isEmpty()) {
        auto* none = new QLabel(QString::fromUtf8(kNoRecentListings), this);
        none->setEnabled(false);
        none->setContentsMargins(4, 2, 4, 2);
        recent_->addWidget(none);
        return;
    }
    for (int i = 0; i < files.size(); ++i) {
        const QString& file = files[i];
        const QString shown = QDir::toNativeSeparators(file);
        // The name is cut in its middle to 300 pixels in the font popUp has just set. The full
        // path is kept for the tooltip.
        QString name =
            fontMetrics().elidedText(entryName(files, file), Qt::ElideMiddle, kLongestEntry);
        // A file name's own "&" is no key.
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The doubled '&' stays literal, while the leading "&" makes the entry's number its key:
        // the third entry reads "&3  lote.txt".
        QToolButton* item = makeItem(QStringLiteral("&%1  %2").arg(QString::number(i + 1), name),
                                     kListingImage, 16);
        // Existence is checked at each opening. A missing file is greyed out, and its tooltip
        // wraps the path in kRecentListingMissing.
        const bool found = QFileInfo::exists(file);
        item->setEnabled(found);
        item->setToolTip(found ? shown : QString::fromUtf8(kRecentListingMissing).arg(shown));
        // The file is captured by value, so the handler keeps its own name even after the list is
        // rebuilt.
        connect(item, &QToolButton::clicked, this, [this, file] {
            hide();
            emit recentChosen(file);
        });
        recent_->addWidget(item);
    }
}

} // namespace vezu
