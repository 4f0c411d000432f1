#include "commands/earlier_comparison.hpp"

#include "analysis/earlier_listing.hpp"
#include "analysis/store_access.hpp"
#include "commands/command_texts.hpp"

namespace vezu {

std::string listingModelName(ListingModel model) {
    return model == ListingModel::Kr10 ? "KR-10" : "KR-20";
}

std::unique_ptr<WeighingStore> readComparedListing(const std::string& path, ListingModel model,
                                                   const FormatSettings& fs) {
    auto earlier = readEarlierListing(path, model, fs);
    if (animalCount(*earlier, model) == 0) {
        throw NoEarlierWeighing(kEarlierWithoutWeighing + listingModelName(model));
    }
    return earlier;
}

} // namespace vezu
