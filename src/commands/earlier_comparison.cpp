/*
 * Reads a comparison's earlier listing with the given model's parser, and throws NoEarlierWeighing
 * for one without animals, so the caller reports it instead of printing an empty comparison.
 */
#include "commands/earlier_comparison.hpp"

#include "analysis/earlier_listing.hpp"
#include "analysis/store_access.hpp"
#include "commands/command_texts.hpp"
#include "commands/herd_manage.hpp"

namespace vezu {

std::unique_ptr<WeighingStore> readComparedListing(const std::string& path, ListingModel model,
                                                   const FormatSettings& fs) {
    auto earlier = readEarlierListing(path, model, fs);
    if (animalCount(*earlier, model) == 0) {
        throw NoEarlierWeighing(kEarlierWithoutWeighing + std::string(sessionModelText(model)));
    }
    return earlier;
}

} // namespace vezu
