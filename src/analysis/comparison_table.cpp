/*
 * Turns a LotGain into the rows and the one-line summary that the statistics window shows and that
 * are also printed and saved. Whole kilograms and days go through std::to_string, and daily gains
 * go through fixedDecimals with three places in the settings' separator.
 */
#include "analysis/comparison_table.hpp"

#include "base/number_format.hpp"

namespace vezu {
namespace {

std::string threeDecimals(double value, const FormatSettings& fs) {
    return fixedDecimals(value, 3, fs.decimalSeparator);
}

// An absent value becomes an empty cell, so a missing weight, gain or day count shows as a blank
// rather than as zero.
template <typename Number> std::string whole(const std::optional<Number>& value) {
    return value ? std::to_string(*value) : std::string();
}

} // namespace

TextTable comparisonTable(const LotGain& gain, const FormatSettings& fs) {
    TextTable table;
    table.columns = {{"Identificação", false, 2}, {"Peso anterior", true, 1.2},
                     {"Peso atual", true, 1},     {"Ganho", true, 1},
                     {"Dias", true, 0.8},         {"GMD (kg/dia)", true, 1.2}};
    table.rows.reserve(gain.animals.size());
    for (const AnimalGain& a : gain.animals) {
        // An unmatched animal shows "não encontrado" in the earlier-weight column. A matched one
        // whose earlier weight was null shows a blank there.
        table.rows.push_back({a.id, a.matched ? whole(a.earlierWeight) : "não encontrado",
                              whole(a.weight), whole(a.gain), whole(a.days),
                              a.gmd ? threeDecimals(*a.gmd, fs) : std::string()});
    }
    return table;
}

std::string comparisonSummary(const LotGain& gain, const std::string& earlierName,
                              const FormatSettings& fs) {
    // With no animal having a GMD, meanGmd is absent and the summary ends in a dash instead of a
    // figure.
    return "Comparado com " + earlierName + ": " + std::to_string(gain.matched) + " de " +
           std::to_string(gain.animals.size()) + " animais encontrados     GMD médio: " +
           (gain.meanGmd ? threeDecimals(*gain.meanGmd, fs) + " kg/dia" : "—");
}

} // namespace vezu
