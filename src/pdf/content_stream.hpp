#pragma once

#include <string>
#include <string_view>

namespace vezu {

// A page's content: PDF operators and their operands, collected as bytes to
// hand to the document in one piece. Numbers are written as the PDF library
// writes them: at most five decimals, no trailing zeros, within +-32767.
class ContentStream {
public:
    ContentStream& number(double value);
    // A text string operand in parentheses, the bytes as they are (CP1252),
    // escaped where a reader could take them for syntax.
    ContentStream& text(std::string_view bytes);
    // A name operand such as a font's local name, with its slash.
    ContentStream& name(std::string_view name);
    // The operator, ending its line.
    ContentStream& op(std::string_view name);

    const std::string& bytes() const { return bytes_; }
    bool empty() const { return bytes_.empty(); }
    void clear() { bytes_.clear(); }

private:
    std::string bytes_;
};

} // namespace vezu
