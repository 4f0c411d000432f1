/*
 * Checks the text-to-number conversions: 32-bit integers, floats under a given decimal separator,
 * Currency held in ten-thousandths with halves rounded to even, Currency::fromDouble, and divide.
 * The try forms return an empty optional for bad text. The others throw ConvertError naming the
 * text, or MathError for overflow and invalid operations. The last StrToCurrency test compares the
 * fast reader with StrToCurrencyGeneral across many texts and four separators.
 */
#include <gtest/gtest.h>

#include "base/conversions.hpp"
#include "base/error.hpp"
#include "support/comma_decimal.hpp"

namespace vezu {
namespace {

TEST(StrToInt, AcceptsOnlySignedDecimalWithin32Bits) {
    struct Case {
        std::string_view text;
        std::optional<std::int32_t> expected;
    };
    // Only an optional sign followed by ASCII digits is accepted, with leading zeros allowed.
    // Spaces, fractions, exponents, hex and non-ASCII digits are rejected, as is anything beyond
    // the 32-bit range. The minimum is written as -2147483647 - 1 so that the literal stays an
    // int.
    for (const Case c : {Case{"395", 395},
                         {"-5", -5},
                         {"+7", 7},
                         {"0", 0},
                         {"007", 7},
                         {"2147483647", 2147483647},
                         {"-2147483648", -2147483647 - 1},
                         {"2147483648", {}},
                         {"99999999999999999999", {}},
                         {"", {}},
                         {"-", {}},
                         {"1.0", {}},
                         {"1e3", {}},
                         {"0x10", {}},
                         {" 1", {}},
                         {"39 5", {}},
                         {"١٢", {}}}) {
        EXPECT_EQ(tryStrToInt(c.text), c.expected) << c.text;
    }
}

TEST(StrToInt, ErrorNamesTheText) {
    try {
        StrToInt("39x");
        // FAIL() is reached only if no exception was thrown.
        FAIL();
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "'39x' is not a valid integer value");
    }
}

TEST(StrToFloat, FollowsTheLocaleDecimalSeparator) {
    struct Case {
        std::string_view text;
        std::optional<double> withComma;
        std::optional<double> withPoint;
    };
    // withComma is read under commaDecimal, withPoint under default settings with a point.
    // Thousands grouping is rejected under both, while surrounding spaces are accepted, unlike for
    // StrToInt. A separator with digits on only one side still counts: ",5" is 0.5. "1e999" lies
    // beyond a double and is rejected.
    for (const Case c : {Case{"9850", 9850, 9850},
                         {"12,5", 12.5, {}},
                         {"12.5", {}, 12.5},
                         {"-0,5", -0.5, {}},
                         {",5", 0.5, {}},
                         {"5,", 5, {}},
                         {"1E3", 1000, 1000},
                         {"1,5e-2", 0.015, {}},
                         {"+2", 2, 2},
                         {"1.234,5", {}, {}},
                         {"", {}, {}},
                         {"E5", {}, {}},
                         {"1E", {}, {}},
                         {"R$ 1", {}, {}},
                         {"1e999", {}, {}},
                         {" 7 ", 7, 7}}) {
        EXPECT_EQ(tryStrToFloat(c.text, commaDecimal()), c.withComma) << c.text;
        EXPECT_EQ(tryStrToFloat(c.text, FormatSettings{}), c.withPoint) << c.text;
    }
}

TEST(StrToFloat, ErrorNamesTheText) {
    EXPECT_THROW(StrToFloat("abc", commaDecimal()), ConvertError);
    try {
        // Under commaDecimal a point is not a separator, so "1.5" is bad text.
        StrToFloat("1.5", commaDecimal());
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "'1.5' is not a valid floating point value");
    }
}

TEST(StrToCurrency, RoundsExactlyHalvesToEven) {
    struct Case {
        std::string_view text;
        std::int64_t tenThousandths;
    };
    // "0,00015" is 1.5 ten-thousandths and goes to the even 2; "0,00025" is 2.5 and also goes to
    // 2; "0,000251" lies past the half and gives 3. "1,23456789" gives 12345.6789, which rounds to
    // 12346. The last case is exactly the largest int64.
    for (const Case c : {Case{"152,75", 1527500},
                         {"0,5", 5000},
                         {"0", 0},
                         {"-2,5", -25000},
                         {"0,00005", 0},
                         {"0,00015", 2},
                         {"0,00025", 2},
                         {"0,000251", 3},
                         {"1e2", 1000000},
                         {"1,23456789", 12346},
                         {"-0,00005", 0},
                         {"922337203685477,5807", 9223372036854775807}}) {
        EXPECT_EQ(StrToCurrency(c.text, commaDecimal()).tenThousandths, c.tenThousandths) << c.text;
    }
}

TEST(StrToCurrency, RejectsBadTextAndOverflow) {
    EXPECT_THROW(StrToCurrency("1.5", commaDecimal()), ConvertError);
    EXPECT_THROW(StrToCurrency("", commaDecimal()), ConvertError);
    try {
        // One ten-thousandth past the int64 maximum is an overflow and throws MathError, not
        // ConvertError.
        StrToCurrency("922337203685477,5808", commaDecimal());
        FAIL();
    } catch (const MathError& e) {
        EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }
    EXPECT_THROW(StrToCurrency("1e30", commaDecimal()), MathError);
}

// The one-pass reader of the usual notation gives what the general reader
// gives, value or error, for every text, whichever separator the locale has.
TEST(StrToCurrency, FastPathAgreesWithTheGeneralReader) {
    // The four separators: the default point, a comma, a multi-byte separator, and none at all.
    FormatSettings point;
    FormatSettings arabic;
    arabic.decimalSeparator = "٫";
    FormatSettings none;
    none.decimalSeparator = "";
    const FormatSettings comma = commaDecimal();
    // The texts cover whitespace, lone signs and separators, exponents, values at and past the
    // int64 limit, long leading zeros, non-ASCII digits and a stray non-ASCII byte.
    const std::string_view texts[] = {"5129.48",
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
                                      " 7.25 ",
                                      "\t3.1\r",
                                      "-0",
                                      "-0.0000",
                                      "007.50",
                                      "1,5",
                                      "1.5.5",
                                      "1e3",
                                      "1.5E-2",
                                      "2.e1",
                                      "0x10",
                                      "12a",
                                      "1 2",
                                      "--1",
                                      "+-1",
                                      "1.-5",
                                      "99999999999999.9999",
                                      "-99999999999999.9999",
                                      "999999999999999.9999",
                                      "922337203685477.5807",
                                      "922337203685477.5808",
                                      "00000000000000000001.5",
                                      "123456789012345678901234567890",
                                      "١.5",
                                      "1٫5",
                                      "1٫25",
                                      "\xB9.5"};
    // Each outcome is turned into the value or the error kind with its message, so the two readers
    // must agree on the kind and text of every failure as well.
    const auto outcome = [](auto read) {
        try {
            return std::to_string(read().tenThousandths);
        } catch (const ConvertError& e) {
            return std::string("ConvertError: ") + e.what();
        } catch (const MathError& e) {
            return std::string("MathError: ") + e.what();
        }
    };
    for (const FormatSettings* fs :
         std::initializer_list<const FormatSettings*>{&point, &comma, &arabic, &none}) {
        for (const std::string_view text : texts) {
            EXPECT_EQ(outcome([&] { return StrToCurrency(text, *fs); }),
                      outcome([&] { return StrToCurrencyGeneral(text, *fs); }))
                << "'" << text << "' with separator '" << fs->decimalSeparator << "'";
        }
    }
    // 5129.48 gives 51294800 ten-thousandths.
    EXPECT_EQ(StrToCurrency("5129.48", point).tenThousandths, 51294800);
    EXPECT_EQ(StrToCurrency("-99999999999999.9999", point).tenThousandths, -999999999999999999);
}

TEST(CurrencyFromDouble, RoundsHalvesToEven) {
    EXPECT_EQ(Currency::fromDouble(0.00005).tenThousandths, 0);
    EXPECT_EQ(Currency::fromDouble(-12.5).tenThousandths, -125000);
    // 1e300 is far beyond the int64 range of ten-thousandths, so it throws MathError.
    EXPECT_THROW(Currency::fromDouble(1e300), MathError);
}

TEST(Divide, RaisesTheRunTimeErrors) {
    // 9850 / 25 is 394.
    EXPECT_DOUBLE_EQ(divide(9850, 25), 394);
    try {
        // Dividing by zero throws MathError with its own message rather than giving infinity, and
        // 0/0 throws another message rather than giving NaN.
        divide(1, 0);
        FAIL();
    } catch (const MathError& e) {
        EXPECT_STREQ(e.what(), "Floating point division by zero");
    }
    try {
        divide(0, 0);
        FAIL();
    } catch (const MathError& e) {
        EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }
}

} // namespace
} // namespace vezu
