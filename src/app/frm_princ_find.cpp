// "Localizar animal" and F3: the window's side of the animal search.
#include "app/frm_princ.hpp"
#include "app/texts.hpp"
#include "app/weighing_grid.hpp"

namespace vezu {

// With no pages the box still opens, but says at once that there is no listing to search.
void FrmPrinc::LocalizarExecute() {
    findBox_->open();
    if (PageControl1->count() == 0) {
        findBox_->setResult(QString::fromUtf8(kNoListingToSearch));
    }
}

void FrmPrinc::LocalizarProximoExecute() {
    // With no text remembered from the box, F3 opens the box instead of searching.
    if (finder_.part().empty()) {
        LocalizarExecute();
        return;
    }
    const std::vector<Table*> tables = store_.listingTables();
    // The result goes to the status line, since the box may be closed.
    showStatus(goToAnimal(finder_.findNext(tables, currentPlace())));
}

void FrmPrinc::findFromBox(const QString& part) {
    const std::vector<Table*> tables = store_.listingTables();
    findBox_->setResult(goToAnimal(finder_.find(tables, part.toStdString(), currentPlace())));
}

void FrmPrinc::focusShownGrid() {
    if (QWidget* page = PageControl1->currentWidget()) {
        if (auto* grid = page->findChild<WeighingGrid*>()) {
            grid->setFocus(Qt::PopupFocusReason);
        }
    }
}

// Page i stands for table i of listingTables; with no page shown (index -1) or one past the
// tables, the place is the default one.
ListingPlace FrmPrinc::currentPlace() {
    const int page = PageControl1->currentIndex();
    const std::vector<Table*> tables = store_.listingTables();
    if (page < 0 || static_cast<std::size_t>(page) >= tables.size()) {
        return {};
    }
    const auto table = static_cast<std::size_t>(page);
    return {table, tables[table]->recNo()};
}

// The lot's page comes up with its grid on the animal, as a click would
// leave it; a page not built yet builds its grid on that record.
QString FrmPrinc::goToAnimal(const std::optional<AnimalFound>& found) {
    // Checked before the result, so an empty window says there is no listing rather than that the
    // animal was not found.
    if (PageControl1->count() == 0) {
        return QString::fromUtf8(kNoListingToSearch);
    }
    const QString part = QString::fromStdString(finder_.part()).trimmed();
    const std::vector<Table*> tables = store_.listingTables();
    // A missing result becomes page -1, so it takes the same beep and not-found text as a table
    // beyond the pages.
    const int page = found ? static_cast<int>(found->place.table) : -1;
    if (page < 0 || page >= PageControl1->count()) {
        ui_.beep();
        return QString::fromUtf8(kAnimalNotFound).arg(part);
    }
    // The record moves before the page is shown, so the page's grid comes up on it.
    tables[found->place.table]->moveTo(found->place.row);
    PageControl1->setCurrentIndex(page);
    const QString row = QString::number(found->place.row + 1);
    // Row and lot are told from one: row 0 on page 0 reads row 1 of lot 1.
    QString where = store_.C() > 0
                        ? QString::fromUtf8(kAnimalFoundInLot).arg(QString::number(page + 1), row)
                        : QString::fromUtf8(kAnimalFoundInListing).arg(row);
    if (found->wrapped) {
        where += QString::fromUtf8(kAnimalSearchWrapped);
    }
    return where;
}

} // namespace vezu
