/*
 * The first serial port by Windows naming, for when the system lists none.
 */
#include "locale/data_folder.hpp"

namespace vezu {

std::string defaultPortName() {
    return "COM1";
}

} // namespace vezu
