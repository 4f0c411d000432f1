// A listing going into a herd: read, keyed, recognised by what it holds and
// added, to a herd file and to one in memory. Whatever the bytes, the herd
// must take the listing once and find every animal it shows again.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "base/error.hpp"
#include "fuzz_file.hpp"
#include "herd/listing_session.hpp"
#include "herd/session_identity.hpp"
#include "herd/sqlite_herd_store.hpp"

using namespace vezu;

namespace {

void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// The same listing with every line ended by LF alone, as a pen drive copy
// edited on another computer may hold it.
std::string withBareLineEnds(const std::uint8_t* data, std::size_t size) {
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n') {
            continue;
        }
        text.push_back(static_cast<char>(data[i]));
    }
    return text;
}

void addOnce(HerdStore& herd, const HerdSession& session) {
    const HerdAddResult first = herd.add(session);
    const HerdAddResult again = herd.add(session);
    require(!again.added);
    if (first.added) {
        require(again.sessionId == first.sessionId);
    }
    for (const HerdLot& lot : session.lots) {
        for (const HerdRow& animal : lot.animals) {
            if (!animal.key.empty() && !session.incomplete) {
                require(!herd.animal(animal.shownId).weighings.empty());
            }
        }
    }
}

const std::string& scratchHerd() {
    static const std::string path = "/dev/shm/vezu-fuzz-herd-" + std::to_string(::getpid());
    return path;
}

void removeScratchHerd() {
    for (const char* end : {"", "-wal", "-shm"}) {
        std::remove((scratchHerd() + end).c_str());
    }
}

} // namespace

// The first byte chooses the model and whether the capture was cut short;
// the rest is the listing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const ListingModel model = (data[0] & 1) != 0 ? ListingModel::Kr20 : ListingModel::Kr10;
    ListingOrigin origin{(data[0] & 2) != 0 ? HerdSource::Capture : HerdSource::File, "fuzz.txt",
                         (data[0] & 4) != 0};
    HerdSession session;
    try {
        session = readListingSession(writeFuzzFile(data + 1, size - 1), model, origin,
                                     FormatSettings{}, 2026);
    } catch (const Error&) {
        return 0;
    }
    require(sessionIdentity(session) == session.sha256);

    const std::string bare = withBareLineEnds(data + 1, size - 1);
    try {
        const HerdSession copy = readListingSession(
            writeFuzzFile(reinterpret_cast<const std::uint8_t*>(bare.data()), bare.size()), model,
            origin, FormatSettings{}, 2026);
        require(copy.sha256 == session.sha256);
    } catch (const Error&) {
        // A copy that no longer reads is the parser's business, not the herd's.
    }

    addOnce(*openSqliteHerdStore(":memory:", HerdWrites::Batch), session);
    removeScratchHerd();
    addOnce(*openSqliteHerdStore(scratchHerd(), HerdWrites::Batch), session);
    removeScratchHerd();
    return 0;
}
