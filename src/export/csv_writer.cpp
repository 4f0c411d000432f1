/*
 * Each export makes one CsvOutput, writes a header line in the ANSI code page, then the records
 * through CsvTableWriter, and commits; withCsvExtension gives a path its .csv name.
 */
#include "export/csv_writer.hpp"

#include <algorithm>

#include "base/ansi_code_page.hpp"
#include "base/native_path.hpp"
#include "export/csv_output.hpp"
#include "export/csv_table_writer.hpp"

namespace vezu {

void writeKr10Csv(const Table& CDS1, const std::string& path, const FormatSettings& fs) {
    CsvOutput out(path);
    std::string header;
    const std::size_t named = std::min<std::size_t>(3, CDS1.fieldCount());
    for (std::size_t f = 0; f < named; ++f) {
        appendUtf8AsAnsi(header, CDS1.field(f).name);
        if (f + 1 != CDS1.fieldCount()) {
            header.push_back(';');
        }
    }
    header.append("\r\n");
    out.append(header);
    CsvTableWriter(out, fs).write(CDS1);
    out.commit();
}

void writeKr20Csv(const WeighingStore& store, const std::string& path, const FormatSettings& fs) {
    CsvOutput out(path);
    out.append(utf8ToAnsi(kKr20CsvHeader) + "\r\n");
    // One writer for every lot, so its batch buffers are reused from lot to lot.
    CsvTableWriter lots(out, fs);
    for (std::int32_t n = 1; n <= store.C(); ++n) {
        lots.write(store.lot(n));
    }
    out.commit();
}

std::string withCsvExtension(const std::string& path) {
    const std::size_t nameStart = fileNameStart(path);
    const auto dot = path.rfind('.');
    // A dot before the file name belongs to a directory: "a.b/c" gives "a.b/c.csv", "a/c.txt"
    // gives "a/c.csv".
    if (dot != std::string::npos && dot >= nameStart) {
        return path.substr(0, dot) + ".csv";
    }
    return path + ".csv";
}

} // namespace vezu
