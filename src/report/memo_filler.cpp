/*
 * Turns a memo's text into the text to print. A data memo gets the display text of its data set's
 * field. An ordinary memo with expressions allowed has each bracketed part replaced by the value
 * of the expression inside it. An expression is tried, in order, as a quoted literal, the page
 * number, the total-pages placeholder, a number, a variable, and a DataSet."Field" reference;
 * anything else adds an error to the context and yields empty text. A data memo's field link is
 * looked up once and kept in the context under the memo's address.
 */
#include "report/memo_filler.hpp"

#include "base/text.hpp"
#include "report/ascii_case.hpp"
#include "report/bracket_scanner.hpp"
#include "report/report_texts.hpp"

namespace vezu {
namespace {

// A variable whose value names itself would never end.
constexpr int kMaxVariableDepth = 32;

// Accepts an optional leading minus, digits and at most one point, and needs at least one digit:
// "-1.5" and "3." pass, while "-", "." and "1.2.3" do not.
bool isNumber(std::string_view text) {
    std::size_t i = text.starts_with('-') ? 1 : 0;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            digits = true;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

void fieldNotFound(const MemoView& memo, std::string_view dataSet, std::string_view field,
                   ExpressionContext& context) {
    context.errors.add(memo.name + ": " + std::string(kFieldNotFound) + " " + std::string(dataSet) +
                       ".\"" + std::string(field) + "\"");
}

// The adapter may be null or have no table, and the field is looked up only when it has a table,
// so in both cases the field stays empty.
FieldLink findFieldLink(std::string_view dataSetName, std::string_view field,
                        ExpressionContext& context) {
    FieldLink link{context.findDataSet(dataSetName), std::nullopt};
    if (link.adapter != nullptr && link.adapter->table() != nullptr) {
        link.field = link.adapter->findField(field);
    }
    return link;
}

// An unknown or unconnected data set gives empty text with no error; only a connected data set
// that lacks the field reports one.
std::string fieldText(const FieldLink& link, std::string_view field, const MemoView& memo,
                      ExpressionContext& context) {
    if (link.adapter == nullptr || link.adapter->table() == nullptr) {
        return {};
    }
    if (!link.field) {
        fieldNotFound(memo, link.adapter->userName(), field, context);
        return {};
    }
    return link.adapter->displayText(*link.field, context.formatSettings);
}

// DataSet."Field": the display text of that field.
bool isFieldReference(std::string_view expression, std::string_view& dataSet,
                      std::string_view& field) {
    // For Customers."Name" the dot is at 9, so the data set is the first 9 characters and the
    // field lies between the quote at 11 and the final quote. The data set name must be non-empty
    // and the field must hold no other quote; an empty field, as in A."", is accepted.
    const auto dot = expression.find(".\"");
    if (dot == std::string_view::npos || dot == 0 || expression.size() < dot + 3 ||
        expression.back() != '"') {
        return false;
    }
    dataSet = expression.substr(0, dot);
    field = expression.substr(dot + 2, expression.size() - dot - 3);
    return field.find('"') == std::string_view::npos;
}

std::string evaluate(std::string_view expression, const MemoView& memo, ExpressionContext& context,
                     int depth) {
    // Surrounding blanks are dropped first, so an expression made only of blanks gives empty text
    // and no error.
    expression = trim(expression);
    if (expression.empty()) {
        return {};
    }
    std::string literal;
    if (unquoteLiteral(expression, literal)) {
        return literal;
    }
    if (equalsIgnoringCase(expression, "Page#")) {
        return std::to_string(context.pageNumber);
    }
    if (equalsIgnoringCase(expression, "TotalPages#")) {
        return std::string(kTotalPagesMacro); // filled in when the page is drawn
    }
    if (isNumber(expression)) {
        return std::string(expression);
    }
    // A variable's value is evaluated again as an expression, so it can hold a literal, a field
    // reference or another variable's name. At kMaxVariableDepth the name is no longer looked up
    // as a variable and falls through to the later checks.
    if (const Variable* variable = context.variables.find(expression);
        variable && depth < kMaxVariableDepth) {
        // A variable with no value gives empty text, not an error.
        if (!variable->value) {
            return {};
        }
        const std::string& value = *variable->value;
        // A value spanning several lines is returned as it stands and is not parsed as an
        // expression.
        if (value.find_first_of("\r\n") != std::string::npos) {
            return value;
        }
        return evaluate(value, memo, context, depth + 1);
    }
    std::string_view dataSet;
    std::string_view field;
    if (isFieldReference(expression, dataSet, field)) {
        return fieldText(findFieldLink(dataSet, field, context), field, memo, context);
    }
    context.errors.add(memo.name + ": " + std::string(kUnknownExpression) + " " +
                       std::string(expression));
    return {};
}

} // namespace

// Starts at depth zero, so each bracketed expression gets the full variable nesting allowance.
std::string evaluateExpression(std::string_view expression, const MemoView& memo,
                               ExpressionContext& context) {
    return evaluate(expression, memo, context, 0);
}

std::string fillMemoText(const MemoView& memo, ExpressionContext& context) {
    // try_emplace adds a default link the first time this memo is seen, and the link is filled at
    // once. Later rows reuse the lookup and only read the field's current text again.
    if (memo.isDataMemo()) {
        auto [at, added] = context.dataMemoLinks.try_emplace(&memo);
        if (added) {
            at->second = findFieldLink(memo.dataSet, memo.dataField, context);
        }
        return fieldText(at->second, memo.dataField, memo, context);
    }
    const std::string_view text = memo.text;
    // With expressions off or no '[' in the text, the text is returned unchanged.
    if (!memo.allowExpressions || text.find('[') == std::string_view::npos) {
        return memo.text;
    }
    std::string result;
    std::size_t from = 0;
    // Each pass copies the plain text up to '[' and appends the value of what lies between it and
    // its matching ']'; from marks the first character not yet copied. For "a[Page#]b" on page 3
    // the result is "a3b".
    for (std::size_t open = text.find('['); open != std::string_view::npos;
         open = text.find('[', from)) {
        const std::size_t close = findClosingBracket(text, open);
        // An unmatched '[' ends the scan, and the text from it onward is copied literally.
        if (close == std::string_view::npos) {
            break;
        }
        result.append(text.substr(from, open - from));
        result += evaluateExpression(text.substr(open + 1, close - open - 1), memo, context);
        from = close + 1;
    }
    result.append(text.substr(from));
    return result;
}

} // namespace vezu
