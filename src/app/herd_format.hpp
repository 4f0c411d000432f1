#pragma once

#include <cstdint>
#include <optional>

#include <QDate>
#include <QString>

namespace vezu {

// A herd day (days since 1970-01-01) as dd/mm/aaaa.
inline QString dayText(std::int64_t day) {
    return QDate(1970, 1, 1).addDays(day).toString(QStringLiteral("dd/MM/yyyy"));
}

inline std::int64_t herdToday() {
    return QDate(1970, 1, 1).daysTo(QDate::currentDate());
}

// A GMD in kg/dia with three decimals and the user's decimal separator.
inline QString gmdText(double gmd, const QString& decimalSeparator) {
    return QString::number(gmd, 'f', 3).replace(QLatin1Char('.'), decimalSeparator);
}

inline QString gmdText(std::optional<double> gmd, const QString& decimalSeparator) {
    return gmd ? gmdText(*gmd, decimalSeparator) : QStringLiteral("–");
}

} // namespace vezu
