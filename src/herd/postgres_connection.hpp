#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.hpp"

struct pg_conn;
struct pg_result;

namespace vezu {

// The connection was lost; before the call's first statement went through,
// the call may be run again on a new connection.
class PgConnectionLost : public Error {
public:
    PgConnectionLost(const std::string& message, bool beforeAnyStatement)
        : Error(message), beforeAnyStatement_(beforeAnyStatement) {}
    bool beforeAnyStatement() const { return beforeAnyStatement_; }

private:
    bool beforeAnyStatement_;
};

// Parameters of one statement, sent apart from its text ($1, $2, ...). A
// text goes as the server keeps it (serverText()).
class PgParams {
public:
    PgParams& text(std::string_view value);
    PgParams& integer(std::int64_t value);
    PgParams& integer(std::optional<std::int64_t> value);
    // A text[] or bigint[] parameter.
    PgParams& textArray(const std::vector<std::string>& values);
    PgParams& integerArray(const std::vector<std::int64_t>& values);

    int size() const { return static_cast<int>(values_.size()); }
    // libpq's form: a pointer per parameter, null for SQL null.
    std::vector<const char*> pointers() const;

private:
    std::vector<std::optional<std::string>> values_;
};

// The rows of a statement, in libpq's text form; a text comes back as it
// was given (fromServerText()).
class PgResult {
public:
    explicit PgResult(pg_result* result) : result_(result) {}
    ~PgResult();
    PgResult(PgResult&& other) noexcept;
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;
    PgResult& operator=(PgResult&&) = delete;

    int rows() const;
    bool isNull(int row, int column) const;
    std::int64_t integer(int row, int column) const;
    // Valid as long as this result.
    std::string_view text(int row, int column) const;
    // Rows a DELETE or UPDATE changed.
    std::int64_t changed() const;
    const pg_result* get() const { return result_; }

private:
    pg_result* result_;
    // Texts given back in their own form, where it differs from the stored one.
    mutable std::deque<std::string> given_;
};

// One connection to the herd's server. Every failure becomes a vezu::Error
// naming the server; a connection lost is made again by the next call to
// reconnectIfLost(). The password, when given, lives only here, in memory.
class PgConnection {
public:
    PgConnection(std::string connection, std::string password);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // host:port/database, for the messages.
    const std::string& server() const { return server_; }
    // True when the connection had been lost and is made again.
    bool reconnectIfLost();
    // A call of the store begins: no statement of it went through yet.
    void startCall() { statementsDone_ = 0; }

    PgResult exec(const char* sql, const PgParams& params = {});
    // Starts COPY ... FROM STDIN; rows go through PgCopy.
    void startCopy(const char* sql);
    void sendCopyData(std::string_view data);
    void endCopy();
    // Ends a COPY that will not be finished; keeps quiet, as a destructor must.
    void abandonCopy() noexcept;
    // Runs a statement whose failure changes nothing, such as ROLLBACK.
    void execQuietly(const char* sql) noexcept;

    [[noreturn]] void fail(const pg_result* result) const;

private:
    void connect();

    std::string connection_;
    std::string password_;
    std::string server_;
    pg_conn* conn_ = nullptr;
    int statementsDone_ = 0;
};

// The rows of one COPY ... FROM STDIN in its text form, sent in blocks.
class PgCopy {
public:
    PgCopy(PgConnection& db, const char* sql);
    ~PgCopy();
    PgCopy(const PgCopy&) = delete;
    PgCopy& operator=(const PgCopy&) = delete;

    PgCopy& text(std::string_view value);
    PgCopy& textOrNull(std::string_view value); // empty is null
    PgCopy& integer(std::int64_t value);
    PgCopy& integer(std::optional<std::int64_t> value);
    PgCopy& null();
    void endRow();
    // Sends the rows so far to the server.
    void flush();
    void finish();

private:
    void separate();

    PgConnection& db_;
    std::string buffer_;
    bool rowStarted_ = false;
    bool open_ = true;
};

// BEGIN ... COMMIT; rolled back unless committed. When the connection is
// lost the server rolls it back by itself.
class PgTransaction {
public:
    explicit PgTransaction(PgConnection& db);
    ~PgTransaction();
    PgTransaction(const PgTransaction&) = delete;
    PgTransaction& operator=(const PgTransaction&) = delete;

    void commit();

private:
    PgConnection& db_;
    bool open_ = true;
};

} // namespace vezu
