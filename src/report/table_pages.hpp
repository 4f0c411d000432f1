#pragma once

#include <span>

#include "base/text_table.hpp"
#include "report/paper_styles.hpp"
#include "report/prepared_pages.hpp"

namespace vezu {

// The table on A4 portrait pages, ready to print or write as PDF: the title
// and note on the first page, the column headings on every page, a page
// number at the foot. A table without rows still gives its one page.
void addTablePages(const TextTable& table, PreparedPages& pages);

// Tables one after another on pages numbered on from those already there:
// each starts under the one before when its title, note, headings and first
// row fit there, else on a new page; its headings on every page it reaches.
// Each column is as wide as its widest text (heading or cell) as `width`
// measures it, with room either side and a little more where the page
// has it: nothing is cut while the texts fit the page side by side.
void addTablesPages(std::span<const TextTable> tables, PreparedPages& pages,
                    const TextWidth& width);

} // namespace vezu
