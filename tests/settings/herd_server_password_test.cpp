#include <gtest/gtest.h>

#include <cstdlib>

#include "settings/herd_server_password.hpp"
#include "settings_folder.hpp"

namespace vezu {
namespace {

struct SplitCase {
    const char* typed;
    const char* kept;
    // The password file's line; empty when the string holds no password.
    const char* line;
};

class SplitServerPassword : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitServerPassword, KeepsTheStringWithoutItsPassword) {
    const SplitServer split = splitServerPassword(GetParam().typed);
    EXPECT_EQ(split.connection, GetParam().kept);
    EXPECT_EQ(split.entry ? passwordFileLine(*split.entry) : "", GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Strings, SplitServerPassword,
    ::testing::Values(
        SplitCase{"host=escritorio port=5433 dbname=rebanho user=balanca password=segredo",
                  "host=escritorio port=5433 dbname=rebanho user=balanca",
                  "escritorio:5433:rebanho:balanca:segredo"},
        SplitCase{"password = 'com espaço e \\'aspas\\'' host=h user=u dbname=d",
                  "host=h user=u dbname=d", "h:5432:d:u:com espaço e 'aspas'"},
        SplitCase{"host=h user=u password=a\\ b", "host=h user=u", "h:5432:u:u:a b"},
        SplitCase{"host=h password=um password=dois", "host=h", "h:5432:*:*:dois"},
        SplitCase{"password=x", "", "localhost:5432:*:*:x"},
        SplitCase{"host=h1,h2 port=1,2 user=u password=p", "host=h1,h2 port=1,2 user=u",
                  "h1:1:u:u:p"},
        SplitCase{"host=h user=u password=a:b\\\\c", "host=h user=u", "h:5432:u:u:a\\:b\\\\c"},
        SplitCase{"host=h  dbname=d", "host=h  dbname=d", ""},
        SplitCase{"host='sem fim password=x", "host='sem fim password=x", ""},
        SplitCase{"postgresql://balanca:s%40gr%3Ado@escritorio:5433/rebanho",
                  "postgresql://balanca@escritorio:5433/rebanho",
                  "escritorio:5433:rebanho:balanca:s@gr\\:do"},
        SplitCase{"postgres://u:a%3Ab%5Cc@h/d?sslmode=require", "postgres://u@h/d?sslmode=require",
                  "h:5432:d:u:a\\:b\\\\c"},
        SplitCase{"postgresql://u@h/d?password=p%26q&connect_timeout=5",
                  "postgresql://u@h/d?connect_timeout=5", "h:5432:d:u:p&q"},
        SplitCase{"postgresql://u:p@[::1]:5433/d", "postgresql://u@[::1]:5433/d",
                  "\\:\\:1:5433:d:u:p"},
        SplitCase{"postgresql://:p@/d?host=/var/run/postgresql",
                  "postgresql:///d?host=/var/run/postgresql", "/var/run/postgresql:5432:d:*:p"},
        SplitCase{"postgresql://u@h/d", "postgresql://u@h/d", ""}, SplitCase{"", "", ""}));

constexpr auto kOwnerOnly =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

// Windows has no owner-only mode bits: there the file's place, the user's
// own %APPDATA%, keeps it from the others.
void expectOwnerOnly(const std::string& file) {
#ifndef _WIN32
    EXPECT_EQ(std::filesystem::status(file).permissions(), kOwnerOnly);
#else
    EXPECT_TRUE(std::filesystem::exists(file));
#endif
}

class PasswordFile : public SettingsFolder {
protected:
    std::string file() const { return pathOf(".pgpass"); }
    static PasswordFileEntry entry(const std::string& password) {
        return {"escritorio", "5432", "rebanho", "balanca", password};
    }
};

TEST_F(PasswordFile, IsCreatedForItsOwnerOnly) {
    keepInPasswordFile(file(), entry("segredo"));
    EXPECT_EQ(bytesOf(file()), "escritorio:5432:rebanho:balanca:segredo\n");
    expectOwnerOnly(file());
}

TEST_F(PasswordFile, ReplacesTheSameServersLineAndKeepsTheOthers) {
    putBytes(file(), "# servidores\n"
                     "escritorio:5432:rebanho:balanca2:outra\n"
                     "escritorio:5432:rebanho:balanca:velha\n"
                     "*:*:*:postgres:admin\n");
    std::filesystem::permissions(file(), kOwnerOnly | std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    keepInPasswordFile(file(), entry("nova"));
    EXPECT_EQ(bytesOf(file()), "# servidores\n"
                               "escritorio:5432:rebanho:balanca2:outra\n"
                               "escritorio:5432:rebanho:balanca:nova\n"
                               "*:*:*:postgres:admin\n");
    expectOwnerOnly(file());
}

TEST_F(PasswordFile, AFolderThatCannotBeWrittenIsReported) {
    putBytes(pathOf("arquivo"), "");
    EXPECT_THROW(keepInPasswordFile(pathOf("arquivo/.pgpass"), entry("x")), std::exception);
}

#ifndef _WIN32
TEST(PasswordFilePath, FollowsPgpassfileElseHome) {
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", "/casa/ana", 1);
    ::unsetenv("PGPASSFILE");
    EXPECT_EQ(passwordFilePath(), "/casa/ana/.pgpass");
    ::setenv("PGPASSFILE", "/seguro/senhas", 1);
    EXPECT_EQ(passwordFilePath(), "/seguro/senhas");
    ::unsetenv("PGPASSFILE");
    ::setenv("HOME", home.c_str(), 1);
}
#endif

} // namespace
} // namespace vezu
