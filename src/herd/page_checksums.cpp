#include "herd/page_checksums.hpp"

#include <sqlite3.h>

#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "base/error.hpp"
#include "herd/herd_texts.hpp"

namespace vezu {
namespace {

struct CheckedFiles {
    std::mutex mutex;
    std::set<std::string> paths;
};

// The files checked whole in this run.
CheckedFiles& checkedFiles() {
    static CheckedFiles checked;
    return checked;
}

// PRAGMA quick_check: every page of every table and index read through the
// pager, so what the log holds counts and another program's checkpoint
// cannot tear a page under it.
void quickCheck(SqliteConnection& db, const char* pragma) {
    SqliteStatement check(db, pragma);
    bool sound = true;
    while (check.step()) {
        sound = sound && check.text(0) == "ok";
    }
    if (!sound) {
        db.fail(SQLITE_CORRUPT);
    }
}

} // namespace

bool everyPageIsSound(SqliteConnection& db) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db.handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        file == nullptr || file->pMethods == nullptr) {
        return false;
    }
    const auto pageSize = static_cast<int>(db.integer("PRAGMA page_size"));
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK) {
        return false;
    }
    std::vector<char> page(static_cast<std::size_t>(pageSize));
    for (sqlite3_int64 offset = 0; offset + pageSize <= size; offset += pageSize) {
        if (file->pMethods->xRead(file, page.data(), pageSize, offset) != SQLITE_OK) {
            return false;
        }
    }
    return true;
}

int reservedBytes(SqliteConnection& db) {
    int reserve = -1; // asks without changing it
    sqlite3_file_control(db.handle(), "main", SQLITE_FCNTL_RESERVE_BYTES, &reserve);
    return reserve;
}

void reserveChecksums(SqliteConnection& db) {
    int reserve = kChecksumBytes;
    sqlite3_file_control(db.handle(), "main", SQLITE_FCNTL_RESERVE_BYTES, &reserve);
}

void addChecksums(SqliteConnection& db) {
    quickCheck(db, "PRAGMA integrity_check");
    // In the log, the new pages would be written before the checksum VFS
    // sees that the file now carries checksums: rewrite it in place.
    db.useRollbackJournal();
    reserveChecksums(db);
    db.exec("VACUUM");
}

void checkEveryPage(SqliteConnection& db) {
    CheckedFiles& checked = checkedFiles();
    {
        const std::lock_guard lock(checked.mutex);
        if (checked.paths.count(db.path()) > 0) {
            return;
        }
    }
    // A page that fails as read from the disk may be one the log holds anew
    // and another program is copying back right now, or one no table uses:
    // the pager's own reading decides.
    SqliteTransaction snapshot(db, SqliteTransaction::Kind::Read);
    if (!everyPageIsSound(db)) {
        quickCheck(db, "PRAGMA quick_check");
    }
    const std::lock_guard lock(checked.mutex);
    checked.paths.insert(db.path());
}

void forgetPageCheck(const std::string& path) {
    CheckedFiles& checked = checkedFiles();
    const std::lock_guard lock(checked.mutex);
    checked.paths.erase(path);
}

} // namespace vezu
