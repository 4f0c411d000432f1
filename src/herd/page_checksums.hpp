#pragma once

#include <string>

#include "herd/sqlite_connection.hpp"

namespace vezu {

// The bytes SQLite's checksum VFS keeps at the end of every page.
inline constexpr int kChecksumBytes = 8;

// Bytes reserved at the end of each page: kChecksumBytes when the pages
// carry checksums, 0 in a file made before they did.
int reservedBytes(SqliteConnection& db);

// Makes the pages of a file that holds nothing yet carry checksums; must come
// before anything is written to it.
void reserveChecksums(SqliteConnection& db);

// Gives every page of a file made before checksums its checksum: the file is
// checked whole first (damage copied into checksummed pages would pass for
// sound), then rewritten by VACUUM in one transaction, so a failure leaves it
// as it was. Needs the file to itself; the connection must be opened again
// afterwards.
void addChecksums(SqliteConnection& db);

// Reads every page of the file once a run, so damage anywhere is found before
// the herd answers or is written to, not only where a query happens to look.
// Throws kHerdDamaged.
void checkEveryPage(SqliteConnection& db);
// The file was replaced: the next opening checks it again.
void forgetPageCheck(const std::string& path);

// Reads every page as it is on the disk, now, for a file no other program
// uses: false on the first page whose checksum is wrong or cannot be read.
bool everyPageIsSound(SqliteConnection& db);

} // namespace vezu
