// A catalogue of damaged and unusual listings: each must end in the exact
// error text or in the tables listed, never in a crash or a hang.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>

#include "base/error.hpp"
#include "import/kr10_parser.hpp"
#include "import/kr20_parser.hpp"
#include "listing_files.hpp"
#include "support/linux_tools.hpp"

namespace vezu {
namespace {

// Chooses which parser a case runs: parseKr10Listing or parseKr20Listing.
enum class Model { Kr10, Kr20 };

// Expected outcome of a parse that succeeds. lots is compared with store.C(); records is the
// record count of CDS1 plus that of each lot from 1 to C(); S1 is compared with store.S1().
struct Loaded {
    std::int32_t lots = 0;
    std::size_t records = 0;
    std::string S1;
};

// A case reads either the temporary file built from bytes or, when path is set, that path; bytes
// is then empty and never called.
struct Case {
    const char* name;
    Model model;
    std::function<std::string()> bytes; // the listing's content
    // When error is non-empty the parse must throw exactly this text and loaded is not looked at.
    std::string error;                  // expected error text, or empty
    Loaded loaded;                      // expected tables when no error
    const char* path = nullptr;         // read this path instead of the bytes
};

// Gives googletest the case name to print as the parameter, so failure output never dumps a
// listing that may be ten megabytes long.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// KR-10 lines.
std::string rightAligned(const std::string& text, std::size_t width) {
    // Pads on the left to the width. std::min stops the subtraction from wrapping when the text is
    // wider, and such text is returned whole, not cut. For example, rightAligned("25", 5) is "
    // 25".
    return std::string(width - std::min(width, text.size()), ' ') + text;
}
// lineWith gets each field's starting column, and the cut cases count these from 1. The count
// starts at byte 26, so header().substr(0, 26) ends just before it. The gross weight "  9850"
// fills bytes 33 to 38, so substr(0, 36) keeps "  9", which still reads.
std::string header(const std::string& name = "LOTE01", const std::string& count = "25",
                   const std::string& gross = "9850") {
    return lineWith({{2, "A"},
                     {4, name},
                     {15, "050318"},
                     {22, "1430"},
                     {27, rightAligned(count, 5)},
                     {34, rightAligned(gross, 6)}});
}
std::string item(const std::string& id = "BR5500876", const std::string& weight = "395") {
    return lineWith({{2, "I"}, {4, id}, {21, rightAligned(weight, 6)}});
}

// KR-20 lines.
std::string lot(const std::string& name = "MACHOS") {
    return lineWith({{1, "|LOTE:"}, {8, name}, {30, "05/03/18"}, {55, "14:30"}});
}
std::string animal(const std::string& weight = "395", const std::string& gain = "120",
                   const std::string& value = "152.75", const std::string& id = "BR5500876") {
    return lineWith({{1, "|"}, {4, id}, {30, weight}, {60, gain}, {68, value}, {78, "|"}});
}
std::string summary(const std::string& count = "1") {
    return lineWith({{1, "|QTD.:"}, {7, count}, {30, "395.0"}, {53, "395.0"}});
}

// Every line, the last one included, gets the ending; end lets a case use a bare carriage return
// or line feed.
std::string lines(std::initializer_list<std::string> all, const char* end = "\r\n") {
    std::string out;
    for (const auto& l : all) {
        out += l + end;
    }
    return out;
}

// The fixed seed makes the same bytes on every run, which keeps the junk case's exact expected
// error text stable.
std::string junk(std::size_t size) {
    std::mt19937 random(7);
    std::string out(size, '\0');
    for (char& c : out) {
        c = static_cast<char>(random() & 0xFF);
    }
    return out;
}

// Lots are named L0 to L(count-1), with one animal row and one summary each. 3000 lots therefore
// give 3000 lots, 3000 records and "L2999" as S1.
std::string manyLots(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += lot("L" + std::to_string(i)) + "\r\n" + animal() + "\r\n" + summary() + "\r\n";
    }
    return out;
}

const std::string kInvalid = "Arquivo inválido !";

std::vector<Case> catalogue() {
    using M = Model;
    return {
        // Not a listing at all.
        {"kr10_binary_junk",
         M::Kr10,
         [] { return junk(64 * 1024); },
         "'d24\u00A0q}' is not a valid integer value",
         {}}, // a junk line with an I in column 2
        {"kr20_binary_junk", M::Kr20, [] { return junk(64 * 1024); }, "", {0, 0, ""}},
        {"kr10_empty", M::Kr10, [] { return std::string(); }, kInvalid, {}},
        {"kr20_empty", M::Kr20, [] { return std::string(); }, "", {0, 0, ""}},
        {"kr10_only_line_ends", M::Kr10, [] { return std::string("\r\n\r\n\n"); }, kInvalid, {}},
        // A byte order mark shifts the first line out of its columns.
        {"kr10_utf8_byte_order_mark",
         M::Kr10,
         [] {
             return "\xEF\xBB\xBF" + lines({header(), item()});
         },
         kInvalid,
         {}},
        {"kr20_utf8_byte_order_mark",
         M::Kr20,
         [] {
             return "\xEF\xBB\xBF" + lines({lot(), animal()});
         },
         kInvalid,
         {}},
        {"kr10_end_of_file_character",
         M::Kr10,
         [] {
             // The lone end-of-file line after the item must be passed over; one record still
             // loads.
             return lines({header(), item(), "\x1A"});
         },
         "",
         {0, 1, "LOTE01"}},
        // Control and odd bytes inside fields.
        {"kr10_nul_bytes_in_the_name",
         M::Kr10,
         [] {
             // The length argument keeps the zero byte, which a plain literal would end at. The
             // expected S1 is built the same way, so the comparison covers that byte.
             return lines({header(std::string("LO\0E", 4)), item(std::string("B\0R", 3))});
         },
         "",
         {0, 1, std::string("LO\0E", 4)}},
        {"kr10_unassigned_code_page_bytes",
         M::Kr10,
         [] {
             return lines({header("\x81\x8D\x8F\x90\x9D"), item("\x81\x8D\x8F\x90\x9D")});
         },
         "",
         {0, 1, "\u0081\u008D\u008F\u0090\u009D"}},
        {"kr10_tabs_around_fields",
         M::Kr10,
         [] {
             // Tabs around the name and the weight are trimmed, so S1 is "LOTE" and "\t7" reads as
             // a weight.
             return lines({header("\tLOTE\t"), item("\tX\t", "\t7")});
         },
         "",
         {0, 1, "LOTE"}},
        {"kr20_accented_fields",
         M::Kr20,
         [] {
             // The lot name is given in code-page bytes, but S1 is expected in UTF-8, so the store
             // holds the converted text.
             return lines({lot("BEZERR\xC3O"),
                           animal("1", "2", "3", "\xC7\xC3\xC9\xCD\xD3\xDA\xC2\xCA\xD4\xC0\xDC")});
         },
         "",
         {1, 1, "BEZERRÃO"}},
        // Very long lines and many lots.
        {"kr10_ten_megabyte_line",
         M::Kr10,
         [] { return header() + std::string(10 << 20, 'x') + "\r\n"; },
         "",
         {0, 0, "LOTE01"}},
        {"kr20_ten_megabyte_row",
         M::Kr20,
         [] { return lot() + "\r\n" + animal() + std::string(10 << 20, ' '); },
         "",
         {1, 1, "MACHOS"}},
        {"kr20_thousands_of_lots",
         M::Kr20,
         [] { return manyLots(3000); },
         "",
         {3000, 3000, "L2999"}},
        {"kr20_lot_without_a_name",
         M::Kr20,
         [] {
             // A lot line with nothing after its label still opens a lot, with an empty name.
             return lines({"|LOTE:", animal()});
         },
         "",
         {1, 1, ""}},
        // Line ends.
        {"kr10_carriage_returns_only",
         M::Kr10,
         [] {
             return lines({header(), item(), item()}, "\r");
         },
         "",
         {0, 0, "LOTE01"}}, // one long line: the header's fields, no item
        {"kr20_carriage_returns_only",
         M::Kr20,
         [] {
             return lines({lot(), animal()}, "\r");
         },
         "",
         {1, 0, "MACHOS"}}, // one lot line; the row never starts a line
        {"kr10_line_feeds_only",
         M::Kr10,
         [] {
             return lines({header(), item()}, "\n");
         },
         "",
         {0, 1, "LOTE01"}},
        // Lines cut at field boundaries.
        {"kr10_header_cut_before_the_count",
         M::Kr10,
         [] { return lines({header().substr(0, 26)}); },
         "'' is not a valid floating point value",
         {}},
        {"kr10_header_cut_inside_the_gross_weight",
         M::Kr10,
         [] { return lines({header().substr(0, 36)}); },
         "",
         {0, 0, "LOTE01"}},
        {"kr10_item_cut_before_the_weight",
         M::Kr10,
         [] {
             // The item's weight "   395" fills bytes 20 to 25, so 20 bytes end just before it and
             // the empty text fails as an integer.
             return lines({header(), item().substr(0, 20)});
         },
         "'' is not a valid integer value",
         {}},
        {"kr10_item_cut_inside_the_weight",
         M::Kr10,
         [] {
             // 24 bytes keep "   3" of the weight, which still reads as a number.
             return lines({header(), item().substr(0, 24)});
         },
         "",
         {0, 1, "LOTE01"}},
        {"kr20_row_cut_before_the_gain",
         M::Kr20,
         [] {
             // The gain starts at column 60, so 59 bytes end just before it; the weight reads and
             // the empty gain fails as an integer.
             return lines({lot(), animal().substr(0, 59)});
         },
         "'' is not a valid integer value",
         {}},
        {"kr20_row_cut_before_the_value",
         M::Kr20,
         [] {
             // 67 bytes end just before the value at column 68, so the failure is the
             // floating-point read of empty text.
             return lines({lot(), animal().substr(0, 67)});
         },
         "'' is not a valid floating point value",
         {}},
        {"kr20_row_of_a_single_bar",
         M::Kr20,
         [] {
             // A line of just the bar is taken as a row, and its first integer field is empty.
             return lines({lot(), "|"});
         },
         "'' is not a valid integer value",
         {}},
        // Signs, exponents and sizes in the numeric fields.
        {"kr10_signed_weights",
         M::Kr10,
         [] {
             return lines({header(), item("A", "+395"), item("B", "-12")});
         },
         "",
         {0, 2, "LOTE01"}},
        {"kr10_exponent_in_the_weight",
         M::Kr10,
         [] {
             // The weight is read as an integer, so an exponent is refused and the message quotes
             // the trimmed text.
             return lines({header(), item("A", "3e2")});
         },
         "'3e2' is not a valid integer value",
         {}},
        {"kr10_exponent_in_the_count",
         M::Kr10,
         [] {
             // The count is read as a floating-point value, as the cut-before-the-count error
             // shows, so an exponent and a sign are accepted there.
             return lines({header("L", "1E1"), item()});
         },
         "",
         {0, 1, "L"}},
        {"kr10_negative_count",
         M::Kr10,
         [] {
             return lines({header("L", "-25"), item()});
         },
         "",
         {0, 1, "L"}},
        {"kr10_widest_weight",
         M::Kr10,
         [] {
             // Six digits fill the weight field's width of 6 exactly.
             return lines({header(), item("A", "999999")});
         },
         "",
         {0, 1, "LOTE01"}},
        {"kr20_signed_and_exponent_values",
         M::Kr20,
         [] {
             // The value field takes signs and exponents, and the gain takes a sign; all three
             // rows load.
             return lines({lot(), animal("+1", "-1", "+1.5"), animal("1", "1", "-1.5e-1"),
                           animal("1", "1", "1E2")});
         },
         "",
         {1, 3, "MACHOS"}},
        {"kr20_exponent_in_the_gain",
         M::Kr20,
         [] {
             return lines({lot(), animal("1", "5e1")});
         },
         "'5e1' is not a valid integer value",
         {}},
        {"kr20_grouped_value",
         M::Kr20,
         [] {
             // Grouping is refused, and the message quotes the text with point and comma
             // exchanged: "1,234.5" appears as '1.234,5'.
             return lines({lot(), animal("1", "1", "1,234.5")});
         },
         "'1.234,5' is not a valid floating point value",
         {}},
        {"kr20_value_beyond_the_currency_range",
         M::Kr20,
         [] {
             // 9e99 reads as a floating-point number but does not fit the currency range, so the
             // error is the math error's text, not a conversion error.
             return lines({lot(), animal("1", "1", "9e99")});
         },
         "Invalid floating point operation",
         {}},
        // Line kinds that look alike.
        {"kr20_lower_case_lot_line",
         M::Kr20,
         [] {
             // Lot lines are matched by case, so the lower-case one is taken as an animal row and
             // fails on its empty weight.
             return lines({lot(), "|lote: X"});
         },
         "'' is not a valid integer value",
         {}},
        {"kr20_lower_case_heading",
         M::Kr20,
         [] {
             return lines({lot(), "|    identificacao"});
         },
         "'' is not a valid integer value",
         {}},
        {"kr20_marked_row_with_junk",
         M::Kr20,
         [] {
             return lines({lot(), lineWith({{1, "|"}, {21, "(-)"}, {30, "??"}})});
         },
         "",
         {1, 0, "MACHOS"}},
        {"kr20_summary_without_numbers",
         M::Kr20,
         [] {
             // The summary label alone raises no error and adds no record.
             return lines({lot(), "|QTD.:"});
         },
         "",
         {1, 0, "MACHOS"}},
        {"kr20_row_before_any_lot",
         M::Kr20,
         [] {
             // A row with no lot before it makes the whole listing invalid.
             return lines({animal(), lot()});
         },
         kInvalid,
         {}},
        // Files that are no files.
        {"kr10_a_folder", M::Kr10, {}, "File access denied", {}, VEZU_FIXTURES},
        {"kr20_a_folder", M::Kr20, {}, "File access denied", {}, VEZU_FIXTURES},
        {"kr10_a_file_that_cannot_be_read", M::Kr10, {}, "I/O error 5", {}, "/proc/self/mem"},
        {"kr20_a_missing_file",
         M::Kr20,
         {},
         "File not found",
         {},
         VEZU_FIXTURES "/no-such-listing.txt"},
    };
}

class MalformedListings : public ::testing::TestWithParam<Case> {};

TEST_P(MalformedListings, EndAsExpected) {
    const Case& c = GetParam();
    // /proc/self/mem is special to Linux, so that case runs only where the Linux tools run.
    if (c.path && std::string_view(c.path).starts_with("/proc/") && !test::kLinuxToolsRun) {
        GTEST_SKIP() << "Linux's /proc/self/mem, which fails to read with a Linux error code";
    }
    // The temporary listing lives until the test ends, past the parse that reads it.
    std::unique_ptr<TemporaryListing> file;
    std::string path = c.path ? c.path : "";
    if (!c.path) {
        // Content is built only when its case runs. The catalogue therefore holds lambdas, not the
        // ten-megabyte strings.
        file = std::make_unique<TemporaryListing>(c.bytes());
        path = file->path();
    }
    // Only the KR-10 parser takes format settings; a comma decimal separator is set for it.
    FormatSettings fs;
    fs.decimalSeparator = ",";
    WeighingStore store;
    ListingObserver quiet;
    std::string error;
    // Only Error is caught, so any other exception or a crash still fails the case.
    try {
        if (c.model == Model::Kr10) {
            parseKr10Listing(path, store, fs, quiet);
        } else {
            parseKr20Listing(path, store, quiet);
        }
    } catch (const Error& e) {
        error = e.what();
    }
    EXPECT_EQ(error, c.error);
    // After an expected error the store's contents are not checked.
    if (!c.error.empty()) {
        return;
    }
    // KR-10 items land in CDS1 and KR-20 rows in the numbered lots, so both are added up for
    // either model.
    std::size_t records = store.CDS1().recordCount();
    for (std::int32_t n = 1; n <= store.C(); ++n) {
        records += store.lot(n).recordCount();
    }
    EXPECT_EQ(store.C(), c.loaded.lots);
    EXPECT_EQ(records, c.loaded.records);
    EXPECT_EQ(store.S1(), c.loaded.S1);
}

// Each case name becomes the test name, so names must stay unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Catalogue, MalformedListings, ::testing::ValuesIn(catalogue()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vezu
