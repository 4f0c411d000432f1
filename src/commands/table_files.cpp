/*
 * Saves a TextTable as CSV or PDF under the chosen name with the extension ensured, and returns
 * the path written.
 */
#include "commands/table_files.hpp"

#include "commands/file_names.hpp"
#include "export/csv_text_table.hpp"
#include "pdf/pdf_writer.hpp"
#include "report/table_pages.hpp"

namespace vezu {

std::string saveTableCsv(const TextTable& table, const std::string& chosen) {
    const std::string path = withExtension(chosen, ".csv");
    writeCsvTable(table, path);
    return path;
}

std::string saveTablePdf(const TextTable& table, const std::string& chosen) {
    const std::string path = withExtension(chosen, ".pdf");
    PreparedPages pages;
    addTablePages(table, pages);
    // Default PDF settings apart from the table's title; page 0 is passed as the current page.
    PdfExportSettings settings;
    settings.title = table.title;
    writePdf(pages, settings, 0, path);
    return path;
}

} // namespace vezu
