/*
 * Tests for the CSV export. Each test writes into a temporary folder and compares the file, read
 * back as raw bytes, with exact expected text. The expected output is semicolon separated, ends
 * lines with CRLF, and holds text in CP1252 bytes, such as \xE7 for ç. The kr10 header names only
 * three fields with a trailing semicolon, while each row carries all eight values. Large generated
 * lots are checked against carefulLines, which builds each line with appendCsvRecord row by row,
 * and firstDifference reports only the first line where the two differ. The last tests cover the
 * CSV extension of a chosen path and writing into a folder whose name has accents.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <limits>

#include "base/cp1252.hpp"
#include "base/error.hpp"
#include "data/store_writer.hpp"
#include "export/csv_text.hpp"
#include "export/csv_writer.hpp"
#include "import/kr20_parser.hpp"
#include "support/accented_folder.hpp"
#include "support/comma_decimal.hpp"

namespace vezu {
namespace {

namespace fs = std::filesystem;

class CsvTest : public ::testing::Test {
protected:
    // The folder name carries the process id, so test processes running side by side do not share
    // a folder. TearDown removes it with all its contents.
    void SetUp() override {
        folder = fs::temp_directory_path() / ("vezu-csv-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    static std::string read(const fs::path& path) {
        // Binary mode keeps the CRLF line ends, and the bytes as written, so they can be compared.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path folder;
};

// Stores one record with only ID and PESO set, between append and post.
void addKr10(Table& t, std::string_view id, std::int32_t weight) {
    t.append();
    t.setText(kr10::ID, id);
    t.setInteger(kr10::PESO, weight);
    t.post();
}

TEST_F(CsvTest, Kr10NamesThreeFieldsAndWritesAllEight) {
    WeighingStore store;
    addKr10(store.CDS1(), "BR5500876", 395);
    addKr10(store.CDS1(), "Açaí", -3);
    const auto path = (folder / "kr10.csv").string();
    store.CDS1().first();
    // The cursor is put on row 0 first, so the check below shows that the writer left it there.
    writeKr10Csv(store.CDS1(), path, commaDecimal());
    EXPECT_EQ(read(path), "Serial;ID;PESO;\r\n1;BR5500876;395;;;;;\r\n2;A\xE7"
                          "a\xED;-3;;;;;\r\n");
    EXPECT_EQ(store.CDS1().recNo(), 0u); // writing only reads: the cursor stays
}

// The parsed fixture gives two lots. Each animal row repeats its lot's summary fields. VALOR is
// written with the comma, while MEDIO and BRUTO keep their stored dotted text. The header's É
// appears as byte \xC9.
TEST_F(CsvTest, Kr20WritesEveryLotInOrderWithTheFixedHeader) {
    WeighingStore store;
    ListingObserver quiet;
    parseKr20Listing(std::string(VEZU_FIXTURES) + "/kr20-two-lots.txt", store, quiet);
    const auto path = (folder / "kr20.csv").string();
    writeKr20Csv(store, path, commaDecimal());
    EXPECT_EQ(
        read(path),
        "ANIMAL;PESO;GANHO;VALOR;CAMPO 1;CAMPO 2;CAMPO 3;ARQUIVO;DATA;HORA;QUANTIDADE;PESO M\xC9"
        "DIO;PESO BRUTO;\r\n"
        "BR5500876;395;120;152,75;A1;B2;C3;MACHOS;05/03/18;14:30;2;395.0;790.0\r\n"
        "BR5500877;395;98;0,5;;;;MACHOS;05/03/18;14:30;2;395.0;790.0\r\n"
        "0012345;300;10;1500,25;X;;;F\xCA"
        "MEAS;06/03/18;09:05;3;310.0;930.0\r\n"
        "BR77;310;-5;-2,5;;;Z9;F\xCA"
        "MEAS;06/03/18;09:05;3;310.0;930.0\r\n"
        "BR78;320;7;100;;;;F\xCA"
        "MEAS;06/03/18;09:05;3;310.0;930.0\r\n");
}

TEST_F(CsvTest, OnlyValuesThatWouldShiftTheRowAreQuoted) {
    WeighingStore store;
    // Semicolons, double quotes and CRLF each force quotes, and inner quotes are doubled. An
    // apostrophe or a comma leaves the value bare, because the separator is ";".
    for (std::string_view id : {"a;b", "say \"hi\"", "two\r\nlines", "plain 'ok', fine"}) {
        addKr10(store.CDS1(), id, 1);
    }
    const auto path = (folder / "q.csv").string();
    writeKr10Csv(store.CDS1(), path, commaDecimal());
    EXPECT_EQ(read(path), "Serial;ID;PESO;\r\n"
                          "1;\"a;b\";1;;;;;\r\n"
                          "2;\"say \"\"hi\"\"\";1;;;;;\r\n"
                          "3;\"two\r\nlines\";1;;;;;\r\n"
                          "4;plain 'ok', fine;1;;;;;\r\n");
}

// Whatever puts a separator into a value is found, a locale's decimal
// separator too; a tab needs neither quotes nor conversion.
TEST_F(CsvTest, ASeparatorFromTheLocaleIsQuotedToo) {
    WeighingStore store;
    Table& t = store.CDS1();
    t.append();
    t.setText(kr10::ID, "a\tb");
    t.setInteger(kr10::PESO, 1);
    t.setCurrency(kr10::Valor, Currency{125000});
    t.post();
    // With ";" as decimal separator, 125000 ten-thousandths becomes "12;5", which would add a
    // column, so it is quoted.
    FormatSettings semicolon = commaDecimal();
    semicolon.decimalSeparator = ";";
    const auto path = (folder / "s.csv").string();
    writeKr10Csv(t, path, semicolon);
    EXPECT_EQ(read(path), "Serial;ID;PESO;\r\n"
                          "1;a\tb;1;;;;;\"12;5\"\r\n");
}

// Texts that need nothing do not spare the money of a locale whose decimal
// separator would shift the row.
TEST_F(CsvTest, MoneyIsQuotedAmongPlainTexts) {
    WeighingStore store;
    Table& t = store.CDS1();
    // Quoting is decided per value: 30000 becomes "3", which has no separator and is left bare.
    for (const std::int64_t value : {125000, 30000}) {
        t.append();
        t.setText(kr10::ID, "plain");
        t.setCurrency(kr10::Valor, Currency{value});
        t.post();
    }
    FormatSettings semicolon = commaDecimal();
    semicolon.decimalSeparator = ";";
    const auto path = (folder / "m.csv").string();
    writeKr10Csv(t, path, semicolon);
    EXPECT_EQ(read(path), "Serial;ID;PESO;\r\n"
                          "1;plain;;;;;;\"12;5\"\r\n"
                          "2;plain;;;;;;3\r\n");
}

TEST_F(CsvTest, AFailedExportLeavesThePreviousFile) {
    // A folder takes the name of the target file, so opening it fails with InOutError, as does a
    // path whose parent folder does not exist.
    fs::create_directories(folder / "taken.csv");
    WeighingStore store;
    addKr10(store.CDS1(), "a", 1);
    EXPECT_THROW(writeKr10Csv(store.CDS1(), (folder / "taken.csv").string(), commaDecimal()),
                 InOutError);
    EXPECT_THROW(writeKr10Csv(store.CDS1(), (folder / "no" / "x.csv").string(), commaDecimal()),
                 InOutError);
    EXPECT_TRUE(fs::is_directory(folder / "taken.csv"));
    // The folder then holds only the blocking folder, so no partial or temporary file is left
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(CsvTest, EveryCodePageByteComesBackAsItWasRead) {
    // 128 bytes in three identifications, each within the field's 50 characters.
    WeighingStore store;
    std::string expected = "Serial;ID;PESO;\r\n";
    // Bytes 0x80 to 0xFF in runs of 43: 0x80 to 0xAA, 0xAB to 0xD5, and 0xD6 to 0xFF, which holds
    // 42.
    for (int first = 0x80, serial = 1; first < 0x100; first += 43, ++serial) {
        std::string id;
        for (int b = first; b < std::min(first + 43, 0x100); ++b) {
            id.push_back(static_cast<char>(b));
        }
        // Stored as UTF-8 after conversion. The expected line uses the original bytes, so the
        // export must convert back to the same bytes.
        addKr10(store.CDS1(), cp1252ToUtf8(id), 1);
        expected += std::to_string(serial) + ";" + id + ";1;;;;;\r\n";
    }
    const auto path = (folder / "bytes.csv").string();
    writeKr10Csv(store.CDS1(), path, commaDecimal());
    EXPECT_EQ(read(path), expected);
}

// Lines are written whole from plans, batches and pieces; the careful way,
// value by value, is the reference they must match byte for byte.
std::string carefulLines(const Table& table, const FormatSettings& fs) {
    std::string lines;
    for (std::size_t row = 0; row < table.recordCount(); ++row) {
        appendCsvRecord(lines, table, row, fs);
        lines += "\r\n";
    }
    return lines;
}

// Where two files part, line by line: a failure message that quotes files of
// a megabyte helps nobody. Empty when they are the same.
std::string firstDifference(const std::string& actual, const std::string& expected) {
    // Bytes before the mismatch are equal in both strings, so one offset `from` can cut the same
    // line out of each.
    const auto [a, e] =
        std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    if (a == actual.end() && e == expected.end()) {
        return {};
    }
    const auto lineStart = static_cast<std::size_t>(a - actual.begin());
    // Looks back from the byte before the mismatch, so a mismatch right after a '\n' still names
    // the line it starts.
    const std::size_t start = actual.rfind('\n', lineStart == 0 ? 0 : lineStart - 1);
    const std::size_t from = start == std::string::npos ? 0 : start + 1;
    const auto line = [from](const std::string& text) {
        // Without a following '\n', find gives npos and substr takes the rest of the text.
        return text.substr(from, text.find('\n', from) - from);
    };
    // The line number is the count of '\n' before the start of the line, plus one.
    return "line " + std::to_string(std::count(actual.begin(), actual.begin() + from, '\n') + 1) +
           ": written \"" + line(actual) + "\", careful \"" + line(expected) + "\"";
}

constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

// Digit counts around every power of ten, signs, and texts around the sizes
// copied as words.
constexpr std::array<std::int32_t, 19> kIntegers{0,
                                                 7,
                                                 -7,
                                                 9,
                                                 10,
                                                 -10,
                                                 99,
                                                 100,
                                                 999,
                                                 1000,
                                                 99'999,
                                                 100'000,
                                                 999'999'999,
                                                 1'000'000'000,
                                                 -1'000'000'000,
                                                 4'294'967,
                                                 kInt32Max,
                                                 kInt32Min,
                                                 kInt32Min + 1};
// Ten-thousandths: decimals with and without trailing zeros, whole parts past
// 32 bits, and the largest magnitudes still written without the double form.
constexpr std::array<std::int64_t, 16> kMoney{0,
                                              1,
                                              10,
                                              100,
                                              1000,
                                              5000,
                                              10'000,
                                              15'275,
                                              -25'000,
                                              12'345'678,
                                              -10'001,
                                              42'949'672'960'005,
                                              42'949'672'950'000,
                                              999'999'999'999'999,
                                              -999'999'999'999'999,
                                              100'200};
// Lengths from 0 to 20, plus a space, an apostrophe and a comma. None of these needs quotes when
// ";" is the separator.
constexpr std::array<std::string_view, 13> kPlainTexts{"",
                                                       "A",
                                                       "AB",
                                                       "ABC",
                                                       "ABCD",
                                                       "ABCDEFG",
                                                       "ABCDEFGH",
                                                       "ABCDEFGHIJKLMNOP",
                                                       "ABCDEFGHIJKLMNOPQ",
                                                       "982000455411760",
                                                       "ABCDEFGHIJKLMNOPQRST",
                                                       "with space",
                                                       "x'y,z"};

// An animal row. nullNumbers leaves PESO, GANHO and VALOR unset.
struct LotRow {
    std::string_view id;
    std::string_view cc2;
    std::int64_t value = 0;
    bool nullNumbers = false;
};

// A row of a lot; the summary fields all hold `summary`.
void addLotRow(Table& lot, std::size_t i, const LotRow& row, std::string_view summary) {
    lot.append();
    lot.setText(kr20::ID, row.id);
    if (!row.nullNumbers) {
        // PESO walks kIntegers with i, and GANHO with i * 7 + 3, so the two columns pair different
        // values.
        lot.setInteger(kr20::PESO, kIntegers[i % kIntegers.size()]);
        lot.setInteger(kr20::GANHO, kIntegers[(i * 7 + 3) % kIntegers.size()]);
        lot.setCurrency(kr20::VALOR, Currency{row.value});
    }
    lot.setText(kr20::CC1, "P01");
    lot.setText(kr20::CC2, row.cc2);
    // Relies on ARQUIVO to BRUTO being consecutive field indices, 7 to 12 in lot order, so the
    // loop sets all six summary fields.
    for (std::size_t f = kr20::ARQUIVO; f <= kr20::BRUTO; ++f) {
        lot.setText(f, summary);
    }
    lot.post();
}

LotRow plainRow(std::size_t i) {
    // ID cycles kPlainTexts with i and CC2 with i * 5, and the money cycles kMoney.
    return {kPlainTexts[i % kPlainTexts.size()], kPlainTexts[(i * 5) % kPlainTexts.size()],
            kMoney[i % kMoney.size()], false};
}

// Lots of 600 rows span three batches. Each lot puts one kind of trouble
// where the quick way could go wrong.
void addTrickyLots(WeighingStore& store) {
    // Lots are added in order through the writer, and markRowsLoaded is called once every lot has
    // its rows.
    StoreWriter writer(store);
    Table& plain = writer.addLot();
    for (std::size_t i = 0; i < 600; ++i) {
        addLotRow(plain, i, plainRow(i), "LOTE000001");
    }
    // Summaries that need conversion and quotes, among plain animals.
    Table& summary = writer.addLot();
    for (std::size_t i = 0; i < 600; ++i) {
        addLotRow(summary, i, plainRow(i), "F\u00caMEAS");
    }
    Table& quoted = writer.addLot();
    for (std::size_t i = 0; i < 3; ++i) {
        addLotRow(quoted, i, plainRow(i), "a;\"b\"");
    }
    // A lot left with no rows at all.
    writer.addLot();
    // Values that need care in the second and third batches, none in the first.
    Table& mixed = writer.addLot();
    for (std::size_t i = 0; i < 600; ++i) {
        LotRow row = plainRow(i);
        if (i == 300) {
            row.id = "A\u00e7a\u00ed;1";
        } else if (i == 301) {
            row.cc2 = "tab\there";
        } else if (i == 302) {
            row.id = "\u65e5\u672c";
        } else if (i == 520) {
            // Alone in its batch, the separator in the last word only.
            row.id = "ABCDEFGHI;KL";
        }
        addLotRow(mixed, i, row, "LOTE000005");
    }
    // Money beyond the plain form, in one batch.
    Table& large = writer.addLot();
    for (std::size_t i = 0; i < 600; ++i) {
        LotRow row = plainRow(i);
        if (i == 10) {
            row.value = 1'000'000'000'000'000;
        } else if (i == 11) {
            row.value = kInt64Max;
        } else if (i == 12) {
            row.value = kInt64Min;
        }
        addLotRow(large, i, row, "LOTE000006");
    }
    // Nulls, a summary that changes half-way, and deleted records.
    Table& gaps = writer.addLot();
    for (std::size_t i = 0; i < 600; ++i) {
        LotRow row = plainRow(i);
        row.nullNumbers = i % 7 == 3;
        addLotRow(gaps, i, row, i < 280 ? "ANTES" : "DEPOIS");
    }
    // Rows 0 and 400 are deleted, so the lot has gaps at its start and in its middle.
    gaps.moveTo(0);
    gaps.deleteCurrent();
    gaps.moveTo(400);
    gaps.deleteCurrent();
    writer.markRowsLoaded();
}

// The comma settings with only the decimal separator replaced.
FormatSettings withDecimalSeparator(std::string_view separator) {
    FormatSettings fs = commaDecimal();
    fs.decimalSeparator = separator;
    return fs;
}

// Separators of one and more bytes, one that needs quotes, one that needs
// conversion, and one longer than the quick way copies.
constexpr std::array<std::string_view, 7> kSeparators{",",      ".",  "",         ";",
                                                      "\u00b7", "::", "<decimal>"};

TEST_F(CsvTest, Kr20LinesAreThoseOfTheCarefulWay) {
    WeighingStore store;
    addTrickyLots(store);
    for (const std::string_view separator : kSeparators) {
        const FormatSettings fs = withDecimalSeparator(separator);
        // The expected file is the header converted to CP1252, followed by every lot's careful
        // lines. Lots are numbered from 1 to C().
        std::string expected = utf8ToCp1252(kKr20CsvHeader) + "\r\n";
        for (std::int32_t n = 1; n <= store.C(); ++n) {
            expected += carefulLines(store.lot(n), fs);
        }
        const auto path = (folder / "tricky.csv").string();
        writeKr20Csv(store, path, fs);
        EXPECT_EQ(firstDifference(read(path), expected), "") << "separator " << separator;
    }
}

TEST_F(CsvTest, Kr20LinesBeyondTheFileBufferAreThoseOfTheCarefulWay) {
    WeighingStore store;
    StoreWriter writer(store);
    // One lot of 12,000 rows and one of a single row.
    for (const std::size_t rows : {12'000, 1}) {
        Table& lot = writer.addLot();
        for (std::size_t i = 0; i < rows; ++i) {
            addLotRow(lot, i, plainRow(i), "LOTE000001");
        }
    }
    writer.markRowsLoaded();
    const FormatSettings fs = commaDecimal();
    std::string expected = utf8ToCp1252(kKr20CsvHeader) + "\r\n";
    for (std::int32_t n = 1; n <= store.C(); ++n) {
        expected += carefulLines(store.lot(n), fs);
    }
    const auto path = (folder / "big.csv").string();
    writeKr20Csv(store, path, fs);
    // Makes sure the expected output passes one MiB, so the comparison really covers a file of
    // that size.
    ASSERT_GT(expected.size(), std::size_t{1} << 20);
    EXPECT_EQ(firstDifference(read(path), expected), "");
}

TEST_F(CsvTest, Kr10LinesAreThoseOfTheCarefulWay) {
    WeighingStore store;
    Table& t = store.CDS1();
    for (std::size_t i = 0; i < 700; ++i) {
        t.append();
        // Row 500 holds quotes and needs quoting.
        t.setText(kr10::ID, i == 500 ? std::string_view("say \"hi\"") : plainRow(i).id);
        t.setInteger(kr10::PESO, kIntegers[i % kIntegers.size()]);
        // Only every third row sets CC2, Ganho and Valor, so the other rows leave them null.
        if (i % 3 == 0) {
            t.setText(kr10::CC2, "x");
            t.setInteger(kr10::Ganho, kIntegers[(i * 7) % kIntegers.size()]);
            t.setCurrency(kr10::Valor, Currency{kMoney[i % kMoney.size()]});
        }
        t.post();
    }
    for (const std::string_view separator : kSeparators) {
        const FormatSettings fs = withDecimalSeparator(separator);
        const auto path = (folder / "kr10.csv").string();
        writeKr10Csv(t, path, fs);
        EXPECT_EQ(firstDifference(read(path), "Serial;ID;PESO;\r\n" + carefulLines(t, fs)), "")
            << "separator " << separator;
    }
}

TEST(CsvExtension, IsSetOnTheLastPathElement) {
    struct Case {
        const char* chosen;
        const char* written;
    };
    // The extension of the last path element is replaced, whatever its case. A dot in a folder
    // name is ignored, only the last of several dots counts, and ".hidden" is treated as an
    // extension, which gives "/d/.csv".
    for (const Case c : {Case{"/d/lote", "/d/lote.csv"},
                         {"/d/lote.CSV", "/d/lote.csv"},
                         {"/d/lote.txt", "/d/lote.csv"},
                         {"/d.x/lote", "/d.x/lote.csv"},
                         {"/d/a.b.c", "/d/a.b.csv"},
                         {"lote", "lote.csv"},
                         {"/d/.hidden", "/d/.csv"}}) {
        EXPECT_EQ(withCsvExtension(c.chosen), c.written) << c.chosen;
    }
}

TEST(CsvFileNames, AFileInAFolderWithAccentsIsWrittenThere) {
    const test::AccentedFolder folder("csv");
    WeighingStore store;
    addKr10(store.CDS1(), "Açaí", 395);
    writeKr10Csv(store.CDS1(), folder / "Pesagem março.csv", commaDecimal());
    // The file is opened through nativePath, so the accented name is passed to the system in its
    // own form.
    std::ifstream in(nativePath(folder / "Pesagem março.csv"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "Serial;ID;PESO;\r\n1;A\xE7"
                                                                   "a\xED;395;;;;;\r\n");
}

} // namespace
} // namespace vezu
