/*
 * Lists a herd file's automatic copies as entries ready to show, and puts a chosen copy in the
 * herd file's place. restoreHerd catches every std::exception and reports it in the outcome.
 * askAndRestoreHerd asks first. It then lets the caller release its store, calls restoreHerd, and
 * shows either the message or the error report.
 */
#include "commands/herd_restore.hpp"

#include <chrono>
#include <cstdio>
#include <exception>

#include "base/error.hpp"
#include "commands/error_report.hpp"
#include "herd/herd_backup_restore.hpp"
#include "herd/herd_backups.hpp"
#include "herd/herd_texts.hpp"

namespace vezu {
namespace {

// Days count from the sys_days epoch, so day 0 gives "01/01/1970"; 16 characters hold the widest
// year chrono allows.
std::string shortDate(std::int64_t day) {
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
    return text;
}

} // namespace

std::vector<HerdCopyEntry> listHerdCopies(const std::string& herdPath) {
    std::vector<HerdCopyEntry> list;
    // Entries keep the order herdBackupCopies gives them.
    for (const HerdBackupCopy& copy : herdBackupCopies(herdPath)) {
        list.push_back(
            {copy.day, shortDate(copy.day),
             std::string(copy.kind == HerdCopyKind::Weekly ? kHerdWeeklyCopy : kHerdDailyCopy),
             copy.path});
    }
    return list;
}

HerdRestoreOutcome restoreHerd(const std::string& herdPath, const std::string& copyPath,
                               std::time_t now) {
    HerdRestoreOutcome outcome;
    try {
        outcome.keptAs = restoreHerdCopy(herdPath, copyPath, now);
        outcome.restored = true;
        // An empty keptAs means no herd in use was kept aside, so a different text is used.
        outcome.message = outcome.keptAs.empty() ? std::string(kHerdRestoredOverNothing)
                                                 : formatMessage(kHerdRestored, outcome.keptAs);
    } catch (const std::exception& e) {
        // On failure restored stays false and keptAs stays empty, since the assignment never
        // happened.
        outcome.message = e.what();
    }
    return outcome;
}

std::optional<HerdRestoreOutcome> askAndRestoreHerd(UserInteraction& ui,
                                                    const std::string& herdPath,
                                                    const HerdCopyEntry& copy, std::time_t now,
                                                    const std::function<void()>& releaseHerd) {
    if (!ui.ask(formatMessage(kHerdRestoreQuestion, copy.date))) {
        return std::nullopt;
    }
    // Called only after the user agreed, so the store stays open when the question is refused.
    if (releaseHerd) {
        releaseHerd();
    }
    HerdRestoreOutcome outcome = restoreHerd(herdPath, copy.path, now);
    if (outcome.restored) {
        ui.showMessage(outcome.message);
    } else {
        // The full-stop rule is applied only to the error report.
        ui.showError(withFullStop(outcome.message));
    }
    return outcome;
}

} // namespace vezu
