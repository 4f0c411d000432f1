/*
 * Copies one herd store into another, session by session, then copies the links between
 * identifications. Each session is read from `from`, added to `to` and handed to DurableAdds with
 * its hash, whether it was added and a way to read it again. The two lambdas passed to DurableAdds
 * count a session as copied or already there, or record it as a failure by its listing name. A
 * link whose two keys are already one animal in `to` is counted instead of thrown. A failing final
 * makeDurable is recorded in notDurable instead of thrown.
 */
#include "herd/herd_copy.hpp"

#include <exception>

#include "base/error.hpp"
#include "herd/durable_adds.hpp"
#include "herd/herd_texts.hpp"

namespace vezu {

HerdCopySummary copyHerd(HerdStore& from, HerdStore& to, const HerdCopyProgress& progress) {
    HerdCopySummary summary;
    const std::vector<HerdSessionInfo> sessions = from.sessions();
    // One session that will not go is told by its name; the others still go.
    const auto fail = [&](std::size_t n, const std::string& reason) {
        summary.failures.push_back({sessions[n].sourceName, reason});
    };
    DurableAdds adds(
        to,
        [&](std::size_t, bool added) {
            ++(added ? summary.sessionsCopied : summary.sessionsAlreadyThere);
        },
        fail);
    for (std::size_t n = 0; n < sessions.size(); ++n) {
        const std::int64_t id = sessions[n].id;
        try {
            const HerdSession session = from.session(id);
            const bool added = to.add(session).added;
            // The reader captures `from` and the id, not the session, so the session can be read
            // again from the source after this iteration.
            adds.returned({n, session.sha256, added, [&from, id] { return from.session(id); }});
        } catch (const std::exception& e) {
            fail(n, e.what());
        }
        adds.settleIfDue();
        if (progress) {
            progress(n + 1, sessions.size());
        }
    }
    summary.notDurable = adds.settle();
    for (const auto& [oldKey, newKey] : from.links().pairs()) {
        try {
            to.link(oldKey, newKey);
            ++summary.linksCopied;
        } catch (const Error& e) {
            // Only the kHerdSameAnimal error is tolerated; any other link error ends the copy.
            if (e.what() != kHerdSameAnimal) {
                throw;
            }
            ++summary.linksAlreadyThere;
        }
    }
    try {
        to.makeDurable();
    } catch (const std::exception& e) {
        summary.notDurable = e.what();
    }
    return summary;
}

} // namespace vezu
