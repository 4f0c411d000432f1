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
    EXPECT_EQ(described(possibleDuplicates(keys, {})),
              (std::vector<std::string>{"12345 ~ 12346", "12345 <digit> 912345", "ABC1 ~ ABC2"}));
}

TEST(PossibleDuplicates, LeavesOutKeysAlreadyLinked) {
    AliasLinks links;
    links.add("12345", "99999");
    links.add("12346", "99999");
    const std::vector<std::string> keys{"12345", "12346", "912345", "99999"};
    // 12345 and 12346 are one animal now; 912345 is still a suggestion.
    EXPECT_EQ(described(possibleDuplicates(keys, links)),
              (std::vector<std::string>{"12345 <digit> 912345"}));
}

} // namespace
} // namespace vezu
