#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/format_settings.hpp"
#include "data/table.hpp"

namespace vezu {

// Whether text goes into the file as it is: no byte that needs quotes or a
// code page conversion. Control bytes count as needing it too; the careful
// way finds they need nothing.
bool isPlainCsvText(std::string_view bytes);

// A value in the ANSI code page. A value holding the separator, a quote or a
// line break would shift the row, so only such a value is quoted, with inner
// quotes doubled.
void appendCsvValue(std::string& out, std::string_view utf8);

// Every value of a record the careful way, ";" between them, no line end.
void appendCsvRecord(std::string& out, const Table& table, std::size_t row,
                     const FormatSettings& fs);

} // namespace vezu
