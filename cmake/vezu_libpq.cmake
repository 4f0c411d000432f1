# libpq, the herd server's client, as PostgreSQL::PostgreSQL: Debian's on
# Linux; on Windows the SDK's static one, which needs sockets, SSPI and the
# user's folders besides. Imported targets belong to the folder that finds
# them, so each folder that links libpq includes this.
include_guard(DIRECTORY)
find_package(PostgreSQL REQUIRED)
if(WIN32)
  set_property(TARGET PostgreSQL::PostgreSQL APPEND
    PROPERTY INTERFACE_LINK_LIBRARIES ws2_32 secur32 shell32)
endif()
