/*
 * Reports the running build's version from the four version macros.
 */
#include "app/file_version.hpp"

#include "vezu_version.hpp"

namespace vezu {

FileVersion runningFileVersion() {
    return {VEZU_VERSION_MAJOR, VEZU_VERSION_MINOR, VEZU_VERSION_PATCH, VEZU_VERSION_TWEAK};
}

} // namespace vezu
