#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "herd/sqlite_connection.hpp"

namespace vezu {

// The automatic copies of a herd file, made with SQLite's online backup in
// the folder kHerdCopiesFolder beside it, one a day, named after the herd
// and the day ("Rebanho 2026-03-14.sqlite"); they carry the herd's page
// checksums.
//
// A weekly copy is the first copy made in a week (Monday to Sunday); every
// other copy is a daily one. Kept: the 7 newest copies of either kind, and
// the weekly copies of the 4 newest weeks that have one; the rest are
// removed as each new copy is made.
enum class HerdCopyKind { Daily, Weekly };

struct HerdBackupCopy {
    std::int64_t day = 0; // days since 1970-01-01
    HerdCopyKind kind = HerdCopyKind::Daily;
    std::string path;
};

inline constexpr std::size_t kDailyCopiesKept = 7;
inline constexpr std::size_t kWeeklyCopiesKept = 4;

std::string herdCopiesFolder(const std::string& herdPath);

// The herd's copies, newest first; none when there is no folder yet.
std::vector<HerdBackupCopy> herdBackupCopies(const std::string& herdPath);

// Copies the herd of `db` as the copy of `today`, unless that copy exists,
// then removes the copies past keeping. False when there was one already.
// A copy is written under a temporary name and renamed at the end, so no
// half copy ever shows. Throws the copy's errors; damage read from the
// herd is kHerdDamaged and marks it.
bool makeDailyCopy(SqliteConnection& db, std::int64_t today);

// Today in the computer's time zone, as days since 1970-01-01.
std::int64_t localDay();

// The day as the copies' names and lists write it: "2026-03-14".
std::string isoDay(std::int64_t day);

} // namespace vezu
