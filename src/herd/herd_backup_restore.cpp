/*
 * Checks a herd copy and puts it in the herd file's place. restoreHerdCopy copies the chosen file
 * to a ".restaurando" name beside the herd. checkHerdCopy then tests it there: its application id,
 * schema version, page reserve, per-page checksums and integrity_check. Then the herd in use moves
 * with its log to a kept-aside name stamped with the moment, and the checked copy is renamed into
 * place. Each failing step removes the incoming file and its companions, and a failed final rename
 * first moves the kept-aside herd back.
 */
#include "herd/herd_backup_restore.hpp"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>

#include "base/error.hpp"
#include "base/local_time.hpp"
#include "base/native_path.hpp"
#include "herd/herd_texts.hpp"
#include "herd/page_checksums.hpp"
#include "herd/sqlite_connection.hpp"
#include "herd/sqlite_herd_schema.hpp"

namespace vezu {
namespace {

namespace fs = std::filesystem;

// The files SQLite keeps beside a database while it is in use.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Errors are ignored because a name that does not exist is the usual case for the companions.
void removeWithCompanions(const std::string& path) {
    std::error_code ignored;
    fs::remove(nativePath(path), ignored);
    for (const char* suffix : kCompanions) {
        fs::remove(nativePath(path + suffix), ignored);
    }
}

bool exists(const std::string& path) {
    std::error_code error;
    return fs::exists(nativePath(path), error);
}

// The moment is local time down to seconds. If that name is taken in the herd's folder, " (2)", "
// (3)" and so on are appended to the moment until a free name turns up.
std::string keptAsideName(const std::string& herdPath, std::time_t now) {
    const std::tm local = localTime(now);
    char moment[80];
    std::snprintf(moment, sizeof moment, "%04d-%02d-%02d %02dh%02dm%02ds", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    const fs::path folder = nativePath(herdPath).parent_path();
    std::string name = formatMessage(kHerdKeptAsideName, moment);
    for (int n = 2; exists(utf8Path(folder / nativePath(name))); ++n) {
        name =
            formatMessage(kHerdKeptAsideName, std::string(moment) + " (" + std::to_string(n) + ")");
    }
    return utf8Path(folder / nativePath(name));
}

// Renames the file and its log; on a failure puts back what moved.
bool moveWithLog(const std::string& from, const std::string& to) {
    std::error_code error;
    fs::rename(nativePath(from), nativePath(to), error);
    if (error) {
        return false;
    }
    // A WAL log holds committed pages not yet in the main file, so it must move with it. If it
    // cannot, the main file is renamed back so the two never part.
    if (exists(from + "-wal")) {
        fs::rename(nativePath(from + "-wal"), nativePath(to + "-wal"), error);
        if (error) {
            std::error_code ignored;
            fs::rename(nativePath(to), nativePath(from), ignored);
            return false;
        }
    }
    std::error_code ignored; // the index of the log is rebuilt from it
    fs::remove(nativePath(from + "-shm"), ignored);
    return true;
}

} // namespace

void checkHerdCopy(const std::string& path, const std::string& shownName) {
    bool sound = false;
    try {
        SqliteConnection db(path, SqliteOpening::Write);
        const std::int64_t version = db.integer("SELECT user_version FROM pragma_user_version");
        // Only a reserve of 0 or exactly kChecksumBytes is accepted; any other value refuses the
        // copy.
        const int reserve = reservedBytes(db);
        sound =
            db.integer("SELECT application_id FROM pragma_application_id") == kHerdApplicationId &&
            version >= 1 && version <= kHerdSchemaVersion &&
            (reserve == 0 || reserve == kChecksumBytes) && everyPageIsSound(db);
        if (sound) {
            SqliteStatement check(db, "PRAGMA integrity_check");
            // integrity_check returns a single "ok" row when it finds nothing, else one row per
            // problem, so every row must read "ok".
            while (check.step()) {
                sound = sound && check.text(0) == "ok";
            }
        }
    } catch (const Error&) {
        // Any error while opening or reading counts as unsound, so every failure ends in the same
        // kHerdCopyRefused message naming shownName.
        sound = false;
    }
    // Runs whether or not the check passed, before the throw.
    forgetDamage(path);
    if (!sound) {
        throw Error(formatMessage(kHerdCopyRefused, shownName));
    }
}

std::string restoreHerdCopy(const std::string& herdPath, const std::string& copyPath,
                            std::time_t now) {
    // The copy is checked in the herd's own folder, so the final rename moves a name rather than
    // copying data.
    const std::string incoming = herdPath + ".restaurando";
    // Clears what an interrupted earlier restore may have left under this name.
    removeWithCompanions(incoming);
    std::error_code error;
    fs::copy_file(nativePath(copyPath), nativePath(incoming), fs::copy_options::overwrite_existing,
                  error);
    if (error) {
        removeWithCompanions(incoming);
        throw Error(formatMessage(kHerdCopyUnreadable, copyPath));
    }
    try {
        checkHerdCopy(incoming, copyPath);
    } catch (...) {
        removeWithCompanions(incoming);
        throw;
    }
    // The check may have left the copy's log beside it: nothing of it may
    // follow the copy into the herd's place.
    for (const char* suffix : kCompanions) {
        if (exists(incoming + suffix)) {
            removeWithCompanions(incoming);
            throw Error(formatMessage(kHerdRestoreFailed, herdPath));
        }
    }
    std::string keptAs;
    // With no herd file, keptAs stays empty and nothing is moved aside.
    if (exists(herdPath)) {
        keptAs = keptAsideName(herdPath, now);
        if (!moveWithLog(herdPath, keptAs)) {
            removeWithCompanions(incoming);
            throw Error(formatMessage(kHerdRestoreFailed, herdPath));
        }
    }
    fs::rename(nativePath(incoming), nativePath(herdPath), error);
    if (error) {
        // Puts the herd in use back under its name. The result is not checked, so if this rename
        // also fails the herd stays under keptAs.
        if (!keptAs.empty()) {
            moveWithLog(keptAs, herdPath);
        }
        removeWithCompanions(incoming);
        throw Error(formatMessage(kHerdRestoreFailed, herdPath));
    }
    forgetDamage(herdPath);
    forgetPageCheck(herdPath);
    return keptAs;
}

} // namespace vezu
