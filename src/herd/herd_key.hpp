#pragma once

#include <string>
#include <string_view>

namespace vezu {

// The key an identification is matched by across weighings: spaces, dashes
// and dots removed, control characters removed wherever they stand (and the
// symbols visibleText() shows them as), letters upper-cased, and an
// all-digit number longer than 15 digits loses leading zeros down to 15 (an
// electronic tag read with a zero in front). The listing's parser and a typed
// identification both go through here, so what one finds the other finds.
// Nothing cleverer: near misses are only ever suggested.
std::string herdKey(std::string_view shownId);

// A text with its control characters shown as symbols one can see, copy and
// type back: U+0000..U+001F as U+2400..U+241F (a TAB as "␉", a NUL as "␀"),
// DEL as "␡", and U+0080..U+009F (the bytes Windows-1252 leaves unassigned)
// as "�". herdKey() ignores the symbols as it ignores the characters, so an
// identification printed this way finds its animal again. Never a raw TAB,
// CR or NUL in a tab-separated table.
std::string visibleText(std::string_view text);

} // namespace vezu
