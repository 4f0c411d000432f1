#include "export/csv_text.hpp"

#include "base/ansi_code_page.hpp"

namespace vezu {

bool isPlainCsvText(std::string_view bytes) {
    // Without early exits or branches, so the compiler checks many bytes at
    // once: bytes below 0x20 and from 0x80 up fall outside 0x60 after the shift.
    unsigned char special = 0;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        special |= static_cast<unsigned char>(static_cast<unsigned char>(byte - 0x20) >= 0x60 ||
                                              byte == '"' || byte == ';');
    }
    return special == 0;
}

void appendCsvValue(std::string& out, std::string_view utf8) {
    if (utf8.find_first_of(";\"\r\n") == std::string_view::npos) {
        appendUtf8AsAnsi(out, utf8);
        return;
    }
    out.push_back('"');
    std::size_t start = 0;
    for (auto quote = utf8.find('"'); quote != std::string_view::npos;
         quote = utf8.find('"', start)) {
        appendUtf8AsAnsi(out, utf8.substr(start, quote + 1 - start));
        out.push_back('"');
        start = quote + 1;
    }
    appendUtf8AsAnsi(out, utf8.substr(start));
    out.push_back('"');
}

void appendCsvRecord(std::string& out, const Table& table, std::size_t row,
                     const FormatSettings& fs) {
    std::string value;
    for (std::size_t f = 0; f < table.fieldCount(); ++f) {
        if (f > 0) {
            out.push_back(';');
        }
        value.clear();
        table.appendValueText(value, row, f, fs);
        appendCsvValue(out, value);
    }
}

} // namespace vezu
