#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "herd/herd_rows.hpp"

namespace vezu {
namespace {

HerdAnimal row(std::string shown, std::string key, std::int32_t weight) {
    HerdAnimal animal;
    animal.shownId = std::move(shown);
    animal.key = std::move(key);
    animal.weight = weight;
    return animal;
}

void expectSame(const HerdRow& read, const HerdAnimal& written, std::size_t n) {
    EXPECT_EQ(read.shownId, written.shownId) << n;
    EXPECT_EQ(read.key, written.key) << n;
    EXPECT_EQ(read.weight, written.weight) << n;
    EXPECT_EQ(read.gain, written.gain) << n;
    EXPECT_EQ(read.valueTenThousandths, written.valueTenThousandths) << n;
    EXPECT_EQ(read.cc1, written.cc1) << n;
    EXPECT_EQ(read.cc2, written.cc2) << n;
    EXPECT_EQ(read.cc3, written.cc3) << n;
}

// Every row reads back as written, at the edges of what each value holds:
// signs, widths, absent values, a key that is or is not the identification,
// texts long enough for a length of several bytes, bytes of every kind.
TEST(HerdRows, EveryRowReadsBackAsWritten) {
    std::vector<HerdAnimal> rows;
    rows.push_back(row("BR5500876", "BR5500876", 395));
    rows.push_back(row("br 55", "BR55", 0));
    rows.push_back(row("", "", -1));
    rows.push_back(row("   ", "", INT32_MIN));
    rows.push_back(row(std::string(300, 'x'), std::string(300, 'X'), INT32_MAX));
    HerdAnimal priced = row("982000455411760", "982000455411760", 539);
    priced.gain = -4;
    priced.valueTenThousandths = 51294800;
    priced.cc1 = "P01";
    priced.cc2 = std::string("S\0N", 3);
    priced.cc3 = "\xC3\x81GUA\t\r";
    rows.push_back(priced);
    HerdAnimal extremes = row("A", "A", 1);
    extremes.gain = INT32_MIN;
    extremes.valueTenThousandths = INT64_MIN;
    rows.push_back(extremes);
    extremes.gain = 0;
    extremes.valueTenThousandths = INT64_MAX;
    extremes.cc3 = std::string(70000, 'c');
    rows.push_back(extremes);

    HerdRows packed;
    for (const HerdAnimal& animal : rows) {
        packed.push_back(animal);
    }
    ASSERT_EQ(packed.size(), rows.size());
    for (std::size_t n = 0; n < rows.size(); ++n) {
        expectSame(packed[n], rows[n], n);
    }
    std::size_t n = 0;
    for (const HerdRow& read : packed) {
        expectSame(read, rows[n], n);
        ++n;
    }
    EXPECT_EQ(n, rows.size());
}

// A row copied from another lot's view keeps its texts once that lot is gone.
TEST(HerdRows, ARowCopiedFromAViewOwnsItsTexts) {
    HerdRows copy;
    {
        HerdRows first;
        first.push_back(row("br 7", "BR7", 300));
        copy.push_back(first[0]);
    }
    copy.shrink_to_fit();
    EXPECT_EQ(copy[0].shownId, "br 7");
    EXPECT_EQ(copy[0].key, "BR7");
    EXPECT_TRUE(HerdRows().empty());
}

} // namespace
} // namespace vezu
