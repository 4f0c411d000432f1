#pragma once

#include <optional>
#include <string>

namespace vezu {

// The sslmode the program asks for when neither the connection string nor
// PGSSLMODE says one: a server reached over the network is reached with TLS
// required, and with its certificate checked against the farm's root
// certificate where there is one (PGSSLROOTCERT, or root.crt in libpq's
// folder: ~/.postgresql, %APPDATA%\postgresql on Windows). A Unix socket or
// loopback address stays on this computer and needs none: nothing then.
std::optional<std::string> defaultSslMode(const std::string& connection);

// True when libpq's reason for a failed connection is that the server has
// no TLS while the connection required it.
bool serverRefusedTls(const std::string& reason);

} // namespace vezu
