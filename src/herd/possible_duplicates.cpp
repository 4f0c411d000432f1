#include "herd/possible_duplicates.hpp"

#include <algorithm>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace vezu {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

void addPair(std::vector<DuplicatePair>& pairs, const AliasLinks& links, const std::string& a,
             const std::string& b, DuplicatePair::Kind kind) {
    if (!links.empty() && links.root(a) == links.root(b)) {
        return;
    }
    pairs.push_back(a < b ? DuplicatePair{a, b, kind} : DuplicatePair{b, a, kind});
}

void leadingDigitPairs(std::vector<DuplicatePair>& pairs, const std::vector<std::string>& keys,
                       const AliasLinks& links) {
    const std::unordered_set<std::string_view> known(keys.begin(), keys.end());
    for (const std::string& key : keys) {
        if (key.size() >= 2 && isDigit(key.front())) {
            const auto shorter = known.find(std::string_view(key).substr(1));
            if (shorter != known.end()) {
                addPair(pairs, links, std::string(*shorter), key,
                        DuplicatePair::Kind::LeadingDigit);
            }
        }
    }
}

// Keys one digit apart share the pattern with that digit blanked out; each
// key gives one pattern per digit it holds.
void oneDigitPairs(std::vector<DuplicatePair>& pairs, const std::vector<std::string>& keys,
                   const AliasLinks& links) {
    std::unordered_map<std::string, std::vector<const std::string*>> byPattern;
    for (const std::string& key : keys) {
        std::string pattern = key;
        for (char& c : pattern) {
            if (!isDigit(c)) {
                continue;
            }
            const char digit = c;
            c = '\0';
            byPattern[pattern].push_back(&key);
            c = digit;
        }
    }
    for (const auto& [pattern, group] : byPattern) {
        for (std::size_t i = 0; i < group.size(); ++i) {
            for (std::size_t j = i + 1; j < group.size(); ++j) {
                addPair(pairs, links, *group[i], *group[j], DuplicatePair::Kind::OneDigit);
            }
        }
    }
}

} // namespace

std::vector<DuplicatePair> possibleDuplicates(const std::vector<std::string>& keys,
                                              const AliasLinks& links) {
    std::vector<DuplicatePair> pairs;
    leadingDigitPairs(pairs, keys, links);
    oneDigitPairs(pairs, keys, links);
    std::sort(pairs.begin(), pairs.end(), [](const DuplicatePair& a, const DuplicatePair& b) {
        return std::tie(a.first, a.second) < std::tie(b.first, b.second);
    });
    return pairs;
}

} // namespace vezu
