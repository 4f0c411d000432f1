/*
 * Keeps the recently opened listing files in the settings file, one key per place. Reading skips
 * empty keys and repeats. Adding turns away a name the file would not give back unchanged,
 * rebuilds the list with that name first, and writes only the keys whose value changes.
 */
#include "settings/recent_listings.hpp"

#include <algorithm>

#include "base/ansi_code_page.hpp"

namespace vezu {
namespace {

constexpr const char* kSection = "RECENTES";
constexpr std::size_t kLongestValue = 2047;

std::string keyOf(int index) {
    return "Pesagem" + std::to_string(index + 1);
}

// What the profile file reads back: trimmed of blanks, unquoted, one line,
// in the code page.
bool keepsAsItIs(const std::string& file) {
    if (file.empty() || file.size() > kLongestValue ||
        file.find_first_of("\r\n") != std::string::npos) {
        return false;
    }
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    if (blank(file.front()) || blank(file.back()) ||
        (file.size() >= 2 && file.front() == '"' && file.back() == '"')) {
        return false;
    }
    // Converting to the code page and back must give the same string; a character the code page
    // lacks makes the two differ, and the name is refused.
    return ansiToUtf8(utf8ToAnsi(file)) == file;
}

} // namespace

std::vector<std::string> readRecentListings(const IniFile& ini) {
    std::vector<std::string> files;
    for (int i = 0; i < kRecentListingsKept; ++i) {
        std::string file = ini.readString(kSection, keyOf(i), "");
        if (!file.empty() && std::find(files.begin(), files.end(), file) == files.end()) {
            files.push_back(std::move(file));
        }
    }
    return files;
}

void addRecentListing(IniFile& ini, const std::string& file) {
    if (!keepsAsItIs(file)) {
        return;
    }
    // The raw key values are compared, not the cleaned list, so a repeated or stray key is
    // overwritten too.
    std::vector<std::string> stored;
    for (int i = 0; i < kRecentListingsKept; ++i) {
        stored.push_back(ini.readString(kSection, keyOf(i), ""));
    }
    std::vector<std::string> wanted{file};
    for (const std::string& other : readRecentListings(ini)) {
        if (other != file && wanted.size() < static_cast<std::size_t>(kRecentListingsKept)) {
            wanted.push_back(other);
        }
    }
    // Padding with empty strings clears the trailing keys. With a, b and c stored, adding c gives
    // c, a, b and rewrites only the first three keys; adding a again writes nothing.
    wanted.resize(kRecentListingsKept);
    for (int i = 0; i < kRecentListingsKept; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (wanted[at] != stored[at]) {
            ini.writeString(kSection, keyOf(i), wanted[at]);
        }
    }
}

} // namespace vezu
