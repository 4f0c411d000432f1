/*
 * Reads a lot's HORA as seconds since midnight and puts each animal's weighings in the order they
 * were made. sortWeighings first orders them by day, time, lot number, lot name, session id and
 * row. Two neighbouring weighings of different sessions may share day, time, lot number and name.
 * Only then are the identities of all such sessions asked for, in one call, and those animals are
 * sorted again with the identity ahead of the session id.
 */
#include "herd/weighing_order.hpp"

#include <algorithm>
#include <set>
#include <tuple>

namespace vezu {
namespace {

// Up to two digits, spaces around them allowed; -1 otherwise.
int timeField(std::string_view text) {
    // " 8" gives 8, while "123", "" or a text of only spaces gives -1.
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    // last - first + 1 is the length once the spaces are trimmed.
    if (first == std::string_view::npos || last - first + 1 > 2) {
        return -1;
    }
    int value = 0;
    for (const char c : text.substr(first, last - first + 1)) {
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// The part of a weighing's place that two listings can share.
auto slot(const AnimalWeighing& w) {
    return std::tie(w.day, w.timeOfDay, w.lotNumber, w.lot);
}

bool sameSlotOtherSession(const AnimalWeighing& a, const AnimalWeighing& b) {
    return slot(a) == slot(b) && a.session != b.session;
}

} // namespace

std::int32_t lotTimeOfDay(std::string_view time) {
    // A third field that is absent stays 0, so "14:30" gives (14*60+30)*60 = 52200 and "14:30:15"
    // gives 52215.
    int fields[3] = {0, 0, 0};
    std::size_t count = 0;
    for (;;) {
        if (count == 3) {
            return -1; // a fourth field
        }
        const auto colon = time.find(':');
        // With no colon left, substr takes the rest of the text as the last field.
        fields[count++] = timeField(time.substr(0, colon));
        if (colon == std::string_view::npos) {
            break;
        }
        time.remove_prefix(colon + 1);
    }
    const auto [hours, minutes, seconds] = fields;
    // At least hours and minutes are needed, so "14" alone is rejected. A field that failed is -1
    // and fails its range check.
    if (count < 2 || hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 ||
        seconds > 59) {
        return -1;
    }
    return (hours * 60 + minutes) * 60 + seconds;
}

void sortWeighings(std::span<AnimalRecord> animals, const SessionIdentities& identities) {
    // The session's id only separates the lots of two listings for now.
    const auto provisional = [](const AnimalWeighing& a, const AnimalWeighing& b) {
        return std::tie(a.day, a.timeOfDay, a.lotNumber, a.lot, a.session, a.rowInLot) <
               std::tie(b.day, b.timeOfDay, b.lotNumber, b.lot, b.session, b.rowInLot);
    };
    std::set<std::int64_t> tied;
    std::vector<AnimalRecord*> withTies;
    for (AnimalRecord& animal : animals) {
        std::vector<AnimalWeighing>& weighings = animal.weighings;
        // A list already in order is left as it is, without a sort.
        if (!std::is_sorted(weighings.begin(), weighings.end(), provisional)) {
            std::sort(weighings.begin(), weighings.end(), provisional);
        }
        bool ties = false;
        for (std::size_t i = 1; i < weighings.size(); ++i) {
            // Only neighbours are compared: after the sort, weighings sharing a slot sit next to
            // each other.
            if (sameSlotOtherSession(weighings[i - 1], weighings[i])) {
                tied.insert(weighings[i - 1].session);
                tied.insert(weighings[i].session);
                ties = true;
            }
        }
        if (ties) {
            withTies.push_back(&animal);
        }
    }
    // With no ties, identities is never called.
    if (tied.empty()) {
        return;
    }
    const std::vector<std::int64_t> sessions(tied.begin(), tied.end());
    const std::unordered_map<std::int64_t, std::string> identity = identities(sessions);
    const auto identityOf = [&](std::int64_t session) -> const std::string& {
        // A session without an identity gets the empty text, which sorts before any identity.
        static const std::string none;
        const auto found = identity.find(session);
        return found == identity.end() ? none : found->second;
    };
    // The identity comes before the session id, so the order of adding decides only between
    // sessions whose identities are equal.
    const auto final = [&](const AnimalWeighing& a, const AnimalWeighing& b) {
        return std::tie(a.day, a.timeOfDay, a.lotNumber, a.lot, identityOf(a.session), a.session,
                        a.rowInLot) < std::tie(b.day, b.timeOfDay, b.lotNumber, b.lot,
                                               identityOf(b.session), b.session, b.rowInLot);
    };
    for (AnimalRecord* animal : withTies) {
        std::sort(animal->weighings.begin(), animal->weighings.end(), final);
    }
}

} // namespace vezu
