#pragma once

#include <memory>
#include <string>

#include "analysis/listing_model.hpp"
#include "base/error.hpp"
#include "base/format_settings.hpp"
#include "data/weighing_store.hpp"

namespace vezu {

// The earlier listing holds no animal read as the model asked for: there is
// nothing to compare with. what() is the text the user sees.
class NoEarlierWeighing : public Error {
public:
    using Error::Error;
};

// The earlier listing of a comparison ("Comparar", --compare), read with
// the parser of `model`: the loaded listing's own unless the user names
// another. Throws NoEarlierWeighing when it holds no animal so read, and
// the parser's error when it cannot be read; the loaded data stay alone.
std::unique_ptr<WeighingStore> readComparedListing(const std::string& path, ListingModel model,
                                                   const FormatSettings& fs);

} // namespace vezu
