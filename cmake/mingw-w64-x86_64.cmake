# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (posix threads).
# The libraries come from the SDK that scripts/windows/build-sdk makes; its
# folders arrive in VEZU_WINDOWS_SDK (core), VEZU_WINDOWS_OPENSSL and
# VEZU_WINDOWS_LIBPQ (the herd server's client and its TLS) and
# VEZU_WINDOWS_QT (Qt), as scripts/windows/sdk-env sets them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 $ENV{VEZU_WINDOWS_SDK} $ENV{VEZU_WINDOWS_OPENSSL}
  $ENV{VEZU_WINDOWS_LIBPQ} $ENV{VEZU_WINDOWS_QT})
set(CMAKE_PREFIX_PATH $ENV{VEZU_WINDOWS_SDK} $ENV{VEZU_WINDOWS_OPENSSL} $ENV{VEZU_WINDOWS_LIBPQ}
  $ENV{VEZU_WINDOWS_QT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt's build tools (moc, uic, rcc) are Debian's own.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# Tests run under Wine from the build folder: no runtime DLLs to look for.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
