#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/user_interaction.hpp"
#include "herd/herd_store.hpp"

namespace vezu {

// The herd's own management, the same for the Rebanho window and
// vezu-convert: the sessions list and removing one, the possible duplicates
// and linking a pair, a retag. No flow throws: each says how it ended and
// what the user is told.

// How a change to the herd ended.
struct HerdChange {
    enum class Status {
        Done,
        Cancelled, // the user said no to the question
        Refused,   // not done, for a reason the user can put right
        Failed,    // the store's error
    };
    Status status = Status::Failed;
    // Refused and Failed: the text the user is told, as the store or the
    // flow gave it (the error report adds its full stop).
    std::string message;
};

// A list read from the herd, or why it could not be.
template <typename Item> struct HerdList {
    std::vector<Item> items;
    std::optional<std::string> error;
};

HerdList<HerdSessionInfo> listHerdSessions(HerdStore& herd);
HerdList<DuplicatePair> listPossibleDuplicates(HerdStore& herd);

// What the Rebanho window shows of the herd: every animal, the sessions and
// the possible duplicates. Throws when the animals cannot be read; after
// the sessions failed the duplicates are not read, so one error is told.
struct HerdContents {
    std::vector<AnimalRecord> animals;
    HerdList<HerdSessionInfo> sessions;
    HerdList<DuplicatePair> pairs;
};
HerdContents readHerdContents(HerdStore& herd);

// The days the sessions cover, the first and the last; none without one.
struct HerdDays {
    std::int64_t first = 0;
    std::int64_t last = 0;
};
std::optional<HerdDays> herdSessionDays(const std::vector<HerdSessionInfo>& sessions);

// The texts of a session's line and of a pair's difference.
std::string_view sessionOriginText(HerdSource source);
// "KR-10" or "KR-20", wherever a model is named.
std::string_view sessionModelText(ListingModel model);
std::string_view sessionStateText(const HerdSessionInfo& session);
std::string_view duplicateKindText(DuplicatePair::Kind kind);

// Removes a session and its weighings, after the question naming it and its
// animals. Refused when there is no such session.
struct HerdRemoval : HerdChange {
    HerdSessionInfo session; // the session removed, or asked about
};
HerdRemoval removeHerdSession(HerdStore& herd, UserInteraction& ui, std::int64_t sessionId);

// Links a pair of the possible duplicates list; no question: the list only
// holds keys of the herd, and linking is what the user chose it for.
HerdChange linkHerdPair(HerdStore& herd, const DuplicatePair& pair);

// A retag: the old identification's animal becomes the new one's. Both must
// have weighings in the herd (a typing error would otherwise join an animal
// to nothing, and a link cannot be undone), and they must be two animals;
// then the question with both and their weighings.
struct HerdRetag : HerdChange {
    std::string key;           // the animal both are now
    std::size_t weighings = 0; // its weighings
};
HerdRetag retagInHerd(HerdStore& herd, UserInteraction& ui, std::string_view oldId,
                      std::string_view newId);

} // namespace vezu
