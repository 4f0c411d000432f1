#include "herd/herd_copy.hpp"

#include "base/error.hpp"
#include "herd/herd_texts.hpp"

namespace vezu {

HerdCopySummary copyHerd(HerdStore& from, HerdStore& to, const HerdCopyProgress& progress) {
    HerdCopySummary summary;
    const std::vector<HerdSessionInfo> sessions = from.sessions();
    for (std::size_t n = 0; n < sessions.size(); ++n) {
        if (to.add(from.session(sessions[n].id)).added) {
            ++summary.sessionsCopied;
        } else {
            ++summary.sessionsAlreadyThere;
        }
        if (progress) {
            progress(n + 1, sessions.size());
        }
    }
    for (const auto& [oldKey, newKey] : from.links().pairs()) {
        try {
            to.link(oldKey, newKey);
            ++summary.linksCopied;
        } catch (const Error& e) {
            if (e.what() != kHerdSameAnimal) {
                throw;
            }
            ++summary.linksAlreadyThere;
        }
    }
    to.makeDurable();
    return summary;
}

} // namespace vezu
