#include "app/fonts.hpp"

#include <QFont>
#include <QStringList>

namespace vezu {

// A family is taken as named when it is installed; these are tried only
// otherwise: on Linux the metric twins, on Windows (and Wine, which lacks
// Verdana) Windows' own families.
void installFontSubstitutes() {
    const QStringList narrow{QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                             QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), narrow);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               QStringList{QStringLiteral("Microsoft Sans Serif")} + narrow);
    QFont::insertSubstitutions(QStringLiteral("Verdana"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Tahoma")});
}

} // namespace vezu
