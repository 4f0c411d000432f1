#include <gtest/gtest.h>

#include "herd/possible_duplicates.hpp"

namespace vezu {
namespace {

using Kind = DuplicatePair::Kind;

std::vector<std::string> described(const std::vector<DuplicatePair>& pairs) {
    std::vector<std::string> texts;
    for (const DuplicatePair& p : pairs) {
        texts.push_back(p.first + (p.kind == Kind::LeadingDigit ? " <digit> " : " ~ ") + p.second);
    }
    return texts;
}

// Each key read in a session of its own: never weighed together.
std::vector<KeySessions> apart(const std::vector<std::string>& keys) {
    std::vector<KeySessions> read;
    for (const std::string& key : keys) {
        read.push_back({key, {static_cast<std::int64_t>(read.size())}});
    }
    return read;
}

TEST(PossibleDuplicates, SuggestsLeadingDigitsAndOneDigitApartOnly) {
    const std::vector<std::string> keys{
        "12345",  "912345", // a digit in front
        "12346",            // one digit apart from 12345
        "12354",            // two digits apart from 12345: not suggested
        "ABC1",   "ABC2",   // one digit apart
        "ABD1",             // a letter apart: not suggested
        "A12345",           // a letter in front: not suggested
        "1234",             // shorter by the last digit: not suggested
    };
    EXPECT_EQ(described(possibleDuplicates(apart(keys), {})),
              (std::vector<std::string>{"12345 ~ 12346", "12345 <digit> 912345", "ABC1 ~ ABC2"}));
}

TEST(PossibleDuplicates, LeavesOutKeysAlreadyLinked) {
    AliasLinks links;
    links.add("12345", "99999");
    links.add("12346", "99999");
    const std::vector<std::string> keys{"12345", "12346", "912345", "99999"};
    // 12345 and 12346 are one animal now; 912345 is still a suggestion.
    EXPECT_EQ(described(possibleDuplicates(apart(keys), links)),
              (std::vector<std::string>{"12345 <digit> 912345"}));
}

// Numbered tags weighed in one session are neighbours, not misreadings; a
// pair is suggested only when the two were never on the scale together.
TEST(PossibleDuplicates, KeysWeighedInOneSessionAreTwoAnimals) {
    struct Case {
        std::vector<std::int64_t> first, second;
        bool suggested;
    };
    const Case cases[] = {
        {{1, 2, 3}, {3}, false}, {{1, 2}, {2, 5}, false},
        {{1, 2}, {3, 4}, true}, // a retag: the old number before, the new after
        {{4}, {1, 3, 5}, true},  {{}, {1}, true},
    };
    for (const Case& c : cases) {
        for (const char* other : {"12346", "912345"}) {
            const auto pairs = possibleDuplicates({{"12345", c.first}, {other, c.second}}, {});
            EXPECT_EQ(pairs.size(), c.suggested ? 1u : 0u)
                << other << " " << ::testing::PrintToString(c.first) << " "
                << ::testing::PrintToString(c.second);
        }
    }
}

} // namespace
} // namespace vezu
