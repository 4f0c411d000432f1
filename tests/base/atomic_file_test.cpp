/*
 * Checks AtomicFileWriter: written text replaces the target only on commit, an abandoned writer
 * leaves the old file and nothing else behind, and failures throw InOutError.
 */
#include <gtest/gtest.h>

#include "atomic_file_fixture.hpp"
#include "base/atomic_file.hpp"
#include "base/error.hpp"

namespace vezu {
namespace {

using test::AtomicFileTest;
using test::put;
using test::read;
namespace fs = std::filesystem;

TEST_F(AtomicFileTest, ReplacesTheTargetOnlyOnCommit) {
    const auto target = folder / "out.csv";
    put(target, "old");
    {
        AtomicFileWriter writer(target.string());
        writer.write("new");
        EXPECT_EQ(read(target), "old");
        writer.commit();
    }
    EXPECT_EQ(read(target), "new");
    // A single entry shows that no temporary file is left beside the target.
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, AbandonedWriteLeavesTheOldFileAndNoLitter) {
    const auto target = folder / "out.csv";
    put(target, "old");
    {
        AtomicFileWriter writer(target.string());
        writer.write("half");
    }
    EXPECT_EQ(read(target), "old");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, FailuresAreInOutErrors) {
    // A missing folder makes the writer fail already when it is built.
    EXPECT_THROW(AtomicFileWriter((folder / "missing" / "x.csv").string()), InOutError);
    // A directory standing in the target's place lets writing go ahead but makes commit throw. The
    // directory survives, and no other entry is left.
    fs::create_directories(folder / "dir.csv");
    AtomicFileWriter writer((folder / "dir.csv").string());
    writer.write("x");
    EXPECT_THROW(writer.commit(), InOutError);
    EXPECT_TRUE(fs::is_directory(folder / "dir.csv"));
    EXPECT_EQ(entries(), 1u);
}

} // namespace
} // namespace vezu
