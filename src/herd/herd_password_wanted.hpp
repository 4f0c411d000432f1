#pragma once

#include "base/error.hpp"

namespace vezu {

// The server asked for a password that was not given, or refused the one
// given: the caller may ask the user and open it again.
class HerdPasswordWanted : public Error {
public:
    using Error::Error;
};

} // namespace vezu
