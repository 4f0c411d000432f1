/*
 * PeriodRecords gathers weighings under the root of their key's alias group and, on take(), hands
 * them out as sorted records. newAliasLink turns a retag's two identifications into a root-to-root
 * link.
 */
#include "herd/herd_records.hpp"

#include "base/error.hpp"
#include "herd/herd_key.hpp"
#include "herd/herd_texts.hpp"

namespace vezu {

void PeriodRecords::add(std::string_view key, AnimalWeighing weighing) {
    auto found = byRoot_.find(key);
    // With no links, every key is its own root, so a direct hit is used as it is. When links
    // exist, the root is always worked out.
    if (found == byRoot_.end() || !aliases_.empty()) {
        // root() may hand back the very string it was given: keep it alive.
        const std::string keyText(key);
        // try_emplace keeps a record already filed under that root and only adds one when it is
        // missing.
        found = byRoot_.try_emplace(aliases_.root(keyText)).first;
    }
    found->second.weighings.push_back(std::move(weighing));
}

std::vector<AnimalRecord> PeriodRecords::take(const std::optional<std::string>& lot,
                                              const SessionIdentities& identities) {
    std::vector<AnimalRecord> records;
    records.reserve(byRoot_.size());
    for (auto& [root, record] : byRoot_) {
        if (lot) {
            // A record left with no weighings in that lot is dropped, not returned empty.
            std::erase_if(record.weighings, [&](const AnimalWeighing& w) { return w.lot != *lot; });
            if (record.weighings.empty()) {
                continue;
            }
        }
        record.key = root;
        records.push_back(std::move(record));
    }
    // The map is emptied after the moves, so a second take() returns nothing.
    byRoot_.clear();
    sortWeighings(records, identities);
    return records;
}

AliasLink newAliasLink(const AliasLinks& aliases, std::string_view oldIdentification,
                       std::string_view newIdentification) {
    const std::string oldKey = herdKey(oldIdentification);
    const std::string newKey = herdKey(newIdentification);
    if (oldKey.empty() || newKey.empty()) {
        throw Error(std::string(kHerdNoIdentification));
    }
    // Both ends are roots, so the link joins whole groups. Equal roots mean the two are already
    // one animal.
    AliasLink link{aliases.root(oldKey), aliases.root(newKey)};
    if (link.from == link.to) {
        throw Error(std::string(kHerdSameAnimal));
    }
    return link;
}

} // namespace vezu
