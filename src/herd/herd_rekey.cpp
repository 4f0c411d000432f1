/*
 * rekeyHerd works out, without writing anything, how a herd's stored animal rows and alias links
 * change under the current herdKey(). Rows are grouped by their new key, and each group keeps one
 * row. The others are merged into it, and rows whose new key is empty are emptied. The links are
 * rekeyed and rebuilt through a fresh AliasLinks. Their sorted form is compared with the stored
 * one to set linksChanged.
 */
#include "herd/herd_rekey.hpp"

#include <algorithm>
#include <map>

#include "herd/alias_links.hpp"
#include "herd/herd_key.hpp"

namespace vezu {
namespace {

using Link = std::pair<std::string, std::string>;

std::vector<Link> rekeyLinks(std::vector<Link> links) {
    for (Link& link : links) {
        link = {herdKey(link.first), herdKey(link.second)};
    }
    // The links are sorted, so the rebuilt set does not depend on the order the rows were read in.
    std::sort(links.begin(), links.end());
    AliasLinks rebuilt;
    std::vector<Link> kept;
    for (const auto& [from, to] : links) {
        // A link with an end that is now empty joins nothing and is dropped.
        if (from.empty() || to.empty()) {
            continue;
        }
        // Copies: root() hands back references into the links being added to.
        const std::string fromRoot = rebuilt.root(from);
        const std::string toRoot = rebuilt.root(to);
        // A link whose ends already share a root is dropped. Example: ("x1","y") and ("X1","y")
        // both become ("X1","Y"), and the second is dropped.
        if (fromRoot != toRoot) {
            rebuilt.add(fromRoot, toRoot);
            kept.emplace_back(fromRoot, toRoot);
        }
    }
    return kept;
}

} // namespace

HerdRekey rekeyHerd(const std::vector<StoredKey>& animals, const std::vector<Link>& links) {
    HerdRekey rekey;
    // New key -> the animals that now hold it.
    std::map<std::string, std::vector<const StoredKey*>> byKey;
    for (const StoredKey& animal : animals) {
        std::string key = herdKey(animal.key);
        if (key != animal.key) {
            rekey.changed.push_back(animal);
        }
        byKey[std::move(key)].push_back(&animal);
    }
    for (auto& [key, group] : byKey) {
        if (key.empty()) {
            for (const StoredKey* animal : group) {
                rekey.emptied.push_back(animal->id);
            }
            continue;
        }
        // The row that holds the key already stays, else the oldest.
        const auto kept =
            std::find_if(group.begin(), group.end(),
                         [&wanted = key](const StoredKey* a) { return a->key == wanted; });
        // Example: rows 5 "a1" and 7 "A1" key to "A1". Row 7 holds it already, so 5 merges into 7
        // and nothing is renamed. With 5 "a1" and 9 "a-1", neither holds "A1". Row 5 is kept and
        // renamed, and 9 merges into it.
        const StoredKey* into = kept != group.end()
                                    ? *kept
                                    : *std::min_element(group.begin(), group.end(),
                                                        [](const StoredKey* a, const StoredKey* b) {
                                                            return a->id < b->id;
                                                        });
        for (const StoredKey* animal : group) {
            if (animal != into) {
                rekey.merged.emplace_back(animal->id, into->id);
            }
        }
        if (into->key != key) {
            rekey.renamed.push_back({into->id, key});
        }
    }
    std::vector<Link> before = links;
    std::sort(before.begin(), before.end());
    rekey.links = rekeyLinks(links);
    std::vector<Link> after = rekey.links;
    std::sort(after.begin(), after.end());
    // Both sides are sorted, so a change of order alone does not count. Any rekeyed, dropped or
    // re-rooted link does.
    rekey.linksChanged = before != after;
    return rekey;
}

} // namespace vezu
