#include <gtest/gtest.h>

#include <vector>

#include "herd/shown_identifications.hpp"

namespace vezu {
namespace {

AnimalWeighing shownAs(const char* id) {
    AnimalWeighing w;
    w.shownId = id;
    return w;
}

TEST(ShownIdentifications, TheLastWeighingsIdentificationElseTheKey) {
    const std::vector<AnimalRecord> records{
        {"BR0012", {shownAs("br-0012"), shownAs("BR 12")}},
        {"BR0077", {}},
    };
    const ShownIdentifications shown(records);
    EXPECT_EQ(shown.of("BR0012"), "BR 12") << "retagged: shown as last read";
    EXPECT_EQ(shown.of("BR0077"), "BR0077") << "no weighing";
    EXPECT_EQ(shown.of("BR0099"), "BR0099") << "no record";
    EXPECT_EQ(shownIdentification(records[0]), "BR 12");
}

} // namespace
} // namespace vezu
