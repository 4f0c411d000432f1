#include <filesystem>
#include <string>
#include <vector>

#include "base/error.hpp"
#include "settings/recent_listings.hpp"
#include "settings_folder.hpp"

namespace vezu {
namespace {

using RecentListings = SettingsFolder;

using Files = std::vector<std::string>;

TEST_F(RecentListings, TheLatestComesFirstAndTheNinthGoes) {
    IniFile ini(pathOf("Config.ini"));
    putBytes(ini.path(), "[CONF]\r\nIndic=1\r\n");
    EXPECT_TRUE(readRecentListings(ini).empty());

    Files expected;
    for (int i = 1; i <= 9; ++i) {
        const std::string file = "/media/pen/LOTE" + std::to_string(i) + ".TXT";
        addRecentListing(ini, file);
        expected.insert(expected.begin(), file);
    }
    expected.pop_back();
    EXPECT_EQ(readRecentListings(ini), expected);
    // The settings stay; the list sits in a section of its own.
    EXPECT_EQ(ini.readInteger("CONF", "Indic", 0), 1);
    EXPECT_EQ(ini.readString("RECENTES", "Pesagem1", ""), "/media/pen/LOTE9.TXT");

    // One listed already moves up; those above it move down one.
    addRecentListing(ini, "/media/pen/LOTE5.TXT");
    EXPECT_EQ(readRecentListings(ini),
              (Files{"/media/pen/LOTE5.TXT", "/media/pen/LOTE9.TXT", "/media/pen/LOTE8.TXT",
                     "/media/pen/LOTE7.TXT", "/media/pen/LOTE6.TXT", "/media/pen/LOTE4.TXT",
                     "/media/pen/LOTE3.TXT", "/media/pen/LOTE2.TXT"}));
}

TEST_F(RecentListings, OpeningTheFirstAgainWritesNothing) {
    IniFile ini(pathOf("Config.ini"));
    addRecentListing(ini, "a.txt");
    addRecentListing(ini, "b.txt");
    const std::string before = bytesOf(ini.path());
    std::filesystem::permissions(ini.path(), std::filesystem::perms::owner_read);
    EXPECT_NO_THROW(addRecentListing(ini, "b.txt"));
    EXPECT_THROW(addRecentListing(ini, "c.txt"), Error);
    EXPECT_EQ(bytesOf(ini.path()), before);
    // Windows removes no read-only file, so the folder could not go.
    std::filesystem::permissions(ini.path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}

// A file as a user's own hand or an earlier version left it: gaps, repeats.
TEST_F(RecentListings, GapsAndRepeatsInTheFileAreLeftOut) {
    IniFile ini(pathOf("Config.ini"));
    putBytes(ini.path(), "[RECENTES]\r\nPesagem1=a.txt\r\nPesagem3=b.txt\r\nPesagem4=a.txt\r\n"
                         "Pesagem9=z.txt\r\n");
    EXPECT_EQ(readRecentListings(ini), (Files{"a.txt", "b.txt"}));
    addRecentListing(ini, "c.txt");
    EXPECT_EQ(readRecentListings(ini), (Files{"c.txt", "a.txt", "b.txt"}));
}

TEST_F(RecentListings, ANameTheFileWouldNotGiveBackIsNotKept) {
    IniFile ini(pathOf("Config.ini"));
    addRecentListing(ini, "/home/joão/Pesagens/FÊMEAS.TXT");
    const Files refused = {
        "",
        "/home/李/a.txt",
        "a\nb.txt",
        " lote.txt",
        "lote.txt ",
        "\"lote.txt\"",
        "/" + std::string(2047, 'x'),
    };
    for (const std::string& file : refused) {
        addRecentListing(ini, file);
    }
    EXPECT_EQ(readRecentListings(ini), Files{"/home/joão/Pesagens/FÊMEAS.TXT"});
}

} // namespace
} // namespace vezu
