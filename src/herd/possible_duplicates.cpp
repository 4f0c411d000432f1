/*
 * Finds pairs of keys that may be one animal, through hashed lookups rather than comparing every
 * two keys. One search matches a key to itself minus a leading digit; the other groups keys by
 * every pattern with one digit blanked. Both go through addPair, which drops pairs already linked
 * or weighed in one session and puts the smaller key first. The result is then sorted by its two
 * keys.
 */
#include "herd/possible_duplicates.hpp"

#include <algorithm>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace vezu {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A merge walk over two ascending session lists that advances the smaller side; one shared session
// ends it early.
bool weighedTogether(const KeySessions& a, const KeySessions& b) {
    auto i = a.sessions.begin();
    auto j = b.sessions.begin();
    while (i != a.sessions.end() && j != b.sessions.end()) {
        if (*i == *j) {
            return true;
        }
        *i < *j ? ++i : ++j;
    }
    return false;
}

void addPair(std::vector<DuplicatePair>& pairs, const AliasLinks& links, const KeySessions& a,
             const KeySessions& b, DuplicatePair::Kind kind) {
    if ((!links.empty() && links.root(a.key) == links.root(b.key)) || weighedTogether(a, b)) {
        return;
    }
    pairs.push_back(a.key < b.key ? DuplicatePair{a.key, b.key, kind}
                                  : DuplicatePair{b.key, a.key, kind});
}

void leadingDigitPairs(std::vector<DuplicatePair>& pairs, const std::vector<KeySessions>& keys,
                       const AliasLinks& links) {
    std::unordered_map<std::string_view, const KeySessions*> known;
    for (const KeySessions& key : keys) {
        // The views point into the caller's keys, which outlive this map.
        known.emplace(key.key, &key);
    }
    for (const KeySessions& longer : keys) {
        const std::string& key = longer.key;
        if (key.size() >= 2 && isDigit(key.front())) {
            // Example: the key 7123 looks up 123 and, if that key exists, pairs the two.
            const auto shorter = known.find(std::string_view(key).substr(1));
            if (shorter != known.end()) {
                addPair(pairs, links, *shorter->second, longer, DuplicatePair::Kind::LeadingDigit);
            }
        }
    }
}

// Keys one digit apart share the pattern with that digit blanked out; each
// key gives one pattern per digit it holds.
void oneDigitPairs(std::vector<DuplicatePair>& pairs, const std::vector<KeySessions>& keys,
                   const AliasLinks& links) {
    std::unordered_map<std::string, std::vector<const KeySessions*>> byPattern;
    for (const KeySessions& key : keys) {
        std::string pattern = key.key;
        for (char& c : pattern) {
            if (!isDigit(c)) {
                continue;
            }
            const char digit = c;
            // A zero byte never counts as a digit, so blanking the 2 of 12A5 gives a pattern
            // shared only with keys such as 17A5.
            c = '\0';
            byPattern[pattern].push_back(&key);
            c = digit;
        }
    }
    // Two distinct keys share at most one pattern, so each pair is added once here. Leading-digit
    // pairs differ in length, so the two searches never yield the same pair.
    for (const auto& [pattern, group] : byPattern) {
        for (std::size_t i = 0; i < group.size(); ++i) {
            for (std::size_t j = i + 1; j < group.size(); ++j) {
                addPair(pairs, links, *group[i], *group[j], DuplicatePair::Kind::OneDigit);
            }
        }
    }
}

} // namespace

std::vector<DuplicatePair> possibleDuplicates(const std::vector<KeySessions>& keys,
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
