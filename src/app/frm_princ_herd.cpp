// The herd from the main window: "Guardar no rebanho", the automatic add of
// each listing read, and the "Rebanho" window.
#include "app/frm_princ.hpp"
#include "app/herd_settings.hpp"
#include "app/herd_window.hpp"
#include "app/texts.hpp"
#include "commands/error_report.hpp"
#include "commands/herd_commands.hpp"
#include "commands/user_interaction.hpp"
#include "herd/herd_copy.hpp"
#include "herd/postgres_herd_store.hpp"
#include "herd/sqlite_herd_store.hpp"

namespace vezu {
namespace {

QString settingsFileOf(const std::string& folder) {
    return QString::fromStdString(folder) + QStringLiteral("Config.ini");
}

} // namespace

HerdStore& FrmPrinc::herd() {
    if (!herd_) {
        const std::string server = herdServerSetting(settingsFileOf(CamCon));
        herd_ =
            server.empty() ? openSqliteHerdStore(herdDatabasePath(CamCon)) : openHerdServer(server);
        herdServer_ = server;
    }
    return *herd_;
}

std::unique_ptr<HerdStore> FrmPrinc::openHerdServer(const std::string& server) {
    try {
        return openPostgresHerdStore(server, herdPassword_);
    } catch (const HerdPasswordWanted& wanted) {
        const auto password = ui_.askPassword(wanted.what());
        if (!password) {
            throw;
        }
        herdPassword_ = *password;
    }
    return openPostgresHerdStore(server, herdPassword_);
}

void FrmPrinc::reopenHerdWhenMoved() {
    if (!herd_ || herdServer_ == herdServerSetting(settingsFileOf(CamCon))) {
        return;
    }
    // The window shows the herd it was opened on: it goes with it.
    delete herdWindow_.data();
    herd_.reset();
}

void FrmPrinc::sendHerdToServer(const std::string& server) {
    try {
        const auto local = openSqliteHerdStore(herdDatabasePath(CamCon));
        const auto remote = openHerdServer(server);
        const HerdCopySummary summary = copyHerd(*local, *remote);
        ui_.showMessage(QString::fromUtf8(kHerdSentSummary)
                            .arg(summary.sessionsCopied)
                            .arg(summary.sessionsAlreadyThere)
                            .arg(summary.linksCopied)
                            .toStdString());
    } catch (const std::exception& e) {
        ui_.reportError(e);
    }
    if (herdWindow_ && herdServer_ == server) {
        herdWindow_->refresh();
    }
}

bool FrmPrinc::addShownListing(bool tellSuccess) {
    if (PageControl1->count() == 0 || Caminho.empty()) {
        return false;
    }
    HerdAddOutcome outcome;
    try {
        ListingOrigin origin = listingOrigin(
            shownOrigin_.source,
            shownOrigin_.archivedCapture.empty() ? Caminho : shownOrigin_.archivedCapture);
        origin.cutShort = shownOrigin_.cutShort;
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
    if (keepsWeighingsInHerd(settingsFileOf(CamCon))) {
        addShownListing(false);
    }
}

void FrmPrinc::RebanhoExecute() {
    if (!herdWindow_) {
        herdWindow_ = new HerdWindow(herd(), ui_, fs_, this);
        herdWindow_->setSaveFolder(workbookFolder());
    }
    herdWindow_->setMinimumInterval(herdGmdInterval(settingsFileOf(CamCon)));
    herdWindow_->show();
    herdWindow_->raise();
    herdWindow_->activateWindow();
}

} // namespace vezu
