#pragma once

#include <memory>
#include <string>

#include "herd/herd_password_wanted.hpp"
#include "herd/herd_store.hpp"

namespace vezu {

// Opens the herd on a PostgreSQL server. `connection` is a libpq connection
// string or URI; the password comes from ~/.pgpass, or is `password` when
// that is not empty (kept in memory only). An unreachable server is a
// vezu::Error naming it; one asking for a password not given is
// HerdPasswordWanted where the server is reached.
// A database of a newer version, or one holding someone else's tables, is
// refused and left as it is. A connection lost is made again by the next call.
std::unique_ptr<HerdStore> openPostgresHerdStore(const std::string& connection,
                                                 const std::string& password = {},
                                                 HerdWrites writes = HerdWrites::Durable);

} // namespace vezu
