#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "report/cover_page.hpp"

namespace vezu {
namespace {

double byteWidth(const Font&, std::string_view text) {
    return 6.0 * static_cast<double>(text.size());
}

const PreparedObject& objectWith(const PreparedPage& page, const std::string& text) {
    for (const PreparedObject& object : page.objects) {
        if (object.text == text) {
            return object;
        }
    }
    throw std::runtime_error("no " + text);
}

// A summary too long for one line gets the room of the lines it breaks
// into; the drawings share what is left above the page number.
TEST(CoverPage, LinesGetTheirRoomAndTheDrawingsTheRest) {
    const std::string summary(300, 'x');
    const std::string shortSummary = "GMD médio: 0,371 kg/dia";
    for (const std::string& last : {shortSummary, summary + " " + summary}) {
        PreparedPages pages;
        const std::vector<Rect> boxes =
            addCoverPage("Rebanho – GMD do período", {"Período: 05/03/2018 a 04/05/2018", last}, 2,
                         pages, byteWidth);
        ASSERT_EQ(pages.count(), 1U);
        const PreparedPage& page = pages.page(0);
        const PreparedObject& first = objectWith(page, "Período: 05/03/2018 a 04/05/2018");
        const PreparedObject& lines = objectWith(page, last);
        const PreparedObject& number = objectWith(page, "Página 1 de [TotalPages#]");
        const double textWidth = lines.box.width - 2 * static_cast<double>(lines.memo()->gapX);
        EXPECT_TRUE(lines.memo()->wordWrap);
        // Two words of 300 bytes each break into at least two lines apiece.
        const double wanted = last == shortSummary ? 1 : 2 * std::ceil(1800 / textWidth);
        EXPECT_NEAR(lines.box.height, first.box.height * wanted, 0.001) << last.size();
        EXPECT_GE(lines.box.top, first.box.bottom());

        ASSERT_EQ(boxes.size(), 2U);
        EXPECT_GT(boxes[0].top, lines.box.bottom());
        EXPECT_NEAR(boxes[1].top, boxes[0].bottom(), 0.001);
        EXPECT_NEAR(boxes[0].height, boxes[1].height, 0.001);
        EXPECT_NEAR(boxes[1].bottom(), number.box.top, 0.001);
        EXPECT_NEAR(boxes[0].width, static_cast<double>(page.paper->areaWidth()), 0.001);
    }
}

} // namespace
} // namespace vezu
