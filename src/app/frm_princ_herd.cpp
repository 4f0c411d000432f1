// The herd from the main window: "Guardar no rebanho", the automatic add of
// each listing read, and the "Rebanho" window.
#include <filesystem>
#include <memory>

#include "app/freed_memory.hpp"
#include "app/frm_config.hpp"
#include "app/frm_princ.hpp"
#include "app/texts.hpp"
#include "commands/herd_add_job.hpp"
#include "commands/herd_add_told.hpp"
#include "commands/herd_commands.hpp"
#include "commands/herd_open.hpp"
#include "commands/herd_send.hpp"
#include "commands/user_interaction.hpp"
#include "herd/herd_copy.hpp"
#include "herd/herd_key.hpp"
#include "herd/herd_texts.hpp"
#include "herd/sqlite_herd_store.hpp"
#include "herd_windows/herd_restore_dialog.hpp"
#include "herd_windows/herd_settings.hpp"
#include "herd_windows/herd_window.hpp"
#include "herd_windows/herd_window_texts.hpp"

namespace vezu {
namespace {

// A count with its words: the first for one, the second otherwise.
QString counted(std::size_t count, const char* const (&words)[2]) {
    return QString::fromUtf8(words[count == 1 ? 0 : 1]).arg(count);
}

QString settingsFileOf(const std::string& folder) {
    return QString::fromStdString(folder) + QStringLiteral("Config.ini");
}

// Thrown inside a send given up, to stop it before its next session.
class SendGivenUp : public std::exception {};

// What a send did, as the settings dialog tells it.
std::string herdSentText(const HerdCopySummary& summary) {
    QString text = QString::fromUtf8(kHerdSentSummary)
                       .arg(counted(summary.sessionsCopied, kHerdSessionsSent),
                            counted(summary.sessionsAlreadyThere, kHerdSessionsAlreadyThere),
                            counted(summary.linksCopied, kHerdLinksSent));
    if (!summary.failures.empty()) {
        text += "\n\n" + counted(summary.failures.size(), kHerdSessionsNotSent);
        for (const HerdCopyFailure& failure : summary.failures) {
            text += "\n" + QString::fromStdString(visibleText(failure.sourceName)) + ": " +
                    QString::fromStdString(failure.reason);
        }
    }
    if (summary.notDurable) {
        text += "\n\n" + QString::fromStdString(*summary.notDurable);
    }
    return text.toStdString();
}

} // namespace

// Where the calls of the windows find the herd: the server of the settings
// with the password typed this session, else the data folder's file. The
// Rebanho window mostly reads: a herd file the user may not write still
// opens, and only its changes are refused.
HerdWait::Place FrmPrinc::herdWaitPlace() {
    HerdPlace place = herdPlace();
    herdServer_ = place.server;
    const char* waitText = place.server.empty() ? kWaitingForHerdFile : kWaitingForHerdServer;
    return {[place = std::move(place), notice = herdWait_.busyNotice()](UserInteraction& user) {
                return std::shared_ptr<HerdStore>(
                    openHerd(place, HerdOpenFor::ReadingMostly, user, notice));
            },
            QString::fromUtf8(waitText)};
}

void FrmPrinc::reopenHerdWhenMoved() {
    const std::string server = herdServerSetting(settingsFileOf(CamCon));
    if (herdServer_ == server) {
        return;
    }
    // The window shows the herd it was opened on: it goes with it.
    delete herdWindow_.data();
    herdWait_.closeStore();
    herdServer_ = server;
}

// The server may take long to answer or never answer: the copy runs off
// the event loop, over the settings dialog it was asked from. Nothing is
// made when there is no herd here to send.
void FrmPrinc::sendHerdToServer(const std::string& server) {
    const std::string file = herdDatabasePath(CamCon);
    if (!std::filesystem::exists(file)) {
        ui_.showMessage(kNoLocalHerdToSend);
        return;
    }
    auto summary = std::make_shared<HerdCopySummary>();
    QWidget* over = config_ != nullptr && config_->isVisible() ? static_cast<QWidget*>(config_)
                                                               : static_cast<QWidget*>(this);
    herdWait_.runApart(
        over, ui_,
        [local = HerdPlace{file, {}, {}}, remote = HerdPlace{{}, server, herdPassword_},
         summary](HerdCallContext& context) {
            *summary =
                sendHerd(local, remote, context.user(), [&context](std::size_t, std::size_t) {
                    if (context.givenUp()) {
                        throw SendGivenUp();
                    }
                });
        },
        QString::fromUtf8(kWaitingForHerdServer),
        [this, server, summary](HerdWaitEnd end) {
            if (end == HerdWaitEnd::Cancelled) {
                return;
            }
            if (end == HerdWaitEnd::Done) {
                const std::string message = herdSentText(*summary);
                if (sentWhole(*summary)) {
                    ui_.showMessage(message);
                } else {
                    ui_.showError(message);
                }
            }
            if (herdWindow_ && herdServer_ == server) {
                herdWindow_->refresh();
            }
        });
}

bool FrmPrinc::addShownListing(bool tellSuccess) {
    if (PageControl1->count() == 0 || Caminho.empty()) {
        return false;
    }
    HerdAddRequest request;
    // A capture is read from its archived copy: the capture file is written
    // over by the next capture, which may come before this add's turn.
    request.path = shownOrigin_.archivedCapture.empty() ? Caminho : shownOrigin_.archivedCapture;
    request.model = listingModelOf(Modelo);
    request.origin = listingOrigin(shownOrigin_.source, request.path);
    request.origin.cutShort = shownOrigin_.cutShort;
    request.fs = fs_;
    request.place = herdPlace();
    request.tellSuccess = tellSuccess;
    herdAdds_.add(std::move(request));
    showHerdProgress();
    return true;
}

HerdPlace FrmPrinc::herdPlace() const {
    const std::string server = herdServerSetting(settingsFileOf(CamCon));
    if (server.empty()) {
        return {herdDatabasePath(CamCon), {}, {}};
    }
    return {{}, server, herdPassword_};
}

// Told as the add on the event loop told it: a failure always, success only
// when asked for; nothing once closing gave the adds up.
void FrmPrinc::herdAddFinished(const HerdAddFinished& finished) {
    const HerdAddOutcome& outcome = finished.outcome;
    herdLotsWritten_ = 0;
    herdLots_ = 0;
    herdWaiting_ = false;
    // The line says what is still on its way before a message holds the window.
    showHerdProgress();
    // Once the user closed twice, nothing is told.
    if (!closing_.givenUp()) {
        tellHerdAdd(finished, ui_, addPassword_);
    }
    if (outcome.status == HerdAddOutcome::Status::Added && herdWindow_) {
        herdWindow_->refresh();
    }
    showHerdProgress();
    if (addingToHerd()) {
        return;
    }
    // The add's thread is idle: what the listing's session took goes back.
    returnFreedMemory();
    if (closing_.closeAsked() && !closing_.givenUp()) {
        close();
    }
}

void FrmPrinc::showHerdProgress() {
    if (!addingToHerd()) {
        if (!herdStatus_.isEmpty() && StatusLine->toolTip() == herdStatus_) {
            showStatus({});
        }
        herdStatus_.clear();
        return;
    }
    QString text;
    if (herdWaiting_) {
        text = QString::fromUtf8(kHerdWaiting.data(), static_cast<qsizetype>(kHerdWaiting.size()));
    } else if (herdLots_ > 0) {
        text = QString::fromUtf8(kHerdSavingLots).arg(herdLotsWritten_).arg(herdLots_);
    } else {
        text = QString::fromUtf8(kHerdSaving);
    }
    if (closing_.closeAsked()) {
        text += (text.endsWith(QChar(0x2026)) ? QStringLiteral(" ") : QStringLiteral(". ")) +
                QString::fromUtf8(kHerdThenClosing);
    }
    // Where an export's file went stays until the next command; the close
    // waiting is said whatever the line held.
    const QString shown = StatusLine->toolTip();
    if (shown.isEmpty() || shown == herdStatus_ || closing_.closeAsked()) {
        herdStatus_ = text;
        showStatus(text);
    }
}

// The program ends within seconds of a second close even when the database
// holds the add (a server that stopped answering, a lock another program
// keeps): the add's thread is left to end on its own, its transaction never
// committed (see ~HerdAddQueue).
bool FrmPrinc::closeWaitsForHerd() {
    const bool waits = closing_.waits(addingToHerd(), [this] {
        addPassword_.drop();
        herdAdds_.abandon();
    });
    if (waits) {
        showHerdProgress();
    }
    return waits;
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

// The window shows at once and reads the herd off the event loop; a read
// that fails or is cancelled takes it away again.
void FrmPrinc::RebanhoExecute() {
    if (!herdWindow_) {
        if (herdWait_.busy()) {
            ui_.showMessage(kHerdStillWaiting);
            return;
        }
        herdWindow_ = new HerdWindow(herdWait_, ui_, fs_, this);
        herdWindow_->setSaveFolder(workbookFolder());
        herdWindow_->refresh([window = herdWindow_](bool read) {
            if (!read && window) {
                window->hide();
                window->deleteLater();
            }
        });
        if (!herdWindow_) {
            return;
        }
    }
    herdWindow_->setMinimumInterval(herdGmdInterval(settingsFileOf(CamCon)));
    if (herdServer_.empty()) {
        // Queued: the dialog closes the Rebanho window, whose button is still
        // being clicked when this is called.
        herdWindow_->setRestoreCopy([this] {
            QMetaObject::invokeMethod(
                this, [this] { restoreHerdCopy(); }, Qt::QueuedConnection);
        });
    }
    herdWindow_->show();
    herdWindow_->raise();
    herdWindow_->activateWindow();
}

// The copy replaces the file the Rebanho window and any add would write to:
// not while an add runs. The dialog sits over the Rebanho window, which is
// hidden and its store closed before the file is replaced; once the dialog
// is gone the window is opened again on the herd as it now is.
void FrmPrinc::restoreHerdCopy() {
    if (addingToHerd()) {
        ui_.showMessage(kHerdRestoreWaitsForAdd);
        return;
    }
    if (herdWait_.busy()) {
        ui_.showMessage(kHerdStillWaiting);
        return;
    }
    bool released = false;
    {
        HerdRestoreDialog dialog(
            herdDatabasePath(CamCon), ui_,
            [this, &released] {
                herdWindow_->hide();
                herdWait_.closeStore();
                released = true;
            },
            herdWindow_.data());
        dialog.exec();
    }
    if (released) {
        delete herdWindow_.data();
        RebanhoExecute();
    }
}

} // namespace vezu
