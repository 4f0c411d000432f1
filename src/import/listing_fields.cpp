#include "import/listing_fields.hpp"

#include "base/ansi_code_page.hpp"
#include "base/conversions.hpp"
#include "base/error.hpp"
#include "base/format_settings.hpp"
#include "base/text.hpp"

namespace vezu {

std::int32_t readListingIntegerCarefully(std::string_view rawField) {
    const std::string_view text = trim(rawField);
    if (const auto value = tryStrToInt(text)) {
        return *value;
    }
    throw ConvertError(formatMessage(kInvalidInteger, listingTextToUtf8(text)));
}

// Exchanging point and comma and reading with a comma as decimal separator,
// whatever the user's locale, is the same as reading the text as it stands
// with a point; an error names the exchanged text.
Currency readListingMoneyCarefully(std::string_view rawField) {
    static const FormatSettings pointDecimal;
    const std::string_view text = trim(rawField);
    try {
        return StrToCurrencyGeneral(text, pointDecimal);
    } catch (const ConvertError&) {
        throw ConvertError(formatMessage(kInvalidFloat, TrocaVirgPPto(listingTextToUtf8(text))));
    }
}

} // namespace vezu
