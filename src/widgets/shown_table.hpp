#pragma once

#include <functional>
#include <string>

#include <QTableWidget>

#include "base/text_table.hpp"

namespace vezu {

// The rows a grid shows (hidden ones left out) under its headings, as the
// CSV, PDF and printed copies of the herd's lists take them.
TextTable shownTable(const QTableWidget& grid, std::string title,
                     const std::function<bool(int column)>& alignRight);

} // namespace vezu
