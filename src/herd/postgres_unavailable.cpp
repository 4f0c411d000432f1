// A build without libpq: the herd stays in its file, and asking for a
// server says so.
#include "herd/herd_texts.hpp"
#include "herd/postgres_herd_store.hpp"

namespace vezu {

bool herdServerSupported() {
    return false;
}

std::unique_ptr<HerdStore> openPostgresHerdStore(const std::string&, const std::string&,
                                                 HerdWrites) {
    throw Error(std::string(kHerdServerNotBuilt));
}

} // namespace vezu
