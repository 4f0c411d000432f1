// "Pesagens recentes": the listings opened last, in the settings file.
#include "app/frm_princ.hpp"
#include "settings/ini_file.hpp"
#include "settings/recent_listings.hpp"

namespace vezu {

QStringList FrmPrinc::recentListings() const {
    QStringList files;
    for (const std::string& file : readRecentListings(IniFile(CamCon + "Config.ini"))) {
        files.append(QString::fromStdString(file));
    }
    return files;
}

void FrmPrinc::rememberListing(const std::string& file) {
    if (file.empty()) {
        return;
    }
    try {
        IniFile ini(CamCon + "Config.ini");
        addRecentListing(ini, file);
    } catch (const std::exception&) {
        // The listing is on screen all the same.
    }
}

} // namespace vezu
