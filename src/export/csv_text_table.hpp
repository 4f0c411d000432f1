#pragma once

#include <string>

#include "base/text_table.hpp"

namespace vezu {

// The table's headings, then its rows, as the program's other CSV files:
// ";" between values, the ANSI code page, CR LF. Title and note stay out,
// so the file is data only.
void writeCsvTable(const TextTable& table, const std::string& path);

} // namespace vezu
