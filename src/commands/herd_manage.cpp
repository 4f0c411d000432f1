/*
 * Runs the herd management flows on a HerdStore and turns each outcome into a value instead of an
 * exception. List reads come back as a HerdList, holding either items or the error text. Changes
 * come back as a HerdChange or a type derived from it, with a status and the message for the user.
 * removeHerdSession and retagInHerd first read what they act on and refuse before any question,
 * then ask through UserInteraction, and only then change the store. Store exceptions become Failed
 * or a list error, except the animals read in readHerdContents, which reaches the caller.
 */
#include "commands/herd_manage.hpp"

#include <algorithm>
#include <exception>
#include <initializer_list>

#include "base/error.hpp"
#include "commands/command_texts.hpp"
#include "herd/herd_key.hpp"
#include "herd/herd_texts.hpp"

namespace vezu {
namespace {

// Every animal: the store's period query over all days.
constexpr std::int64_t kFirstDay = -1000000;
constexpr std::int64_t kLastDay = 1000000;

// Each "%s" of the pattern, in turn, by one of the texts; a "%s" inside a
// text stays as it is.
std::string fill(std::string_view pattern, std::initializer_list<std::string> texts) {
    std::string out;
    auto text = texts.begin();
    for (std::size_t at = 0; at < pattern.size();) {
        const std::size_t mark = pattern.find("%s", at);
        // When the markers or the texts run out, the rest of the pattern is copied as it is:
        // fill("a %s b %s", {"x"}) gives "a x b %s".
        if (mark == std::string_view::npos || text == texts.end()) {
            out.append(pattern.substr(at));
            break;
        }
        out.append(pattern.substr(at, mark - at)).append(*text++);
        // The search resumes in the pattern after the two-character marker, never in the output,
        // so a "%s" inside an inserted text is never replaced.
        at = mark + 2;
    }
    return out;
}

// Exactly one takes the singular text; zero and every other count take the counted form.
std::string weighingsText(std::size_t count) {
    return count == 1 ? std::string(kOneWeighingCount)
                      : formatMessage(kWeighingsCount, std::to_string(count));
}

// Builds any HerdChange-derived result with only status and message set; its other fields keep
// their defaults.
template <typename Outcome> Outcome ended(HerdChange::Status status, std::string message = {}) {
    Outcome outcome;
    outcome.status = status;
    outcome.message = std::move(message);
    return outcome;
}

// Any std::exception from read leaves items empty and puts its text in error.
template <typename Item, typename Read> HerdList<Item> readList(Read read) {
    HerdList<Item> list;
    try {
        list.items = read();
    } catch (const std::exception& e) {
        list.error = e.what();
    }
    return list;
}

} // namespace

HerdList<HerdSessionInfo> listHerdSessions(HerdStore& herd) {
    return readList<HerdSessionInfo>([&] { return herd.sessions(); });
}

HerdList<DuplicatePair> listPossibleDuplicates(HerdStore& herd) {
    return readList<DuplicatePair>([&] { return herd.possibleDuplicates(); });
}

HerdContents readHerdContents(HerdStore& herd) {
    HerdContents contents;
    // Not inside a try, so a failed animals read throws out of readHerdContents.
    contents.animals = herd.period(kFirstDay, kLastDay, std::nullopt);
    contents.sessions = listHerdSessions(herd);
    // When the sessions failed, pairs stays empty with no error of its own.
    if (!contents.sessions.error) {
        contents.pairs = listPossibleDuplicates(herd);
    }
    return contents;
}

// Seeded from the front session, so no sentinel values are needed: sessions [10,20] and [5,15]
// give first 5, last 20.
std::optional<HerdDays> herdSessionDays(const std::vector<HerdSessionInfo>& sessions) {
    if (sessions.empty()) {
        return std::nullopt;
    }
    HerdDays days{sessions.front().firstDay, sessions.front().lastDay};
    for (const HerdSessionInfo& session : sessions) {
        days.first = std::min(days.first, session.firstDay);
        days.last = std::max(days.last, session.lastDay);
    }
    return days;
}

std::string_view sessionOriginText(HerdSource source) {
    return source == HerdSource::Capture ? kSessionFromCapture : kSessionFromFile;
}

std::string_view sessionModelText(ListingModel model) {
    // Every model other than Kr20 is named "KR-10".
    return model == ListingModel::Kr20 ? "KR-20" : "KR-10";
}

// Cut short: replaced once the whole listing arrives.
std::string_view sessionStateText(const HerdSessionInfo& session) {
    // A complete session gets an empty text.
    return session.incomplete ? kSessionIncomplete : "";
}

std::string_view duplicateKindText(DuplicatePair::Kind kind) {
    return kind == DuplicatePair::Kind::LeadingDigit ? kLeadingDigitPair : kOneDigitPair;
}

HerdRemoval removeHerdSession(HerdStore& herd, UserInteraction& ui, std::int64_t sessionId) {
    using Status = HerdChange::Status;
    try {
        // The sessions are read again, so the question names the session's current source and
        // animal count.
        const std::vector<HerdSessionInfo> sessions = herd.sessions();
        const auto found =
            std::find_if(sessions.begin(), sessions.end(),
                         [&](const HerdSessionInfo& s) { return s.id == sessionId; });
        if (found == sessions.end()) {
            // An unknown id is refused before anything is asked.
            return ended<HerdRemoval>(Status::Refused, std::string(kHerdNoSuchSession));
        }
        HerdRemoval removal;
        removal.session = *found;
        if (!ui.ask(fill(kHerdRemoveQuestion,
                         {visibleText(found->sourceName), std::to_string(found->animals)}))) {
            removal.status = Status::Cancelled;
            return removal;
        }
        // Removed meanwhile by another program: told, never reported done.
        if (!herd.removeSession(sessionId)) {
            removal.status = Status::Refused;
            removal.message = kHerdNoSuchSession;
            return removal;
        }
        removal.status = Status::Done;
        return removal;
    } catch (const std::exception& e) {
        return ended<HerdRemoval>(Status::Failed, e.what());
    }
}

HerdChange linkHerdPair(HerdStore& herd, const DuplicatePair& pair) {
    try {
        herd.link(pair.first, pair.second);
        return ended<HerdChange>(HerdChange::Status::Done);
    } catch (const std::exception& e) {
        return ended<HerdChange>(HerdChange::Status::Failed, e.what());
    }
}

HerdRetag retagInHerd(HerdStore& herd, UserInteraction& ui, std::string_view oldId,
                      std::string_view newId) {
    using Status = HerdChange::Status;
    try {
        const AnimalRecord oldAnimal = herd.animal(oldId);
        const AnimalRecord newAnimal = herd.animal(newId);
        // The old identification is checked first, so when both are unknown the old one is named.
        for (const auto& [id, animal] :
             {std::pair(oldId, &oldAnimal), std::pair(newId, &newAnimal)}) {
            if (animal->weighings.empty()) {
                return ended<HerdRetag>(Status::Refused,
                                        formatMessage(kHerdRetagUnknown, visibleText(id)));
            }
        }
        // Two identifications with the same key are already one animal; linking them is refused.
        if (oldAnimal.key == newAnimal.key) {
            return ended<HerdRetag>(Status::Refused, std::string(kHerdSameAnimal));
        }
        const std::string question = fill(
            kHerdRetagQuestion, {visibleText(oldId), weighingsText(oldAnimal.weighings.size()),
                                 visibleText(newId), weighingsText(newAnimal.weighings.size())});
        if (!ui.ask(question)) {
            return ended<HerdRetag>(Status::Cancelled);
        }
        herd.link(oldId, newId);
        HerdRetag retag = ended<HerdRetag>(Status::Done);
        retag.key = newAnimal.key;
        // Summed from the records read before the link; the store is not read again.
        retag.weighings = oldAnimal.weighings.size() + newAnimal.weighings.size();
        return retag;
    } catch (const std::exception& e) {
        return ended<HerdRetag>(Status::Failed, e.what());
    }
}

} // namespace vezu
