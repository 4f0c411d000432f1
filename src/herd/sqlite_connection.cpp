#include "herd/sqlite_connection.hpp"

#include <sqlite3.h>

#include <chrono>
#include <thread>
#include <utility>

#include "base/error.hpp"
#include "herd/herd_texts.hpp"

namespace vezu {
namespace {

// Long enough for another program's add of a large listing to end.
constexpr int kBusyTimeoutMs = 60'000;

std::string_view messageFor(int code) {
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return kHerdDamaged;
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

} // namespace

SqliteConnection::SqliteConnection(std::string path, bool create) : path_(std::move(path)) {
    const int flags =
        SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    const int code = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_close(std::exchange(db_, nullptr));
        fail(code);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
}

SqliteConnection::~SqliteConnection() {
    sqlite3_close(db_);
}

void SqliteConnection::fail(int code) const {
    const std::string_view message = messageFor(code);
    std::string text = formatMessage(message, path_);
    if (message == kHerdFailed) {
        text += " (";
        text += sqlite3_errstr(code);
        text += ")";
    }
    throw Error(text);
}

void SqliteConnection::exec(const char* sql) {
    const int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        fail(code);
    }
}

std::string SqliteConnection::journalMode() {
    SqliteStatement query(*this, "PRAGMA journal_mode");
    std::string mode;
    if (query.step()) {
        mode = query.text(0);
        query.reset();
    }
    return mode;
}

void SqliteConnection::useWriteAheadLog() {
    // Switching needs the file to itself, and SQLite answers "busy" at once
    // instead of waiting, so wait here while another program opens it too.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
    for (;;) {
        if (journalMode() == "wal") {
            return;
        }
        const int code = sqlite3_exec(db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        if (code == SQLITE_OK) {
            return;
        }
        if ((code & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() > deadline) {
            fail(code);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::int64_t SqliteConnection::integer(const char* sql) {
    SqliteStatement statement(*this, sql);
    return statement.step() ? statement.integer(0) : 0;
}

std::int64_t SqliteConnection::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

std::int64_t SqliteConnection::changes() const {
    return sqlite3_changes(db_);
}

SqliteStatement::SqliteStatement(SqliteConnection& db, const char* sql) : db_(db) {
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
    return text.empty() ? bindNull(index) : bind(index, text);
}

bool SqliteStatement::step() {
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) {
        return true;
    }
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
    return bytes == nullptr ? std::string_view{}
                            : std::string_view(reinterpret_cast<const char*>(bytes),
                                               static_cast<std::size_t>(size));
}

SqliteTransaction::SqliteTransaction(SqliteConnection& db) : db_(db) {
    db_.exec("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction() {
    if (open_) {
        sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void SqliteTransaction::commit() {
    db_.exec("COMMIT");
    open_ = false;
}

} // namespace vezu
