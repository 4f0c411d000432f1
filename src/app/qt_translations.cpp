#include "app/qt_translations.hpp"

#include <cstring>

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include "app/qt_catalogue_folder.hpp"

namespace vezu {
namespace {

// Qt 6 asks for the file dialog's kinds of entry ("Folder", "Drive", "File")
// under the context of the class that now provides them, while the
// catalogues of Qt 6.4 still hold them under the file dialog's: asked under
// the new context and not found, they are looked up under the old one.
class QtCatalogue : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        QString text = QTranslator::translate(context, sourceText, disambiguation, n);
        if (text.isEmpty() && context != nullptr &&
            std::strcmp(context, "QAbstractFileIconProvider") == 0) {
            text = QTranslator::translate("QFileDialog", sourceText, disambiguation, n);
        }
        return text;
    }
};

} // namespace

QTranslator* installQtTranslations(QCoreApplication& application, const QLocale& locale) {
    auto* translator = new QtCatalogue(&application);
    const QtCatalogueFolder catalogues = qtCatalogueFolder();
    if (!translator->load(locale, catalogues.prefix, QStringLiteral("_"), catalogues.folder) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace vezu
