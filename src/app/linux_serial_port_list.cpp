/*
 * Lists the serial ports of a Linux system from sysfs. An entry of the tty class folder counts
 * only if it has a device link and a node of the same name in the device folder. ttyS entries are
 * kept unless their UART is found absent. ttyUSB and ttyACM entries also get the product name
 * found above their device. The entries are sorted by naturalPortLess on their names, and
 * listSerialPorts keeps only the names.
 */
#include "app/linux_serial_port_list.hpp"

#include "serial/platform/natural_port_order.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace vezu {
namespace {

// Gives an empty string when the file cannot be opened or its first line is blank; trimming drops
// the line's newline.
QString firstLine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readLine()).trimmed();
}

enum class Uart { present, absent, unknown };

// The kernel lists ttyS0-ttyS31 whether or not a UART answers behind them.
Uart uartOf(const QString& classEntry, const QString& node) {
    // The sysfs type file is asked first: "0" means absent, any other non-empty value present.
    // Without it the driver is asked through TIOCGSERIAL on the node, opened non-blocking and
    // without becoming the controlling terminal.
    const QString type = firstLine(classEntry + QStringLiteral("/type"));
    if (!type.isEmpty()) {
        return type == QStringLiteral("0") ? Uart::absent : Uart::present;
    }
    const int fd = ::open(QFile::encodeName(node).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return Uart::unknown;
    }
    serial_struct info{};
    // The descriptor is closed before the answer is looked at, so it is released on both outcomes.
    const bool asked = ::ioctl(fd, TIOCGSERIAL, &info) == 0;
    ::close(fd);
    // A node that cannot be opened or asked gives unknown, and the caller drops only absent, so
    // such a port stays listed.
    if (!asked) {
        return Uart::unknown;
    }
    return info.type == PORT_UNKNOWN ? Uart::absent : Uart::present;
}

bool isUsbAdapter(const QString& name) {
    return name.startsWith(QStringLiteral("ttyUSB")) || name.startsWith(QStringLiteral("ttyACM"));
}

// The USB device's product name sits a few folders above the tty's device.
QString productOf(const QString& classEntry) {
    // Starts at the real path behind the device link and checks that folder and at most three
    // above it; the first non-empty product file wins, none gives an empty name.
    QDir folder(QFileInfo(classEntry + QStringLiteral("/device")).canonicalFilePath());
    for (int up = 0; up < 4 && !folder.path().isEmpty(); ++up) {
        const QString product = firstLine(folder.filePath(QStringLiteral("product")));
        if (!product.isEmpty()) {
            return product;
        }
        if (!folder.cdUp()) {
            break;
        }
    }
    return {};
}

} // namespace

QList<SerialPortEntry> serialPortEntries(const QString& ttyClassFolder,
                                         const QString& deviceFolder) {
    const QDir folder(ttyClassFolder);
    const QDir devices(deviceFolder);
    QList<SerialPortEntry> entries;
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        const QString classEntry = folder.filePath(name);
        const QString node = devices.filePath(name);
        // Entries without a device link or without a node in the device folder are skipped, so
        // each port listed has hardware behind it and a node to open by its name.
        if (!QFileInfo::exists(classEntry + QStringLiteral("/device")) ||
            !QFileInfo::exists(node)) {
            continue;
        }
        // Only ttyS names are probed, so uartOf never runs for other ports.
        if (name.startsWith(QStringLiteral("ttyS")) && uartOf(classEntry, node) == Uart::absent) {
            continue;
        }
        const bool usb = isUsbAdapter(name);
        // A port that is not a USB adapter gets an empty product name.
        entries.append({name, usb ? productOf(classEntry) : QString(), usb});
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return serial::platform::naturalPortLess(a.name.toStdString(), b.name.toStdString());
    });
    return entries;
}

QStringList listSerialPorts(const QString& ttyClassFolder, const QString& deviceFolder) {
    QStringList names;
    for (const SerialPortEntry& entry : serialPortEntries(ttyClassFolder, deviceFolder)) {
        names.append(entry.name);
    }
    return names;
}

// Reads the system's own folders.
QList<SerialPortEntry> serialPortEntries() {
    return serialPortEntries(QStringLiteral("/sys/class/tty"), QStringLiteral("/dev"));
}

} // namespace vezu
