#pragma once

#include <string>
#include <vector>

#include "report/paper_styles.hpp"
#include "report/prepared_pages.hpp"

namespace vezu {

// The page that opens a report of tables: its title, its lines of text,
// each wrapped to the page's width, and under them the rest of the page
// shared by `drawings` boxes one below the other, for drawings the output
// paints itself. Numbered as the table pages that follow it. Returns the
// boxes, in layout units from the page area's top-left corner.
std::vector<Rect> addCoverPage(const std::string& title, const std::vector<std::string>& lines,
                               std::size_t drawings, PreparedPages& pages, const TextWidth& width);

} // namespace vezu
