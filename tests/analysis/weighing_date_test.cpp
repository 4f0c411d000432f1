/*
 * Tests reading day/month/two-digit-year weighing dates as a count of days from 1 January 1970,
 * choosing the century for a two-digit year, and taking the signed day difference between two
 * dates. Most calls pass the current year so the results do not depend on the clock.
 */
#include <gtest/gtest.h>

#include "analysis/weighing_date.hpp"

namespace vezu {
namespace {

TEST(WeighingDate, ReadsDayMonthTwoDigitYear) {
    // Each case pairs a text with its expected day count, or nullopt when it is rejected. A
    // one-digit day or month and spaces around a field are accepted. A four- or one-digit year,
    // another separator, an extra field or an impossible date are rejected.
    const std::vector<std::pair<std::string, std::optional<std::int64_t>>> cases{
        {"05/03/18", 17595}, // 2018-03-05
        {"5/3/18", 17595},
        {" 05/03/18 ", 17595},
        {"05/ 3/18", 17595},
        {"29/02/20", 18321}, // leap year
        {"29/02/19", std::nullopt},
        {"31/04/18", std::nullopt},
        {"00/03/18", std::nullopt},
        {"05/13/18", std::nullopt},
        {"05/03/2018", std::nullopt},
        {"05/03/8", std::nullopt},
        {"05-03-18", std::nullopt},
        {"05/03/18/1", std::nullopt},
        {"  06/03/", std::nullopt}, // a lot line cut short
        {"a5/03/18", std::nullopt},
        {"", std::nullopt},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // With 2026 as the current year, 18 reads as 2018, so 05/03/18 gives day 17595.
        EXPECT_EQ(readWeighingDate(cases[i].first, 2026), cases[i].second);
    }
}

TEST(WeighingDate, TwoDigitYearsFallInTheHundredYearsEndingTwentyYearsFromNow) {
    struct Case {
        int twoDigits, thisYear, year;
    };
    // In 2026 the window runs from 1947 to 2046, so 46 gives 2046 and 47 gives 1947. In 2080 it
    // runs from 2001 to 2100, so 00 gives 2100.
    for (const Case& c :
         {Case{0, 2026, 2000}, Case{46, 2026, 2046}, Case{47, 2026, 1947}, Case{99, 2026, 1999},
          Case{18, 2026, 2018}, Case{70, 2026, 1970}, Case{99, 2078, 1999}, Case{99, 2079, 2099},
          Case{0, 2080, 2100}, Case{1, 2080, 2001}, Case{79, 1999, 1979}, Case{19, 1999, 2019}}) {
        SCOPED_TRACE(std::to_string(c.twoDigits) + " in " + std::to_string(c.thisYear));
        EXPECT_EQ(fullYear(c.twoDigits, c.thisYear), c.year);
    }
    EXPECT_EQ(readWeighingDate("01/01/70", 2026), 0);
    EXPECT_EQ(readWeighingDate("29/02/00", 2026), 11016);        // 2000 is a leap year
    EXPECT_EQ(readWeighingDate("29/02/00", 2090), std::nullopt); // 2100 is not
    // Read with the real clock: 1999 until 2078.
    EXPECT_EQ(readWeighingDate("15/12/99"), 10940);
}

TEST(WeighingDate, DaysBetweenTwoWeighings) {
    EXPECT_EQ(daysBetween("15/12/99", "05/01/00", 2026), 21);
    // The result is the second date minus the first, and 47 falls 99 years before 46 here, so the
    // count is negative.
    EXPECT_EQ(daysBetween("15/12/46", "05/01/47", 2026), -36504); // 2046, then 1947
    EXPECT_EQ(daysBetween("05/03/18", "06/03/18"), 1);
    EXPECT_EQ(daysBetween("28/02/20", "01/03/20"), 2);
    EXPECT_EQ(daysBetween("31/12/17", "01/01/18"), 1);
    EXPECT_EQ(daysBetween("06/03/18", "05/03/18"), -1);
    EXPECT_EQ(daysBetween("05/03/18", "05/03/18"), 0);
    EXPECT_EQ(daysBetween("05/03/18", "xx"), std::nullopt);
    EXPECT_EQ(daysBetween("", "05/03/18"), std::nullopt);
}

} // namespace
} // namespace vezu
