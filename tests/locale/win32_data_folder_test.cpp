#include <gtest/gtest.h>

#include <filesystem>

#include "base/native_path.hpp"
#include "locale/data_folder.hpp"

namespace vezu {
namespace {

// The user's Documents known folder, where Windows keeps it now.
TEST(WindowsDataFolder, IsKorbaneInTheUsersDocumentsWithItsBackslash) {
    const std::string documents = LocalAppDataPath();
    ASSERT_FALSE(documents.empty());
    EXPECT_NE(documents.back(), '\\');
    EXPECT_TRUE(std::filesystem::is_directory(nativePath(documents))) << documents;
    EXPECT_EQ(dataFolder(), documents + "\\Korbane\\");
}

} // namespace
} // namespace vezu
