/*
 * Renders dates through the locale's short-date pattern and yields today's local date. The pattern
 * is read in runs of one repeated character: d, M and y runs become numbers, quoted text is copied
 * literally, and anything else is copied as it stands.
 */
#include "export/short_date.hpp"

#include <ctime>

#include "base/local_time.hpp"

namespace vezu {
namespace {

// Pads with leading zeros up to width; longer texts stay whole.
std::string digits(int value, std::size_t width) {
    std::string text = std::to_string(value);
    if (text.size() < width) {
        text.insert(0, width - text.size(), '0');
    }
    return text;
}

} // namespace

std::string shortDateText(std::chrono::year_month_day date, const FormatSettings& fs) {
    const std::string_view pattern = fs.shortDateFormat;
    const int day = static_cast<int>(static_cast<unsigned>(date.day()));
    const int month = static_cast<int>(static_cast<unsigned>(date.month()));
    const int year = static_cast<int>(date.year());
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        const char letter = pattern[i];
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == letter) {
            ++run;
        }
        // Two quotes in a row write one apostrophe; an unclosed quote copies the rest of the
        // pattern and ends it.
        if (letter == '\'') {
            const auto close = pattern.find('\'', i + 1);
            if (close == i + 1) {
                out.push_back('\'');
            } else {
                out.append(
                    pattern.substr(i + 1, close == std::string_view::npos ? close : close - i - 1));
            }
            i = close == std::string_view::npos ? pattern.size() : close + 1;
            continue;
        }
        if (letter == 'd') {
            // One d or M gives the plain number, two or more give two digits: day 5 is "5" or
            // "05".
            out += digits(day, run >= 2 ? 2 : 1);
        } else if (letter == 'M') {
            out += digits(month, run >= 2 ? 2 : 1);
        } else if (letter == 'y') {
            // Four or more y give the full year, padded to four digits; fewer give its last two
            // digits.
            out += run >= 4 ? digits(year, 4) : digits(year % 100, 2);
        } else {
            out.append(pattern.substr(i, run));
        }
        i += run;
    }
    return out;
}

std::chrono::year_month_day localToday() {
    const std::tm local = localTime(std::time(nullptr));
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets.
    return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                       std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                       std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

} // namespace vezu
