#include "settings/herd_server_password.hpp"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "base/error.hpp"
#include "base/text.hpp"
#include "settings/ini_file.hpp"

namespace vezu {
namespace {

// The server's parts as the string names them; empty when it does not.
struct ServerParts {
    std::string host;
    std::string hostaddr;
    std::string port;
    std::string database;
    std::string user;
};

bool isBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Only the first item of a comma list counts: "a,b" gives "a"; with no comma, find yields npos and
// substr takes the whole string.
std::string firstOfList(const std::string& list) {
    return list.substr(0, list.find(','));
}

// libpq's defaults where the string is silent: the local server, the usual
// port, a database named after the user.
PasswordFileEntry entryFor(const ServerParts& parts, std::string password) {
    // Host falls back to hostaddr only when host is empty; for host "db1,db2" and port "5433,5434"
    // the entry gets db1 and 5433, the first item of each list.
    PasswordFileEntry entry;
    entry.host = firstOfList(parts.host.empty() ? parts.hostaddr : parts.host);
    if (entry.host.empty()) {
        entry.host = "localhost";
    }
    entry.port = firstOfList(parts.port);
    if (entry.port.empty()) {
        entry.port = "5432";
    }
    // With no user named, "*" matches any user in the password file, and a database left unnamed
    // then also becomes "*", copied from the user.
    entry.user = parts.user.empty() ? "*" : parts.user;
    entry.database = parts.database.empty() ? entry.user : parts.database;
    entry.password = std::move(password);
    return entry;
}

// Keys other than these five add nothing to the entry; the callers still keep them in the
// connection string.
void takePart(ServerParts& parts, std::string_view key, const std::string& value) {
    if (key == "host") {
        parts.host = value;
    } else if (key == "hostaddr") {
        parts.hostaddr = value;
    } else if (key == "port") {
        parts.port = value;
    } else if (key == "dbname") {
        parts.database = value;
    } else if (key == "user") {
        parts.user = value;
    }
}

// One "key = value" of a keyword string, as libpq reads it.
struct Keyword {
    std::string_view text; // key through value, as written
    std::string_view key;
    std::string value;
};

// Nothing when the string is not one libpq would read.
std::optional<std::vector<Keyword>> readKeywords(std::string_view s) {
    // Each pass reads a key up to a blank or '=', requires '=' after optional blanks, then reads a
    // value that is either single-quoted or runs to the next blank; a backslash takes the next
    // character literally in both forms. For "host=a password='p w'" this yields host "a" and
    // password "p w".
    std::vector<Keyword> keywords;
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < s.size() && isBlank(s[i])) {
            ++i;
        }
    };
    for (skipBlanks(); i < s.size(); skipBlanks()) {
        const std::size_t start = i;
        while (i < s.size() && !isBlank(s[i]) && s[i] != '=') {
            ++i;
        }
        Keyword keyword;
        keyword.key = s.substr(start, i - start);
        skipBlanks();
        // A key with no '=' after it, or an empty key as in "=x", makes the whole string
        // unreadable.
        if (keyword.key.empty() || i == s.size() || s[i] != '=') {
            return std::nullopt;
        }
        ++i;
        skipBlanks();
        const bool quoted = i < s.size() && s[i] == '\'';
        if (quoted) {
            ++i;
        }
        // An unquoted value is complete wherever it stops; a quoted one only once its closing
        // quote is seen, so "password='abc" fails.
        bool closed = !quoted;
        while (i < s.size()) {
            if (quoted && s[i] == '\'') {
                ++i;
                closed = true;
                break;
            }
            if (!quoted && isBlank(s[i])) {
                break;
            }
            // A backslash as the very last character is kept as itself, since nothing follows it
            // to escape.
            if (s[i] == '\\' && i + 1 < s.size()) {
                ++i;
            }
            keyword.value += s[i++];
        }
        if (!closed) {
            return std::nullopt;
        }
        // text runs from the key's first character to the value's end, quotes and backslashes
        // included, so each kept part goes back into the string as written.
        keyword.text = s.substr(start, i - start);
        keywords.push_back(std::move(keyword));
    }
    return keywords;
}

// The kept string is rebuilt from the parts joined by single spaces, leaving out each password
// keyword; the spacing between parts is not preserved.
SplitServer splitKeywords(std::string_view connection) {
    const auto keywords = readKeywords(connection);
    if (!keywords) {
        return {std::string(connection), std::nullopt};
    }
    SplitServer split;
    ServerParts parts;
    std::optional<std::string> password;
    for (const Keyword& keyword : *keywords) {
        if (keyword.key == "password") {
            password = keyword.value; // the last one counts, as for libpq
            continue;
        }
        takePart(parts, keyword.key, keyword.value);
        if (!split.connection.empty()) {
            split.connection += ' ';
        }
        split.connection += keyword.text;
    }
    // Without a password the original text is returned rather than the rebuilt one, so a string
    // with nothing to move keeps its exact form.
    if (!password) {
        return {std::string(connection), std::nullopt};
    }
    split.entry = entryFor(parts, std::move(*password));
    return split;
}

// A '%' followed by two digits that hexDigitValue accepts becomes one byte, "%41" giving "A"; any
// other '%' is copied as is.
std::string percentDecoded(std::string_view s) {
    std::string decoded;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && hexDigitValue(s[i + 1]) >= 0 &&
            hexDigitValue(s[i + 2]) >= 0) {
            decoded += static_cast<char>(hexDigitValue(s[i + 1]) * 16 + hexDigitValue(s[i + 2]));
            i += 2;
        } else {
            decoded += s[i];
        }
    }
    return decoded;
}

// "host:port,host2" with "[::1]" for IPv6: the hosts and the ports, in lists.
void takeHosts(ServerParts& parts, std::string_view hosts) {
    std::string hostList;
    std::string portList;
    std::size_t start = 0;
    // Looping while start <= size lets an empty list or a trailing comma still yield one empty
    // item; start moving past size ends the loop.
    while (start <= hosts.size()) {
        std::size_t end = hosts.find(',', start);
        if (end == std::string_view::npos) {
            end = hosts.size();
        }
        std::string_view one = hosts.substr(start, end - start);
        std::string host;
        std::string_view rest = one;
        if (!one.empty() && one.front() == '[') {
            const std::size_t close = one.find(']');
            // A '[' with no closing ']' takes the rest of the item as the host and leaves no port.
            host = one.substr(1, close == std::string_view::npos ? one.npos : close - 1);
            rest = close == std::string_view::npos ? "" : one.substr(close + 1);
        } else {
            host = one.substr(0, one.find(':'));
            rest = one.substr(host.size());
        }
        // The host is percent-decoded, while the port is kept exactly as written.
        const std::string port = rest.starts_with(":") ? std::string(rest.substr(1)) : "";
        hostList += (start == 0 ? "" : ",") + percentDecoded(host);
        portList += (start == 0 ? "" : ",") + port;
        start = end + 1;
    }
    parts.host = hostList;
    parts.port = portList;
}

// The query is cut off at '?' first; userinfo is only what precedes an '@' lying before the first
// '/', so an '@' inside the database path is not taken as userinfo.
SplitServer splitUri(std::string_view connection, std::size_t schemeEnd) {
    std::string_view rest = connection.substr(schemeEnd);
    const std::size_t queryAt = rest.find('?');
    std::string_view query = queryAt == rest.npos ? "" : rest.substr(queryAt + 1);
    rest = rest.substr(0, queryAt);
    const std::size_t at = rest.find('@');
    const std::size_t slash = rest.find('/');
    std::string_view userinfo;
    if (at != rest.npos && (slash == rest.npos || at < slash)) {
        userinfo = rest.substr(0, at);
        rest = rest.substr(at + 1);
    }
    ServerParts parts;
    std::optional<std::string> password;
    const std::size_t colon = userinfo.find(':');
    // The user stays as written in the kept string but is decoded for the entry; everything after
    // the first ':' of userinfo is the password and is dropped from the string.
    std::string keptUser(userinfo.substr(0, colon));
    parts.user = percentDecoded(keptUser);
    if (colon != userinfo.npos) {
        password = percentDecoded(userinfo.substr(colon + 1));
    }
    const std::size_t dbAt = rest.find('/');
    takeHosts(parts, rest.substr(0, dbAt));
    if (dbAt != rest.npos) {
        parts.database = percentDecoded(rest.substr(dbAt + 1));
    }
    std::string keptQuery;
    // Each query pair is decoded for matching; password pairs are removed, the last one winning,
    // and the other pairs are kept in their written form and original order.
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == query.npos ? "" : query.substr(amp + 1);
        const std::size_t eq = pair.find('=');
        const std::string key = percentDecoded(pair.substr(0, eq));
        const std::string value = eq == pair.npos ? "" : percentDecoded(pair.substr(eq + 1));
        if (key == "password") {
            password = value;
            continue;
        }
        takePart(parts, key, value);
        keptQuery += (keptQuery.empty() ? "" : "&") + std::string(pair);
    }
    if (!password) {
        return {std::string(connection), std::nullopt};
    }
    SplitServer split;
    split.connection = std::string(connection.substr(0, schemeEnd));
    if (!keptUser.empty()) {
        split.connection += keptUser + "@";
    }
    split.connection += std::string(rest);
    if (!keptQuery.empty()) {
        split.connection += "?" + keptQuery;
    }
    split.entry = entryFor(parts, std::move(*password));
    return split;
}

// A backslash goes before each ':' and '\', so a password "a:b" is written as "a\:b" and cannot be
// mistaken for a field separator.
std::string escaped(std::string_view field) {
    std::string out;
    for (const char c : field) {
        if (c == ':' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out;
}

// An unset variable reads as an empty string.
std::string envValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A file that cannot be opened yields no lines, so a missing password file ends up holding just
// the new line; a '\r' before each line end is dropped so both line-end styles compare alike.
std::vector<std::string> linesOf(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

[[noreturn]] void cannotWrite(const std::filesystem::path& file) {
    throw InOutError(formatMessage(kUnableToWrite, file.string()));
}

} // namespace

// The scheme test is case-sensitive; any other string, an empty one included, goes to the keyword
// parser, and an empty string comes back unchanged with no entry.
SplitServer splitServerPassword(std::string_view connection) {
    for (const std::string_view scheme : {"postgresql://", "postgres://"}) {
        if (connection.starts_with(scheme)) {
            return splitUri(connection, scheme.size());
        }
    }
    return splitKeywords(connection);
}

std::string passwordFileLine(const PasswordFileEntry& entry) {
    return escaped(entry.host) + ":" + escaped(entry.port) + ":" + escaped(entry.database) + ":" +
           escaped(entry.user) + ":" + escaped(entry.password);
}

std::filesystem::path passwordFilePath() {
    const std::string chosen = envValue("PGPASSFILE");
    if (!chosen.empty()) {
        return chosen;
    }
#ifdef _WIN32
    return std::filesystem::path(envValue("APPDATA")) / "postgresql" / "pgpass.conf";
#else
    return std::filesystem::path(envValue("HOME")) / ".pgpass";
#endif
}

void keepInPasswordFile(const std::filesystem::path& file, const PasswordFileEntry& entry) {
    const std::string line = passwordFileLine(entry);
    // server is the line up to and including the ':' before the password, e.g. "h:5432:db:u:", so
    // a prefix match finds the same server, database and user whatever password they had.
    const std::string server = line.substr(0, line.size() - escaped(entry.password).size());
    std::vector<std::string> lines = linesOf(file);
    bool replaced = false;
    std::string content;
    // The first matching line is replaced where it stands, later duplicates are dropped, and every
    // kept line is rewritten with a '\n' ending.
    for (const std::string& existing : lines) {
        if (!existing.starts_with(server)) {
            content += existing + "\n";
        } else if (!replaced) {
            content += line + "\n";
            replaced = true;
        }
    }
    if (!replaced) {
        content += line + "\n";
    }

    std::error_code error;
    // An error creating the directories is left to surface in the steps after it, which throw
    // through cannotWrite.
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
    }
    // Written beside and renamed over: a failure leaves the old file whole,
    // and the password is never readable by others, not even for a moment.
    std::filesystem::path temporary = file;
    temporary += ".vezu-novo";
    constexpr auto ownerOnly =
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    { std::ofstream(temporary, std::ios::binary | std::ios::trunc); }
    std::filesystem::permissions(temporary, ownerOnly, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        cannotWrite(file);
    }
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    // close flushes the buffer, so checking the stream after it also catches errors from the final
    // write, such as a full disk.
    if (!out) {
        std::filesystem::remove(temporary, error);
        cannotWrite(file);
    }
    // rename replaces an existing file; on each failure the temporary copy is removed before
    // throwing, so no stray copy of the password stays beside the file.
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        cannotWrite(file);
    }
}

} // namespace vezu
