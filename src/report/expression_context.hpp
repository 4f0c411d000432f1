#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/format_settings.hpp"
#include "report/db_dataset.hpp"
#include "report/error_list.hpp"
#include "report/variable_list.hpp"

namespace vezu {

struct MemoView;

// A data memo's adapter and field, looked up once per run: data sets and
// their fields stay as they are while a report is prepared.
struct FieldLink {
    DBDataset* adapter = nullptr;
    std::optional<std::size_t> field;
};

// What filling a memo needs to know while a page is being built.
struct ExpressionContext {
    const VariableList& variables;
    std::function<DBDataset*(std::string_view)> findDataSet;
    const FormatSettings& formatSettings;
    ErrorList& errors;
    int pageNumber = 1;
    std::unordered_map<const MemoView*, FieldLink> dataMemoLinks = {};
};

} // namespace vezu
