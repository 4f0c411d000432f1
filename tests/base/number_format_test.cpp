/*
 * Tests number and money formatting against settings like Brazil's, with comma decimals and dot
 * thousands. FloatToStr gives a general form with fifteen significant digits. CurrencyToStr
 * formats a Currency held as whole ten-thousandths and must match FloatToStr of its double.
 * writeCurrencyText fills a caller's buffer and must agree with appendCurrencyText.
 * formatGroupedOneDecimal and formatMoney add thousand groups, and formatMoney places the symbol
 * by the currencyFormat and negCurrFormat patterns.
 */
#include <gtest/gtest.h>

#include "base/number_format.hpp"

namespace vezu {
namespace {

// Pattern 2 puts the symbol before the amount with a space, as in "R$ 1.527,50". Pattern 9 for
// negatives gives "-R$ 2,50".
FormatSettings brazil() {
    FormatSettings fs;
    fs.decimalSeparator = ",";
    fs.thousandSeparator = ".";
    fs.currencyString = "R$";
    fs.currencyFormat = 2;
    fs.negCurrFormat = 9;
    fs.currencyDecimals = 2;
    return fs;
}

TEST(FloatToStr, GeneralFormWithFifteenDigits) {
    struct Case {
        double value;
        std::string_view expected;
    };
    // 0.1 + 0.2 rounds to "0,3" at fifteen digits. 123456789012345 still fits plainly, while 1e15
    // switches to "1E15". 0.00001 stays plain but 1.5e-7 takes an exponent, and no thousand
    // separator appears.
    for (const Case c : {Case{0, "0"},
                         {12.5, "12,5"},
                         {1500.25, "1500,25"},
                         {-0.5, "-0,5"},
                         {394, "394"},
                         {0.1 + 0.2, "0,3"},
                         {1.0 / 3, "0,333333333333333"},
                         {123456789012345, "123456789012345"},
                         {1e15, "1E15"},
                         {1e20, "1E20"},
                         {0.0001, "0,0001"},
                         {0.00001, "0,00001"},
                         {1.5e-7, "1,5E-7"},
                         {-2.5e22, "-2,5E22"}}) {
        EXPECT_EQ(FloatToStr(c.value, brazil()), c.expected) << c.value;
    }
}

TEST(CurrencyToStr, MatchesTheGeneralForm) {
    struct Case {
        std::int64_t tenThousandths;
        std::string_view expected;
    };
    // Values are ten-thousandths: 15002500 is 1500.25. The int64 minimum and 9999999999999999
    // exceed fifteen digits and are rounded, to "-922337203685478" and "1000000000000".
    for (const Case c : {Case{15002500, "1500,25"},
                         {125000, "12,5"},
                         {0, "0"},
                         {-25000, "-2,5"},
                         {1, "0,0001"},
                         {-9223372036854775807 - 1, "-922337203685478"},
                         {999999999999999, "99999999999,9999"},
                         {9999999999999999, "1000000000000"},
                         {500, "0,05"},
                         {-1, "-0,0001"},
                         {10000, "1"},
                         {123450, "12,345"},
                         {1000000, "100"}}) {
        EXPECT_EQ(CurrencyToStr(Currency{c.tenThousandths}, brazil()), c.expected)
            << c.tenThousandths;
        // Tying the result to FloatToStr keeps both paths giving identical text.
        EXPECT_EQ(CurrencyToStr(Currency{c.tenThousandths}, brazil()),
                  FloatToStr(Currency{c.tenThousandths}.toDouble(), brazil()))
            << c.tenThousandths;
    }
}

TEST(CurrencyToStr, WrittenInPlaceLikeAppended) {
    FormatSettings fs = brazil();
    // A five-byte decimal separator checks that the buffer size accounts for the separator's
    // length.
    fs.decimalSeparator = "<dec>";
    for (const std::int64_t v :
         {std::int64_t{0}, std::int64_t{-7}, std::int64_t{15002500}, std::int64_t{-999999999999999},
          std::int64_t{999999999999999}, std::int64_t{1000000000000000}}) {
        // The buffer is kCurrencyTextRoom plus the separator's size, filled with '#' so unwritten
        // bytes stand out.
        std::string room(kCurrencyTextRoom + fs.decimalSeparator.size(), '#');
        std::string appended = "x";
        appendCurrencyText(appended, Currency{v}, fs);
        char* end = writeCurrencyText(room.data(), Currency{v}, fs);
        // From 1e15 ten-thousandths on, writeCurrencyText returns nullptr, and appendCurrencyText
        // falls back to FloatToStr's text.
        if (v >= 1000000000000000) {
            // Beyond the plain form the caller formats it aside.
            EXPECT_EQ(end, nullptr);
            EXPECT_EQ(appended, "x" + FloatToStr(Currency{v}.toDouble(), fs));
            continue;
        }
        ASSERT_NE(end, nullptr) << v;
        // The appended form keeps the "x" already in the string, so only the tail is compared.
        EXPECT_EQ("x" + std::string(room.data(), end), appended) << v;
    }
    EXPECT_EQ(CurrencyToStr(Currency{-15002500}, fs), "-1500<dec>25");
}

TEST(GroupedOneDecimal, FollowsThePattern) {
    struct Case {
        double value;
        std::string_view expected;
    };
    // One decimal is kept with groups of three. A ",0" tail is dropped, as with 394, 0.96 becoming
    // "1" and 999.96 becoming "1.000". A zero integer part is left out (",3"), and a value
    // rounding to zero gives "". 2.45 and 100.05 must round up.
    for (const Case c : {Case{9850.0 / 25, "394"},
                         {9850.0 / 24, "410,4"},
                         {1000.0 / 3, "333,3"},
                         {1234567.89, "1.234.567,9"},
                         {0.25, ",3"},
                         {0.04, ""},
                         {0, ""},
                         {0.96, "1"},
                         {999.96, "1.000"},
                         {-1234.5, "-1.234,5"},
                         {2.45, "2,5"},
                         {100.05, "100,1"}}) {
        EXPECT_EQ(formatGroupedOneDecimal(c.value, brazil()), c.expected) << c.value;
    }
    FormatSettings us;
    // Default settings group with ',' and use '.' for decimals.
    EXPECT_EQ(formatGroupedOneDecimal(1234.56, us), "1,234.6");
}

TEST(Money, PlacesSymbolAndDecimals) {
    struct Case {
        std::int64_t tenThousandths;
        int format;
        int negFormat;
        std::string_view expected;
    };
    // Pattern 0 puts the symbol before with no space and pattern 3 after with a space. Negative
    // patterns 0 and 12 give parentheses and "R$ -2,50". 49 ten-thousandths rounds to 0,00 and 50
    // to 0,01, and -49 shows no minus sign.
    for (const Case c : {Case{15275000, 2, 9, "R$ 1.527,50"},
                         {15275000, 0, 1, "R$1.527,50"},
                         {15275000, 3, 8, "1.527,50 R$"},
                         {-25000, 2, 9, "-R$ 2,50"},
                         {-25000, 2, 0, "(R$2,50)"},
                         {-25000, 2, 12, "R$ -2,50"},
                         {49, 2, 9, "R$ 0,00"},
                         {50, 2, 9, "R$ 0,01"},
                         {-49, 2, 9, "R$ 0,00"}}) {
        FormatSettings fs = brazil();
        fs.currencyFormat = c.format;
        fs.negCurrFormat = c.negFormat;
        EXPECT_EQ(formatMoney(Currency{c.tenThousandths}, fs), c.expected) << c.tenThousandths;
    }
    FormatSettings noDecimals = brazil();
    noDecimals.currencyDecimals = 0;
    // With no decimals, 1527.5 rounds up to 1.528.
    EXPECT_EQ(formatMoney(Currency{15275000}, noDecimals), "R$ 1.528");
}

} // namespace
} // namespace vezu
