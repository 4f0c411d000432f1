/*
 * Reads a weighing listing line by line. A line starting with " A" is a header: its fixed columns
 * are copied into S1 to S5 of the store, and the mean weight, S5 divided by S4, goes into S6. A
 * line whose second character is 'I' appends one row, with an identification and a weight, to the
 * store's CDS1 table. The observer follows the whole read with a progress range, one step per
 * line, a beep at the end and a reset. A listing without any header empties the table and throws.
 */
#include "import/kr10_parser.hpp"

#include <algorithm>
#include <cmath>

#include "base/ansi_code_page.hpp"
#include "base/conversions.hpp"
#include "base/cp1252.hpp"
#include "base/error.hpp"
#include "base/number_format.hpp"
#include "base/text.hpp"
#include "data/store_writer.hpp"
#include "import/line_reader.hpp"
#include "import/listing_fields.hpp"

namespace vezu {
namespace {

// slice counts from 1 and includes both ends, so this compares the first two characters. The
// second character cannot be both 'A' and 'I', so a line is never both a header and an item.
bool isHeader(std::string_view line) {
    return slice(line, 1, 2) == " A";
}
// The size test keeps a one-character line from being read past its end.
bool isItem(std::string_view line) {
    return line.size() >= 2 && line[1] == 'I';
}

// The quotient of two finite numbers can still be too large for a double.
double average(double gross, double animals) {
    const double quotient = divide(gross, animals);
    if (std::isinf(quotient)) {
        throw MathError(std::string(kFloatOverflow));
    }
    return quotient;
}

// Columns 15–20 are joined with "/" in three pairs, and 22–25 are joined with ":" in two. S4 and
// S5 must be set before they are parsed. With S5 "4500" and S4 "10", S6 becomes 450 written with
// one decimal place. A later header line overwrites all six.
void readHeader(std::string_view line, StoreWriter& store, const FormatSettings& fs) {
    store.S1() = listingTextToUtf8(trim(slice(line, 4, 13)));
    store.S2() = listingTextToUtf8(slice(line, 15, 16)) + "/" +
                 listingTextToUtf8(slice(line, 17, 18)) + "/" +
                 listingTextToUtf8(slice(line, 19, 20));
    store.S3() =
        listingTextToUtf8(slice(line, 22, 23)) + ":" + listingTextToUtf8(slice(line, 24, 25));
    store.S4() = listingTextToUtf8(trim(slice(line, 27, 31)));
    store.S5() = listingTextToUtf8(trim(slice(line, 34, 39)));
    const double gross = StrToFloat(store.S5(), fs);
    const double animals = StrToFloat(store.S4(), fs);
    store.S6() = formatGroupedOneDecimal(average(gross, animals), fs);
}

// `scratch` belongs to the caller and is reused for each line. After a conversion, `id` points
// into it, so it must live until setText is done. The table is opened and closed around each row.
void readItem(std::string_view line, Table& table, std::string& scratch) {
    const std::int32_t weight = readListingInteger(slice(line, 21, 26));
    std::string_view id = trim(slice(line, 4, 14));
    // ASCII reads the same in both code pages: only other text is converted.
    if (!isAsciiText(id)) {
        scratch.clear();
        appendListingTextAsUtf8(scratch, id);
        id = scratch;
    }
    table.open();
    table.append();
    table.setText(kr10::ID, id);
    table.setInteger(kr10::PESO, weight);
    table.post();
    table.close();
}

} // namespace

void parseKr10Listing(const std::string& path, WeighingStore& store, const FormatSettings& fs,
                      ListingObserver& observer) {
    LineReader reader(path);
    // An empty file gives a range of 0 and not -1.
    observer.progressRange(std::max<std::int64_t>(reader.countLines() - 1, 0));

    StoreWriter writer(store);
    writer.clearSummary();
    Table& table = store.CDS1();
    bool headerSeen = false;
    std::string scratch;
    std::string_view line;
    for (;;) {
        // This is called once more than progressStep, on the last attempt that finds no line.
        observer.beforeLine();
        if (!reader.next(line)) {
            break;
        }
        if (isHeader(line)) {
            headerSeen = true;
            readHeader(line, writer, fs);
        }
        if (isItem(line)) {
            readItem(line, table, scratch);
        }
        observer.progressStep();
    }
    // The table is left open here, both for the throw and for the final move to the first row.
    table.open();
    if (!headerSeen) {
        // The rows read from item lines are dropped, so a listing without a header leaves no rows
        // behind.
        table.empty();
        observer.progressReset();
        throw Error(std::string(kInvalidListing));
    }
    observer.kr10ListingRead();
    writer.countListing();
    observer.beep();
    observer.progressReset();
    // The first record becomes the current one once all rows are in.
    table.first();
}

} // namespace vezu
