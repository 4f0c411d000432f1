#pragma once

#include <cstdint>

#include "herd/herd_schema_version.hpp"
#include "herd/sqlite_connection.hpp"

namespace vezu {

// The herd's schema in a SQLite file; PRAGMA user_version holds its version.
// PRAGMA application_id of a herd database ("VEZU"): a SQLite file without
// it is someone else's.
inline constexpr std::int64_t kHerdApplicationId = 0x56455A55;

// Throws unless the connection holds a herd database of a version this
// program knows, or an empty file; reads only.
void checkSqliteHerdSchema(SqliteConnection& db);

// Checks that the connection holds a herd database this program can use, or
// an empty file to become one; brings an older schema up to date, in one
// transaction. Refuses any other file without writing to it.
void prepareSqliteHerdSchema(SqliteConnection& db);

} // namespace vezu
