#pragma once

#include <string>
#include <vector>

namespace vezu::serial::platform {

struct ComPortEntry {
    // What the port list shows and the settings keep: COM3.
    std::string name;
    // The device's friendly name from SetupAPI ("USB Serial Port (COM3)"),
    // UTF-8; empty when it gives none.
    std::string friendlyName;
    // Behind a USB adapter.
    bool usb = false;
};

// The comm ports Windows lists under HKLM\HARDWARE\DEVICEMAP\SERIALCOMM, whose
// values' data are the port names, in natural order (COM2 before COM10). A
// machine without the key has no port.
std::vector<ComPortEntry> listComPorts();

} // namespace vezu::serial::platform
