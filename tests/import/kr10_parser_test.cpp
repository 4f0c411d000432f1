/*
 * Tests that parseKr10Listing fills the store's CDS1 table with one row per item line and the six
 * summary strings S1..S6 from the header line. On success the observer sees one "page" event and
 * one beep, progress is reset, and Contador rises by one. On failure it sees no page and no beep,
 * and the counter stays put. The parametrised suites pair fixture files with the columns, summary
 * or error text they must give. The remaining tests pin down the fixed field positions, the header
 * conversion errors and their order, the locale used for the average, and a listing read from a
 * folder with accents.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/error.hpp"
#include "import/kr10_parser.hpp"
#include "import/kr20_parser.hpp"
#include "listing_files.hpp"
#include "recording_observer.hpp"
#include "support/accented_folder.hpp"
#include "support/comma_decimal.hpp"

namespace vezu {
namespace {

// Reads one field of every record as display text under the decimal-comma settings, so numbers
// compare as the user would see them.
std::vector<std::string> column(const Table& t, std::size_t field) {
    std::vector<std::string> out;
    for (std::size_t r = 0; r < t.recordCount(); ++r) {
        out.push_back(t.valueText(r, field, commaDecimal()));
    }
    return out;
}

// One fixture file and what it must yield: the ID and PESO columns of CDS1 and the strings S1 to
// S6, in that order.
struct Kr10Case {
    const char* fixture;
    std::vector<std::string> ids;
    std::vector<std::string> weights;
    std::vector<std::string> summary; // S1..S6
};

// Lets gtest name a failing parameter by its fixture file instead of dumping the struct's bytes.
void PrintTo(const Kr10Case& c, std::ostream* out) {
    *out << c.fixture;
}

class Kr10Listings : public ::testing::TestWithParam<Kr10Case> {};

TEST_P(Kr10Listings, FillCDS1AndTheSummary) {
    const Kr10Case& c = GetParam();
    WeighingStore store;
    RecordingObserver observer;
    parseKr10Listing(fixture(c.fixture), store, commaDecimal(), observer);
    EXPECT_EQ(column(store.CDS1(), kr10::ID), c.ids);
    EXPECT_EQ(column(store.CDS1(), kr10::PESO), c.weights);
    EXPECT_EQ((std::vector<std::string>{store.S1(), store.S2(), store.S3(), store.S4(), store.S5(),
                                        store.S6()}),
              c.summary);
    // The parse ends with a single page event, one beep, one counter step and one progress reset,
    // whatever the number of rows.
    EXPECT_EQ(observer.events, std::vector<std::string>{"page"});
    EXPECT_EQ(observer.beeps, 1);
    EXPECT_EQ(store.Contador(), 1);
    EXPECT_EQ(observer.resets, 1);
    // After the parse the table's cursor is back on its first record.
    EXPECT_EQ(store.CDS1().recNo(), 0u);
}

const std::vector<std::string> kThreeIds = {"BR5500876", "BR5500877", "BR5500878"};
// A weight of zero is still stored as a row, not skipped.
const std::vector<std::string> kThreeWeights = {"395", "412", "0"};
const std::vector<std::string> kLote01 = {"LOTE01", "05/03/18", "14:30", "25", "9850", "394"};

// The header's place in the file does not matter ("header-last" gives the same rows), a header
// alone gives an empty table with a full summary, and a file with two headers gives LOTE02's
// summary. S6 is S5 / S4 with one decimal and a comma: 9850 / 24 gives "410,4" and 9850 / 25 gives
// "394".
INSTANTIATE_TEST_SUITE_P(
    Files, Kr10Listings,
    ::testing::Values(Kr10Case{"kr10-three.txt", kThreeIds, kThreeWeights, kLote01},
                      Kr10Case{"kr10-header-last.txt", kThreeIds, kThreeWeights, kLote01},
                      Kr10Case{"kr10-header-only.txt", {}, {}, kLote01},
                      Kr10Case{"kr10-two-headers.txt",
                               {"BR5500876"},
                               {"395"},
                               {"LOTE02", "06/04/19", "08:15", "24", "9850", "410,4"}}));

TEST(Kr10Parser, NumbersEverySerialAndCountsLines) {
    WeighingStore store;
    RecordingObserver observer;
    parseKr10Listing(fixture("kr10-three.txt"), store, commaDecimal(), observer);
    EXPECT_EQ(column(store.CDS1(), kr10::Serial), (std::vector<std::string>{"1", "2", "3"}));
    // Progress range is the line count minus one and each line is one step: five lines give 4 and
    // 5.
    EXPECT_EQ(observer.range, 4); // five lines
    EXPECT_EQ(observer.steps, 5);
    // A line is announced before each of the five lines and once more before the end, giving 6.
    EXPECT_EQ(observer.linesAnnounced, 6); // before each line and before the end
}

// The kind of a line is the letter in column two ('A' header, 'I' item). Values come from fixed
// positions, so the X fillers around them are dropped and the date and time are rebuilt with
// separators. CRLF and bare LF ends may be mixed, and a line of any other kind is skipped.
TEST(Kr10Parser, ReadsOnlyItsLineKindsAndPositions) {
    // Characters outside the fields are ignored; a lower-case i is no item.
    const std::string header = lineWith(
        {{1, " A X"}, {4, "LOTE9"}, {14, "X010203X0405X"}, {27, "   10XX"}, {34, "  1000XXXX"}});
    const std::string item = lineWith({{1, "XIX"}, {4, "ABC"}, {15, "XXXXXX"}, {21, "     7XXXX"}});
    const std::string lowerCase = lineWith({{2, "i"}, {4, "IGNORED"}, {21, "     1"}});
    TemporaryListing listing(header + "\r\n" + lowerCase + "\r\n" + item + "\n" + "junk\r\n");
    WeighingStore store;
    RecordingObserver observer;
    parseKr10Listing(listing.path(), store, commaDecimal(), observer);
    EXPECT_EQ(column(store.CDS1(), kr10::ID), std::vector<std::string>{"ABC"});
    EXPECT_EQ(column(store.CDS1(), kr10::PESO), std::vector<std::string>{"7"});
    EXPECT_EQ((std::vector<std::string>{store.S1(), store.S2(), store.S3(), store.S4(), store.S5(),
                                        store.S6()}),
              (std::vector<std::string>{"LOTE9", "01/02/03", "04:05", "10", "1000", "100"}));
}

// kr10ListingRead fires before Contador is incremented, and discardKr10 leaves the counter alone,
// so the hook sees 0 on the first parse and 1 on the second.
TEST(Kr10Parser, SecondListingSeesTheCounterOfTheFirst) {
    WeighingStore store;
    struct : RecordingObserver {
        WeighingStore* store = nullptr;
        std::vector<int> counters;
        void kr10ListingRead() override { counters.push_back(store->Contador()); }
    } observer;
    observer.store = &store;
    parseKr10Listing(fixture("kr10-three.txt"), store, commaDecimal(), observer);
    store.discardKr10();
    parseKr10Listing(fixture("kr10-three.txt"), store, commaDecimal(), observer);
    EXPECT_EQ(observer.counters, (std::vector<int>{0, 1}));
}

// recordsLeft is how many rows CDS1 still holds after the throw; these rows are not rolled back.
struct Kr10Failure {
    const char* fixture;
    const char* message;
    std::size_t recordsLeft;
};

// An empty fixture name names the fixture folder itself, so it is printed as "folder".
void PrintTo(const Kr10Failure& c, std::ostream* out) {
    *out << (*c.fixture ? c.fixture : "folder");
}

class Kr10Failures : public ::testing::TestWithParam<Kr10Failure> {};

TEST_P(Kr10Failures, StopWithTheErrorAndNoPage) {
    const Kr10Failure& c = GetParam();
    WeighingStore store;
    RecordingObserver observer;
    try {
        parseKr10Listing(fixture(c.fixture), store, commaDecimal(), observer);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(store.CDS1().recordCount(), c.recordsLeft);
    EXPECT_TRUE(observer.events.empty());
    EXPECT_EQ(observer.beeps, 0);
    EXPECT_EQ(store.Contador(), 0);
}

// The bad weight fails after one row is already in CDS1. Zero animals fails in the average's
// division, and opening a folder gives an access error rather than "not found".
INSTANTIATE_TEST_SUITE_P(
    Files, Kr10Failures,
    ::testing::Values(Kr10Failure{"kr10-no-header.txt", "Arquivo inválido !", 0},
                      Kr10Failure{"empty.txt", "Arquivo inválido !", 0},
                      Kr10Failure{"kr10-bad-weight.txt", "'39x5' is not a valid integer value", 1},
                      Kr10Failure{"kr10-zero-animals.txt", "Floating point division by zero", 0},
                      Kr10Failure{"no-such-listing.txt", "File not found", 0},
                      Kr10Failure{"", "File access denied", 0})); // the fixture folder itself

// Unlike a KR-20 parse error, an invalid KR-10 file still resets the progress once.
TEST(Kr10Parser, InvalidListingResetsTheProgress) {
    WeighingStore store;
    RecordingObserver observer;
    EXPECT_THROW(parseKr10Listing(fixture("kr10-no-header.txt"), store, commaDecimal(), observer),
                 Error);
    EXPECT_EQ(observer.resets, 1);
    EXPECT_EQ(store.CDS1().recordCount(), 0u);
}

TEST(Kr10Parser, HeaderErrorsNameTheText) {
    struct Case {
        const char* animals;
        const char* gross;
        const char* message;
    };
    // The gross weight is converted before the animal count, so "x" is reported while "abc" is
    // also bad. "1,5" passes as a count under decimal-comma settings, but "1.5" fails as the
    // gross. 0 / 0 is an invalid operation, and 1E308 / 1E-99 overflows.
    for (const Case c :
         {Case{"abc", "100", "'abc' is not a valid floating point value"},
          Case{"abc", "x", "'x' is not a valid floating point value"}, // gross weight first
          Case{"3", "", "'' is not a valid floating point value"},
          Case{"0", "0", "Invalid floating point operation"},
          Case{"1,5", "1.5", "'1.5' is not a valid floating point value"},
          Case{"1E-99", "1E308", "Floating point overflow"}}) {
        TemporaryListing listing(lineWith({{2, "A"}, {4, "L"}, {27, c.animals}, {34, c.gross}}) +
                                 "\r\n");
        WeighingStore store;
        RecordingObserver observer;
        try {
            parseKr10Listing(listing.path(), store, commaDecimal(), observer);
            ADD_FAILURE() << c.animals << " " << c.gross;
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), c.message) << c.animals << " " << c.gross;
        }
    }
}

// The failed KR-10 header still writes its raw texts: S1 and S4 hold "L" and "abc" from this file,
// while S6 is blank instead of keeping the KR-20 parse's value.
TEST(Kr10Parser, NothingOfAnEarlierListingLeaksIntoTheSummary) {
    WeighingStore store;
    RecordingObserver observer;
    parseKr20Listing(fixture("kr20-two-lots.txt"), store, observer);
    TemporaryListing listing(lineWith({{2, "A"}, {4, "L"}, {27, "abc"}, {34, "100"}}) + "\r\n");
    EXPECT_THROW(parseKr10Listing(listing.path(), store, commaDecimal(), observer), ConvertError);
    EXPECT_EQ((std::vector<std::string>{store.S1(), store.S4(), store.S6()}),
              (std::vector<std::string>{"L", "abc", ""}));
}

// The same file read under two format settings: 1000 / 3 prints as "333,3" or "333.3".
TEST(Kr10Parser, AverageUsesTheLocaleAndThePattern) {
    TemporaryListing listing(lineWith({{2, "A"}, {27, "3"}, {34, "1000"}}) + "\r\n");
    WeighingStore store;
    RecordingObserver observer;
    parseKr10Listing(listing.path(), store, commaDecimal(), observer);
    EXPECT_EQ(store.S6(), "333,3");
    parseKr10Listing(listing.path(), store, FormatSettings{}, observer);
    EXPECT_EQ(store.S6(), "333.3");
}

TEST(Kr10Parser, ReadsAListingInAFolderWithAccents) {
    const test::AccentedFolder folder("import");
    // copy_file needs the native path form of the accented name, while the parser is given the
    // folder path joined with the name.
    std::filesystem::copy_file(fixture("kr10-three.txt"), nativePath(folder / "Pesagem março.txt"));
    WeighingStore store;
    RecordingObserver observer;
    parseKr10Listing(folder / "Pesagem março.txt", store, commaDecimal(), observer);
    EXPECT_EQ(store.CDS1().recordCount(), 3u);
}

} // namespace
} // namespace vezu
