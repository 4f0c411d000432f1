/*
 * Chooses a libpq sslmode when the caller has not given one. It parses the connection string with
 * libpq's own parser, and stops if sslmode, requiressl or PGSSLMODE is set. Otherwise it takes the
 * first non-empty of hostaddr, host, PGHOSTADDR and PGHOST. If every listed host is local, no mode
 * is given. Otherwise it asks for verify-full when a root certificate is found, else require.
 */
#include "herd/postgres_tls.hpp"

#include <libpq-fe.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string_view>

namespace vezu {
namespace {

std::map<std::string, std::string> optionsOf(const std::string& connection) {
    std::map<std::string, std::string> values;
    char* error = nullptr;
    // On a string libpq cannot parse, options is null and the loop below yields an empty map.
    PQconninfoOption* options = PQconninfoParse(connection.c_str(), &error);
    PQfreemem(error);
    for (PQconninfoOption* o = options; o != nullptr && o->keyword != nullptr; ++o) {
        // Options with an empty value are dropped, so "host=" counts as no host at all.
        if (o->val != nullptr && *o->val != '\0') {
            values.emplace(o->keyword, o->val);
        }
    }
    PQconninfoFree(options);
    return values;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

bool onThisComputer(std::string_view host) {
    if (host.empty() || host.front() == '/' || host.front() == '@') {
        return true; // no host is the default socket; a path is a socket's folder
    }
    if (host.size() > 2 && host[1] == ':' && (host[2] == '\\' || host[2] == '/')) {
        return true; // a Windows folder
    }
    std::string lower(host);
    for (char& c : lower) {
        // Folds ASCII case only, so "LocalHost" matches "localhost".
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    }
    return lower == "localhost" || lower.starts_with("127.") || lower == "::1" || lower == "[::1]";
}

// Every host of a comma-separated list is on this computer.
bool allOnThisComputer(const std::string& hosts) {
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = hosts.find(',', begin);
        if (!onThisComputer(std::string_view(hosts).substr(begin, end - begin))) {
            return false;
        }
        if (end == std::string::npos) {
            return true;
        }
        begin = end + 1;
    }
}

bool farmRootCertificate(const std::map<std::string, std::string>& options) {
    // Any named root certificate counts, whether or not the file exists.
    if (options.contains("sslrootcert") || !environment("PGSSLROOTCERT").empty()) {
        return true;
    }
#ifdef _WIN32
    const std::string folder = environment("APPDATA") + "\\postgresql\\";
#else
    const std::string folder = environment("HOME") + "/.postgresql/";
#endif
    std::error_code ignored;
    // If the file cannot be queried, the error is ignored and the answer is false.
    return std::filesystem::is_regular_file(folder + "root.crt", ignored);
}

} // namespace

std::optional<std::string> defaultSslMode(const std::string& connection) {
    const std::map<std::string, std::string> options = optionsOf(connection);
    if (options.contains("sslmode") || options.contains("requiressl") ||
        !environment("PGSSLMODE").empty()) {
        return std::nullopt;
    }
    // The address connected to is hostaddr's when there is one; host then
    // only names the server.
    std::string hosts;
    for (const char* key : {"hostaddr", "host"}) {
        if (hosts.empty()) {
            hosts = options.contains(key) ? options.at(key) : std::string();
        }
    }
    for (const char* name : {"PGHOSTADDR", "PGHOST"}) {
        if (hosts.empty()) {
            hosts = environment(name);
        }
    }
    if (allOnThisComputer(hosts)) {
        return std::nullopt;
    }
    return farmRootCertificate(options) ? "verify-full" : "require";
}

bool serverRefusedTls(const std::string& reason) {
    return reason.find("does not support SSL") != std::string::npos;
}

} // namespace vezu
