/*
 * Looks up a field by name, ignoring ASCII case, and returns a field's display text for the
 * current row, or an empty string once the data set is at its end.
 */
#include "report/db_dataset.hpp"

#include "report/ascii_case.hpp"

namespace vezu {

std::optional<std::size_t> DBDataset::findField(std::string_view name) const {
    for (std::size_t i = 0; i < table_->fieldCount(); ++i) {
        if (equalsIgnoringCase(table_->field(i).name, name)) {
            return i;
        }
    }
    return std::nullopt;
}

std::string DBDataset::displayText(std::size_t field, const FormatSettings& fs) const {
    return eof() ? std::string() : table_->displayText(row_, field, fs);
}

} // namespace vezu
