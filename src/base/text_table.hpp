#pragma once

#include <string>
#include <vector>

namespace vezu {

// A table of texts already formatted for the reader, as a window shows it,
// to be printed or saved as it is.
struct TextTable {
    struct Column {
        std::string heading;
        bool alignRight = false;
        double width = 1; // relative to the other columns
    };

    std::string title; // above the table on paper
    std::string note;  // a line under the title
    std::vector<Column> columns;
    std::vector<std::vector<std::string>> rows;
};

} // namespace vezu
