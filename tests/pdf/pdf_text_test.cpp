/*
 * appendPdfText turns UTF-8 into the single-byte code used in PDF text. Other Unicode spaces
 * become a plain space, characters with no byte become '?', and a cut-short sequence gives one '?'
 * for each byte.
 */
#include <gtest/gtest.h>

#include "pdf/pdf_text.hpp"

namespace vezu {
namespace {

std::string pdfText(std::string_view utf8) {
    std::string out;
    appendPdfText(out, utf8);
    return out;
}

TEST(PdfText, OtherSpacesBecomeAPlainSpace) {
    struct Case {
        const char* utf8;
        const char* bytes;
    };
    // The zero-width space is no space and becomes '?', while characters with a code-page byte
    // keep it.
    for (const Case& c : {
             Case{"4\u202F548,97\u00A0€", "4 548,97 \x80"}, // fr_FR money
             Case{"R$\u00A03.026,30", "R$ 3.026,30"},
             Case{"1\u20092\u20073\u205F4\u30005\u20006\u200A7", "1 2 3 4 5 6 7"},
             Case{"\u202F", " "}, Case{"Ação\u202F", "A\xE7\xE3o "},
             Case{"\u200B|\u2030|\u2014", "?|\x89|\x97"}, // zero width is no space
             Case{"Łódź\u202F", "?\xF3"
                                "d? "},
             Case{"\xE2\x80", "??"}, // cut short: each byte
         }) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(pdfText(c.utf8), c.bytes);
    }
}

} // namespace
} // namespace vezu
