#pragma once

#include "base/text_table.hpp"
#include "report/prepared_pages.hpp"

namespace vezu {

// The table on A4 portrait pages, ready to print or write as PDF: the title
// and note on the first page, the column headings on every page, a page
// number at the foot. A table without rows still gives its one page.
void addTablePages(const TextTable& table, PreparedPages& pages);

} // namespace vezu
