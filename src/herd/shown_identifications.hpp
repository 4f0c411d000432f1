#pragma once

#include <map>
#include <span>
#include <string>

#include "herd/animal_record.hpp"

namespace vezu {

// An animal as the listings showed it: its last weighing's identification,
// its key when it has no weighing.
std::string shownIdentification(const AnimalRecord& record);

// The same for the animals of some records, looked up by key; a key that no
// record has is shown as it is.
class ShownIdentifications {
public:
    explicit ShownIdentifications(std::span<const AnimalRecord> records);
    std::string of(const std::string& key) const;

private:
    std::map<std::string, std::string> shown_;
};

} // namespace vezu
