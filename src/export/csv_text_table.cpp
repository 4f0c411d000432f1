/*
 * Writes a TextTable as CSV: the headings line, then a line per row, each built in one reused
 * string by appendLine and appended to a CsvOutput committed at the end.
 */
#include "export/csv_text_table.hpp"

#include "export/csv_output.hpp"
#include "export/csv_text.hpp"

namespace vezu {
namespace {

template <typename Values, typename Text>
void appendLine(std::string& out, const Values& values, Text text) {
    // The flag puts ";" only between values; a row with no values still gets its line end.
    bool first = true;
    for (const auto& value : values) {
        if (!first) {
            out.push_back(';');
        }
        appendCsvValue(out, text(value));
        first = false;
    }
    out.append("\r\n");
}

} // namespace

void writeCsvTable(const TextTable& table, const std::string& path) {
    CsvOutput out(path);
    std::string line;
    appendLine(line, table.columns,
               [](const TextTable::Column& c) -> std::string_view { return c.heading; });
    out.append(line);
    for (const std::vector<std::string>& row : table.rows) {
        line.clear();
        appendLine(line, row, [](const std::string& value) -> std::string_view { return value; });
        out.append(line);
    }
    out.commit();
}

} // namespace vezu
