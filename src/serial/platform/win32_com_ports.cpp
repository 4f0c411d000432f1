/*
 * Lists the machine's comm ports by joining two registry sources: the port names stored as value
 * data under SERIALCOMM, and the present devices of the Ports setup class, keyed by the PortName
 * value in each device's registry key. registryPortNames decides which ports appear at all;
 * portDevices only adds a friendly name and a USB flag to those whose name matches exactly, so a
 * port with no matching device keeps an empty friendly name and usb false. Registry text is cut at
 * its first NUL and converted to UTF-8, and the entries are then sorted with naturalPortLess.
 */
#include "serial/platform/win32_com_ports.hpp"

#include "serial/platform/natural_port_order.hpp"

#include <algorithm>
#include <map>

#include "serial/platform/win32_api.hpp"
// The GUIDs are defined here, not only declared.
#include <initguid.h>

#include <devguid.h>
#include <setupapi.h>

namespace vezu::serial::platform {

namespace {

// Two passes: the first call, with no buffer, gives the UTF-8 size, and the second fills a string
// of that size; a failed first call gives 0, and with it an empty string.
std::string utf8(const std::wstring& text) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(std::max(size, 0)), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                          size, nullptr, nullptr);
    return bytes;
}

// Registry text need not end in a NUL, and may end in several.
std::wstring registryText(const std::vector<wchar_t>& data, DWORD bytes) {
    // An odd byte count is rounded down and the count is capped at the buffer, so 9 bytes give 4
    // characters.
    std::wstring text(data.data(), std::min<std::size_t>(bytes / sizeof(wchar_t), data.size()));
    // With no NUL, find gives npos and substr keeps the whole text.
    return text.substr(0, text.find(L'\0'));
}

std::wstring textValue(HKEY key, const wchar_t* name) {
    DWORD type = 0;
    DWORD bytes = 0;
    // Only REG_SZ is read; a missing value or any other type gives an empty name, which
    // portDevices skips.
    if (::RegQueryValueExW(key, name, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
        type != REG_SZ) {
        return {};
    }
    // One character more than the data needs, left zero.
    std::vector<wchar_t> data(bytes / sizeof(wchar_t) + 1, L'\0');
    if (::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                           &bytes) != ERROR_SUCCESS) {
        return {};
    }
    return registryText(data, bytes);
}

std::vector<std::wstring> registryPortNames() {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ,
                        &key) != ERROR_SUCCESS) {
        return {};
    }
    DWORD longestName = 0;
    DWORD longestData = 0;
    ::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       &longestName, &longestData, nullptr, nullptr);
    std::vector<std::wstring> names;
    // longestName excludes the terminating NUL that RegEnumValueW writes, hence the extra
    // character.
    std::vector<wchar_t> valueName(longestName + 1);
    std::vector<wchar_t> data(longestData / sizeof(wchar_t) + 1);
    for (DWORD index = 0;; ++index) {
        // RegEnumValueW overwrites both lengths with what it wrote, so they are reset to the full
        // buffers on every turn.
        DWORD nameLength = static_cast<DWORD>(valueName.size());
        DWORD bytes = static_cast<DWORD>(data.size() * sizeof(wchar_t));
        DWORD type = 0;
        const LONG result = ::RegEnumValueW(key, index, valueName.data(), &nameLength, nullptr,
                                            &type, reinterpret_cast<BYTE*>(data.data()), &bytes);
        if (result == ERROR_NO_MORE_ITEMS) {
            break;
        }
        // A value whose data did not fit, or is not REG_SZ, is skipped rather than ending the
        // list.
        if (result != ERROR_SUCCESS || type != REG_SZ) {
            continue;
        }
        // Only the data, the port name, is kept; the value name is read just to satisfy
        // RegEnumValueW.
        if (std::wstring name = registryText(data, bytes); !name.empty()) {
            names.push_back(std::move(name));
        }
    }
    ::RegCloseKey(key);
    return names;
}

std::wstring deviceProperty(HDEVINFO devices, SP_DEVINFO_DATA& device, DWORD property) {
    DWORD type = 0;
    DWORD bytes = 0;
    ::SetupDiGetDeviceRegistryPropertyW(devices, &device, property, &type, nullptr, 0, &bytes);
    // The first call only measures; zero bytes means the device lacks the property.
    if (bytes == 0) {
        return {};
    }
    std::vector<wchar_t> data(bytes / sizeof(wchar_t) + 1, L'\0');
    if (!::SetupDiGetDeviceRegistryPropertyW(devices, &device, property, &type,
                                             reinterpret_cast<BYTE*>(data.data()), bytes,
                                             nullptr) ||
        type != REG_SZ) {
        return {};
    }
    return registryText(data, bytes);
}

struct PortDevice {
    std::wstring friendlyName;
    bool usb = false;
};

bool isUsbEnumerator(std::wstring name) {
    // Upper-cased first, so the comparison ignores case.
    std::transform(name.begin(), name.end(), name.begin(), ::towupper);
    // FTDI's driver puts its ports on a bus of its own.
    return name == L"USB" || name == L"FTDIBUS";
}

// The devices of the Ports class, by the port name their registry key gives.
std::map<std::wstring, PortDevice> portDevices() {
    std::map<std::wstring, PortDevice> found;
    const HDEVINFO devices =
        ::SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
    if (devices == INVALID_HANDLE_VALUE) {
        return found;
    }
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    // The loop ends at the first index SetupDiEnumDeviceInfo cannot fill.
    for (DWORD index = 0; ::SetupDiEnumDeviceInfo(devices, index, &device); ++index) {
        const HKEY key =
            ::SetupDiOpenDevRegKey(devices, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
        if (key == INVALID_HANDLE_VALUE) {
            continue;
        }
        const std::wstring portName = textValue(key, L"PortName");
        ::RegCloseKey(key);
        if (portName.empty()) {
            continue;
        }
        // Two devices with the same PortName leave the later one in the map.
        found[portName] = {deviceProperty(devices, device, SPDRP_FRIENDLYNAME),
                           isUsbEnumerator(deviceProperty(devices, device, SPDRP_ENUMERATOR_NAME))};
    }
    ::SetupDiDestroyDeviceInfoList(devices);
    return found;
}

} // namespace

std::vector<ComPortEntry> listComPorts() {
    const std::map<std::wstring, PortDevice> devices = portDevices();
    std::vector<ComPortEntry> ports;
    for (const std::wstring& name : registryPortNames()) {
        ComPortEntry entry{utf8(name), {}, false};
        // Matching is on the exact name text, so a case difference between the two sources leaves
        // the entry without details.
        if (const auto device = devices.find(name); device != devices.end()) {
            entry.friendlyName = utf8(device->second.friendlyName);
            entry.usb = device->second.usb;
        }
        ports.push_back(std::move(entry));
    }
    std::sort(ports.begin(), ports.end(),
              [](const auto& a, const auto& b) { return naturalPortLess(a.name, b.name); });
    return ports;
}

} // namespace vezu::serial::platform
