/*
 * Maps a command's image index to its icon resource, drawn at 16 and 32 pixels.
 */
#include "app/command_icons.hpp"

#include <array>

namespace vezu {
namespace {

constexpr std::array<const char*, 12> kImages{
    "0-excel", "1-csv",   "2-indicator", "3-pendrive",   "4-printer",  "5-settings",
    "6-exit",  "7-about", "8-pdf",       "9-statistics", "10-compare", "11-herd",
};

} // namespace

QIcon commandIcon(int image) {
    // at() throws std::out_of_range for an index outside 0 to 11.
    return drawnIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(kImages.at(image))),
                     {16, 32});
}

} // namespace vezu
