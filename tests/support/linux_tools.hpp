#pragma once

namespace vezu::test {

// Built for Linux: its /proc is there, and pdfinfo, pdftotext, pdffonts and
// unzip, which read the written files back. A test program built for
// Windows can start none of them.
inline constexpr bool kLinuxToolsRun = VEZU_LINUX_TOOLS != 0;
inline constexpr const char* kNoLinuxTools =
    "the Linux tools that read the file back do not run from a Windows program";

} // namespace vezu::test
