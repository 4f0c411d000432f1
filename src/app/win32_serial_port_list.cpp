/*
 * Turns the system's COM port list into the application's entries, converting each port's name and
 * friendly name to QString and keeping its USB flag.
 */
#include "app/serial_port_list.hpp"

#include "serial/platform/win32_com_ports.hpp"

namespace vezu {

QList<SerialPortEntry> serialPortEntries() {
    QList<SerialPortEntry> entries;
    for (const serial::platform::ComPortEntry& port : serial::platform::listComPorts()) {
        entries.append({QString::fromStdString(port.name),
                        QString::fromStdString(port.friendlyName), port.usb});
    }
    return entries;
}

} // namespace vezu
