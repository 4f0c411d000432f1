#pragma once

#include <QString>

#include <string>

namespace vezu {

// A lot page's tab reads "Arquivo: " and the lot's name; "&" in a name is a
// letter, not an accelerator, so it is doubled in the caption.
inline constexpr QLatin1StringView kLotCaptionPrefix("Arquivo: ");

inline QString lotTabCaption(const std::string& name) {
    return kLotCaptionPrefix +
           QString::fromStdString(name).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The lot's name as the user typed it into the indicator, back from its caption.
inline QString lotNameOfCaption(QString caption) {
    if (caption.startsWith(kLotCaptionPrefix)) {
        caption.remove(0, kLotCaptionPrefix.size());
    }
    return caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

} // namespace vezu
