#include "herd/alias_links.hpp"

namespace vezu {

void AliasLinks::add(const std::string& from, const std::string& to) {
    next_[from] = to;
}

const std::string& AliasLinks::root(const std::string& key) const {
    const std::string* at = &key;
    // A damaged table could hold a loop; stop after as many steps as links.
    for (std::size_t steps = 0; steps <= next_.size(); ++steps) {
        const auto found = next_.find(*at);
        if (found == next_.end()) {
            break;
        }
        at = &found->second;
    }
    return *at;
}

std::vector<std::string> AliasLinks::group(const std::string& key) const {
    const std::string& wanted = root(key);
    std::vector<std::string> keys{wanted};
    for (const auto& [from, to] : next_) {
        if (from != wanted && root(from) == wanted) {
            keys.push_back(from);
        }
    }
    return keys;
}

} // namespace vezu
