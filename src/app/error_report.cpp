/*
 * Appends a full stop when the text ends in a character sorting after '.'.
 */
#include "app/error_report.hpp"

namespace vezu {

QString withFullStop(const QString& text) {
    if (!text.isEmpty() && text.back() > QLatin1Char('.')) {
        return text + QLatin1Char('.');
    }
    return text;
}

} // namespace vezu
