/*
 * Wraps libpq for the herd's server store. PgConnection connects with its own timeouts and
 * encoding, runs statements and COPY, and turns libpq and server failures into the herd's messages
 * with passwords stripped. PgParams holds the text parameters PQexecParams takes. PgResult owns a
 * result and converts its texts back. PgCopy buffers rows in COPY text format and sends them
 * through the connection. PgTransaction begins on construction and rolls back unless committed.
 */
#include "herd/postgres_connection.hpp"

#include <libpq-fe.h>

#include <charconv>
#include <utility>

#include "herd/herd_password_wanted.hpp"
#include "herd/herd_texts.hpp"
#include "herd/postgres_text.hpp"
#include "herd/postgres_tls.hpp"

namespace vezu {
namespace {

// libpq's first line, which says what went wrong in a few words.
std::string firstLine(const char* message) {
    std::string text = message == nullptr ? "" : message;
    // Without a newline, find gives npos and substr(0, npos) keeps the whole text.
    text = text.substr(0, text.find('\n'));
    const std::size_t start = text.find_first_not_of(" \t");
    return start == std::string::npos ? "" : text.substr(start);
}

std::string withDetail(std::string text, const std::string& detail) {
    return detail.empty() ? text : text + " (" + detail + ")";
}

bool says(const std::string& reason, std::string_view words) {
    return reason.find(words) != std::string::npos;
}

// Why a connection failed, in our words, from libpq's (and the server's)
// English ones; none when they say nothing we know.
std::optional<std::string_view> connectionFailure(const std::string& reason) {
    // The first phrase found decides, so the TLS and certificate tests come before broader ones
    // such as Connection refused.
    if (serverRefusedTls(reason)) {
        return kHerdServerNoTls;
    }
    if (says(reason, "certificate") || says(reason, "does not match host name")) {
        return kHerdServerCertificate;
    }
    if (says(reason, "timeout expired")) {
        return kHerdServerTimeout;
    }
    if (says(reason, "database \"") && says(reason, "does not exist")) {
        return kHerdServerNoDatabase;
    }
    if (says(reason, "no pg_hba.conf entry") || says(reason, "rejects connection")) {
        return kHerdServerRefused;
    }
    if (says(reason, "unsupported frontend protocol") || says(reason, "protocol version")) {
        return kHerdServerOtherVersion;
    }
    if (says(reason, "Connection refused") || says(reason, "could not translate host name") ||
        says(reason, "No route to host") || says(reason, "No such file or directory")) {
        return kHerdServerUnreachable;
    }
    return std::nullopt;
}

std::string quoteArrayElement(std::string_view value) {
    std::string quoted = "\"";
    // Quoting keeps commas and braces inside a value part of that element; a quote or backslash
    // gets a backslash before it.
    for (const char c : serverText(value)) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + '"';
}

// The password a connection string carries, to keep it out of messages.
std::string passwordIn(const std::string& connection) {
    char* error = nullptr;
    // The parse error is ignored: an unparsable string yields no options, the loop does not run,
    // and the password comes back empty.
    PQconninfoOption* options = PQconninfoParse(connection.c_str(), &error);
    PQfreemem(error);
    std::string password;
    for (PQconninfoOption* o = options; o != nullptr && o->keyword != nullptr; ++o) {
        if (std::string_view(o->keyword) == "password" && o->val != nullptr) {
            password = o->val;
        }
    }
    PQconninfoFree(options);
    return password;
}

} // namespace

PgParams& PgParams::text(std::string_view value) {
    // pointers() later hands out c_str of these owned strings, valid while this PgParams stays
    // unchanged.
    values_.emplace_back(serverText(value));
    return *this;
}

PgParams& PgParams::integer(std::int64_t value) {
    values_.emplace_back(std::to_string(value));
    return *this;
}

PgParams& PgParams::integer(std::optional<std::int64_t> value) {
    if (value) {
        return integer(*value);
    }
    // A nullopt becomes a null pointer in pointers(), which PQexecParams sends as SQL NULL.
    values_.emplace_back(std::nullopt);
    return *this;
}

PgParams& PgParams::textArray(const std::vector<std::string>& values) {
    std::string array = "{";
    for (const std::string& value : values) {
        // A size above 1 means an element follows the brace, so commas go only between elements;
        // an empty vector gives {}.
        if (array.size() > 1) {
            array += ',';
        }
        array += quoteArrayElement(value);
    }
    values_.emplace_back(array + "}");
    return *this;
}

PgParams& PgParams::integerArray(const std::vector<std::int64_t>& values) {
    std::string array = "{";
    for (const std::int64_t value : values) {
        if (array.size() > 1) {
            array += ',';
        }
        array += std::to_string(value);
    }
    values_.emplace_back(array + "}");
    return *this;
}

std::vector<const char*> PgParams::pointers() const {
    std::vector<const char*> pointers;
    pointers.reserve(values_.size());
    for (const auto& value : values_) {
        pointers.push_back(value ? value->c_str() : nullptr);
    }
    return pointers;
}

PgResult::~PgResult() {
    PQclear(result_);
}

PgResult::PgResult(PgResult&& other) noexcept
    : result_(std::exchange(other.result_, nullptr)), given_(std::move(other.given_)) {}

int PgResult::rows() const {
    return PQntuples(result_);
}

bool PgResult::isNull(int row, int column) const {
    return PQgetisnull(result_, row, column) != 0;
}

std::int64_t PgResult::integer(int row, int column) const {
    const std::string_view value = text(row, column);
    std::int64_t number = 0;
    // If from_chars fails, number stays 0, so a NULL (read as an empty text) or non-numeric value
    // reads as 0.
    std::from_chars(value.data(), value.data() + value.size(), number);
    return number;
}

std::string_view PgResult::text(int row, int column) const {
    const std::string_view stored{PQgetvalue(result_, row, column),
                                  static_cast<std::size_t>(PQgetlength(result_, row, column))};
    // Plain text is a view into the libpq result; converted text is kept in given_ so the returned
    // view has an owner.
    if (isPlainServerText(stored)) {
        return stored;
    }
    return given_.emplace_back(fromServerText(stored));
}

std::int64_t PgResult::changed() const {
    // PQcmdTuples gives an empty text for commands without a count, which reads as 0.
    const std::string_view count = PQcmdTuples(result_);
    std::int64_t number = 0;
    std::from_chars(count.data(), count.data() + count.size(), number);
    return number;
}

PgConnection::PgConnection(std::string connection, std::string password)
    : connection_(std::move(connection)), password_(std::move(password)) {
    char* error = nullptr;
    // Parsed only to reject a malformed string with a message of our own; the options themselves
    // are not used.
    PQconninfoOption* options = PQconninfoParse(connection_.c_str(), &error);
    // libpq's reason may quote the string, password and all: left out.
    PQfreemem(error);
    if (options == nullptr) {
        throw Error(std::string(kHerdServerBadAddress));
    }
    PQconninfoFree(options);
    connect();
}

PgConnection::~PgConnection() {
    PQfinish(conn_);
}

void PgConnection::connect() {
    // Any earlier connection is closed first, which lets reconnectIfLost call this again.
    PQfinish(std::exchange(conn_, nullptr));
    // Ours come before the connection string, which may change them: a
    // server that stops answering is given up within a minute or so, never
    // waited for forever. The text is UTF-8 whatever the string says.
    std::vector<const char*> keywords{
        "connect_timeout",  "keepalives_idle",  "keepalives_interval",
        "keepalives_count", "tcp_user_timeout", "fallback_application_name",
        "dbname",           "client_encoding"};
    // Paired with keywords by position. With expand_dbname 1, the connection string in dbname is
    // expanded in place, so its settings override the ones before it, and client_encoding and
    // password after it override the string.
    std::vector<const char*> values{
        "10", "30", "10", "3", "60000", "Korbane Vezu", connection_.c_str(), "UTF8"};
    // Before the string, which may say otherwise.
    const std::optional<std::string> sslMode = defaultSslMode(connection_);
    if (sslMode) {
        // Inserted at the front of both vectors so keywords and values stay aligned; sslMode lives
        // until connect returns.
        keywords.insert(keywords.begin(), "sslmode");
        values.insert(values.begin(), sslMode->c_str());
    }
    if (!password_.empty()) {
        keywords.push_back("password");
        values.push_back(password_.c_str());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    conn_ = PQconnectdbParams(keywords.data(), values.data(), 1);
    if (conn_ == nullptr) {
        // server_ still holds what an earlier attempt set, since it is filled only below.
        throw Error(formatMessage(kHerdServerUnreachable, server_));
    }
    const char* host = PQhost(conn_);
    const char* port = PQport(conn_);
    const char* database = PQdb(conn_);
    // Example: host db1, port 5432 and database herd give db1:5432/herd.
    server_ = std::string(host == nullptr ? "" : host) + ":" + (port == nullptr ? "" : port) + "/" +
              (database == nullptr ? "" : database);
    if (PQstatus(conn_) == CONNECTION_OK) {
        // The server's notices are for its administrator, not for our users.
        PQsetNoticeProcessor(
            conn_, [](void*, const char*) {}, nullptr);
        return;
    }
    const std::string reason = PQerrorMessage(conn_);
    // Strips both the password given here and any password inside the connection string.
    const std::string detail =
        withoutSecret(withoutSecret(firstLine(reason.c_str()), password_), passwordIn(connection_));
    const bool wantsPassword = PQconnectionNeedsPassword(conn_) != 0;
    // A refusal counts only when this object supplied the password; one given only in the string
    // falls through to the messages below.
    const bool refusedPassword = PQconnectionUsedPassword(conn_) != 0 && !password_.empty();
    // Closed now: a server left waiting for a password holds its slot, and
    // a throwing constructor never runs the destructor.
    PQfinish(std::exchange(conn_, nullptr));
    if (wantsPassword) {
        throw HerdPasswordWanted(formatMessage(kHerdServerWantsPassword, server_));
    }
    if (refusedPassword) {
        throw HerdPasswordWanted(formatMessage(kHerdServerRefusedPassword, server_));
    }
    if (const auto failure = connectionFailure(reason)) {
        throw Error(formatMessage(*failure, server_));
    }
    throw Error(withDetail(formatMessage(kHerdServerUnreachable, server_), detail));
}

bool PgConnection::reconnectIfLost() {
    // A server that ended the connection since the last call (a restart, an
    // administrator) has said so already; reading what waited tells.
    if (PQstatus(conn_) == CONNECTION_OK && PQconsumeInput(conn_) == 1 &&
        PQstatus(conn_) == CONNECTION_OK) {
        return false;
    }
    connect();
    return true;
}

void PgConnection::fail(const pg_result* result) const {
    if (PQstatus(conn_) != CONNECTION_OK) {
        // The flag passed is whether statementsDone_ is still zero.
        throw PgConnectionLost(formatMessage(kHerdServerLost, server_), statementsDone_ == 0);
    }
    const char* field = result == nullptr ? nullptr : PQresultErrorField(result, PG_DIAG_SQLSTATE);
    const std::string_view state = field == nullptr ? "" : field;
    // SQLSTATE class 08 is connection exceptions and 57P is operator intervention, such as a
    // shutdown; both count as a lost connection.
    if (state.starts_with("08") || state.starts_with("57P")) {
        throw PgConnectionLost(formatMessage(kHerdServerLost, server_), statementsDone_ == 0);
    }
    if (state == "53100") {
        throw Error(formatMessage(kHerdServerDiskFull, server_));
    }
    // A right the administrator did not grant is not a read-only database.
    if (state == "42501") {
        throw Error(formatMessage(kHerdServerNoRight, server_));
    }
    if (state == "25006") {
        throw Error(formatMessage(kHerdServerReadOnly, server_));
    }
    // Deadlock, serialization failure and lock not available: another session got in the way.
    if (state == "40P01" || state == "40001" || state == "55P03") {
        throw Error(formatMessage(kHerdServerBusy, server_));
    }
    const char* primary =
        result == nullptr ? nullptr : PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
    throw Error(withDetail(formatMessage(kHerdServerFailed, server_),
                           primary == nullptr ? firstLine(PQerrorMessage(conn_)) : primary));
}

PgResult PgConnection::exec(const char* sql, const PgParams& params) {
    // Without parameters a text may hold several statements (the schema's).
    const std::vector<const char*> pointers = params.pointers();
    // PgResult owns the result before any check, so it is cleared even when fail throws.
    // Parameters allow one statement only; types are left for the server to infer and results come
    // back as text.
    PgResult result(params.size() == 0 ? PQexec(conn_, sql)
                                       : PQexecParams(conn_, sql, params.size(), nullptr,
                                                      pointers.data(), nullptr, nullptr, 0));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        fail(result.get());
    }
    ++statementsDone_;
    return result;
}

void PgConnection::startCopy(const char* sql) {
    pg_result* result = PQexec(conn_, sql);
    if (PQresultStatus(result) != PGRES_COPY_IN) {
        // owner clears the result when fail throws; otherwise the PQclear below does.
        const PgResult owner(result);
        fail(result);
    }
    PQclear(result);
    ++statementsDone_;
}

void PgConnection::sendCopyData(std::string_view data) {
    if (PQputCopyData(conn_, data.data(), static_cast<int>(data.size())) != 1) {
        fail(nullptr);
    }
}

void PgConnection::endCopy() {
    if (PQputCopyEnd(conn_, nullptr) != 1) {
        fail(nullptr);
    }
    std::optional<PgResult> failure;
    // Results are drained until none is left before the connection can be used again; the first
    // bad one is kept for the message.
    while (pg_result* result = PQgetResult(conn_)) {
        if (!failure && PQresultStatus(result) != PGRES_COMMAND_OK) {
            failure.emplace(result);
        } else {
            PQclear(result);
        }
    }
    if (failure) {
        fail(failure->get());
    }
}

void PgConnection::abandonCopy() noexcept {
    if (PQstatus(conn_) != CONNECTION_OK) {
        return;
    }
    // A message passed to PQputCopyEnd makes the server fail the COPY and drop the rows sent;
    // draining the results leaves copy mode.
    PQputCopyEnd(conn_, "abandonado");
    while (pg_result* result = PQgetResult(conn_)) {
        PQclear(result);
    }
}

void PgConnection::execQuietly(const char* sql) noexcept {
    // Errors are ignored and nothing throws, so destructors can call this.
    if (PQstatus(conn_) == CONNECTION_OK) {
        PQclear(PQexec(conn_, sql));
    }
}

PgCopy::PgCopy(PgConnection& db, const char* sql) : db_(db) {
    db_.startCopy(sql);
}

PgCopy::~PgCopy() {
    // A PgCopy destroyed before finish, as when an exception unwinds, cancels the COPY instead of
    // leaving the connection in copy mode.
    if (open_) {
        db_.abandonCopy();
    }
}

void PgCopy::separate() {
    if (rowStarted_) {
        buffer_ += '\t';
    }
    rowStarted_ = true;
}

PgCopy& PgCopy::text(std::string_view value) {
    separate();
    // Most texts are plain: no copy for them.
    std::string converted;
    // The converted copy is declared outside the if so that value stays valid through the loop.
    if (!keptAsIs(value)) {
        converted = serverText(value);
        value = converted;
    }
    for (const char c : value) {
        // COPY text format escapes: a raw tab, newline or carriage return would end a field or
        // row.
        switch (c) {
        case '\\':
            buffer_ += "\\\\";
            break;
        case '\t':
            buffer_ += "\\t";
            break;
        case '\n':
            buffer_ += "\\n";
            break;
        case '\r':
            buffer_ += "\\r";
            break;
        default:
            buffer_ += c;
        }
    }
    return *this;
}

PgCopy& PgCopy::textOrNull(std::string_view value) {
    return value.empty() ? null() : text(value);
}

PgCopy& PgCopy::integer(std::int64_t value) {
    separate();
    buffer_ += std::to_string(value);
    return *this;
}

PgCopy& PgCopy::integer(std::optional<std::int64_t> value) {
    return value ? integer(*value) : null();
}

PgCopy& PgCopy::null() {
    separate();
    // \N is COPY's NULL marker; a text holding backslash-N has its backslash doubled by text, so
    // the two never mix.
    buffer_ += "\\N";
    return *this;
}

void PgCopy::endRow() {
    buffer_ += '\n';
    rowStarted_ = false;
}

void PgCopy::flush() {
    if (!buffer_.empty()) {
        db_.sendCopyData(buffer_);
        buffer_.clear();
    }
}

void PgCopy::finish() {
    flush();
    // open_ is cleared before endCopy, so if ending throws, the destructor does not abandon a COPY
    // that already ended.
    open_ = false;
    db_.endCopy();
}

PgTransaction::PgTransaction(PgConnection& db) : db_(db) {
    db_.exec("BEGIN");
}

PgTransaction::~PgTransaction() {
    if (open_) {
        db_.execQuietly("ROLLBACK");
    }
}

void PgTransaction::commit() {
    // Cleared before COMMIT, so if COMMIT throws, the destructor sends no ROLLBACK after it.
    open_ = false;
    db_.exec("COMMIT");
}

} // namespace vezu
