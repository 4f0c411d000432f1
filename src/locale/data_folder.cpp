/*
 * Creates the Pesagens and Arquivos folders under camCon, ignoring failures. Only when Config.ini
 * is missing does it write the three CONF defaults. camCon needs its trailing separator, because
 * the names are appended directly.
 */
#include "locale/data_folder.hpp"

#include <filesystem>

#include "base/error.hpp"
#include "base/native_path.hpp"
#include "settings/ini_file.hpp"

namespace vezu {

void prepareDataFolder(const std::string& camCon, const std::string& firstPort) {
    std::error_code ignored;
    std::filesystem::create_directories(nativePath(camCon + "Pesagens"), ignored);
    std::filesystem::create_directories(nativePath(camCon + "Arquivos"), ignored);
    const std::string config = camCon + "Config.ini";
    // An existing Config.ini is kept as it is, whatever keys it holds.
    if (std::filesystem::exists(nativePath(config), ignored)) {
        return;
    }
    try {
        IniFile ini(config);
        ini.writeString("CONF", "Porta", firstPort.empty() ? defaultPortName() : firstPort);
        ini.writeInteger("CONF", "Esper", 10);
        ini.writeInteger("CONF", "Indic", 0);
    } catch (const InOutError&) {
        // Without a settings file the start-up takes its defaults.
    }
}

} // namespace vezu
