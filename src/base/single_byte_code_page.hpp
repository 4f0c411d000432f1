#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vezu {

// A code page of one byte per character, given by the code point of each
// byte. Bytes always survive a round trip; a character the code page lacks,
// and malformed UTF-8, is written as "?", as Windows writes it when it may
// not substitute a look-alike.
class SingleByteCodePage {
public:
    explicit SingleByteCodePage(const std::array<char32_t, 256>& codePoints);
    static SingleByteCodePage windows1252();

    void appendAsUtf8(std::string& out, std::string_view bytes) const;
    void appendFromUtf8(std::string& out, std::string_view utf8) const;

private:
    std::array<char32_t, 256> codePoints_;
    // Code point -> byte for the bytes from 0x80, sorted by code point.
    std::vector<std::pair<char32_t, unsigned char>> bytes_;
};

} // namespace vezu
