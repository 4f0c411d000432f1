/*
 * Looks through a listing's tables for a record whose "ID" field contains a typed part, ignoring
 * ASCII letter case and surrounding blanks. The search goes round from a starting place back to it
 * and reports whether it passed the end of the last table.
 */
#include "data/animal_search.hpp"

#include <algorithm>
#include <string>

namespace vezu {
namespace {

// Only A to Z are folded; bytes of multi-byte UTF-8 characters pass unchanged, so accented letters
// match only in the same case.
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// `lowerPart` is already lowered, so only the identification side is folded, one byte at a time.
bool holds(std::string_view identification, std::string_view lowerPart) {
    return std::search(identification.begin(), identification.end(), lowerPart.begin(),
                       lowerPart.end(),
                       [](char a, char b) { return lowerAscii(a) == b; }) != identification.end();
}

} // namespace

std::optional<AnimalFound> findAnimal(std::span<Table* const> tables, std::string_view part,
                                      ListingPlace from, SearchStart start) {
    std::string lowerPart(trimBlanks(part));
    std::transform(lowerPart.begin(), lowerPart.end(), lowerPart.begin(), lowerAscii);
    if (lowerPart.empty() || tables.empty()) {
        return std::nullopt;
    }
    // A table index past the tables (a shorter listing) restarts at table 0, row 0, that record
    // included.
    if (from.table >= tables.size()) {
        from = ListingPlace{};
        start = SearchStart::AtPlace;
    }
    // With AfterPlace on a table's last row, firstRow equals its record count, so step 0 looks at
    // nothing there.
    const std::size_t firstRow = start == SearchStart::AtPlace ? from.row : from.row + 1;
    // One step a table, the starting one twice: from the place on, and at
    // the end of the round up to it.
    for (std::size_t step = 0; step <= tables.size(); ++step) {
        const std::size_t t = (from.table + step) % tables.size();
        const Table& table = *tables[t];
        // Throws when a table has no "ID" field.
        const std::size_t id = table.fieldIndex("ID");
        const std::size_t begin = step == 0 ? firstRow : 0;
        // Example with 3 tables from {1, 5}: steps 0 to 3 visit table 1 from row 5, tables 2 and 0
        // whole, then table 1 rows 0 to 4.
        const std::size_t end =
            std::min(step == tables.size() ? firstRow : table.recordCount(), table.recordCount());
        for (std::size_t row = begin; row < end; ++row) {
            if (holds(table.text(row, id), lowerPart)) {
                // Wrapped once the step has gone past the last table: any table before the
                // starting one, or the starting table's rows before the place.
                return AnimalFound{{t, row}, from.table + step >= tables.size()};
            }
        }
    }
    return std::nullopt;
}

} // namespace vezu
