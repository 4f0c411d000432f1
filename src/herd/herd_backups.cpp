/*
 * Makes and prunes the daily copies of a herd file. makeDailyCopy writes today's copy with
 * SQLite's online backup under a ".parcial" name and renames it into the copies folder. It then
 * asks sortedCopies for the copies past keeping and removes them with their companions.
 * sortedCopies reads the folder and keeps only names of the form stem, space, ten-character day,
 * extension, sorted newest first. It marks the earliest copy of each week as weekly and keeps the
 * newest kDailyCopiesKept plus the weekly copies of the newest kWeeklyCopiesKept weeks.
 */
#include "herd/herd_backups.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>

#include "base/error.hpp"
#include "base/local_time.hpp"
#include "base/native_path.hpp"
#include "herd/herd_texts.hpp"

namespace vezu {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kIsoDayLength = 10;

// Weeks run Monday to Sunday; 1970-01-01 was a Thursday.
std::int64_t weekOf(std::int64_t day) {
    // Adding 3 puts the Monday three days before day 0 at the start of week 0. Days 0 to 3 fall in
    // week 0 and day 4, the next Monday, starts week 1. Negative values round toward minus
    // infinity rather than zero: shifted -1 gives (-7)/7 = -1.
    const std::int64_t shifted = day + 3;
    return shifted >= 0 ? shifted / 7 : (shifted - 6) / 7;
}

std::optional<std::int64_t> dayOf(std::string_view iso) {
    int year = 0;
    unsigned month = 0;
    unsigned dayOfMonth = 0;
    char tail = 0;
    // Exactly three conversions are required. A short field, such as a one-digit month, leaves a
    // character over that fills tail and makes the count 4.
    if (iso.size() != kIsoDayLength || std::sscanf(std::string(iso).c_str(), "%4d-%2u-%2u%c", &year,
                                                   &month, &dayOfMonth, &tail) != 3) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                                           std::chrono::day{dayOfMonth}};
    // ok() rejects days the month lacks, such as a 31st of April, which sscanf alone lets through.
    if (!date.ok()) {
        return std::nullopt;
    }
    return std::chrono::sys_days{date}.time_since_epoch().count();
}

// "Rebanho" and ".sqlite" of "…/Rebanho.sqlite".
struct HerdName {
    std::string stem;
    std::string extension;
};

HerdName herdName(const std::string& herdPath) {
    const fs::path file = nativePath(herdPath).filename();
    return {utf8Path(file.stem()), utf8Path(file.extension())};
}

std::string copyPath(const std::string& herdPath, std::int64_t day) {
    const HerdName name = herdName(herdPath);
    return utf8Path(nativePath(herdCopiesFolder(herdPath)) /
                    nativePath(name.stem + " " + isoDay(day) + name.extension));
}

// Every copy with its kind; those past keeping are left out of the list
// and come back in `dropped`.
std::vector<HerdBackupCopy> sortedCopies(const std::string& herdPath,
                                         std::vector<HerdBackupCopy>* dropped) {
    const HerdName name = herdName(herdPath);
    std::vector<HerdBackupCopy> copies;
    std::error_code error;
    for (const auto& entry :
         fs::directory_iterator(nativePath(herdCopiesFolder(herdPath)), error)) {
        const std::string file = utf8Path(entry.path().filename());
        // Other files in the folder, including ".parcial" ones, fail the length or prefix test and
        // are skipped.
        const std::size_t expected = name.stem.size() + 1 + kIsoDayLength + name.extension.size();
        if (file.size() != expected || file.rfind(name.stem + " ", 0) != 0 ||
            !file.ends_with(name.extension)) {
            continue;
        }
        if (const auto day =
                dayOf(std::string_view(file).substr(name.stem.size() + 1, kIsoDayLength))) {
            copies.push_back({*day, HerdCopyKind::Daily, utf8Path(entry.path())});
        }
    }
    std::sort(copies.begin(), copies.end(),
              [](const HerdBackupCopy& a, const HerdBackupCopy& b) { return a.day > b.day; });
    std::map<std::int64_t, std::size_t> firstOfWeek; // newest first, so the last one seen
    for (std::size_t n = 0; n < copies.size(); ++n) {
        // Example: copies from Tuesday, Wednesday and Thursday of one week are seen as Thursday,
        // Wednesday, Tuesday, so the week's entry ends on Tuesday's index.
        firstOfWeek[weekOf(copies[n].day)] = n;
    }
    std::vector<bool> kept(copies.size(), false);
    // These are the newest copies by position, whatever kind they turn out to be.
    for (std::size_t n = 0; n < copies.size() && n < kDailyCopiesKept; ++n) {
        kept[n] = true;
    }
    std::size_t weeks = 0;
    // The map is ordered by week, so the reverse walk visits the newest week first. Every week's
    // first copy is marked weekly, even one that lies outside the kept weeks and is dropped.
    for (auto week = firstOfWeek.rbegin(); week != firstOfWeek.rend(); ++week) {
        copies[week->second].kind = HerdCopyKind::Weekly;
        if (weeks++ < kWeeklyCopiesKept) {
            kept[week->second] = true;
        }
    }
    std::vector<HerdBackupCopy> list;
    for (std::size_t n = 0; n < copies.size(); ++n) {
        if (kept[n]) {
            list.push_back(copies[n]);
        } else if (dropped != nullptr) {
            dropped->push_back(copies[n]);
        }
    }
    return list;
}

void removeFile(const std::string& path) {
    std::error_code ignored;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        fs::remove(nativePath(path + suffix), ignored);
    }
}

// The online backup of `db` into a new file at `path`.
void backUp(SqliteConnection& db, const std::string& path) {
    // removeFile has just cleared this ".parcial" name, so the backup writes into a new, empty
    // database.
    SqliteConnection copy(path, SqliteOpening::Create);
    sqlite3_backup* backup = sqlite3_backup_init(copy.handle(), "main", db.handle(), "main");
    if (backup == nullptr) {
        copy.fail(sqlite3_extended_errcode(copy.handle()));
    }
    // -1 copies every page in one step.
    sqlite3_backup_step(backup, -1);
    const int code = sqlite3_backup_finish(backup);
    if (code == SQLITE_OK) {
        return;
    }
    // The copy is new, so damage can only have been read from the herd.
    if (code == SQLITE_IOERR_DATA || (code & 0xff) == SQLITE_CORRUPT ||
        (code & 0xff) == SQLITE_NOTADB) {
        db.fail(code);
    }
    copy.fail(code);
}

} // namespace

std::string herdCopiesFolder(const std::string& herdPath) {
    return utf8Path(nativePath(herdPath).parent_path() / nativePath(kHerdCopiesFolder));
}

std::vector<HerdBackupCopy> herdBackupCopies(const std::string& herdPath) {
    return sortedCopies(herdPath, nullptr);
}

bool makeDailyCopy(SqliteConnection& db, std::int64_t today) {
    const std::string target = copyPath(db.path(), today);
    std::error_code error;
    // If today's copy exists the day is done, and the pruning below runs only when a copy is
    // added.
    if (fs::exists(nativePath(target), error)) {
        return false;
    }
    // Errors are ignored here; a missing folder makes the backup fail instead.
    fs::create_directories(nativePath(herdCopiesFolder(db.path())), error);
    const std::string partial = target + ".parcial";
    removeFile(partial);
    try {
        backUp(db, partial);
        // A failed rename throws filesystem_error, which becomes kHerdFailed naming the copy. The
        // errors backUp throws pass on unchanged.
        fs::rename(nativePath(partial), nativePath(target));
    } catch (const fs::filesystem_error&) {
        removeFile(partial);
        throw Error(formatMessage(kHerdFailed, target));
    } catch (...) {
        removeFile(partial);
        throw;
    }
    std::vector<HerdBackupCopy> dropped;
    // The folder is listed again after the rename, so the new copy counts among the newest.
    sortedCopies(db.path(), &dropped);
    for (const HerdBackupCopy& copy : dropped) {
        removeFile(copy.path);
    }
    return true;
}

std::int64_t localDay() {
    const std::tm local = localTime(std::time(nullptr));
    const std::chrono::year_month_day date{
        std::chrono::year{local.tm_year + 1900},
        std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
        std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    return std::chrono::sys_days{date}.time_since_epoch().count();
}

std::string isoDay(std::int64_t day) {
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
    char text[16];
    // %02u pads month and day to two digits, giving the ten characters dayOf and sortedCopies
    // expect.
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

} // namespace vezu
