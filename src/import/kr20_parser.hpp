#pragma once

#include <string>

#include "data/weighing_store.hpp"
#include "import/listing_observer.hpp"

namespace vezu {

// Whether a file without any lot line is a listing. To the commands it is a
// wrong file; to a reader that only looks for animals it is a listing of none.
enum class Kr20Lots { Optional, Required };

// Reads a KR-20 listing into one lot table per lot, each row carrying its own
// lot's summary. S1..S6 start empty and end as the last lot and summary lines.
// Every number of such a listing has a fixed notation, so no locale is needed.
// Throws the program's or the run-time's error; what was built stays. With
// lots required, a file in which no lot line is found ends with "Arquivo
// inválido !", neither counted nor sounded.
void parseKr20Listing(const std::string& path, WeighingStore& store, ListingObserver& observer,
                      Kr20Lots lots = Kr20Lots::Optional);

// The text of a lot's summary label, from the current S1..S6.
std::string lotSummaryText(const WeighingStore& store);

} // namespace vezu
