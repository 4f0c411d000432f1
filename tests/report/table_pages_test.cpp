#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "report/table_pages.hpp"

namespace vezu {
namespace {

TextTable numbered(std::size_t rows) {
    TextTable table;
    table.title = "Comparação – Lote 1";
    table.note = "Comparado com antes.txt";
    table.columns = {{"Identificação", false, 2}, {"GMD (kg/dia)", true, 1}};
    for (std::size_t r = 0; r < rows; ++r) {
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
    for (const std::size_t rows : {std::size_t{0}, std::size_t{1}, std::size_t{200}}) {
        PreparedPages pages;
        addTablePages(numbered(rows), pages);
        ASSERT_FALSE(pages.empty()) << rows;
        std::size_t next = 0;
        for (std::size_t p = 0; p < pages.count(); ++p) {
            const PreparedPage& page = pages.page(p);
            const std::vector<std::string> texts = textsOf(page);
            EXPECT_EQ(holds(texts, "Comparação – Lote 1"), p == 0) << rows << " " << p;
            EXPECT_TRUE(holds(texts, "Identificação")) << rows << " " << p;
            EXPECT_TRUE(holds(texts, "Página " + std::to_string(p + 1) + " de [TotalPages#]"));
            const double areaHeight = static_cast<double>(page.paper->areaHeight());
            for (const PreparedObject& object : page.objects) {
                EXPECT_LE(object.box.bottom(), areaHeight + 0.001) << object.text;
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
    EXPECT_NEAR(id->box.width, 2 * gmd->box.width, 0.001);
    EXPECT_NEAR(gmd->box.right(), static_cast<double>(page.paper->areaWidth()), 0.001);
    EXPECT_EQ(id->memo()->hAlign, HAlign::Left);
    EXPECT_EQ(gmd->memo()->hAlign, HAlign::Right);
}

} // namespace
} // namespace vezu
