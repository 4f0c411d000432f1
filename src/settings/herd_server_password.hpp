#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vezu {

// One line of PostgreSQL's password file: the server, database and user the
// password is for. A field libpq would fill in by itself ("*" for the user
// when the string names none) is written as libpq looks it up.
struct PasswordFileEntry {
    std::string host;
    std::string port;
    std::string database;
    std::string user;
    std::string password;
};

// A herd server's connection string (libpq keywords or a postgresql:// URI)
// split into the string without its password and that password.
struct SplitServer {
    // The string to keep: every other part as written.
    std::string connection;
    // Nothing when the string holds no password.
    std::optional<PasswordFileEntry> entry;
};

SplitServer splitServerPassword(std::string_view connection);

// "host:port:database:user:password", ':' and '\' escaped with '\'.
std::string passwordFileLine(const PasswordFileEntry& entry);

// Where libpq looks for passwords: PGPASSFILE when set, else ~/.pgpass, or
// %APPDATA%\postgresql\pgpass.conf on Windows.
std::filesystem::path passwordFilePath();

// Writes the entry into the file, replacing the line for the same server,
// database and user and keeping every other line; the file is created, or
// left, readable and writable by its owner only. Throws InOutError when it
// cannot be written; the file is then as it was.
void keepInPasswordFile(const std::filesystem::path& file, const PasswordFileEntry& entry);

} // namespace vezu
