#pragma once

#include <string>
#include <string_view>

namespace vezu {

// UTF-8 text as the WinAnsi bytes the report fonts draw. Spaces of other
// widths (no-break, narrow no-break as in French grouping, thin, ideographic)
// become a plain space, which every font has; any other character the code
// page cannot hold becomes "?".
void appendPdfText(std::string& out, std::string_view utf8);

} // namespace vezu
