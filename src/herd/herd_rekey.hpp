#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vezu {

// An animal row of a herd: its id and its key.
struct StoredKey {
    std::int64_t id = 0;
    std::string key;
};

// What giving a herd's stored keys the current herdKey() changes. Keys made
// by an earlier rule may now be one key (ÿ12 and Ÿ12), lose a control
// character, or be nothing but control characters.
struct HerdRekey {
    // Every animal whose key changes, with its old key: weighings that kept
    // no shown identification (it was the key) must keep the old one.
    std::vector<StoredKey> changed;
    // (from, into): the animal `from` is now `into`; its weighings move.
    std::vector<std::pair<std::int64_t, std::int64_t>> merged;
    // Animals whose key is now empty: their weighings have no identification.
    std::vector<std::int64_t> emptied;
    // Animals that stay, with their new key; applied after merged and
    // emptied are gone, so no two rows ever hold one key.
    std::vector<StoredKey> renamed;
    // The links with the new keys, each from a root (see AliasLinks); links
    // that now join a key to its own group are gone, and a key's links to
    // two groups join those groups.
    std::vector<std::pair<std::string, std::string>> links;
    bool linksChanged = false;

    bool empty() const { return changed.empty() && !linksChanged; }
};

HerdRekey rekeyHerd(const std::vector<StoredKey>& animals,
                    const std::vector<std::pair<std::string, std::string>>& links);

} // namespace vezu
