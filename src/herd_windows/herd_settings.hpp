#pragma once

#include <QString>

#include "herd/gain_engine.hpp"
#include "settings/gmd_interval_setting.hpp"
#include "settings/ini_file.hpp"

namespace vezu {

// "Guardar pesagens no rebanho" in Config.ini: on unless the user turned it off.
inline constexpr const char* kHerdSettingSection = "CONF";
inline constexpr const char* kHerdSettingKey = "Rebanho";

inline bool keepsWeighingsInHerd(const QString& settingsFile) {
    return IniFile(settingsFile.toStdString())
               .readInteger(kHerdSettingSection, kHerdSettingKey, 1) != 0;
}

// "Servidor do rebanho": a libpq connection string or URI; empty keeps the
// herd in the data folder's file.
inline constexpr const char* kHerdServerKey = "RebanhoServidor";

inline std::string herdServerSetting(const QString& settingsFile) {
    return IniFile(settingsFile.toStdString()).readString(kHerdSettingSection, kHerdServerKey, "");
}

// The days a GMD needs, "RebanhoIntervaloMinimo"; 14 unless set.
inline std::int32_t herdGmdInterval(const QString& settingsFile) {
    return readGmdInterval(IniFile(settingsFile.toStdString()),
                           static_cast<std::int32_t>(kDefaultMinimumInterval));
}

inline bool hasHerdSetting(const IniFile& ini) {
    constexpr std::string_view missing = "\x01";
    return ini.readString(kHerdSettingSection, kHerdSettingKey, missing) != missing;
}

} // namespace vezu
