#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vezu {

// A KR-10 listing of the given lot line date (ddmmyy) and animals.
inline std::string kr10Listing(const std::string& date,
                               const std::vector<std::pair<std::string, int>>& animals) {
    std::string text = "KORBANE KR-10\r\n A LOTE01     " + date + " 1430    25    9850\r\n";
    for (const auto& [id, weight] : animals) {
        std::string line = " I " + id;
        const std::string weightText = std::to_string(weight);
        line += std::string(26 - line.size() - weightText.size(), ' ') + weightText + "\r\n";
        text += line;
    }
    return text;
}

} // namespace vezu
