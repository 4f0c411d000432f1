/*
 * Converts between UTF-8 and the Windows ANSI code page, which is read once on first use. A
 * single-byte page goes through a SingleByteCodePage built from the system's own byte mapping. A
 * multi-byte page goes through UTF-16 with the Windows conversion calls. Listing text always uses
 * the single-byte table, and that table stays Windows-1252 when the system page is multi-byte.
 */
#include "base/ansi_code_page.hpp"

#include <windows.h>

#include "base/cp1252.hpp"
#include "base/single_byte_code_page.hpp"

namespace vezu {
namespace {

// The code page as the system reports it when the program starts.
struct SystemCodePage {
    UINT id = CP_ACP;
    bool singleByte = false;
    SingleByteCodePage bytes = SingleByteCodePage::windows1252();
};

SystemCodePage readSystemCodePage() {
    SystemCodePage page;
    page.id = ::GetACP();
    CPINFO info{};
    // If GetCPInfo fails, the page counts as multi-byte, and conversion falls to the Windows
    // calls.
    page.singleByte = ::GetCPInfo(page.id, &info) != 0 && info.MaxCharSize == 1;
    if (!page.singleByte) {
        return page;
    }
    std::array<char32_t, 256> codePoints{};
    for (unsigned byte = 0; byte <= 0xFF; ++byte) {
        const char in = static_cast<char>(byte);
        wchar_t out = 0;
        // A byte the system cannot read keeps its Windows-1252 meaning.
        codePoints[byte] = ::MultiByteToWideChar(page.id, 0, &in, 1, &out, 1) == 1
                               ? static_cast<char32_t>(out)
                               : cp1252ToUnicode(static_cast<unsigned char>(byte));
    }
    page.bytes = SingleByteCodePage(codePoints);
    return page;
}

const SystemCodePage& systemCodePage() {
    // A function-local static is built once, on first use, with thread-safe initialisation.
    static const SystemCodePage page = readSystemCodePage();
    return page;
}

std::wstring wide(UINT codePage, std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    const int size = static_cast<int>(bytes.size());
    // A call with no buffer returns the length needed, and the second call fills the buffer.
    const int length = ::MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(codePage, 0, bytes.data(), size, text.data(), length);
    return text;
}

void appendNarrow(std::string& out, UINT codePage, const std::wstring& text) {
    if (text.empty()) {
        return;
    }
    // UTF-8 holds every character and takes no substitution flags.
    const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    // A character the code page lacks becomes '?' rather than a look-alike, as in
    // SingleByteCodePage.
    const char* replacement = codePage == CP_UTF8 ? nullptr : "?";
    const int size = static_cast<int>(text.size());
    const int length =
        ::WideCharToMultiByte(codePage, flags, text.data(), size, nullptr, 0, replacement, nullptr);
    // Grows out past its existing text, so earlier content is kept.
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(length));
    ::WideCharToMultiByte(codePage, flags, text.data(), size, out.data() + at, length, replacement,
                          nullptr);
}

} // namespace

void appendUtf8AsAnsi(std::string& out, std::string_view utf8) {
    const SystemCodePage& page = systemCodePage();
    if (page.singleByte) {
        page.bytes.appendFromUtf8(out, utf8);
    } else {
        appendNarrow(out, page.id, wide(CP_UTF8, utf8));
    }
}

std::string utf8ToAnsi(std::string_view utf8) {
    std::string out;
    appendUtf8AsAnsi(out, utf8);
    return out;
}

std::string ansiToUtf8(std::string_view bytes) {
    const SystemCodePage& page = systemCodePage();
    std::string out;
    if (page.singleByte) {
        page.bytes.appendAsUtf8(out, bytes);
    } else {
        appendNarrow(out, CP_UTF8, wide(page.id, bytes));
    }
    return out;
}

// Always uses the single-byte table, even when the system page is multi-byte, so each byte decodes
// to exactly one character.
void appendListingTextAsUtf8(std::string& out, std::string_view bytes) {
    systemCodePage().bytes.appendAsUtf8(out, bytes);
}

std::string listingTextToUtf8(std::string_view bytes) {
    std::string out;
    appendListingTextAsUtf8(out, bytes);
    return out;
}

} // namespace vezu
