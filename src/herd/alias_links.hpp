#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vezu {

// The links the user made between keys (a retag: old number -> new number).
// Linked keys form a group; its root is the key that links nowhere, and every
// query asks for the whole group.
class AliasLinks {
public:
    // Links `from` to `to`; the caller gives a root that differs from `to`'s.
    void add(const std::string& from, const std::string& to);
    // The root of the key's group (the key itself when it links nowhere).
    const std::string& root(const std::string& key) const;
    // Every key of the key's group, the key itself included.
    std::vector<std::string> group(const std::string& key) const;
    bool empty() const { return next_.empty(); }
    // Every link as it was made: (from, to).
    std::vector<std::pair<std::string, std::string>> pairs() const {
        return {next_.begin(), next_.end()};
    }

private:
    std::unordered_map<std::string, std::string> next_;
};

} // namespace vezu
