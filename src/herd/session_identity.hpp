#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "herd/herd_session.hpp"

namespace vezu {

// What a listing holds, as one SHA-256 in 64 hexadecimal digits: the model,
// each lot's line (name, date, time) and its rows, in order. Line ends,
// blank lines, the capture's framing and the summary lines leave it as it
// is, so the same weighing read from the cable and from the pen drive is
// one session.
std::string sessionIdentity(const HerdSession& session);

// A listing cut short: a lot without its summary line, or with fewer rows
// than the summary counts.
bool looksCutShort(const HerdSession& session);

// True when `part` holds the beginning of `whole`: the same model, the same
// lots in the same order up to part's last, whose rows begin whole's.
bool beginsListing(const HerdSession& part, const HerdSession& whole);

// A session already in the herd, with what it holds.
struct StoredSession {
    std::int64_t id = 0;
    HerdSession content;
};

// What adding a session does to the sessions already there that hold part of
// the same listing: an incomplete one that the new whole listing continues
// is replaced; a new incomplete one that an existing session already holds
// is not added.
struct SessionOverlap {
    std::optional<std::int64_t> heldBy;
    std::vector<std::int64_t> replaced;
};
SessionOverlap overlapOf(const HerdSession& adding, std::span<const StoredSession> stored);

// Sessions written before they were recognised by what they hold carry
// their old key behind this prefix until they are given the new one.
inline constexpr std::string_view kOldIdentityPrefix = "v1:";

// For such sessions: the identity each keeps, and those that turn out to
// repeat an earlier one and go.
struct SessionRekey {
    std::vector<std::pair<std::int64_t, std::string>> renamed;
    std::vector<std::int64_t> removed;
};
// `old` in the order they were added; `known` the identities already given.
SessionRekey rekeySessions(std::span<const StoredSession> old, std::vector<std::string> known);

} // namespace vezu
