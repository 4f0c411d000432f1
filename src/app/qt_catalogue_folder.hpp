#pragma once

#include <QString>

namespace vezu {

// Where Qt's own catalogues are, and the name their files start with: Qt's
// translations folder for "qt_xx" on Linux; on Windows the "translations"
// folder the installer puts beside the program, holding "qtbase_xx".
struct QtCatalogueFolder {
    QString folder;
    QString prefix;
};

QtCatalogueFolder qtCatalogueFolder();

} // namespace vezu
