#include "commands/herd_commands.hpp"

#include <exception>

#include "analysis/earlier_listing.hpp"
#include "base/error.hpp"
#include "commands/command_texts.hpp"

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
            lotWritten = [&progress, lots](std::int32_t written) { progress(written, lots); };
        }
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
