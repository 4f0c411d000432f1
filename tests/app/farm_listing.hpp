#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace vezu {

// A KR-20 listing as the indicator writes it, lot after lot: the lot line,
// one row per animal (identification and weight) and the summary line.
struct FarmLot {
    std::string name;
    std::vector<std::pair<std::string, int>> animals;
};

inline void writeFarmListing(const std::string& path, const std::vector<FarmLot>& lots) {
    std::ofstream out(path, std::ios::binary);
    for (const FarmLot& lot : lots) {
        std::string name = lot.name;
        name.resize(22, ' ');
        out << "|LOTE: " << name << "05/03/18                 14:30\r\n";
        for (const auto& [id, weight] : lot.animals) {
            std::string idColumn = id;
            idColumn.resize(20, ' ');
            std::string weightText = std::to_string(weight);
            weightText.insert(0, 11 - weightText.size(), ' ');
            out << "|  " << idColumn << weightText
                << "     A1     B2     C3      120       152.75|\r\n";
        }
        std::string count = std::to_string(lot.animals.size());
        count.insert(0, 3 - count.size(), ' ');
        out << "|QTD.: " << count << "                      395.0                  790.0\r\n";
    }
}

} // namespace vezu
