// The herd from the main window: "Guardar no rebanho", the automatic add of
// each listing read, and the "Rebanho" window.
#include "app/frm_princ.hpp"
#include "app/herd_settings.hpp"
#include "app/herd_window.hpp"
#include "app/texts.hpp"
#include "commands/error_report.hpp"
#include "commands/herd_commands.hpp"
#include "commands/user_interaction.hpp"
#include "herd/sqlite_herd_store.hpp"

namespace vezu {

HerdStore& FrmPrinc::herd() {
    if (!herd_) {
        herd_ = openSqliteHerdStore(herdDatabasePath(CamCon));
    }
    return *herd_;
}

bool FrmPrinc::addShownListing(bool tellSuccess) {
    if (PageControl1->count() == 0 || Caminho.empty()) {
        return false;
    }
    HerdAddOutcome outcome;
    try {
        const ListingOrigin origin = listingOrigin(
            shownSource_, shownArchivedCapture_.empty() ? Caminho : shownArchivedCapture_);
        outcome = addListingToHerd(herd(), Caminho, listingModelOf(Modelo), origin, fs_);
    } catch (const std::exception& e) {
        // The database did not open: the listing stays as it is.
        outcome.message = e.what();
    }
    if (outcome.status == HerdAddOutcome::Status::Failed) {
        ui_.showError(withFullStop(outcome.message));
    } else if (tellSuccess) {
        ui_.showMessage(outcome.message);
    }
    if (outcome.status == HerdAddOutcome::Status::Added && herdWindow_) {
        herdWindow_->refresh();
    }
    return true;
}

void FrmPrinc::GuardarRebanhoExecute() {
    if (!addShownListing(true)) {
        ui_.showMessage(kNoListingForHerd);
    }
}

void FrmPrinc::addLoadedListingToHerd() {
    if (keepsWeighingsInHerd(QString::fromStdString(CamCon) + QStringLiteral("Config.ini"))) {
        addShownListing(false);
    }
}

void FrmPrinc::RebanhoExecute() {
    if (!herdWindow_) {
        herdWindow_ = new HerdWindow(herd(), ui_, fs_, this);
        herdWindow_->setSaveFolder(workbookFolder());
    }
    herdWindow_->show();
    herdWindow_->raise();
    herdWindow_->activateWindow();
}

} // namespace vezu
