#pragma once

#include <QString>

#include "settings/ini_file.hpp"

namespace vezu {

// "Guardar pesagens no rebanho" in Config.ini: on unless the user turned it off.
inline constexpr const char* kHerdSettingSection = "CONF";
inline constexpr const char* kHerdSettingKey = "Rebanho";

inline bool keepsWeighingsInHerd(const QString& settingsFile) {
    return IniFile(settingsFile.toStdString())
               .readInteger(kHerdSettingSection, kHerdSettingKey, 1) != 0;
}

inline bool hasHerdSetting(const IniFile& ini) {
    constexpr std::string_view missing = "\x01";
    return ini.readString(kHerdSettingSection, kHerdSettingKey, missing) != missing;
}

} // namespace vezu
