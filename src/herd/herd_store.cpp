#include "herd/herd_store.hpp"

#include <algorithm>

namespace vezu {

std::vector<std::string> HerdStore::heldListings(std::span<const std::string> identities) {
    std::vector<std::string> held;
    for (const HerdSessionInfo& info : sessions()) {
        if (std::find(identities.begin(), identities.end(), info.sha256) != identities.end()) {
            held.push_back(info.sha256);
        }
    }
    return held;
}

} // namespace vezu
