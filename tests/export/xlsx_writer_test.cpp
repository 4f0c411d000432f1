/*
 * Tests the workbook writer by building sheet plans, either from the parsed KR10 and KR20 listing
 * fixtures or by hand, writing them into a per-process temporary folder, and reading the result
 * back. `part` pulls one raw package part out with `unzip -p`, `cellXml` cuts a single cell
 * element out of a worksheet part, and `count` tallies matches, so tests can check the exact XML.
 * `readBack` runs an openpyxl script to show what a spreadsheet reader makes of the file. The
 * fixture creates the folder in SetUp and removes it in TearDown, so the file checks see only what
 * the current test wrote. Tests that need the command-line tools or openpyxl skip when these are
 * absent.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/error.hpp"
#include "export/sheet_plan.hpp"
#include "export/xlsx_writer.hpp"
#include "import/kr10_parser.hpp"
#include "import/kr20_parser.hpp"
#include "support/accented_folder.hpp"
#include "support/comma_decimal.hpp"
#include "support/linux_tools.hpp"
#include "support/point_number.hpp"

namespace vezu {
namespace {

namespace fs = std::filesystem;

// VEZU_FIXTURES is a macro supplied at build time, and `name` is joined to it with a single "/",
// so callers pass a bare file name such as "kr20-two-lots.txt".
std::string fixture(const std::string& name) {
    return std::string(VEZU_FIXTURES) + "/" + name;
}

// One part of the workbook package, read back with unzip.
std::string part(const fs::path& workbook, const std::string& name) {
    // Each argument is wrapped in single quotes for the shell, so a path or part name with spaces
    // stays one argument.
    const std::string command = "unzip -p '" + workbook.string() + "' '" + name + "'";
    // pclose is the deleter, so unzip is waited for when the pointer goes out of scope; if popen
    // failed the pointer is null, the loop never runs and the result is "".
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), &::pclose);
    std::string out;
    char buffer[4096];
    // Reads 4096-byte chunks until fread returns 0. A part missing from the package gives "",
    // because unzip writes nothing to standard output.
    for (std::size_t got; pipe && (got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) {
        out.append(buffer, got);
    }
    return out;
}

// The XML of one cell of a worksheet part, "" when the cell is absent.
std::string cellXml(const std::string& sheet, const std::string& reference) {
    // The closing quote in the pattern keeps "A1" from matching the start of "A10" or "A100".
    const auto start = sheet.find("<c r=\"" + reference + "\"");
    if (start == std::string::npos) {
        return "";
    }
    const auto closed = sheet.find("</c>", start);
    const auto nextTag = sheet.find('>', start);
    // "<c .../>" ends at its first ">", "<c ...>...</c>" at "</c>".
    const auto end = sheet[nextTag - 1] == '/' ? nextTag + 1 : closed + 4;
    return sheet.substr(start, end - start);
}

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    // The search resumes one character after each hit, so overlapping matches count: "aaa" holds
    // "aa" twice.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

class WorkbookTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name carries the process id, so test processes running at the same time do
        // not share a folder.
        folder = fs::temp_directory_path() / ("vezu-xlsx-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Directory order is unspecified; callers compare the result only against a single expected
    // name.
    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    fs::path folder;
};

// The KR20 fixture holds two lots, and each becomes its own sheet whose name keeps the accented
// lot name.
TEST_F(WorkbookTest, Kr20WorkbookHoldsOneSheetPerLotWithNumbersTextsAndTheMoneyFormat) {
    if (!test::kLinuxToolsRun) {
        GTEST_SKIP() << test::kNoLinuxTools;
    }
    WeighingStore store;
    ListingObserver quiet;
    parseKr20Listing(fixture("kr20-two-lots.txt"), store, quiet);
    const fs::path path = folder / "lotes.xlsx";
    writeWorkbook(kr20SheetPlan(store, commaDecimal(), std::chrono::year_month_day{}),
                  path.string());

    // Only the finished workbook may remain: no temporary file beside it.
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"lotes.xlsx"});
    const std::string workbook = part(path, "xl/workbook.xml");
    EXPECT_EQ(count(workbook, "<sheet "), 2u);
    EXPECT_NE(workbook.find("name=\"Lote MACHOS\""), std::string::npos);
    EXPECT_NE(workbook.find("name=\"Lote FÊMEAS\""), std::string::npos);
    EXPECT_NE(part(path, "docProps/core.xml").find("<dc:title>Korbane</dc:title>"),
              std::string::npos);
    EXPECT_NE(part(path, "xl/styles.xml").find("formatCode=\"R$ #,##0.00_);(R$ #,##0.00)\""),
              std::string::npos);

    const std::string machos = part(path, "xl/worksheets/sheet1.xml");
    // KR20 sheets are left unprotected but still carry column widths.
    EXPECT_EQ(machos.find("<sheetProtection"), std::string::npos);
    EXPECT_NE(machos.find("<cols>"), std::string::npos);
    EXPECT_NE(cellXml(machos, "A1").find("<t>Arquivo : MACHOS</t>"), std::string::npos);
    // Row 2 is planned empty, so no cell element is written for it.
    EXPECT_EQ(cellXml(machos, "A2"), "");
    EXPECT_NE(cellXml(machos, "A4").find("<t>BR5500876</t>"), std::string::npos);
    // A plain number is written with neither a type attribute nor a style.
    EXPECT_EQ(cellXml(machos, "B4"), "<c r=\"B4\"><v>395</v></c>");
    const std::string value = cellXml(machos, "D4");
    // Style index 1 is the money format found in styles.xml above; the amount in D4 carries it,
    // and D3 in the row above does not.
    EXPECT_NE(value.find("s=\"1\""), std::string::npos) << value;
    EXPECT_NE(value.find("<v>152.75</v>"), std::string::npos) << value;
    EXPECT_EQ(cellXml(machos, "D3").find("s=\"1\""), std::string::npos);

    const std::string femeas = part(path, "xl/worksheets/sheet2.xml");
    // The leading zeros survive because the id is stored as text, not as a number.
    EXPECT_NE(cellXml(femeas, "A4").find("<t>0012345</t>"), std::string::npos)
        << cellXml(femeas, "A4");
    EXPECT_NE(cellXml(femeas, "D4").find("<v>1500.25</v>"), std::string::npos);
}

TEST_F(WorkbookTest, Kr10SheetIsProtectedAndTheCaptionIsTheTitle) {
    if (!test::kLinuxToolsRun) {
        GTEST_SKIP() << test::kNoLinuxTools;
    }
    WeighingStore store;
    ListingObserver quiet;
    parseKr10Listing(fixture("kr10-three.txt"), store, commaDecimal(), quiet);
    const fs::path path = folder / "Pesagem_LOTE01.xlsx";
    writeWorkbook(kr10SheetPlan(store, commaDecimal()), path.string());

    // The KR10 caption, "Arquivo: " plus the store's S1, becomes the document title, and the sheet
    // is named "LOTE " plus S1.
    EXPECT_NE(
        part(path, "docProps/core.xml").find("<dc:title>Arquivo: " + store.S1() + "</dc:title>"),
        std::string::npos);
    EXPECT_NE(part(path, "xl/workbook.xml").find("name=\"LOTE " + store.S1() + "\""),
              std::string::npos);
    const std::string sheet = part(path, "xl/worksheets/sheet1.xml");
    const auto protection = sheet.find("<sheetProtection");
    ASSERT_NE(protection, std::string::npos);
    // Cuts from "<sheetProtection" up to its "/>", which assumes the element is self-closing. Only
    // the presence of each attribute is checked, not the password's value.
    const std::string element = sheet.substr(protection, sheet.find("/>", protection) - protection);
    for (const char* attribute :
         {"password=\"", "sheet=\"1\"", "objects=\"1\"", "scenarios=\"1\""}) {
        EXPECT_NE(element.find(attribute), std::string::npos) << attribute << " in " << element;
    }
    EXPECT_NE(cellXml(sheet, "A7").find("<t>IDENTIFICAÇÃO</t>"), std::string::npos);
    EXPECT_EQ(cellXml(sheet, "B8"), "<c r=\"B8\"><v>395</v></c>");
}

// The export must fail with InOutError twice without touching an existing file of the same name or
// leaving any other file in the folder.
TEST_F(WorkbookTest, AFailedExportLeavesThePreviousFileAndNoOtherFile) {
    const fs::path path = folder / "lotes.xlsx";
    std::ofstream(path) << "previous";
    SheetPlan sameNames;
    sameNames.sheets.resize(2);
    sameNames.sheets[0].name = "Lote A";
    sameNames.sheets[1].name = "LOTE A"; // the file format refuses a second sheet of that name
    SheetPlan longText;
    longText.sheets.resize(1);
    longText.sheets[0].name = "Lote B";
    // 40000 characters is more than the 32767 characters a cell may hold in the file format.
    longText.sheets[0].cells.push_back({.row = 1, .column = 1, .text = std::string(40000, 'x')});
    for (const SheetPlan* plan : {&sameNames, &longText}) {
        // The streamed sheet name tells which of the two plans did not throw.
        EXPECT_THROW(writeWorkbook(*plan, path.string()), InOutError) << plan->sheets.back().name;
    }

    std::ifstream in(path);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == "previous");
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"lotes.xlsx"});
    // A target in a folder that does not exist fails with the same error type.
    EXPECT_THROW(writeWorkbook(longText, (folder / "missing" / "lotes.xlsx").string()), InOutError);
}

// What a spreadsheet reader sees in a workbook: openpyxl, through Debian's
// Python, prints one line per sheet, column width and cell.
constexpr std::string_view kReadBack = R"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
print("T", book.properties.title, sep="\t")
for sheet in book.worksheets:
    print("S", sheet.title, int(bool(sheet.protection.sheet)), sep="\t")
    for column in sorted(sheet.column_dimensions.values(), key=lambda c: c.min):
        if column.width:
            print("W", column.min, repr(column.width), sep="\t")
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None and cell.number_format == "General":
                continue
            value = "" if cell.value is None else cell.value
            if cell.data_type == "n" and value != "":
                value = repr(float(value))
            print("C", cell.row, cell.column, cell.data_type, cell.number_format, value, sep="\t")
)";

// The exit status is 0 only when python3 can import openpyxl; all output is discarded.
bool haveOpenpyxl() {
    return std::system("/usr/bin/python3 -c 'import openpyxl' >/dev/null 2>&1") == 0;
}

// Writes the script, runs it on the workbook, and splits standard output into lines at "\n" and
// fields at "\t". For example, "W\t1\t12.5" becomes {"W", "1", "12.5"}. Text after the last
// newline is dropped, because only a newline completes a line.
std::vector<std::vector<std::string>> readBack(const fs::path& workbook, const fs::path& script) {
    std::ofstream(script) << kReadBack;
    const std::string command =
        "/usr/bin/python3 '" + script.string() + "' '" + workbook.string() + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), &::pclose);
    std::vector<std::vector<std::string>> lines;
    std::string line;
    for (int c; pipe && (c = std::fgetc(pipe.get())) != EOF;) {
        if (c != '\n') {
            line.push_back(static_cast<char>(c));
            continue;
        }
        // Each line starts with one empty field, so the first character has a field to go into and
        // each tab opens the next one.
        std::vector<std::string>& fields = lines.emplace_back(1);
        for (const char f : line) {
            if (f == '\t') {
                fields.emplace_back();
            } else {
                fields.back().push_back(f);
            }
        }
        line.clear();
    }
    return lines;
}

// Every planned cell, width, name and protection as the reader sees them, and
// nothing else: numbers as numbers, texts as texts, empty texts as no cell
// unless they carry the money format.
TEST_F(WorkbookTest, AReaderSeesThePlanAsItWasPlanned) {
    if (!test::kLinuxToolsRun) {
        GTEST_SKIP() << test::kNoLinuxTools;
    }
    if (!haveOpenpyxl()) {
        GTEST_SKIP() << "Debian's python3-openpyxl is not installed";
    }
    WeighingStore kr10;
    WeighingStore kr20;
    ListingObserver quiet;
    parseKr10Listing(fixture("kr10-three.txt"), kr10, commaDecimal(), quiet);
    parseKr20Listing(fixture("kr20-two-lots.txt"), kr20, quiet);
    // Both plans are written in turn to the same path, each write replacing the previous workbook.
    const SheetPlan plans[] = {kr10SheetPlan(kr10, commaDecimal()),
                               kr20SheetPlan(kr20, commaDecimal(), std::chrono::year_month_day{})};
    for (const SheetPlan& plan : plans) {
        SCOPED_TRACE(plan.caption);
        const fs::path path = folder / "plan.xlsx";
        writeWorkbook(plan, path.string());
        const auto lines = readBack(path, folder / "read_back.py");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], (std::vector<std::string>{"T", plan.caption}));
        std::size_t at = 1;
        // Hands out the reader's lines in order. Past the end it returns {"<end>"}, so a missing
        // line fails a comparison instead of reading out of range, and the final check demands
        // that no extra lines are left.
        auto next = [&]() -> const std::vector<std::string>& {
            static const std::vector<std::string> none{"<end>"};
            return at < lines.size() ? lines[at++] : none;
        };
        for (const PlannedSheet& sheet : plan.sheets) {
            EXPECT_EQ(next(),
                      (std::vector<std::string>{"S", sheet.name, sheet.password ? "1" : "0"}));
            for (std::size_t c = 0; c < sheet.columnWidths.size(); ++c) {
                const std::vector<std::string>& width = next();
                // Checking the size before indexing guards the reads below; width[0] shows which
                // kind of line came instead.
                ASSERT_EQ(width.size(), 3u) << width[0];
                EXPECT_EQ(width[1], std::to_string(c + 1));
                // Stored a little wider, as the file format counts padding in.
                const double shown = pointNumber(width[2]);
                // The reader's width must lie in [planned, planned + 1): a planned 12 accepts
                // anything from 12 up to, but not including, 13.
                EXPECT_GE(shown, sheet.columnWidths[c]) << "column " << c + 1;
                EXPECT_LT(shown, sheet.columnWidths[c] + 1) << "column " << c + 1;
            }
            for (const PlanCell& cell : sheet.cells) {
                // Any format other than kNoFormat is expected to read back as the plan's first
                // number format.
                const bool money = cell.format != kNoFormat;
                // This mirrors the script, which prints nothing for a cell with no value and the
                // General format.
                if (cell.kind == CellKind::Text && cell.text.empty() && !money) {
                    continue;
                }
                const std::vector<std::string>& read = next();
                // Fields are C, row, column, data type, number format and value.
                ASSERT_EQ(read.size(), 6u) << read[0];
                EXPECT_EQ(read[1] + "," + read[2],
                          std::to_string(cell.row) + "," + std::to_string(cell.column));
                EXPECT_EQ(read[4], money ? plan.numberFormats.at(0) : "General");
                if (cell.kind == CellKind::Number) {
                    EXPECT_EQ(read[3], "n");
                    // An exact comparison is possible because the script prints repr(float), which
                    // reads back to the same double.
                    EXPECT_EQ(pointNumber(read[5]), cell.number);
                } else if (cell.text.empty()) {
                    EXPECT_EQ(read[3], "n"); // a blank cell that keeps its format
                    EXPECT_EQ(read[5], "");
                } else {
                    EXPECT_EQ(read[3], "s");
                    EXPECT_EQ(read[5], cell.text);
                }
            }
        }
        EXPECT_EQ(next()[0], "<end>");
    }
}

// Texts that hold "_xHHHH_" literally: a reader decodes the sequence as the
// format says (openpyxl's own decoder stands in for LibreOffice and Excel,
// which decode as they read) and gets the text back as it was written.
TEST_F(WorkbookTest, LiteralEscapeSequencesReadBackAsWritten) {
    if (!test::kLinuxToolsRun) {
        GTEST_SKIP() << test::kNoLinuxTools;
    }
    if (!haveOpenpyxl()) {
        GTEST_SKIP() << "Debian's python3-openpyxl is not installed";
    }
    const std::vector<std::string> texts{
        "_x0041_", "a_x00e9_b", "_x005F_", "__x0041__", "_x12_ _X0041_ _x00G1_", "plain"};
    SheetPlan plan;
    plan.caption = "Arquivo: _x0041_";
    PlannedSheet& sheet = plan.sheets.emplace_back();
    sheet.name = "Lote _x0041_";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        sheet.cells.push_back(
            PlanCell{static_cast<std::uint32_t>(i + 1), 1, CellKind::Text, kNoFormat, 0, texts[i]});
    }
    const fs::path path = folder / "escapes.xlsx";
    writeWorkbook(plan, path.string());

    // A literal sequence gets its leading "_" escaped as "_x005F_", and this applies to sheet
    // names as well as cell text.
    EXPECT_NE(part(path, "xl/workbook.xml").find("name=\"Lote _x005F_x0041_\""), std::string::npos);
    const std::string xml = part(path, "xl/worksheets/sheet1.xml");
    EXPECT_NE(cellXml(xml, "A1").find("<t>_x005F_x0041_</t>"), std::string::npos);
    EXPECT_NE(cellXml(xml, "A5").find("<t>_x12_ _X0041_ _x00G1_</t>"), std::string::npos);

    const fs::path script = folder / "decode.py";
    // Prints the unescaped sheet title, then the first cell of each row, one per line, so the
    // whole output can be compared with the name and texts as written.
    std::ofstream(script) << R"(
import sys, openpyxl
from openpyxl.utils.escape import unescape
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print(unescape(sheet.title))
for row in sheet.iter_rows():
    print(unescape(row[0].value))
)";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(
        ::popen(("/usr/bin/python3 '" + script.string() + "' '" + path.string() + "'").c_str(),
                "r"),
        &::pclose);
    std::string read;
    for (int c; pipe && (c = std::fgetc(pipe.get())) != EOF;) {
        read.push_back(static_cast<char>(c));
    }
    std::string expected = sheet.name + "\n";
    for (const std::string& text : texts) {
        expected += text + "\n";
    }
    EXPECT_EQ(read, expected);
}

TEST(WorkbookName, OnlyANameWithoutExtensionGetsXlsx) {
    struct Case {
        std::string_view chosen, written;
    };
    // An extension is added only when the last path component has none. The dot in "/d.old"
    // belongs to the folder, a leading dot as in ".lote" does not count as an extension, and any
    // existing extension, such as ".TXT" or ".xls", is kept unchanged.
    for (const Case c : {Case{"/d/Pesagem_09_12_2025", "/d/Pesagem_09_12_2025.xlsx"},
                         {"/d/lote.xlsx", "/d/lote.xlsx"},
                         {"/d/lote.xls", "/d/lote.xls"},
                         {"/d/lote.TXT", "/d/lote.TXT"},
                         {"/d.old/lote", "/d.old/lote.xlsx"},
                         {"/d/.lote", "/d/.lote.xlsx"},
                         {"lote", "lote.xlsx"}}) {
        EXPECT_EQ(withXlsxExtension(std::string(c.chosen)), c.written);
    }
}

// The library opens files by narrow names, which Windows reads in the ANSI
// code page: the workbook must still land in a folder with accents.
TEST(WorkbookFileNames, AWorkbookInAFolderWithAccentsIsWrittenThere) {
    const test::AccentedFolder folder("xlsx-names");
    WeighingStore store;
    ListingObserver quiet;
    parseKr20Listing(fixture("kr20-two-lots.txt"), store, quiet);
    writeWorkbook(kr20SheetPlan(store, commaDecimal(), std::chrono::year_month_day{}),
                  folder / "Pesagem março.xlsx");
    // holds and nativePath look the name up in the platform's own path encoding rather than
    // through narrow strings.
    ASSERT_TRUE(folder.holds("Pesagem março.xlsx"));
    std::ifstream in(nativePath(folder / "Pesagem março.xlsx"), std::ios::binary);
    std::string start(2, '\0');
    in.read(start.data(), 2);
    // The first two bytes of a zip archive are "PK".
    EXPECT_EQ(start, "PK") << "a zip container";
    // Exactly one entry: the workbook, with no temporary file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(nativePath(folder.path())), {}), 1);
}

} // namespace
} // namespace vezu
