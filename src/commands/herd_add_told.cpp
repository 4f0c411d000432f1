/*
 * Turns a finished add into what the user sees, checking abandonment first so an add given up
 * shows nothing at all.
 */
#include "commands/herd_add_told.hpp"

#include "commands/error_report.hpp"

namespace vezu {

void tellHerdAdd(const HerdAddFinished& finished, UserInteraction& ui, HerdAddPassword& password) {
    const HerdAddOutcome& outcome = finished.outcome;
    if (finished.abandoned) {
        return;
    }
    // A password request goes to the shared asker, which may hold the request and send it again.
    if (finished.passwordWanted) {
        password.wanted(finished);
    } else if (outcome.status == HerdAddOutcome::Status::Failed) {
        ui.showError(withFullStop(outcome.message));
    } else if (finished.request.tellSuccess) {
        ui.showMessage(outcome.message);
    }
}

} // namespace vezu
