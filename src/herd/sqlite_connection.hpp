#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace vezu {

// How a connection opens its file.
enum class SqliteOpening {
    Write,     // an existing file, for reading and writing
    Create,    // the same, made when missing
    Read,      // an existing file, never written
    ReadStill, // the same, in a folder no one may write: no other program can
               // be changing it, and SQLite needs no file of its own beside it
};

// Registers SQLite's checksum VFS as the default, once: from then on every
// page a file with 8 reserved bytes per page gives SQLite is checked, and
// every page written carries its checksum. Called before any herd opens.
void useChecksummedPages();

// Files found damaged in this run: from then on no connection reads or
// writes them, so a damaged herd is never written to. A restored file is
// forgotten.
bool foundDamaged(const std::string& path);
void forgetDamage(const std::string& path);

// One connection to a SQLite file. Every failure becomes a vezu::Error whose
// text names the file and says in Portuguese what went wrong. Any sign of
// damage (SQLITE_CORRUPT, SQLITE_NOTADB, a page whose checksum is wrong)
// ends with kHerdDamaged and marks the file as damaged for the run.
class SqliteConnection {
public:
    // Opens an existing file for reading and writing, or creates it.
    SqliteConnection(std::string path, bool create);
    SqliteConnection(std::string path, SqliteOpening opening);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    void exec(const char* sql);
    // journal_mode = WAL, so readers never wait for a writer.
    void useWriteAheadLog();
    // journal_mode = DELETE: changes go straight into the file.
    void useRollbackJournal();
    // The first column of the first row of a query, such as a pragma.
    std::int64_t integer(const char* sql);
    std::int64_t lastInsertId() const;
    // Rows changed by the last statement.
    std::int64_t changes() const;

    // A group: one write transaction that several changes join (see
    // SqliteTransaction::Kind::Grouped), so the pages they share are written
    // once. commitGroup() commits it; when that fails the group is rolled
    // back whole. Any other transaction commits an open group first.
    bool groupOpen() const { return groupOpen_; }
    void commitGroup();

    // Called once, the moment this connection first finds the file in use by
    // another program and starts waiting for it; it must not throw.
    void setBusyNotice(std::function<void()> notice) { busyNotice_ = std::move(notice); }
    void setBusyWait(std::chrono::milliseconds wait) { busyWait_ = wait; }
    // Whether to wait on: one wait of up to busyWait from `attempt` 0; once a
    // wait ran out, the file is busy at once for the rest of the run.
    bool keepWaiting(int attempt);

    // Throws kHerdDamaged once the file was found damaged in this run.
    void refuseIfDamaged() const;
    [[noreturn]] void fail(int code) const;
    sqlite3* handle() const { return db_; }
    const std::string& path() const { return path_; }
    bool readOnly() const { return readOnly_; }

private:
    std::string journalMode();
    void useJournalMode(std::string_view mode);

    std::string path_;
    std::string key_; // the file's canonical name
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    std::function<void()> busyNotice_;
    // Long enough for another program's add of a large listing to end.
    std::chrono::milliseconds busyWait_ = std::chrono::minutes(1);
    bool noticeGiven_ = false;
    bool gaveUp_ = false;
    std::chrono::steady_clock::time_point waitStart_;
    bool groupOpen_ = false;

    friend class SqliteTransaction;
};

// A prepared statement, reset after each use so it can be run again.
class SqliteStatement {
public:
    SqliteStatement(SqliteConnection& db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters count from 1.
    SqliteStatement& bind(int index, std::int64_t value);
    SqliteStatement& bind(int index, std::string_view text);
    SqliteStatement& bind(int index, std::optional<std::int64_t> value);
    SqliteStatement& bindNull(int index);
    // Text that is empty is stored as null.
    SqliteStatement& bindTextOrNull(int index, std::string_view text);
    // Text read where it is, not copied: it must stay there until the
    // statement has run (run() or a step() that returns false).
    SqliteStatement& bindInPlace(int index, std::string_view text);
    SqliteStatement& bindInPlaceOrNull(int index, std::string_view text);

    // True while a row is there to read; false at the end (and reset).
    bool step();
    // Runs a statement that returns no row.
    void run();
    void reset();

    // Columns count from 0.
    bool isNull(int column) const;
    std::int64_t integer(int column) const;
    std::string_view text(int column) const;

private:
    SqliteConnection& db_;
    sqlite3_stmt* statement_ = nullptr;
};

// BEGIN IMMEDIATE: the write lock is taken at the start, so two programs
// adding at once queue behind the busy timeout instead of failing half-way.
// A read transaction holds one view of the file until it ends. A grouped
// one is a savepoint inside the connection's group, which it opens when
// none is: committing it keeps its changes for the group's commit. Rolled
// back unless committed; when SQLite has rolled back the whole group on
// its own (a full disk), the group is closed.
class SqliteTransaction {
public:
    enum class Kind { Write, Read, Grouped };
    explicit SqliteTransaction(SqliteConnection& db, Kind kind = Kind::Write);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void commit();

private:
    SqliteConnection& db_;
    Kind kind_;
    bool open_ = true;
};

} // namespace vezu
