#pragma once

#include <string>
#include <string_view>

namespace vezu {

// A text as the server keeps it. The server's text holds neither a NUL nor
// bytes that are not UTF-8, which a listing may hold and the herd's file
// keeps as they are: those become \xHH and a backslash \\, so every text
// comes back byte for byte, and equal texts stay equal for the server's
// comparisons.
std::string serverText(std::string_view text);
// True when serverText(text) is the text itself: plain ASCII, no backslash.
bool keptAsIs(std::string_view text);
// The text a server's text stands for.
std::string fromServerText(std::string_view stored);
// True when the stored text is the text itself (nothing to undo).
bool isPlainServerText(std::string_view stored);

// The text with the secret (a password) put out of sight wherever it
// stands as a word of its own: "***". A short password met inside a word
// ("s" in "server") is left, so the text still reads.
std::string withoutSecret(std::string text, std::string_view secret);

} // namespace vezu
