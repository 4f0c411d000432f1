#include <gtest/gtest.h>

#include <string>

#include "base/conversions.hpp"
#include "base/cp1252.hpp"
#include "base/error.hpp"
#include "base/text.hpp"
#include "import/listing_fields.hpp"

namespace vezu {
namespace {

// A listing's integer field reads as the run-time's reader reads the trimmed
// text, value or error, short fields taking the quick way included.
TEST(ListingInteger, ReadsAsTheRunTimeReadsTheTrimmedText) {
    const std::string_view fields[] = {
        "  539",       "-15",         "+7",         "0",           "-0",
        "007",         "  ",          "",           "-",           "+",
        "--1",         "1-",          "12a",        "1 2",         "1.0",
        "1e3",         "\t42\r",      "999999999",  "-999999999",  "1000000000",
        "2147483647",  "-2147483648", "2147483648", "0000000001",  "+000000000",
        "99999999999", "\xB9",        "5\xC9",      "-2147483649", "00000000000000007"};
    for (const std::string_view field : fields) {
        const std::string_view text = trim(field);
        std::string expected;
        if (const auto value = tryStrToInt(text)) {
            expected = std::to_string(*value);
        } else {
            expected = "'" + cp1252ToUtf8(text) + "' is not a valid integer value";
        }
        std::string got;
        try {
            got = std::to_string(readListingInteger(field));
        } catch (const ConvertError& e) {
            got = e.what();
        }
        EXPECT_EQ(got, expected) << "'" << field << "'";
    }
}

} // namespace
} // namespace vezu
