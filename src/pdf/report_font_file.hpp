#pragma once

#include <string>

namespace vezu {

// The TrueType file, as a UTF-8 name, of the face with Arial's metrics that
// embedded reports use, in one style (0 regular, 1 bold, 2 italic, 3 bold
// italic). Throws "Font file not found: NAME" when it is not installed.
std::string reportFontFile(int style);

} // namespace vezu
