#include <QCoreApplication>

#include "app/qt_catalogue_folder.hpp"

namespace vezu {

// The program ships only the catalogue of the modules it uses, all in qtbase.
QtCatalogueFolder qtCatalogueFolder() {
    return {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
            QStringLiteral("qtbase")};
}

} // namespace vezu
