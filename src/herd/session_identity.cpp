/*
 * Identifies a listing by its content and compares listings that overlap. sessionIdentity writes
 * the model, then each lot and row as length-prefixed fields, and feeds the bytes to SHA-256 in
 * pieces. beginsListing tests whether one listing is the start of another. overlapOf uses it to
 * decide whether a new session is already held, or which stored sessions it replaces.
 * rekeySessions gives old sessions content identities and drops those that repeat an earlier one.
 */
#include "herd/session_identity.hpp"

#include <algorithm>
#include <charconv>

#include "base/sha256.hpp"
#include "base/text.hpp"
#include "herd/stored_model.hpp"

namespace vezu {
namespace {

// Each field with its length before it, so no two listings read alike.
void addField(std::string& bytes, std::string_view text) {
    // 24 characters hold any size_t in decimal. "ab" is written as "2:ab".
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, text.size()).ptr;
    bytes.append(digits, end);
    bytes += ':';
    bytes += text;
}

void addNumber(std::string& bytes, std::optional<std::int64_t> value) {
    char digits[24];
    // An empty optional writes "0:", which differs from zero, written as "1:0".
    const auto end = value ? std::to_chars(digits, digits + sizeof digits, *value).ptr : digits;
    addField(bytes, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

bool sameLotLine(const HerdLot& a, const HerdLot& b) {
    return a.name == b.name && a.date == b.date && a.time == b.time;
}

bool sameRow(const HerdRow& a, const HerdRow& b) {
    return a.shownId == b.shownId && a.weight == b.weight && a.gain == b.gain &&
           a.valueTenThousandths == b.valueTenThousandths && a.cc1 == b.cc1 && a.cc2 == b.cc2 &&
           a.cc3 == b.cc3;
}

std::optional<std::size_t> counted(std::string_view quantity) {
    const std::string_view digits = trim(quantity);
    std::size_t value = 0;
    // The quantity is trimmed and must be all digits. Empty text, a sign or trailing characters
    // give nullopt.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string sessionIdentity(const HerdSession& session) {
    // Gathered and hashed in large pieces: the hash then costs little more
    // than its rounds.
    constexpr std::size_t kPiece = 16 * 1024;
    Sha256 sha;
    std::string bytes;
    bytes.reserve(kPiece + 1024);
    addNumber(bytes, storedModel(session.model));
    for (const HerdLot& lot : session.lots) {
        // The 'L' and 'R' markers tell a lot's line from a row, so the same fields in different
        // places hash differently.
        bytes += 'L';
        addField(bytes, lot.name);
        addField(bytes, lot.date);
        addField(bytes, lot.time);
        for (const HerdRow& a : lot.animals) {
            bytes += 'R';
            addField(bytes, a.shownId);
            addNumber(bytes, a.weight);
            addNumber(bytes, a.gain);
            addNumber(bytes, a.valueTenThousandths);
            addField(bytes, a.cc1);
            addField(bytes, a.cc2);
            addField(bytes, a.cc3);
            // SHA-256 is fed as a stream, so the piece size changes only memory use, never the
            // identity.
            if (bytes.size() >= kPiece) {
                sha.add(bytes);
                bytes.clear();
            }
        }
    }
    sha.add(bytes);
    return toHex(sha.finish());
}

bool looksCutShort(const HerdSession& session) {
    return std::any_of(session.lots.begin(), session.lots.end(), [](const HerdLot& lot) {
        const auto quantity = counted(lot.quantity);
        // A quantity that does not parse counts as cut short. So does "12" over 10 rows.
        return !quantity || lot.animals.size() < *quantity;
    });
}

bool beginsListing(const HerdSession& part, const HerdSession& whole) {
    if (part.model != whole.model || part.lots.empty() || part.lots.size() > whole.lots.size()) {
        return false;
    }
    for (std::size_t n = 0; n < part.lots.size(); ++n) {
        const HerdLot& a = part.lots[n];
        const HerdLot& b = whole.lots[n];
        // Lots before part's last must match row for row. The last may hold fewer rows, which
        // std::equal compares against the start of whole's.
        const bool last = n + 1 == part.lots.size();
        if (!sameLotLine(a, b) || a.animals.size() > b.animals.size() ||
            (!last && a.animals.size() != b.animals.size()) ||
            !std::equal(a.animals.begin(), a.animals.end(), b.animals.begin(), sameRow)) {
            return false;
        }
    }
    return true;
}

SessionOverlap overlapOf(const HerdSession& adding, std::span<const StoredSession> stored) {
    SessionOverlap overlap;
    for (const StoredSession& s : stored) {
        // The first stored session holding the new incomplete one wins, and nothing is then
        // replaced.
        if (adding.incomplete && beginsListing(adding, s.content)) {
            overlap.heldBy = s.id;
            return overlap;
        }
        // Every stored incomplete session that the new one begins with is collected. This includes
        // one that is identical to the new one.
        if (s.content.incomplete && beginsListing(s.content, adding)) {
            overlap.replaced.push_back(s.id);
        }
    }
    return overlap;
}

SessionRekey rekeySessions(std::span<const StoredSession> old, std::vector<std::string> known) {
    SessionRekey rekey;
    for (const StoredSession& s : old) {
        std::string identity = sessionIdentity(s.content);
        // known is taken by value and grows as the loop runs. If sessions A and B hold the same
        // content, A is renamed and B is removed.
        if (std::find(known.begin(), known.end(), identity) != known.end()) {
            rekey.removed.push_back(s.id);
            continue;
        }
        known.push_back(identity);
        rekey.renamed.emplace_back(s.id, std::move(identity));
    }
    return rekey;
}

} // namespace vezu
