#include <gtest/gtest.h>

#include "base/native_path.hpp"

namespace vezu {
namespace {

// The paths Windows' dialogs give: backslashes, drive letters.
TEST(WindowsFileNameStart, TakesEitherSlash) {
    const std::pair<const char*, std::size_t> cases[] = {
        {"C:\\Users\\João\\Documents\\Korbane.v2\\export", 36},
        {"C:\\Korbane/Arquivos\\Pesagem.csv", 20},
        {"C:export", 2},
        {"\\\\servidor\\fazenda\\lotes", 19},
    };
    for (const auto& [path, start] : cases) {
        EXPECT_EQ(fileNameStart(path), start) << path;
    }
}

} // namespace
} // namespace vezu
