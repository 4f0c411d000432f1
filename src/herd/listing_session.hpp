#pragma once

#include <cstdint>
#include <string>

#include "analysis/listing_model.hpp"
#include "analysis/weighing_date.hpp"
#include "base/format_settings.hpp"
#include "herd/herd_session.hpp"

namespace vezu {

// Where a listing file came from, as the herd records it.
struct ListingOrigin {
    HerdSource source = HerdSource::File;
    std::string name; // the file's name, or the capture's
    // A capture the indicator broke off.
    bool cutShort = false;
};

// The origin of the listing at `path`: its file name, not the folders, so a
// listing keeps its name wherever it was added from.
ListingOrigin listingOrigin(HerdSource source, std::string_view path);

// Reads the listing file as the indicator wrote it into a weighing session:
// the SHA-256 of what it holds, whether it was cut short, every lot with its own lot line and
// summary line, every animal row. The rows the user deleted on screen are the window's business;
// the herd keeps the listing. A lot whose date does not read takes the file's date and says so.
// Throws the parser's error, or InOutError.
HerdSession readListingSession(const std::string& path, ListingModel model,
                               const ListingOrigin& origin, const FormatSettings& fs,
                               int thisYear = currentYear());

} // namespace vezu
