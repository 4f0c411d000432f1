/*
 * Picks the port a first start configures from an already ordered list, preferring the first USB
 * adapter.
 */
#include "app/serial_port_list.hpp"

#include <algorithm>

namespace vezu {

QString firstStartPort(const QList<SerialPortEntry>& entries) {
    const auto usb =
        std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.usb; });
    if (usb != entries.end()) {
        return usb->name;
    }
    return entries.isEmpty() ? QString() : entries.front().name;
}

} // namespace vezu
