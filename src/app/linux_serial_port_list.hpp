#pragma once

#include <QStringList>

#include "app/serial_port_list.hpp"

namespace vezu {

// The ports that exist: each entry of the tty class folder with a device
// behind it and a node in the device folder, except legacy ttyS placeholders
// without a UART (type 0, or unknown to TIOCGSERIAL). A folder that cannot be
// read gives no port.
QList<SerialPortEntry> serialPortEntries(const QString& ttyClassFolder,
                                         const QString& deviceFolder = QStringLiteral("/dev"));

// The names of those entries.
QStringList listSerialPorts(const QString& ttyClassFolder,
                            const QString& deviceFolder = QStringLiteral("/dev"));

} // namespace vezu
