/*
 * Adds listing files to the herd, singly or as a batch. addListingToHerd reads a listing, writes
 * it as one herd add and turns any exception into a Failed outcome. addListingsToHerd runs it for
 * each path and hands each success to DurableAdds, which reports it through the callbacks given
 * and can read a listing again through the closure passed with it.
 */
#include "commands/herd_commands.hpp"

#include <exception>

#include "analysis/earlier_listing.hpp"
#include "base/error.hpp"
#include "commands/command_texts.hpp"
#include "herd/durable_adds.hpp"

namespace vezu {

HerdAddOutcome addListingToHerd(HerdStore& herd, const std::string& path,
                                std::optional<ListingModel> model, const ListingOrigin& origin,
                                const FormatSettings& fs, const ListingAddProgress& progress) {
    HerdAddOutcome outcome;
    try {
        const ListingModel read = model ? *model : guessListingModel(path);
        const HerdSession session = readListingSession(path, read, origin, fs);
        HerdAddProgress lotWritten;
        if (progress) {
            const auto lots = static_cast<std::int32_t>(session.lots.size());
            progress(0, lots);
            // Each lot written reports against the same total: for example, 2 of 3 lots written
            // gives progress(2, 3).
            lotWritten = [&progress, lots](std::int32_t written) { progress(written, lots); };
        }
        // Set before the add, so an add that throws afterwards still reports which listing it was.
        outcome.identity = session.sha256;
        const HerdAddResult result = herd.add(session, lotWritten);
        outcome.sessionId = result.sessionId;
        outcome.status =
            result.added ? HerdAddOutcome::Status::Added : HerdAddOutcome::Status::AlreadyThere;
        outcome.message = formatMessage(result.added ? kHerdAdded : kHerdAlreadyThere, origin.name);
    } catch (const std::exception& e) {
        outcome.status = HerdAddOutcome::Status::Failed;
        outcome.message = e.what();
    }
    return outcome;
}

HerdBatchSummary addListingsToHerd(HerdStore& herd, const std::vector<std::string>& paths,
                                   std::optional<ListingModel> model, const FormatSettings& fs,
                                   const HerdBatchTold& told) {
    HerdBatchSummary summary;
    // Counts and tells a failure, whether it comes from reading the listing or from DurableAdds.
    const auto fail = [&](std::size_t index, const std::string& reason) {
        ++summary.failed;
        HerdAddOutcome outcome;
        outcome.message = reason;
        told(index, outcome);
    };
    DurableAdds adds(
        herd,
        [&](std::size_t index, bool added) {
            HerdAddOutcome outcome;
            outcome.status =
                added ? HerdAddOutcome::Status::Added : HerdAddOutcome::Status::AlreadyThere;
            ++(added ? summary.added : summary.alreadyThere);
            outcome.message = formatMessage(added ? kHerdAdded : kHerdAlreadyThere,
                                            listingOrigin(HerdSource::File, paths[index]).name);
            told(index, outcome);
        },
        fail);
    for (std::size_t index = 0; index < paths.size(); ++index) {
        const std::string& path = paths[index];
        const ListingOrigin origin = listingOrigin(HerdSource::File, path);
        // No progress callback: a batch reports per listing, not per lot.
        const HerdAddOutcome outcome = addListingToHerd(herd, path, model, origin, fs);
        if (outcome.status == HerdAddOutcome::Status::Failed) {
            fail(index, outcome.message);
        } else {
            // Read again only when the herd lost the add: the model is then
            // guessed again too, not on every listing.
            adds.returned({index, outcome.identity, outcome.status == HerdAddOutcome::Status::Added,
                           [path, model, origin, fs] {
                               return readListingSession(
                                   path, model ? *model : guessListingModel(path), origin, fs);
                           }});
        }
        // Given a chance after each listing; settle() at the end returns the reason, if any, that
        // becomes notDurable.
        adds.settleIfDue();
    }
    summary.notDurable = adds.settle();
    return summary;
}

// For example, Modelo 1 gives Kr20, while 2 or -1 give no model, so addListingToHerd guesses it
// from the file.
std::optional<ListingModel> listingModelOf(std::int32_t Modelo) {
    if (Modelo == 0) {
        return ListingModel::Kr10;
    }
    if (Modelo == 1) {
        return ListingModel::Kr20;
    }
    return std::nullopt;
}

} // namespace vezu
