#pragma once

#include <string>

#include "analysis/daily_gain.hpp"
#include "base/format_settings.hpp"
#include "base/text_table.hpp"

namespace vezu {

// One lot's comparison as the statistics window shows it, and so as it is
// printed and saved: whole kilograms and days, the daily gain with three
// decimals in the user's separator.
TextTable comparisonTable(const LotGain& gain, const FormatSettings& fs);

// "Comparado com NAME: M de N animais encontrados     GMD médio: …".
std::string comparisonSummary(const LotGain& gain, const std::string& earlierName,
                              const FormatSettings& fs);

} // namespace vezu
