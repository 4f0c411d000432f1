#pragma once

#include <QList>
#include <QString>

namespace vezu {

struct SerialPortEntry {
    // What the port list shows and "Aplicar" writes: ttyUSB0, COM3.
    QString name;
    // For a tooltip: a USB adapter's product name (Linux) or the device's
    // friendly name (Windows); else empty.
    QString product;
    bool usb = false;
};

// The serial ports present now, in natural name order (ttyS2 before ttyS10,
// COM2 before COM10), from the system's own list of them.
QList<SerialPortEntry> serialPortEntries();

// The port a first start configures: the first USB adapter when there is
// one, else the first port; empty without any.
QString firstStartPort(const QList<SerialPortEntry>& entries);

} // namespace vezu
