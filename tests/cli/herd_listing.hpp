#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "convert_run.hpp"

namespace cli_test {

// One animal of a herd test's listing.
struct Row {
    const char* id;
    int weight;
};

inline std::string rightAligned(int value, std::size_t width) {
    std::string text = std::to_string(value);
    return std::string(width - text.size(), ' ') + text;
}

// A KR-20 listing of one lot, weighed at 08:00 on `date` (dd/mm/yy).
inline void writeListing(const std::filesystem::path& path, const char* date,
                         std::initializer_list<Row> rows, const std::string& lot = "MACHOS") {
    std::string text = kr20Line({{1, "|LOTE:"}, {8, lot}, {30, date}, {55, "08:00"}});
    for (const Row& row : rows) {
        text += kr20Line(
            {{4, row.id}, {30, rightAligned(row.weight, 5)}, {60, "    0"}, {68, "      0.00"}});
    }
    text += kr20Line({{1, "|QTD.:"}, {7, rightAligned(static_cast<int>(rows.size()), 4)}});
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace cli_test
