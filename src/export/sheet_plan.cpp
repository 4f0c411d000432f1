/*
 * Lays out weighing data as SheetPlans: the cells, sheet names, caption, file name and number
 * formats that the workbook writer turns into a file. kr10SheetPlan makes one password-protected
 * sheet from the store's S1..S6 texts and its CDS1 table. kr20SheetPlan makes one sheet per lot
 * 1..C() and names them all through one SheetNames so none clash. Rows and columns are 1-based,
 * and widths are fitted only once a sheet's cells are complete.
 */
#include "export/sheet_plan.hpp"

#include <algorithm>

#include "base/conversions.hpp"
#include "base/text.hpp"
#include "export/column_widths.hpp"
#include "export/sheet_names.hpp"
#include "export/short_date.hpp"

namespace vezu {
namespace {

// Index into SheetPlan::numberFormats: kr20SheetPlan registers kMoneyFormat first, at 0.
constexpr std::int8_t kMoney = 0;

PlanCell textCell(std::uint32_t row, std::uint16_t column, std::string text) {
    PlanCell cell;
    cell.row = row;
    cell.column = column;
    cell.text = std::move(text);
    return cell;
}

// A text that reads as a number in the user's locale becomes a number, so
// weights and values can be summed; anything else stays text.
PlanCell valueCell(std::uint32_t row, std::uint16_t column, std::string text,
                   const FormatSettings& fs) {
    PlanCell cell = textCell(row, column, std::move(text));
    if (const auto number = tryStrToFloat(cell.text, fs)) {
        cell.kind = CellKind::Number;
        cell.number = *number;
    }
    return cell;
}

// Whether integer and currency value texts read back as the very number they
// were made from: true for any separator that cannot be taken for a digit,
// a sign, an exponent or a space.
bool valueTextsReadBack(const FormatSettings& fs) {
    // An empty or multi-byte separator never qualifies, so every value then goes through its text.
    if (fs.decimalSeparator.size() != 1) {
        return false;
    }
    const auto c = static_cast<unsigned char>(fs.decimalSeparator[0]);
    // Example: ',' or '.' qualify; a space, a control character or '-' do not.
    return c > ' ' &&
           std::string_view("0123456789+-eE").find(static_cast<char>(c)) == std::string_view::npos;
}

// The same cell valueCell() makes from the field's value text, taken from the
// stored value instead of reading the text back where that gives the same
// number: a 32-bit integer, or a currency value whose text is exact (up to
// 11 integer digits).
PlanCell fieldValueCell(std::uint32_t row, std::uint16_t column, const Table& lot, std::size_t k,
                        std::size_t field, const FormatSettings& fs, bool readsBack) {
    PlanCell cell;
    cell.row = row;
    cell.column = column;
    lot.appendValueText(cell.text, k, field, fs);
    // Nulls, and locales whose texts may not read back, parse the text just as valueCell does; the
    // text stays on the cell either way.
    if (!readsBack || lot.isNull(k, field)) {
        return valueCell(row, column, std::move(cell.text), fs);
    }
    // The bound is exclusive on both sides; currencies at or past it, like field types other than
    // these two, are read from their text.
    constexpr std::int64_t kExactText = 100'000'000'000LL * Currency::scale;
    switch (lot.field(field).type) {
    case FieldType::Integer:
        cell.kind = CellKind::Number;
        cell.number = lot.integer(k, field);
        return cell;
    case FieldType::Currency: {
        const Currency value = lot.currency(k, field);
        if (value.tenThousandths > -kExactText && value.tenThousandths < kExactText) {
            cell.kind = CellKind::Number;
            cell.number = value.toDouble();
            return cell;
        }
        break;
    }
    default:
        break;
    }
    return valueCell(row, column, std::move(cell.text), fs);
}

std::string concat(std::string_view label, std::string_view value) {
    std::string out(label);
    out.append(value);
    return out;
}

// Reads record 0, so it needs a lot with records: row 1 gets six label-and-value cells, row 3 the
// seven column titles.
void addKr20Titles(std::vector<PlanCell>& cells, const Table& lot) {
    static constexpr std::string_view kLabels[] = {
        "Arquivo : ", "Data : ", "Hora : ", "Quantidade : ", "Peso Médio : ", "Peso Bruto : "};
    static constexpr kr20::Field kFields[] = {kr20::ARQUIVO,    kr20::DATA,  kr20::HORA,
                                              kr20::QUANTIDADE, kr20::MEDIO, kr20::BRUTO};
    for (std::uint16_t c = 0; c < 6; ++c) {
        cells.push_back(textCell(1, c + 1, concat(kLabels[c], lot.text(0, kFields[c]))));
    }
    static constexpr std::string_view kTitles[] = {"IDENTIFICAÇÃO", "PESO",    "GANHO",  "VALOR",
                                                   "CAMPO 1",       "CAMPO 2", "CAMPO 3"};
    for (std::uint16_t c = 0; c < 7; ++c) {
        cells.push_back(textCell(3, c + 1, std::string(kTitles[c])));
    }
}

PlannedSheet kr20Sheet(const Table& lot, const FormatSettings& fs) {
    PlannedSheet sheet;
    const std::size_t records = lot.recordCount();
    // An empty lot yields a sheet without cells, which kr20SheetPlan still names and sizes.
    if (records == 0) {
        return sheet;
    }
    // 13 header cells plus seven per record: 10 records reserve 83.
    sheet.cells.reserve(13 + records * 7);
    addKr20Titles(sheet.cells, lot);
    const bool readsBack = valueTextsReadBack(fs);
    for (std::size_t k = 0; k < records; ++k) {
        const auto row = static_cast<std::uint32_t>(4 + k);
        sheet.cells.push_back(textCell(row, 1, std::string(lot.text(k, kr20::ID))));
        sheet.cells.push_back(fieldValueCell(row, 2, lot, k, kr20::PESO, fs, readsBack));
        sheet.cells.push_back(fieldValueCell(row, 3, lot, k, kr20::GANHO, fs, readsBack));
        // The VALOR cell gets the money format whether it became a number or stayed text.
        PlanCell& value =
            sheet.cells.emplace_back(fieldValueCell(row, 4, lot, k, kr20::VALOR, fs, readsBack));
        value.format = kMoney;
        sheet.cells.push_back(textCell(row, 5, std::string(lot.text(k, kr20::CC1))));
        sheet.cells.push_back(textCell(row, 6, std::string(lot.text(k, kr20::CC2))));
        sheet.cells.push_back(textCell(row, 7, std::string(lot.text(k, kr20::CC3))));
    }
    return sheet;
}

// "Lote " and the lot's name; a lot without a name, once "Lote " is taken,
// is told apart by its number.
std::string kr20SheetName(SheetNames& names, const Table& lot, std::int32_t n) {
    // A lot without records counts as nameless.
    const std::string_view name = lot.recordCount() > 0 ? lot.text(0, kr20::ARQUIVO) : "";
    if (name.empty() && names.isTaken("Lote ")) {
        // Example: a first nameless lot took "Lote "; lot 3, also nameless, then asks for "Lote3",
        // with no space.
        return names.claim("Lote" + std::to_string(n));
    }
    return names.claim(concat("Lote ", name));
}

} // namespace

SheetPlan kr10SheetPlan(const WeighingStore& store, const FormatSettings& fs) {
    SheetPlan plan;
    plan.caption = concat("Arquivo: ", store.S1());
    plan.suggestedFileName = concat("Pesagem_", store.S1());

    PlannedSheet& sheet = plan.sheets.emplace_back();
    // A fresh SheetNames is enough here, since this plan has only one sheet.
    sheet.name = SheetNames().claim(concat("LOTE ", store.S1()));
    sheet.password = std::string(kKr10SheetPassword);

    const Table& CDS1 = store.CDS1();
    // Eight header cells (six summary rows, two titles) plus two per record; the records start on
    // row 8.
    sheet.cells.reserve(8 + CDS1.recordCount() * 2);
    const std::pair<std::string_view, const std::string&> summary[] = {
        {"Arquivo : ", store.S1()},    {"Data : ", store.S2()},
        {"Hora : ", store.S3()},       {"Quantidade : ", store.S4()},
        {"Peso Bruto : ", store.S5()}, {"Peso Médio : ", store.S6()}};
    // Summary labels run down column 1, unlike kr20's, which run across row 1.
    for (std::uint32_t r = 0; r < 6; ++r) {
        sheet.cells.push_back(textCell(r + 1, 1, concat(summary[r].first, summary[r].second)));
    }
    sheet.cells.push_back(textCell(7, 1, "IDENTIFICAÇÃO"));
    sheet.cells.push_back(textCell(7, 2, "PESO"));
    for (std::size_t k = 0; k < CDS1.recordCount(); ++k) {
        const auto row = static_cast<std::uint32_t>(8 + k);
        sheet.cells.push_back(textCell(row, 1, std::string(CDS1.text(k, kr10::ID))));
        // A record without a weight shows 0.
        const std::int32_t weight = CDS1.isNull(k, kr10::PESO) ? 0 : CDS1.integer(k, kr10::PESO);
        // The integer is printed and parsed back in the locale, so it becomes a number cell
        // wherever that parse succeeds.
        sheet.cells.push_back(valueCell(row, 2, std::to_string(weight), fs));
    }
    fitColumnWidths(sheet);
    return plan;
}

SheetPlan kr20SheetPlan(const WeighingStore& store, const FormatSettings& fs,
                        std::chrono::year_month_day today) {
    SheetPlan plan;
    plan.caption = "Korbane";
    // The short date is passed through BuscaTroca with U'/' and "_" before "Pesagem_" goes in
    // front.
    plan.suggestedFileName = "Pesagem_" + BuscaTroca(shortDateText(today, fs), U'/', "_");
    plan.numberFormats.emplace_back(kMoneyFormat);

    SheetNames names;
    // A zero or negative C() reserves nothing and makes no sheets; lots are numbered from 1.
    plan.sheets.reserve(static_cast<std::size_t>(std::max(store.C(), 0)));
    for (std::int32_t n = 1; n <= store.C(); ++n) {
        const Table& lot = store.lot(n);
        PlannedSheet& sheet = plan.sheets.emplace_back(kr20Sheet(lot, fs));
        sheet.name = kr20SheetName(names, lot, n);
        fitColumnWidths(sheet);
    }
    return plan;
}

} // namespace vezu
