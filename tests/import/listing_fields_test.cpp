/*
 * Checks that the listing readers readListingInteger and readListingMoney agree with the general
 * conversions applied to the trimmed field. They must give the same value, or an error with
 * exactly the same text. The expected side always trims first and then calls tryStrToInt or
 * StrToCurrencyGeneral, while the reader under test gets the raw field, so trimming is part of
 * what is checked. The integer reader is checked twice: against a hand-picked list, and against
 * every short field over a small alphabet, so a quick path for short fields cannot disagree with
 * the general one on any input.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "base/conversions.hpp"
#include "base/cp1252.hpp"
#include "base/error.hpp"
#include "base/text.hpp"
#include "import/listing_fields.hpp"

namespace vezu {
namespace {

using namespace std::literals;

// A listing's integer field reads as the run-time's reader reads the trimmed
// text, value or error, short fields taking the quick way included.
TEST(ListingInteger, ReadsAsTheRunTimeReadsTheTrimmedText) {
    // Adjacent literals join, so the last entry is one two-byte field and not two fields. The list
    // holds the 32-bit bounds 2147483647 and -2147483648 with one past each, runs of zeros longer
    // than nine digits, blanks inside and beside a sign, and bytes above 0x7F.
    const std::string_view fields[] = {"  539",
                                       "-15",
                                       "+7",
                                       "0",
                                       "-0",
                                       "007",
                                       "  ",
                                       "",
                                       "-",
                                       "+",
                                       "--1",
                                       "1-",
                                       "12a",
                                       "1 2",
                                       "1.0",
                                       "1e3",
                                       "\t42\r",
                                       "999999999",
                                       "-999999999",
                                       "1000000000",
                                       "2147483647",
                                       "-2147483648",
                                       "2147483648",
                                       "0000000001",
                                       "+000000000",
                                       "99999999999",
                                       "\xB9",
                                       "5\xC9",
                                       "-2147483649",
                                       "00000000000000007",
                                       "- 5",
                                       "+ 5",
                                       "\x01-5\x1F",
                                       "123456789 ",
                                       " 123456789",
                                       "-123456789",
                                       "1234567890",
                                       "+-",
                                       "5 ",
                                       " 5-",
                                       "\xA0"
                                       "5"};
    for (const std::string_view field : fields) {
        // Only the expected side trims; readListingInteger must cut the same blanks and control
        // bytes itself, as "\t42\r" shows.
        const std::string_view text = trim(field);
        std::string expected;
        // On failure the expected message quotes the trimmed text converted to UTF-8, so the
        // reader's error must carry that same converted text rather than the raw code-page bytes.
        if (const auto value = tryStrToInt(text)) {
            expected = std::to_string(*value);
        } else {
            expected = "'" + cp1252ToUtf8(text) + "' is not a valid integer value";
        }
        std::string got;
        // A ConvertError turns into the compared string, so a value and an error compare in one
        // EXPECT_EQ; any other exception escapes and fails the test.
        try {
            got = std::to_string(readListingInteger(field));
        } catch (const ConvertError& e) {
            got = e.what();
        }
        EXPECT_EQ(got, expected) << "'" << field << "'";
    }
}

// Every short field built from signs, digits, blanks and other bytes, each
// byte in every place, reads as the run-time's reader reads it trimmed: the
// quick reading of the usual form must not drift from it anywhere.
TEST(ListingInteger, EveryShortFieldReadsAsTheRunTimeReadsIt) {
    // The alphabet has a blank, both signs, three digits, the bytes just before '0' and just after
    // '9', a control byte and a high byte. Ten bytes and lengths 0 to 4 give 1 + 10 + 100 + 1000 +
    // 10000 = 11111 fields.
    constexpr std::string_view kBytes = " -+079:/\x01\xB9";
    // Errors are reduced to an empty optional, so only success against failure is compared here;
    // message text is covered by the first test.
    const auto expected = [](std::string_view field) -> std::optional<std::int32_t> {
        return tryStrToInt(trim(field));
    };
    const auto got = [](std::string_view field) -> std::optional<std::int32_t> {
        try {
            return readListingInteger(field);
        } catch (const ConvertError&) {
            return std::nullopt;
        }
    };
    std::string field;
    // Every field of up to four of these bytes, then some wider ones.
    const std::function<void(std::size_t)> grow = [&](std::size_t length) {
        // Each field is checked before it is extended, so the empty field and every prefix are
        // checked as well.
        ASSERT_EQ(got(field), expected(field)) << "'" << field << "'";
        if (length == 4) {
            return;
        }
        for (const char byte : kBytes) {
            // field is one buffer shared by every level; the pop_back after the call restores the
            // prefix for the next byte.
            field.push_back(byte);
            grow(length + 1);
            field.pop_back();
        }
    };
    grow(0);
    // The sv suffix keeps a literal's full length, so the embedded zero bytes stay in the field
    // instead of ending it. These wider fields reach six to eight bytes, beyond the exhaustive
    // part.
    for (const std::string_view wide :
         {"  -12345"sv, "12345678"sv, "-1234567"sv, "+0000000"sv, " 1234567"sv, "1234567 "sv,
          "99999999"sv, "-9999999"sv, "1234 678"sv,
          "\x00\x00\x00\x00"
          "42"sv,
          "42\x00\x00"sv,
          "\xFF"
          "1"sv,
          "1\xA0"sv}) {
        EXPECT_EQ(got(wide), expected(wide)) << "'" << wide << "'";
    }
}

// A listing's money field reads as the general reader reads the trimmed text
// with a point for decimals, value or error; an error names the text with
// point and comma exchanged.
TEST(ListingMoney, ReadsAsTheGeneralReaderReadsTheTrimmedText) {
    // The fields include values with more than four decimals, which must round to ten-thousandths.
    // They also include 922337203685477.5807, whose ten-thousandths are 9223372036854775807, the
    // largest 64-bit signed integer, and the value one unit beyond it, which must fail.
    const std::string_view fields[] = {"    152.75",
                                       "152.75",
                                       "-15.5",
                                       "+0.0001",
                                       "0.00005",
                                       "1.23456",
                                       "12.3450",
                                       ".5",
                                       "5.",
                                       ".",
                                       "-.",
                                       "+",
                                       "-",
                                       "",
                                       "   ",
                                       "\t3.1\r",
                                       "-0",
                                       "007.50",
                                       "1,5",
                                       "1.5.5",
                                       "1e3",
                                       "1.5E-2",
                                       "12a",
                                       "1 2",
                                       "- 1",
                                       "--1",
                                       "1.-5",
                                       "1. 5",
                                       "99999999999999.9999",
                                       "-99999999999999.9999",
                                       "999999999999999.9999",
                                       "922337203685477.5807",
                                       "922337203685477.5808",
                                       "00000000000000000001.5",
                                       "\xB9.5",
                                       "5.\xC9"};
    const FormatSettings point;
    for (const std::string_view field : fields) {
        const std::string_view text = trim(field);
        std::string expected;
        // The expected side has three outcomes: a value, a ConvertError whose message is rebuilt,
        // or a MathError whose own message is passed through. The reader must match each of them.
        try {
            expected = std::to_string(StrToCurrencyGeneral(text, point).tenThousandths);
        } catch (const ConvertError&) {
            // The quoted text has point and comma exchanged, so the field "1,5" is expected to
            // fail as '1.5' is not a valid floating point value.
            expected =
                "'" + TrocaVirgPPto(cp1252ToUtf8(text)) + "' is not a valid floating point value";
        } catch (const MathError& e) {
            expected = e.what();
        }
        std::string got;
        try {
            got = std::to_string(readListingMoney(field).tenThousandths);
        } catch (const Error& e) {
            got = e.what();
        }
        EXPECT_EQ(got, expected) << "'" << field << "'";
    }
}

} // namespace
} // namespace vezu
