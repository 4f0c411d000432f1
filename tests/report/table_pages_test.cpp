/*
 * Tests pages of plain text tables. addTablePages and addTablesPages turn a TextTable's title,
 * column headings and rows into prepared pages, breaking to a new page when rows run out of room.
 * Objects are found by their text. Every object must stay inside the paper's area, every page must
 * carry its headings and "Página n de [TotalPages#]", and every row must appear once and in order
 * across page breaks. addCoverPage goes ahead of the tables in one test, so their page numbers
 * start at 2.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "report/cover_page.hpp"
#include "report/table_pages.hpp"

namespace vezu {
namespace {

TextTable numbered(std::size_t rows) {
    TextTable table;
    table.title = "Comparação – Lote 1";
    table.note = "Comparado com antes.txt";
    // Each column gives a heading, whether it is right-aligned and a width share. The 2 against 1
    // gives the identification column twice the width, as checked below.
    table.columns = {{"Identificação", false, 2}, {"GMD (kg/dia)", true, 1}};
    for (std::size_t r = 0; r < rows; ++r) {
        // Row r reads "IDr" and "r", which the loops use to find the rows in order.
        table.rows.push_back({"ID" + std::to_string(r), std::to_string(r)});
    }
    return table;
}

std::vector<std::string> textsOf(const PreparedPage& page) {
    std::vector<std::string> texts;
    for (const PreparedObject& object : page.objects) {
        texts.push_back(object.text);
    }
    return texts;
}

bool holds(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(TablePages, RowsRunOnOverPagesEachWithItsHeadingsAndNumber) {
    // Zero rows must still give a page, one row fits on a single page, and 200 rows force page
    // breaks.
    for (const std::size_t rows : {std::size_t{0}, std::size_t{1}, std::size_t{200}}) {
        PreparedPages pages;
        addTablePages(numbered(rows), pages);
        ASSERT_FALSE(pages.empty()) << rows;
        std::size_t next = 0;
        for (std::size_t p = 0; p < pages.count(); ++p) {
            const PreparedPage& page = pages.page(p);
            const std::vector<std::string> texts = textsOf(page);
            // The title appears only on the first page, while the headings appear on every page.
            EXPECT_EQ(holds(texts, "Comparação – Lote 1"), p == 0) << rows << " " << p;
            EXPECT_TRUE(holds(texts, "Identificação")) << rows << " " << p;
            EXPECT_TRUE(holds(texts, "Página " + std::to_string(p + 1) + " de [TotalPages#]"));
            const double areaHeight = static_cast<double>(page.paper->areaHeight());
            for (const PreparedObject& object : page.objects) {
                EXPECT_LE(object.box.bottom(), areaHeight + 0.001) << object.text;
                // Only the next expected id advances the count, so a skipped, repeated or
                // reordered row leaves it short.
                if (object.text == "ID" + std::to_string(next)) {
                    ++next;
                }
            }
        }
        // Every row once, in order; a page break loses none.
        EXPECT_EQ(next, rows);
    }
}

TEST(TablePages, ColumnsShareTheWidthAndKeepTheirAlignment) {
    PreparedPages pages;
    addTablePages(numbered(1), pages);
    const PreparedPage& page = pages.page(0);
    const PreparedObject* id = nullptr;
    const PreparedObject* gmd = nullptr;
    for (const PreparedObject& object : page.objects) {
        if (object.text == "ID0") {
            id = &object;
        } else if (object.text == "0") {
            gmd = &object;
        }
    }
    ASSERT_NE(id, nullptr);
    ASSERT_NE(gmd, nullptr);
    // Shares of 2 and 1 give widths in that ratio, and the last column reaches the right edge of
    // the area.
    EXPECT_NEAR(id->box.width, 2 * gmd->box.width, 0.001);
    EXPECT_NEAR(gmd->box.right(), static_cast<double>(page.paper->areaWidth()), 0.001);
    EXPECT_EQ(id->memo()->hAlign, HAlign::Left);
    EXPECT_EQ(gmd->memo()->hAlign, HAlign::Right);
}

// Six units a byte: as wide as a plain Arial figure, near enough.
double byteWidth(const Font&, std::string_view text) {
    // Ignores the font, so every font measures the same.
    return 6.0 * static_cast<double>(text.size());
}

// A period's animals: one with a long identification, then the animals
// without a GMD, after a page opening the report.
TEST(TablePages, TablesFollowEachOtherWithEveryRowAndHeadingsOnEveryPage) {
    struct Case {
        std::size_t gmd;
        std::size_t apart;
        // When set, says whether the second table starts on the page where the first one's rows
        // end. When unset, that is not checked.
        std::optional<bool> apartOnTheSamePage;
    };
    // 300 + 24 rows span several pages. 3 + 2 and 1 + 0 fit on one page, so the second table
    // follows directly. With 0 rows its title still appears.
    for (const Case& c : {Case{300, 24, {}}, Case{3, 2, true}, Case{1, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.gmd) + " " + std::to_string(c.apart));
        std::vector<TextTable> tables(2);
        tables[0].title = "GMD do período";
        tables[0].columns = {{"Identificação", false, 1},
                             {"Pesagens", true, 1},
                             {"GMD (kg/dia)", true, 1},
                             {"Fora do padrão", false, 1}};
        for (std::size_t r = 0; r < c.gmd; ++r) {
            // The long first identification checks that its column widens enough not to cut it,
            // which the width check below catches.
            const std::string id = (r == 0 ? "FAZENDA-SANTA-LUZIA-DO-NORTE-" : "BR");
            tables[0].rows.push_back({id + std::to_string(r), "2", "0,917", ""});
        }
        tables[1].title = "Sem GMD no período";
        tables[1].columns = {{"Identificação", false, 1}, {"Motivo", false, 1}};
        for (std::size_t r = 0; r < c.apart; ++r) {
            tables[1].rows.push_back({"SEM" + std::to_string(r), "uma pesagem"});
        }
        PreparedPages pages;
        // The cover page comes first, so table pages start at index 1 and their numbers at 2.
        addCoverPage("Rebanho", {"Período"}, 2, pages, byteWidth);
        addTablesPages(tables, pages, byteWidth);

        std::size_t next[2] = {0, 0};
        std::size_t gmdEnds = 0;
        std::size_t apartStarts = 0;
        for (std::size_t p = 1; p < pages.count(); ++p) {
            const PreparedPage& page = pages.page(p);
            const std::vector<std::string> texts = textsOf(page);
            EXPECT_EQ(std::count(texts.begin(), texts.end(),
                                 "Página " + std::to_string(p + 1) + " de [TotalPages#]"),
                      1)
                << p;
            // Where a table's rows are, its headings are above them.
            double headings[2] = {-1, -1};
            const double areaHeight = static_cast<double>(page.paper->areaHeight());
            for (const PreparedObject& object : page.objects) {
                EXPECT_LE(object.box.bottom(), areaHeight + 0.001) << object.text;
                const MemoView& memo = *object.memo();
                // Measured text plus the gap on both sides must fit inside the box, or the text
                // would be cut.
                EXPECT_LE(byteWidth(*memo.font, object.text) + 2 * static_cast<double>(memo.gapX),
                          object.box.width + 0.001)
                    << "cut: " << object.text;
                if (object.text == "GMD (kg/dia)" || object.text == "Motivo") {
                    // Records the heading top for each table. A row found later on the same page
                    // must lie below it.
                    headings[object.text == "Motivo" ? 1 : 0] = object.box.top;
                }
                for (std::size_t t = 0; t < 2; ++t) {
                    if (next[t] < tables[t].rows.size() &&
                        object.text == tables[t].rows[next[t]][0]) {
                        EXPECT_GE(headings[t], 0) << "no headings over " << object.text;
                        EXPECT_LT(headings[t], object.box.top) << object.text;
                        ++next[t];
                        // Tracks the last page that holds a row of the first table.
                        gmdEnds = t == 0 ? p : gmdEnds;
                    }
                }
                // Tracks the page that holds the second table's title.
                apartStarts = object.text == "Sem GMD no período" ? p : apartStarts;
            }
        }
        // Every row once, in order; a page break loses none.
        EXPECT_EQ(next[0], c.gmd);
        EXPECT_EQ(next[1], c.apart);
        if (c.apartOnTheSamePage) {
            EXPECT_EQ(apartStarts == gmdEnds, *c.apartOnTheSamePage);
        }
        // The cover page's last object is its page number.
        EXPECT_EQ(textsOf(pages.page(0)).back(), "Página 1 de [TotalPages#]");
    }
}

} // namespace
} // namespace vezu
