#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace vezu {

// One connection to a SQLite file. Every failure becomes a vezu::Error whose
// text names the file and says in Portuguese what went wrong.
class SqliteConnection {
public:
    // Opens an existing file for reading and writing, or creates it.
    SqliteConnection(std::string path, bool create);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    void exec(const char* sql);
    // journal_mode = WAL, so readers never wait for a writer.
    void useWriteAheadLog();
    // The first column of the first row of a query, such as a pragma.
    std::int64_t integer(const char* sql);
    std::int64_t lastInsertId() const;
    // Rows changed by the last statement.
    std::int64_t changes() const;

    [[noreturn]] void fail(int code) const;
    sqlite3* handle() const { return db_; }
    const std::string& path() const { return path_; }

private:
    std::string journalMode();

    std::string path_;
    sqlite3* db_ = nullptr;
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
// Rolled back unless committed.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteConnection& db);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void commit();

private:
    SqliteConnection& db_;
    bool open_ = true;
};

} // namespace vezu
