/*
 * A two-step close: the first request while adding waits, and the second gives the adds up.
 */
#include "commands/herd_closing.hpp"

namespace vezu {

bool HerdClosing::waits(bool adding, const std::function<void()>& giveUp) {
    if (!adding || givenUp_) {
        return false;
    }
    if (!waiting_) {
        waiting_ = true;
        return true;
    }
    givenUp_ = true;
    giveUp();
    return false;
}

} // namespace vezu
