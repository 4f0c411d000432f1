#pragma once

#include <cstdint>
#include <optional>

#include <QDate>
#include <QString>

#include "base/number_format.hpp"
#include "herd/gain_engine.hpp"
#include "herd/herd_texts.hpp"

namespace vezu {

// A herd day (days since 1970-01-01) as dd/mm/aaaa.
inline QString dayText(std::int64_t day) {
    return QDate(1970, 1, 1).addDays(day).toString(QStringLiteral("dd/MM/yyyy"));
}

inline std::int64_t herdToday() {
    return QDate(1970, 1, 1).daysTo(QDate::currentDate());
}

// A figure with fixed decimals and the user's decimal separator.
inline QString decimalsText(double value, int decimals, const QString& decimalSeparator) {
    return QString::fromStdString(fixedDecimals(value, decimals, decimalSeparator.toStdString()));
}

// A GMD in kg/dia with three decimals and the user's decimal separator.
inline QString gmdText(double gmd, const QString& decimalSeparator) {
    return decimalsText(gmd, 3, decimalSeparator);
}

inline QString gmdText(std::optional<double> gmd, const QString& decimalSeparator) {
    return gmd ? gmdText(*gmd, decimalSeparator) : QStringLiteral("–");
}

// A GMD of an interval, "(intervalo curto)" after it when it spans fewer
// days than the minimum.
inline QString gmdText(const std::optional<IntervalGmd>& gmd, const QString& decimalSeparator) {
    if (!gmd) {
        return QStringLiteral("–");
    }
    QString text = gmdText(gmd->gmd, decimalSeparator);
    if (gmd->shortInterval) {
        text += QStringLiteral(" (") + QString::fromUtf8(kShortInterval) + QStringLiteral(")");
    }
    return text;
}

} // namespace vezu
