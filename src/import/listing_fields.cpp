#include "import/listing_fields.hpp"

#include "base/conversions.hpp"
#include "base/cp1252.hpp"
#include "base/error.hpp"
#include "base/text.hpp"

namespace vezu {

std::int32_t readListingInteger(std::string_view rawField) {
    const std::string_view text = trim(rawField);
    // Up to nine digits and a sign cannot leave 32 bits: read them in one go.
    if (!text.empty()) {
        const bool negative = text[0] == '-';
        std::size_t i = negative || text[0] == '+' ? 1 : 0;
        const std::size_t digits = text.size() - i;
        if (digits > 0 && digits <= 9) {
            std::int32_t value = 0;
            for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
                value = value * 10 + (text[i] - '0');
            }
            if (i == text.size()) {
                return negative ? -value : value;
            }
        }
    }
    if (const auto value = tryStrToInt(text)) {
        return *value;
    }
    throw ConvertError(formatMessage(kInvalidInteger, cp1252ToUtf8(text)));
}

} // namespace vezu
