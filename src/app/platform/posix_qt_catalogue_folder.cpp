#include <QLibraryInfo>

#include "app/qt_catalogue_folder.hpp"

namespace vezu {

// "qt_xx" gathers the catalogues of every Qt module installed.
QtCatalogueFolder qtCatalogueFolder() {
    return {QLibraryInfo::path(QLibraryInfo::TranslationsPath), QStringLiteral("qt")};
}

} // namespace vezu
