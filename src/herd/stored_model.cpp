/*
 * Maps a listing model to the integer the databases keep (Kr10 to 0, any other to 1) and back. A
 * stored number other than 0 or 1 gives none.
 */
#include "herd/stored_model.hpp"

namespace vezu {

std::int64_t storedModel(ListingModel model) {
    return model == ListingModel::Kr10 ? 0 : 1;
}

std::optional<ListingModel> modelFromStored(std::int64_t stored) {
    if (stored == 0) {
        return ListingModel::Kr10;
    }
    if (stored == 1) {
        return ListingModel::Kr20;
    }
    return std::nullopt;
}

} // namespace vezu
