/*
 * Wraps SQLite with error messages, damage tracking, busy waiting and nested transactions. Damage
 * is kept in a process-wide set of canonical file keys. Once a code reports damage, every later
 * open, exec or prepare on that file throws before touching it, until forgetDamage. Statements and
 * transactions route each failure through the connection's fail. Grouped transactions share one
 * BEGIN IMMEDIATE as savepoints, and it stays open until any other kind of transaction, or
 * commitGroup, commits it.
 */
#include "herd/sqlite_connection.hpp"

#include <sqlite3.h>

#include <filesystem>
#include <mutex>
#include <set>
#include <utility>

#include "base/error.hpp"
#include "base/native_path.hpp"
#include "herd/herd_texts.hpp"

// This is the entry point of SQLite's cksumvfs extension. It is declared here because no header
// for it is included.
extern "C" int sqlite3_register_cksumvfs(const char*);

namespace vezu {
namespace {

bool isDamage(int code) {
    // SQLITE_IOERR_DATA is the extended code the checksum layer gives on a bad page. The others
    // are compared by their primary code, the low 8 bits.
    return code == SQLITE_IOERR_DATA || (code & 0xff) == SQLITE_CORRUPT ||
           (code & 0xff) == SQLITE_NOTADB;
}

std::string_view messageFor(int code) {
    // Damage is tested first because SQLITE_IOERR_DATA would otherwise fall under the generic
    // failure.
    if (isDamage(code)) {
        return kHerdDamaged;
    }
    switch (code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return kHerdReadOnly;
    case SQLITE_FULL:
        return kHerdDiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return kHerdBusy;
    case SQLITE_CANTOPEN:
        return kHerdCannotOpen;
    default:
        return kHerdFailed;
    }
}

// The same file under any name it is given.
std::string fileKey(const std::string& path) {
    std::error_code error;
    const auto canonical = std::filesystem::weakly_canonical(nativePath(path), error);
    // If canonicalising fails, the raw path is the key, so two spellings of that file may then get
    // separate keys.
    return error ? path : utf8Path(canonical);
}

struct DamagedFiles {
    std::mutex mutex;
    std::set<std::string> keys;
};

DamagedFiles& damagedFiles() {
    // A function-local static is built on first use. Its mutex guards the set for connections on
    // any thread.
    static DamagedFiles files;
    return files;
}

bool damagedKey(const std::string& key) {
    DamagedFiles& files = damagedFiles();
    const std::lock_guard lock(files.mutex);
    return files.keys.count(key) > 0;
}

// A URI naming the file, for the options only a URI can give.
std::string fileUri(const std::string& path) {
    std::string uri = "file:";
    // A drive path gets a leading slash, so "C:\herd.db" becomes "file:/C:/herd.db".
    if (path.size() > 1 && path[1] == ':') {
        uri += '/'; // a Windows drive
    }
    for (const char c : path) {
        // These three characters would otherwise start an escape, a query or a fragment in the
        // URI.
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[static_cast<unsigned char>(c) >> 4];
            uri += kHex[static_cast<unsigned char>(c) & 15];
        } else {
            uri += c == '\\' ? '/' : c;
        }
    }
    return uri;
}

int busyHandler(void* connection, int attempt) {
    return static_cast<SqliteConnection*>(connection)->keepWaiting(attempt) ? 1 : 0;
}

} // namespace

void useChecksummedPages() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Before SQLite starts: counting its memory would take a global lock
        // at every allocation, a tenth of a large add, and nothing reads it.
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        sqlite3_register_cksumvfs(nullptr);
    });
}

bool foundDamaged(const std::string& path) {
    return damagedKey(fileKey(path));
}

void forgetDamage(const std::string& path) {
    DamagedFiles& files = damagedFiles();
    const std::lock_guard lock(files.mutex);
    files.keys.erase(fileKey(path));
}

SqliteConnection::SqliteConnection(std::string path, bool create)
    : SqliteConnection(std::move(path), create ? SqliteOpening::Create : SqliteOpening::Write) {}

SqliteConnection::SqliteConnection(std::string path, SqliteOpening opening)
    : path_(std::move(path)), key_(fileKey(path_)),
      readOnly_(opening == SqliteOpening::Read || opening == SqliteOpening::ReadStill) {
    useChecksummedPages();
    // A file already known to be damaged is refused before SQLite opens it again.
    refuseIfDamaged();
    // NOMUTEX leaves SQLite unlocked, so each connection must be used by one thread at a time.
    int flags = SQLITE_OPEN_NOMUTEX;
    std::string name = path_;
    switch (opening) {
    case SqliteOpening::Write:
        flags |= SQLITE_OPEN_READWRITE;
        break;
    case SqliteOpening::Create:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    case SqliteOpening::Read:
        flags |= SQLITE_OPEN_READONLY;
        break;
    case SqliteOpening::ReadStill:
        flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        // immutable=1 makes SQLite skip locking and change detection. It can only be given through
        // a URI.
        name = fileUri(path_) + "?immutable=1";
        break;
    }
    const int code = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (code != SQLITE_OK) {
        // A failed open may still return a handle. It is closed, and db_ nulled, before fail, so
        // fail never configures a closed handle.
        sqlite3_close(std::exchange(db_, nullptr));
        fail(code);
    }
    // Extended codes are needed for isDamage to see SQLITE_IOERR_DATA.
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_handler(db_, busyHandler, this);
}

bool SqliteConnection::keepWaiting(int attempt) {
    const auto now = std::chrono::steady_clock::now();
    if (attempt == 0) {
        // After one timeout, later waits on this connection give up at their first attempt. The
        // notice is given at most once per connection.
        if (gaveUp_) {
            return false;
        }
        waitStart_ = now;
        if (!noticeGiven_ && busyNotice_) {
            noticeGiven_ = true;
            busyNotice_();
        }
    }
    // With a busyWait_ of two seconds, this means about 200 tries, each separated by a 10 ms
    // sleep.
    if (now - waitStart_ > busyWait_) {
        gaveUp_ = true;
        return false;
    }
    sqlite3_sleep(10);
    return true;
}

void SqliteConnection::refuseIfDamaged() const {
    if (damagedKey(key_)) {
        throw Error(formatMessage(kHerdDamaged, path_));
    }
}

SqliteConnection::~SqliteConnection() {
    sqlite3_close(db_);
}

void SqliteConnection::fail(int code) const {
    if (isDamage(code)) {
        DamagedFiles& files = damagedFiles();
        const std::lock_guard lock(files.mutex);
        files.keys.insert(key_);
        if (db_ != nullptr) {
            // Closing would copy the log into the file.
            sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
    }
    const std::string_view message = messageFor(code);
    std::string text = formatMessage(message, path_);
    // Only the generic message carries SQLite's own text for the code.
    if (message == kHerdFailed) {
        text += " (";
        text += sqlite3_errstr(code);
        text += ")";
    }
    throw Error(text);
}

void SqliteConnection::exec(const char* sql) {
    refuseIfDamaged();
    const int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        fail(code);
    }
}

std::string SqliteConnection::journalMode() {
    SqliteStatement query(*this, "PRAGMA journal_mode");
    std::string mode;
    if (query.step()) {
        // The row's text is copied into mode before reset, because the view points into the
        // statement.
        mode = query.text(0);
        query.reset();
    }
    return mode;
}

void SqliteConnection::useWriteAheadLog() {
    useJournalMode("wal");
}

void SqliteConnection::useRollbackJournal() {
    useJournalMode("delete");
}

void SqliteConnection::useJournalMode(std::string_view mode) {
    const std::string pragma = "PRAGMA journal_mode = " + std::string(mode);
    // Switching needs the file to itself, and SQLite answers "busy" at once
    // instead of waiting, so wait here while another program opens it too.
    for (int attempt = 0;; ++attempt) {
        refuseIfDamaged();
        // An already-set mode costs no exclusive access. SQLite reports the mode in lower case, as
        // in "wal".
        if (journalMode() == mode) {
            return;
        }
        const int code = sqlite3_exec(db_, pragma.c_str(), nullptr, nullptr, nullptr);
        if (code == SQLITE_OK) {
            return;
        }
        // keepWaiting supplies both the sleep and the timeout. fail always throws, so the loop
        // never continues after it.
        if ((code & 0xff) != SQLITE_BUSY || !keepWaiting(attempt)) {
            fail(code);
        }
    }
}

std::int64_t SqliteConnection::integer(const char* sql) {
    SqliteStatement statement(*this, sql);
    // No row gives 0.
    return statement.step() ? statement.integer(0) : 0;
}

std::int64_t SqliteConnection::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

std::int64_t SqliteConnection::changes() const {
    return sqlite3_changes(db_);
}

SqliteStatement::SqliteStatement(SqliteConnection& db, const char* sql) : db_(db) {
    db.refuseIfDamaged();
    const int code = sqlite3_prepare_v2(db.handle(), sql, -1, &statement_, nullptr);
    if (code != SQLITE_OK) {
        db.fail(code);
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value) {
    sqlite3_bind_int64(statement_, index, value);
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view text) {
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::optional<std::int64_t> value) {
    return value ? bind(index, *value) : bindNull(index);
}

SqliteStatement& SqliteStatement::bindNull(int index) {
    sqlite3_bind_null(statement_, index);
    return *this;
}

SqliteStatement& SqliteStatement::bindTextOrNull(int index, std::string_view text) {
    // Empty text is stored as NULL.
    return text.empty() ? bindNull(index) : bind(index, text);
}

SqliteStatement& SqliteStatement::bindInPlace(int index, std::string_view text) {
    // SQLITE_STATIC keeps only the pointer. The text must outlive the stepping, until reset clears
    // the bindings.
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    return *this;
}

SqliteStatement& SqliteStatement::bindInPlaceOrNull(int index, std::string_view text) {
    return text.empty() ? bindNull(index) : bindInPlace(index, text);
}

bool SqliteStatement::step() {
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) {
        return true;
    }
    // Any result other than a row resets the statement and clears its bindings before fail throws.
    // This leaves the statement reusable and releases in-place text.
    reset();
    if (code != SQLITE_DONE) {
        db_.fail(code);
    }
    return false;
}

void SqliteStatement::run() {
    while (step()) {
    }
}

void SqliteStatement::reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

bool SqliteStatement::isNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

std::int64_t SqliteStatement::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string_view SqliteStatement::text(int column) const {
    const auto* bytes = sqlite3_column_text(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);
    // A NULL column gives an empty view, which only isNull tells apart from empty text. The view
    // lasts until the next step or reset.
    return bytes == nullptr ? std::string_view{}
                            : std::string_view(reinterpret_cast<const char*>(bytes),
                                               static_cast<std::size_t>(size));
}

SqliteTransaction::SqliteTransaction(SqliteConnection& db, Kind kind) : db_(db), kind_(kind) {
    // A grouped transaction becomes a savepoint inside one outer BEGIN IMMEDIATE. Its commit
    // releases only the savepoint.
    if (kind == Kind::Grouped) {
        if (!db_.groupOpen_) {
            db_.exec("BEGIN IMMEDIATE");
            db_.groupOpen_ = true;
        }
        db_.exec("SAVEPOINT grouped");
        return;
    }
    // SQLite cannot nest BEGIN, so any open group is committed first.
    db_.commitGroup();
    if (kind == Kind::Write) {
        // IMMEDIATE takes the write lock now, so a busy file is met here and not at the first
        // write.
        db_.exec("BEGIN IMMEDIATE");
        return;
    }
    db_.exec("BEGIN");
    // A deferred BEGIN takes its snapshot at the first read, so this read fixes it now.
    db_.integer("SELECT count(*) FROM sqlite_master"); // the view starts at the first read
}

SqliteTransaction::~SqliteTransaction() {
    if (!open_) {
        return;
    }
    sqlite3* handle = db_.handle();
    if (kind_ != Kind::Grouped) {
        // Errors are ignored because a destructor must not throw.
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
        return;
    }
    // This undoes the savepoint's work, then drops it.
    sqlite3_exec(handle, "ROLLBACK TO grouped", nullptr, nullptr, nullptr);
    sqlite3_exec(handle, "RELEASE grouped", nullptr, nullptr, nullptr);
    // If no transaction is open afterwards, the group has ended, and the flag follows.
    if (sqlite3_get_autocommit(handle) != 0) {
        db_.groupOpen_ = false;
    }
}

void SqliteTransaction::commit() {
    // If this throws, open_ stays true and the destructor rolls back.
    db_.exec(kind_ == Kind::Grouped ? "RELEASE grouped" : "COMMIT");
    open_ = false;
}

void SqliteConnection::commitGroup() {
    if (!groupOpen_) {
        return;
    }
    // The flag is cleared first, so a failed COMMIT is not tried again. The ROLLBACK then discards
    // the work of every grouped savepoint since the last commit.
    groupOpen_ = false;
    try {
        exec("COMMIT");
    } catch (const Error&) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace vezu
