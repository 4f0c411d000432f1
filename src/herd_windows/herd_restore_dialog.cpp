/*
 * Lists the herd file's automatic copies and puts the chosen one back through askAndRestoreHerd.
 * The constructor builds the widgets and ends with fill(), which rereads the copies into entries_
 * and adds one tree row per entry, so a row's index is always its entry's index. restoreClicked()
 * maps the current row back to that entry. A restore that went through closes the dialog with
 * accept(). Any other outcome refills the list, so the dialog shows the copies as they are now.
 */
#include "herd_windows/herd_restore_dialog.hpp"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include <ctime>

#include "herd_windows/herd_window_texts.hpp"

namespace vezu {
namespace {

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

} // namespace

HerdRestoreDialog::HerdRestoreDialog(std::string herdPath, UserInteraction& ui,
                                     std::function<void()> releaseHerd, QWidget* parent)
    : QDialog(parent), herdPath_(std::move(herdPath)), ui_(ui),
      releaseHerd_(std::move(releaseHerd)), copies_(new QTreeWidget(this)),
      restore_(new QPushButton(QString::fromUtf8(kHerdRestoreButton), this)) {
    setWindowTitle(QString::fromUtf8(kHerdRestoreTitle));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(QString::fromUtf8(kHerdRestoreIntro), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    copies_->setColumnCount(3);
    copies_->setHeaderLabels({QString::fromUtf8(kHerdCopyDate), QString::fromUtf8(kHerdCopyKind),
                              QString::fromUtf8(kHerdCopyFile)});
    copies_->setRootIsDecorated(false);
    copies_->setSelectionMode(QAbstractItemView::SingleSelection);
    copies_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(copies_);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(restore_, QDialogButtonBox::ActionRole);
    QPushButton* close =
        buttons->addButton(QString::fromUtf8(kHerdRestoreClose), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(restore_, &QPushButton::clicked, this, [this] { restoreClicked(); });
    connect(copies_, &QTreeWidget::itemSelectionChanged, this,
            [this] { restore_->setEnabled(!copies_->selectedItems().isEmpty()); });
    // Double-clicking or pressing Enter on a row (itemActivated) restores it, just as the button
    // does.
    connect(copies_, &QTreeWidget::itemActivated, this, [this] { restoreClicked(); });
    resize(620, 360);
    fill();
}

void HerdRestoreDialog::fill() {
    // Cleared first so that a refill after a restore attempt does not append to the old rows.
    copies_->clear();
    entries_ = listHerdCopies(herdPath_);
    for (const HerdCopyEntry& entry : entries_) {
        auto* item = new QTreeWidgetItem(copies_);
        item->setText(0, text(entry.date));
        item->setText(1, text(entry.kind));
        // The name says the day; the whole path is there on hovering.
        item->setText(2, QFileInfo(text(entry.path)).fileName());
        item->setToolTip(2, QDir::toNativeSeparators(text(entry.path)));
    }
    // With no copies, a single unselectable row says so across all three columns. Its row 0 is out
    // of range of the empty entries_, so restoreClicked returns at once.
    if (entries_.empty()) {
        auto* item = new QTreeWidgetItem(copies_);
        item->setText(0, QString::fromUtf8(kHerdNoCopies));
        item->setFlags(Qt::NoItemFlags);
        copies_->setFirstColumnSpanned(0, QModelIndex(), true);
    } else {
        // Making the first copy current also selects it in single-selection mode, so the button
        // starts enabled whenever there is a copy.
        copies_->setCurrentItem(copies_->topLevelItem(0));
    }
    restore_->setEnabled(!entries_.empty() && !copies_->selectedItems().isEmpty());
}

void HerdRestoreDialog::restoreClicked() {
    // indexOfTopLevelItem gives -1 when nothing is current, which the range check turns away along
    // with the placeholder row.
    const int row = copies_->indexOfTopLevelItem(copies_->currentItem());
    if (row < 0 || static_cast<std::size_t>(row) >= entries_.size()) {
        return;
    }
    const auto outcome = askAndRestoreHerd(ui_, herdPath_, entries_[static_cast<std::size_t>(row)],
                                           std::time(nullptr), releaseHerd_);
    // An empty optional leaves outcome_ and the list exactly as they were.
    if (!outcome) {
        return;
    }
    outcome_ = outcome;
    if (outcome->restored) {
        accept();
    } else {
        // The restore was tried but not completed, so the list is reread in case the copies
        // changed.
        fill();
    }
}

} // namespace vezu
