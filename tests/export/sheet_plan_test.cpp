/*
 * Checks how kr10SheetPlan and kr20SheetPlan turn a WeighingStore into a SheetPlan with a caption,
 * a suggested file name, shared number formats and PlannedSheets that hold cells, column widths
 * and an optional password. Stores are filled either by parsing fixture listings or by appending
 * and posting records on a Table, with StoreWriter giving write access. The helpers find a planned
 * cell by its 1-based row and column and check its kind, shown text and number. The tests cover
 * the KR10 and KR20 layouts, locale-dependent number cells, mended and unique sheet names, file
 * names from the short date pattern, and column widths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "base/conversions.hpp"
#include "data/store_writer.hpp"
#include "export/sheet_plan.hpp"
#include "import/kr10_parser.hpp"
#include "import/kr20_parser.hpp"

namespace vezu {
namespace {

using namespace std::chrono;

// A fixed day keeps suggested file names predictable: under "dd/MM/yyyy" it gives
// "Pesagem_09_12_2025".
const year_month_day kToday{year{2025}, December, day{9}};

// Comma decimals, dot thousands and a day-first date, so a value of 152.75 is shown as "152,75".
FormatSettings brazil() {
    FormatSettings fs;
    fs.decimalSeparator = ",";
    fs.thousandSeparator = ".";
    fs.shortDateFormat = "dd/MM/yyyy";
    return fs;
}

std::string fixture(const std::string& name) {
    // VEZU_FIXTURES supplies the fixture directory, so the listings are found wherever the tests
    // run from.
    return std::string(VEZU_FIXTURES) + "/" + name;
}

// Returns the first cell at that position, or null when the plan holds none there, as for row 2 of
// a KR20 sheet.
const PlanCell* cellAt(const PlannedSheet& sheet, std::uint32_t row, std::uint16_t column) {
    for (const PlanCell& cell : sheet.cells) {
        if (cell.row == row && cell.column == column) {
            return &cell;
        }
    }
    return nullptr;
}

std::string textAt(const PlannedSheet& sheet, std::uint32_t row, std::uint16_t column) {
    const PlanCell* cell = cellAt(sheet, row, column);
    // A missing cell becomes a visible marker in the failure message instead of a null
    // dereference.
    return cell ? cell->text : "<no cell>";
}

void expectText(const PlannedSheet& sheet, std::uint32_t row, std::uint16_t column,
                std::string_view text) {
    const PlanCell* cell = cellAt(sheet, row, column);
    // ASSERT here returns only from this helper, so the calling test goes on after reporting the
    // missing cell.
    ASSERT_NE(cell, nullptr) << row << "," << column;
    EXPECT_EQ(cell->kind, CellKind::Text) << row << "," << column;
    EXPECT_EQ(cell->text, text) << row << "," << column;
}

void expectNumber(const PlannedSheet& sheet, std::uint32_t row, std::uint16_t column,
                  std::string_view text, double number) {
    const PlanCell* cell = cellAt(sheet, row, column);
    ASSERT_NE(cell, nullptr) << row << "," << column;
    EXPECT_EQ(cell->kind, CellKind::Number) << row << "," << column;
    EXPECT_EQ(cell->text, text) << row << "," << column;
    EXPECT_DOUBLE_EQ(cell->number, number) << row << "," << column;
}

// The workbook writer streams rows, so a cell may never come before one above it.
void expectRowOrder(const PlannedSheet& sheet) {
    EXPECT_TRUE(std::is_sorted(sheet.cells.begin(), sheet.cells.end(),
                               [](const PlanCell& a, const PlanCell& b) {
                                   return a.row != b.row ? a.row < b.row : a.column < b.column;
                               }))
        << sheet.name;
}

// The weight is left unset when absent, and the KR10 plan then shows it as 0.
void addKr10(Table& t, std::string_view id, std::optional<std::int32_t> weight) {
    t.append();
    t.setText(kr10::ID, id);
    if (weight) {
        t.setInteger(kr10::PESO, *weight);
    }
    t.post();
}

struct Animal {
    std::string id;
    // Defaults give each animal weight 300, gain 10 and a value of 15000 ten-thousandths, that is
    // 1.50; nullopt leaves the field unset on the record.
    std::optional<std::int32_t> peso = 300, ganho = 10;
    std::optional<std::int64_t> valorTenThousandths = 15000;
    std::string cc1 = {};
};

void addAnimal(Table& lot, std::string_view arquivo, const Animal& a) {
    lot.append();
    lot.setText(kr20::ID, a.id);
    if (a.peso) {
        lot.setInteger(kr20::PESO, *a.peso);
    }
    if (a.ganho) {
        lot.setInteger(kr20::GANHO, *a.ganho);
    }
    if (a.valorTenThousandths) {
        lot.setCurrency(kr20::VALOR, Currency{*a.valorTenThousandths});
    }
    // The free field is always set, even when empty, so its column gets a text cell on every row.
    lot.setText(kr20::CC1, a.cc1);
    lot.setText(kr20::ARQUIVO, arquivo);
    // These summary fields are the same for every animal; the KR20 summary row reads them from the
    // lot's first record.
    lot.setText(kr20::DATA, "05/03/18");
    lot.setText(kr20::HORA, "14:30");
    lot.setText(kr20::QUANTIDADE, "2");
    lot.setText(kr20::MEDIO, "395.0");
    lot.setText(kr20::BRUTO, "790.0");
    lot.post();
}

TEST(Kr10SheetPlan, OneProtectedSheetWithSummaryDownColumnOne) {
    WeighingStore store;
    ListingObserver quiet;
    parseKr10Listing(fixture("kr10-three.txt"), store, brazil(), quiet);
    const SheetPlan plan = kr10SheetPlan(store, brazil());

    EXPECT_EQ(plan.caption, "Arquivo: " + store.S1());
    EXPECT_EQ(plan.suggestedFileName, "Pesagem_" + store.S1());
    EXPECT_TRUE(plan.numberFormats.empty());
    ASSERT_EQ(plan.sheets.size(), 1u);
    const PlannedSheet& sheet = plan.sheets[0];
    EXPECT_EQ(sheet.name, "LOTE " + store.S1());
    // A KR10 sheet carries a password, while KR20 sheets carry none.
    EXPECT_EQ(sheet.password, "9735");

    expectText(sheet, 1, 1, "Arquivo : " + store.S1());
    expectText(sheet, 2, 1, "Data : " + store.S2());
    expectText(sheet, 3, 1, "Hora : " + store.S3());
    expectText(sheet, 4, 1, "Quantidade : " + store.S4());
    expectText(sheet, 5, 1, "Peso Bruto : " + store.S5());
    expectText(sheet, 6, 1, "Peso Médio : " + store.S6());
    expectText(sheet, 7, 1, "IDENTIFICAÇÃO");
    expectText(sheet, 7, 2, "PESO");
    expectText(sheet, 8, 1, "BR5500876");
    expectNumber(sheet, 8, 2, "395", 395);
    expectText(sheet, 10, 1, "BR5500878");
    expectNumber(sheet, 10, 2, "0", 0);
    // Six summary cells, two titles and three animals with two cells each: 6 + 2 + 3 × 2 = 14.
    EXPECT_EQ(sheet.cells.size(), 14u);
    // No cell carries a number format, which matches the empty numberFormats.
    EXPECT_TRUE(std::none_of(sheet.cells.begin(), sheet.cells.end(),
                             [](const PlanCell& c) { return c.format != kNoFormat; }));
    expectRowOrder(sheet);
}

TEST(Kr10SheetPlan, IdentificationsStayTextAndAMissingWeightIsZero) {
    WeighingStore store;
    StoreWriter(store).S1() = "LOTE01";
    addKr10(store.CDS1(), "0012345", std::nullopt);
    addKr10(store.CDS1(), "1E5", -3);
    addKr10(store.CDS1(), "", 7);
    const PlannedSheet sheet = kr10SheetPlan(store, brazil()).sheets.at(0);
    // Identifications stay text, so leading zeros survive and "1E5" is not read as an exponent.
    expectText(sheet, 8, 1, "0012345");
    expectNumber(sheet, 8, 2, "0", 0);
    expectText(sheet, 9, 1, "1E5");
    expectNumber(sheet, 9, 2, "-3", -3);
    // An empty identification still gets its text cell.
    expectText(sheet, 10, 1, "");
}

TEST(Kr10SheetPlan, SheetNameIsMendedWhereTheFileFormatWouldRefuseIt) {
    WeighingStore store;
    StoreWriter(store).S1() = "A/B:C*D?E[F]G\\H-0123456789012345";
    addKr10(store.CDS1(), "x", 1);
    const SheetPlan plan = kr10SheetPlan(store, brazil());
    // "LOTE " plus the 32 characters set above makes 37; each refused character becomes an
    // underscore and the result is cut to 31.
    EXPECT_EQ(plan.sheets.at(0).name, "LOTE A_B_C_D_E_F_G_H-0123456789");
    // Caption and title cell keep the listing's name as it is.
    EXPECT_EQ(plan.caption, "Arquivo: " + store.S1());
    EXPECT_EQ(textAt(plan.sheets[0], 1, 1), "Arquivo : " + store.S1());
}

TEST(Kr20SheetPlan, OneSheetPerLotWithSummaryAlongRowOne) {
    WeighingStore store;
    ListingObserver quiet;
    parseKr20Listing(fixture("kr20-two-lots.txt"), store, quiet);
    ASSERT_EQ(store.C(), 2);
    const SheetPlan plan = kr20SheetPlan(store, brazil(), kToday);

    EXPECT_EQ(plan.caption, "Korbane");
    EXPECT_EQ(plan.suggestedFileName, "Pesagem_09_12_2025");
    // The plan holds one money format, and value cells point at it by index 0.
    ASSERT_EQ(plan.numberFormats, std::vector<std::string>{"R$ #,##0.00_);(R$ #,##0.00)"});
    ASSERT_EQ(plan.sheets.size(), 2u);
    EXPECT_EQ(plan.sheets[0].name, "Lote MACHOS");
    EXPECT_EQ(plan.sheets[1].name, "Lote FÊMEAS");

    for (std::int32_t n = 1; n <= 2; ++n) {
        const PlannedSheet& sheet = plan.sheets[static_cast<std::size_t>(n - 1)];
        const Table& lot = store.lot(n);
        SCOPED_TRACE(sheet.name);
        EXPECT_FALSE(sheet.password);
        const std::pair<std::string_view, kr20::Field> summary[] = {
            {"Arquivo : ", kr20::ARQUIVO},  {"Data : ", kr20::DATA},
            {"Hora : ", kr20::HORA},        {"Quantidade : ", kr20::QUANTIDADE},
            {"Peso Médio : ", kr20::MEDIO}, {"Peso Bruto : ", kr20::BRUTO}};
        for (std::uint16_t c = 1; c <= 6; ++c) {
            // Each summary cell in row 1 joins its label with that field's text from the lot's
            // first record.
            expectText(sheet, 1, c,
                       std::string(summary[c - 1].first) +
                           std::string(lot.text(0, summary[c - 1].second)));
        }
        const char* titles[] = {"IDENTIFICAÇÃO", "PESO",    "GANHO",  "VALOR",
                                "CAMPO 1",       "CAMPO 2", "CAMPO 3"};
        for (std::uint16_t c = 1; c <= 7; ++c) {
            expectText(sheet, 3, c, titles[c - 1]);
        }
        // Six summary cells and seven titles make 13, row 2 stays empty, and each animal adds
        // seven cells, so two animals give 27.
        EXPECT_EQ(sheet.cells.size(), 13 + 7 * lot.recordCount());
        for (const PlanCell& cell : sheet.cells) {
            EXPECT_NE(cell.row, 2u);
            // Only value cells from row 4 down carry a format; the summary, the titles and the
            // other columns have none.
            EXPECT_EQ(cell.format != kNoFormat, cell.row >= 4 && cell.column == 4)
                << cell.row << "," << cell.column;
        }
        expectRowOrder(sheet);
    }

    const PlannedSheet& machos = plan.sheets[0];
    expectText(machos, 4, 1, "BR5500876");
    expectNumber(machos, 4, 2, "395", 395);
    expectNumber(machos, 4, 3, "120", 120);
    expectNumber(machos, 4, 4, "152,75", 152.75);
    expectText(machos, 4, 5, "A1");
    expectText(machos, 4, 6, "B2");
    expectText(machos, 4, 7, "C3");
    expectNumber(machos, 5, 4, "0,5", 0.5);
    expectText(machos, 5, 5, "");
    expectText(plan.sheets[1], 4, 1, "0012345");
    expectNumber(plan.sheets[1], 4, 4, "1500,25", 1500.25);
}

TEST(Kr20SheetPlan, ValuesAreNumbersInTheUserLocaleAndMissingOnesStayEmptyText) {
    FormatSettings point;
    point.decimalSeparator = ".";
    struct Case {
        FormatSettings fs;
        std::string_view value;
    };
    // The same value is shown with each locale's separator, while the stored number stays -2.5.
    for (const Case& c : {Case{brazil(), "-2,5"}, Case{point, "-2.5"}}) {
        WeighingStore store;
        Table& lot = StoreWriter(store).addLot();
        addAnimal(
            lot, "L1",
            {.id = "0007", .peso = 0, .ganho = -5, .valorTenThousandths = -25000, .cc1 = "12"});
        addAnimal(lot, "L1",
                  {.id = "0008",
                   .peso = std::nullopt,
                   .ganho = std::nullopt,
                   .valorTenThousandths = std::nullopt});
        const PlannedSheet sheet = kr20SheetPlan(store, c.fs, kToday).sheets.at(0);
        SCOPED_TRACE(c.value);
        expectText(sheet, 4, 1, "0007");
        expectNumber(sheet, 4, 2, "0", 0);
        expectNumber(sheet, 4, 3, "-5", -5);
        expectNumber(sheet, 4, 4, c.value, -2.5);
        expectText(sheet, 4, 5, "12"); // free fields are text even when they hold digits
        // A missing weight, gain or value becomes an empty text cell rather than a number.
        expectText(sheet, 5, 2, "");
        expectText(sheet, 5, 3, "");
        expectText(sheet, 5, 4, "");
        EXPECT_EQ(cellAt(sheet, 5, 4)->format, 0); // the money format is on every data row
    }
}

// Weights, gains and values become numbers from what the table stores; each
// must be the very cell that reading its value text back would give.
TEST(Kr20SheetPlan, ValueCellsAreTheirTextsReadBackUnderEverySeparator) {
    // Both int32 extremes and values around 10^15 and the int64 extremes push the agreement
    // between shown text and number to its limits.
    const std::int32_t integers[] = {0, 7, -5, 2147483647, -2147483647 - 1};
    const std::int64_t tenThousandths[] = {0,
                                           1,
                                           -1,
                                           1527500,
                                           -25000,
                                           5,
                                           999'999'999'999'999,
                                           -999'999'999'999'999,
                                           1'000'000'000'000'000,
                                           -1'000'000'000'000'000,
                                           1'234'567'890'123'456'789,
                                           std::numeric_limits<std::int64_t>::max(),
                                           std::numeric_limits<std::int64_t>::min()};
    // The separators include an empty one, a digit, a letter and two characters; whatever
    // tryStrToFloat makes of the shown text under each, the cell's kind and number must match it.
    for (const std::string separator : {",", ".", "", "5", "e", ", "}) {
        FormatSettings fs = brazil();
        fs.decimalSeparator = separator;
        WeighingStore store;
        Table& lot = StoreWriter(store).addLot();
        for (std::size_t i = 0; i < std::size(tenThousandths); ++i) {
            addAnimal(lot, "L",
                      {.id = "x",
                       .peso = integers[i % std::size(integers)],
                       .ganho = i % 3 == 0 ? std::nullopt
                                           : std::optional(integers[(i + 2) % std::size(integers)]),
                       .valorTenThousandths = tenThousandths[i]});
        }
        // A last animal has no weight and no value but keeps the default gain.
        addAnimal(lot, "L", {.id = "y", .peso = std::nullopt, .valorTenThousandths = std::nullopt});
        const PlannedSheet sheet = kr20SheetPlan(store, fs, kToday).sheets.at(0);
        for (std::size_t k = 0; k < lot.recordCount(); ++k) {
            for (const kr20::Field field : {kr20::PESO, kr20::GANHO, kr20::VALOR}) {
                // valueText gives the text the plan must show for the field, and that text is also
                // the source of the expected number.
                const std::string text = lot.valueText(k, field, fs);
                SCOPED_TRACE("separator '" + separator + "', " + text);
                const PlanCell* cell =
                    cellAt(sheet, static_cast<std::uint32_t>(4 + k),
                           static_cast<std::uint16_t>(field == kr20::PESO    ? 2
                                                      : field == kr20::GANHO ? 3
                                                                             : 4));
                ASSERT_NE(cell, nullptr);
                EXPECT_EQ(cell->text, text);
                const std::optional<double> number = tryStrToFloat(text, fs);
                ASSERT_EQ(cell->kind, number ? CellKind::Number : CellKind::Text);
                if (number) {
                    EXPECT_EQ(cell->number, *number);
                    // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign is compared separately.
                    EXPECT_EQ(std::signbit(cell->number), std::signbit(*number));
                }
            }
        }
    }
}

TEST(Kr20SheetPlan, SheetNamesAreUniqueAndEmptyLotsGetTheirNumber) {
    WeighingStore store;
    addAnimal(StoreWriter(store).addLot(), "MACHOS", {.id = "1"});
    addAnimal(StoreWriter(store).addLot(), "MACHOS", {.id = "2"});
    StoreWriter(store).addLot();
    StoreWriter(store).addLot();
    addAnimal(StoreWriter(store).addLot(), "machos", {.id = "3"});
    addAnimal(StoreWriter(store).addLot(), "4", {.id = "4"});
    StoreWriter(store).addLot();
    const SheetPlan plan = kr20SheetPlan(store, brazil(), kToday);

    std::vector<std::string> names;
    for (const PlannedSheet& sheet : plan.sheets) {
        names.push_back(sheet.name);
    }
    // Lower-case "machos" clashes with the two earlier names regardless of case, so it gets "
    // (3)".
    EXPECT_EQ(names, (std::vector<std::string>{"Lote MACHOS", "Lote MACHOS (2)", "Lote ", "Lote4",
                                               "Lote machos (3)", "Lote 4", "Lote7"}));
    // Positions 2, 3 and 6 are the lots created without animals; they get no cells and no column
    // widths.
    for (std::size_t i : {2u, 3u, 6u}) {
        EXPECT_TRUE(plan.sheets[i].cells.empty()) << names[i];
        EXPECT_TRUE(plan.sheets[i].columnWidths.empty()) << names[i];
    }
}

TEST(Kr20SheetPlan, SuggestedNameUsesTheShortDateWithUnderscoresForSlashes) {
    struct Case {
        std::string_view pattern, name;
    };
    // Only slashes turn into underscores, while other separators and the pattern's field widths
    // stay, so "M/d/yy" gives "12_9_25".
    for (const Case c : {Case{"dd/MM/yyyy", "Pesagem_09_12_2025"},
                         {"M/d/yy", "Pesagem_12_9_25"},
                         {"dd.MM.yyyy", "Pesagem_09.12.2025"},
                         {"yyyy-MM-dd", "Pesagem_2025-12-09"}}) {
        FormatSettings fs = brazil();
        fs.shortDateFormat = c.pattern;
        // The store is empty, so the name comes from the date alone.
        EXPECT_EQ(kr20SheetPlan(WeighingStore(), fs, kToday).suggestedFileName, c.name)
            << c.pattern;
    }
}

TEST(SheetPlanColumns, WidthsFollowTheWidestShownCell) {
    WeighingStore store;
    addAnimal(StoreWriter(store).addLot(), "L", {.id = "A", .valorTenThousandths = 15000});
    addAnimal(StoreWriter(store).addLot(), "L",
              {.id = std::string(20, 'W'), .valorTenThousandths = 12345678900000});
    const SheetPlan plan = kr20SheetPlan(store, brazil(), kToday);
    const std::vector<double>& narrow = plan.sheets[0].columnWidths;
    const std::vector<double>& wide = plan.sheets[1].columnWidths;
    // One width for each of the seven KR20 columns.
    ASSERT_EQ(narrow.size(), 7u);
    ASSERT_EQ(wide.size(), 7u);
    for (double width : narrow) {
        EXPECT_GT(width, 0);
    }
    // Column 1 fits its widest text: the title first, the long identification then.
    EXPECT_GE(narrow[0], std::string_view("IDENTIFICAÇÃO").size() - 2);
    EXPECT_GT(wide[0], narrow[0]);
    EXPECT_GE(wide[0], 20);
    // The value is measured as the money format shows it, "R$ 1,234,567,890.00",
    // wider than its 13 digits alone.
    EXPECT_GE(wide[3], 16);
    // Both lots have the default weight, so their weight columns measure the same.
    EXPECT_EQ(wide[1], narrow[1]);

    WeighingStore kr10;
    // A 400-character title makes column 1 want more than 255, the cap its width stops at.
    StoreWriter(kr10).S1() = std::string(400, 'M');
    addKr10(kr10.CDS1(), "x", 1);
    const std::vector<double> capped = kr10SheetPlan(kr10, brazil()).sheets.at(0).columnWidths;
    ASSERT_EQ(capped.size(), 2u);
    EXPECT_EQ(capped[0], 255);
    EXPECT_GT(capped[1], 0);
}

// The money format rounds to cents before it groups the digits, so a value
// just below a million needs the width of "R$ 1,000,000.00)".
TEST(SheetPlanColumns, MoneyIsMeasuredAsShownAfterRounding) {
    // 9'999'999'960 ten-thousandths is 999,999.996, which rounds to 1,000,000.00 and gains a digit
    // and a group separator, while 9'999'999'940 rounds down to 999,999.99.
    struct Case {
        std::int64_t tenThousandths;
        double width;
    };
    // The summary "Quantidade : 2" above them is 80 pixels wide: 12.43.
    for (const Case c : {Case{9'999'999'940, 13.0}, // R$ 999,999.99)
                         {9'999'999'960, 14.43},    // R$ 1,000,000.00)
                         {-12'345'675'000, 15.0},   // (R$ 1,234,567.50)
                         {15000, 12.43}}) {
        WeighingStore store;
        addAnimal(StoreWriter(store).addLot(), "L",
                  {.id = "A", .valorTenThousandths = c.tenThousandths});
        const std::vector<double> widths =
            kr20SheetPlan(store, brazil(), kToday).sheets.at(0).columnWidths;
        ASSERT_EQ(widths.size(), 7u);
        EXPECT_DOUBLE_EQ(widths[3], c.width) << c.tenThousandths;
    }
}

} // namespace
} // namespace vezu
