/*
 * Holds the five read and write time-out values of a port and pushes them to the port whenever
 * they change. Each setter goes through set, which calls changed only when storeChanged reports a
 * change; changed then asks the owning port, if any, to apply the timeouts.
 */
#include "serial/com_timeouts.hpp"

#include "serial/custom_com_port.hpp"
#include "serial/store_changed.hpp"

namespace vezu::serial {

void TComTimeouts::set(std::int32_t& field, std::int32_t value) {
    if (storeChanged(field, value)) {
        changed();
    }
}

void TComTimeouts::SetReadInterval(std::int32_t value) {
    set(readInterval_, value);
}
void TComTimeouts::SetReadTotalMultiplier(std::int32_t value) {
    set(readTotalMultiplier_, value);
}
void TComTimeouts::SetReadTotalConstant(std::int32_t value) {
    set(readTotalConstant_, value);
}
void TComTimeouts::SetWriteTotalMultiplier(std::int32_t value) {
    set(writeTotalMultiplier_, value);
}
void TComTimeouts::SetWriteTotalConstant(std::int32_t value) {
    set(writeTotalConstant_, value);
}

// Copies the fields directly instead of through the setters, so the target applies once, even if
// none of the values differ.
void TComTimeouts::AssignTo(TComTimeouts& target) const {
    target.readInterval_ = readInterval_;
    target.readTotalMultiplier_ = readTotalMultiplier_;
    target.readTotalConstant_ = readTotalConstant_;
    target.writeTotalMultiplier_ = writeTotalMultiplier_;
    target.writeTotalConstant_ = writeTotalConstant_;
    target.changed();
}

void TComTimeouts::changed() {
    // Without a port the values are only stored; ApplyTimeouts itself also does nothing unless the
    // port can apply them.
    if (port_) {
        port_->ApplyTimeouts();
    }
}

} // namespace vezu::serial
