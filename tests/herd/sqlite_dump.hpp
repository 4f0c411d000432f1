#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

namespace vezu {

// Every row of every table of a SQLite file as text, to tell whether a
// database changed at all. Opened read-only.
inline std::string dumpDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "cannot open";
    }
    std::string dump;
    auto rows = [&](const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
        std::vector<std::string> texts;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                const auto* text = sqlite3_column_text(statement, c);
                row += text == nullptr ? "NULL" : reinterpret_cast<const char*>(text);
                row += '|';
            }
            texts.push_back(row);
        }
        sqlite3_finalize(statement);
        return texts;
    };
    for (const std::string& table :
         rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        const std::string name = table.substr(0, table.size() - 1);
        dump += "[" + name + "]\n";
        for (const std::string& row : rows("SELECT * FROM " + name + " ORDER BY 1")) {
            dump += row + "\n";
        }
    }
    sqlite3_close(db);
    return dump;
}

} // namespace vezu
