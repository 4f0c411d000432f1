#pragma once

#include <string>

#include "base/text_table.hpp"

namespace vezu {

// A table the user keeps, under the chosen name with its extension added
// when the name lacks it; the file is replaced only once it is complete.
// Both return the name written and throw Error when the file cannot be.
std::string saveTableCsv(const TextTable& table, const std::string& chosen);
std::string saveTablePdf(const TextTable& table, const std::string& chosen);

} // namespace vezu
