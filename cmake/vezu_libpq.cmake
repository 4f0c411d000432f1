# libpq, the herd server's client, as PostgreSQL::PostgreSQL: Debian's on
# Linux; on Windows the SDK's static one, built with the SDK's static
# OpenSSL, which need sockets, SSPI and the user's folders (libpq), and
# Windows' random numbers, event log and message box (OpenSSL) besides. Imported targets belong to the
# folder that finds them, so each folder that links libpq includes this.
include_guard(DIRECTORY)
if(WIN32)
  # A build folder first configured with another SDK keeps that SDK's paths
  # in its cache (such as a libpq without TLS): looked for again when they
  # are not the current SDK's.
  foreach(sdk_entry IN ITEMS VEZU_WINDOWS_LIBPQ:PostgreSQL_INCLUDE_DIR
                             VEZU_WINDOWS_LIBPQ:PostgreSQL_LIBRARY_RELEASE
                             VEZU_WINDOWS_OPENSSL:VEZU_OPENSSL_SSL_LIBRARY
                             VEZU_WINDOWS_OPENSSL:VEZU_OPENSSL_CRYPTO_LIBRARY)
    string(REPLACE ":" ";" sdk_entry "${sdk_entry}")
    list(GET sdk_entry 0 sdk)
    list(GET sdk_entry 1 entry)
    string(FIND "${${entry}}" "$ENV{${sdk}}/" at)
    if(${entry} AND NOT at EQUAL 0)
      unset(${entry} CACHE)
    endif()
  endforeach()
endif()
find_package(PostgreSQL REQUIRED)
if(WIN32)
  find_library(VEZU_OPENSSL_SSL_LIBRARY NAMES ssl REQUIRED)
  find_library(VEZU_OPENSSL_CRYPTO_LIBRARY NAMES crypto REQUIRED)
  set_property(TARGET PostgreSQL::PostgreSQL APPEND
    PROPERTY INTERFACE_LINK_LIBRARIES ${VEZU_OPENSSL_SSL_LIBRARY} ${VEZU_OPENSSL_CRYPTO_LIBRARY}
    ws2_32 secur32 shell32 advapi32 user32)
endif()
