/*
 * Reads the indicators' day/month/two-digit-year dates as day counts from 1970-01-01, so the days
 * between two weighings is one subtraction. readWeighingDate needs exactly two slashes and reads
 * each part with readNumber. It widens the year with fullYear, checks the day against the month's
 * length and converts with daysFromCivil. daysBetween is absent when either date fails.
 */
#include "analysis/weighing_date.hpp"

#include <array>
#include <chrono>

namespace vezu {
namespace {

std::string_view trimSpaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ') {
        s.remove_prefix(1);
    }
    while (!s.empty() && s.back() == ' ') {
        s.remove_suffix(1);
    }
    return s;
}

// A number of 1 to maxDigits decimal digits (exactly maxDigits when exact).
std::optional<int> readNumber(std::string_view s, std::size_t maxDigits, bool exact) {
    // Only spaces are trimmed, not tabs, so a tab beside a number makes it unreadable.
    s = trimSpaces(s);
    // The callers here pass maxDigits 2, so n never exceeds 99.
    if (s.empty() || s.size() > maxDigits || (exact && s.size() != maxDigits)) {
        return std::nullopt;
    }
    int n = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        n = n * 10 + (c - '0');
    }
    return n;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Counts the year from March, so February's leap day falls at its end. For example, 2018-03-05
    // gives day 17595.
    y -= m <= 2;
    // Floors the division for negative years, so each 400-year era starts on the same weekday and
    // offset.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year. For example, 5 March gives (153*0+2)/5+5-1 = 4, and 1 January
    // gives (153*10+2)/5 = 306.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

} // namespace

int currentYear() {
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    return static_cast<int>(std::chrono::year_month_day(today).year());
}

int fullYear(int twoDigits, int thisYear) {
    // Example: with thisYear 2026, last is 2046. Then 18 gives 2018, and 47 gives 2047, which is
    // past 2046 and so becomes 1947.
    const int last = thisYear + 20;
    const int year = last - last % 100 + twoDigits;
    return year > last ? year - 100 : year;
}

std::optional<std::int64_t> readWeighingDate(std::string_view text, int thisYear) {
    const std::size_t first = text.find('/');
    const std::size_t second = first == std::string_view::npos ? first : text.find('/', first + 1);
    // With no first slash, second stays npos. A third slash also rejects the text.
    if (second == std::string_view::npos || text.find('/', second + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    const auto day = readNumber(text.substr(0, first), 2, false);
    const auto month = readNumber(text.substr(first + 1, second - first - 1), 2, false);
    // The year must have exactly two digits, while day and month may have one or two.
    const auto twoDigits = readNumber(text.substr(second + 1), 2, true);
    // The month is checked to be 1..12 before it indexes kDays.
    if (!day || !month || !twoDigits || *month < 1 || *month > 12 || *day < 1) {
        return std::nullopt;
    }
    const int year = fullYear(*twoDigits, thisYear);
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The bool adds one day only for February in a leap year, so 29/02/24 reads and 29/02/23 does
    // not.
    const int monthDays =
        kDays[static_cast<std::size_t>(*month - 1)] + (*month == 2 && isLeap(year));
    if (*day > monthDays) {
        return std::nullopt;
    }
    return daysFromCivil(year, static_cast<unsigned>(*month), static_cast<unsigned>(*day));
}

std::optional<std::int64_t> daysBetween(std::string_view earlier, std::string_view later,
                                        int thisYear) {
    const auto from = readWeighingDate(earlier, thisYear);
    const auto to = readWeighingDate(later, thisYear);
    if (!from || !to) {
        return std::nullopt;
    }
    // Negative when the "later" date is before the earlier one; compareLot then gives a negative
    // GMD.
    return *to - *from;
}

} // namespace vezu
