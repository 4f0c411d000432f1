/*
 * The first serial port by POSIX naming, for when the system lists none.
 */
#include "locale/data_folder.hpp"

namespace vezu {

std::string defaultPortName() {
    return "ttyS0";
}

} // namespace vezu
