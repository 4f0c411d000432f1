#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "herd/alias_links.hpp"
#include "herd/animal_record.hpp"
#include "herd/herd_session.hpp"
#include "herd/possible_duplicates.hpp"

namespace vezu {

// What adding a listing did.
struct HerdAddResult {
    bool added = false; // false: the same listing was already in the herd
    std::int64_t sessionId = 0;
};

// How an add reaches the disk. Either way a program killed or crashing never
// loses a finished add nor leaves half of one; the difference is a power cut.
enum class HerdWrites {
    // Each add is on the disk when it returns (a few milliseconds more).
    Durable,
    // Adds of a batch reach the disk together at makeDurable(); a power cut
    // before it may lose the last ones, never damage the database.
    Batch,
};

// What opening a herd may do.
enum class HerdAccess {
    // Reads and writes; a herd that is not there is made.
    Change,
    // Only reads, so a herd the user may not write can still be looked at;
    // a herd that is not there is an error, never made.
    Read,
    // Change where the herd may be written, else Read: the changes are then
    // refused with the read-only message.
    ChangeOrRead,
};

// Called once, at once, when the herd turns out to be in use by another
// program and the one wait for it begins; it must not throw.
using HerdBusyNotice = std::function<void()>;

// Called after each lot's rows are written, before the add is committed.
using HerdAddProgress = std::function<void(std::int32_t lotsWritten)>;

// The herd database. Every change is one transaction: an add that fails or
// is cut short leaves the database as it was. Apart from removing a whole
// session and linking keys, nothing edits what was added.
//
// Errors are vezu::Error with the text the user sees.
class HerdStore {
public:
    virtual ~HerdStore() = default;

    virtual HerdAddResult add(const HerdSession& session,
                              const HerdAddProgress& progress = nullptr) = 0;
    // Opened for a batch of adds, the adds so far survive a power cut once
    // this returns; otherwise each add does on its own. When it fails (a
    // full disk), every add that returned stays in the herd: the herd holds
    // exactly the adds that returned, and sessions() lists them.
    virtual void makeDurable() = 0;
    // Opened for a batch, the adds from here on may be committed together
    // by the next makeDurable(), for whoever tells an add saved only after
    // that: a program killed before it loses them whole, never half of one.
    // A group that cannot be committed is lost whole, makeDurable() throws,
    // and later adds are committed one by one. Otherwise nothing changes.
    virtual void groupAdds() {}
    virtual std::vector<HerdSessionInfo> sessions() = 0;
    // Which of these listings (their HerdSession::sha256) the herd holds.
    virtual std::vector<std::string> heldListings(std::span<const std::string> identities);
    // A session as it was added, to copy it to another herd. Throws when
    // there is no such session.
    virtual HerdSession session(std::int64_t id) = 0;
    // False when no such session exists.
    virtual bool removeSession(std::int64_t id) = 0;

    // An animal by any identification of its group (see AliasLinks): every
    // weighing of every linked key, in date order. No weighings when unknown.
    virtual AnimalRecord animal(std::string_view identification) = 0;
    // The animals weighed between the two days (both included), each with its
    // weighings in that period. With a lot name, only the animals weighed in
    // a lot of that name in the period (all their weighings of the period).
    virtual std::vector<AnimalRecord> period(std::int64_t fromDay, std::int64_t toDay,
                                             const std::optional<std::string>& lot) = 0;
    // The animal of each identification, as animal() gives it, in the order
    // given: a lot's animals in one read instead of one read each.
    virtual std::vector<AnimalRecord> animals(std::span<const std::string> identifications);
    // The animals of the last weighing of a lot of this name on a day before
    // `beforeDay` (every lot of that name that day), each with its weighings
    // there; none when the lot was never weighed before.
    virtual std::vector<AnimalRecord> lastLotWeighing(const std::string& lot,
                                                      std::int64_t beforeDay);

    virtual std::vector<DuplicatePair> possibleDuplicates() = 0;
    // Links the old identification's group to the new one's (a retag).
    virtual void link(std::string_view oldIdentification, std::string_view newIdentification) = 0;
    virtual AliasLinks links() = 0;
};

} // namespace vezu
