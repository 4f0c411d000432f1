/*
 * Checks that escapeOoxmlText writes the opening underscore of each literal "_xHHHH_" sequence
 * (lower-case x, four hex digits, closing underscore) as "_x005F_", even back to back, while an
 * upper-case X, non-hex digits, three digits or no closing underscore pass unchanged.
 */
#include <gtest/gtest.h>

#include "export/ooxml_text.hpp"

namespace vezu {
namespace {

TEST(OoxmlText, TheUnderscoreOpeningALiteralSequenceIsEscaped) {
    struct Case {
        std::string text, written;
    };
    for (const Case& c : {
             Case{"_x0041_", "_x005F_x0041_"},
             {"Lote _x00e9_ e _x00E9_", "Lote _x005F_x00e9_ e _x005F_x00E9_"},
             {"_x0041__x0042_", "_x005F_x0041__x005F_x0042_"},
             {"__x0041__", "__x005F_x0041__"},
             {"_x005F_", "_x005F_x005F_"},
             {"_x0041", "_x0041"},
             {"_X0041_ _x00G1_ _x041_ x0041_", "_X0041_ _x00G1_ _x041_ x0041_"},
             {"FÊMEAS_x0041_", "FÊMEAS_x005F_x0041_"},
             {"", ""},
         }) {
        EXPECT_EQ(escapeOoxmlText(c.text), c.written) << c.text;
    }
}

} // namespace
} // namespace vezu
