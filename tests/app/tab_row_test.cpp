/*
 * Checks TabRow, a row of tab captions whose x positions come from a measuring callback given when
 * the row is built. MeasuredRow charges ten pixels a letter and records every caption it is
 * handed. That lets the tests check left, right, width and indexAt, and also when and how often
 * measuring happens. Appending measures nothing; a position query measures only captions not yet
 * measured; removing a tab keeps the others' measured widths.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "app/tab_row.hpp"

namespace vezu {
namespace {

// Ten pixels a letter; every caption measured is noted.
struct MeasuredRow {
    QStringList measured;
    // The callback captures this, so a MeasuredRow must stay where it was built; each test makes
    // its own on the stack.
    TabRow row{[this](const QString& caption) {
        measured.push_back(caption);
        return 10 * static_cast<int>(caption.size());
    }};
    void add(std::initializer_list<const char*> captions) {
        for (const char* caption : captions) {
            row.append(QString::fromLatin1(caption));
        }
    }
};

TEST(TabRow, PlacesTabsSideBySideAndFindsTheTabUnderAPoint) {
    MeasuredRow m;
    // An empty row has zero width and no tab under any point.
    EXPECT_EQ(m.row.width(), 0);
    EXPECT_EQ(m.row.indexAt(0), -1);
    m.add({"a", "bbb", "cc"});
    // With widths 10, 30 and 20 the tabs span 0–10, 10–40 and 40–60.
    EXPECT_EQ(m.row.left(0), 0);
    EXPECT_EQ(m.row.right(0), 10);
    EXPECT_EQ(m.row.left(1), 10);
    EXPECT_EQ(m.row.right(1), 40);
    EXPECT_EQ(m.row.left(2), 40);
    EXPECT_EQ(m.row.width(), 60);

    // Each pair is a point and the expected tab index. Right edges are exclusive, so x=10 falls in
    // tab 1, and 60, the full width, falls in none.
    const std::pair<int, int> points[] = {{-1, -1}, {0, 0},  {9, 0},  {10, 1},
                                          {39, 1},  {40, 2}, {59, 2}, {60, -1}};
    for (const auto& [x, index] : points) {
        EXPECT_EQ(m.row.indexAt(x), index) << x;
    }
}

TEST(TabRow, MeasuresEachCaptionOnceAndOnlyWhenAPositionIsAskedFor) {
    MeasuredRow m;
    m.add({"a", "bb"});
    // Appending alone calls the callback for nothing.
    EXPECT_TRUE(m.measured.empty());
    EXPECT_EQ(m.row.width(), 30);
    m.add({"ccc"});
    EXPECT_EQ(m.row.width(), 60);
    // The second width query measures only "ccc"; "a" and "bb" keep their earlier widths.
    EXPECT_EQ(m.measured, (QStringList{"a", "bb", "ccc"}));

    // After "a" (10) is removed the row is "bb" and "ccc", so right(1) is 20+30=50, summed from
    // kept widths without measuring again.
    m.row.remove(0);
    EXPECT_EQ(m.row.caption(0), "bb");
    EXPECT_EQ(m.row.right(1), 50);
    EXPECT_EQ(m.measured.size(), 3);

    // measureAgain drops every kept width, so the next query measures both remaining captions
    // anew.
    m.row.measureAgain();
    EXPECT_EQ(m.row.width(), 50);
    EXPECT_EQ(m.measured, (QStringList{"a", "bb", "ccc", "bb", "ccc"}));
}

// Tabs taken out before, after or among those not yet measured.
TEST(TabRow, TakingTabsOutKeepsTheOthersInPlace) {
    struct Case {
        int removed;
        int width;
        int rightOfFirst;
    };
    // The first three captions are measured before the removal, the last two are not. For example,
    // removing tab 0 leaves 20+30+40+30=120 with the first tab ending at 20, and removing tab 3
    // ("dddd") leaves 10+20+30+30=90.
    const Case cases[] = {{0, 120, 20}, {1, 110, 10}, {3, 90, 10}, {4, 100, 10}};
    for (const Case& c : cases) {
        MeasuredRow m;
        m.add({"a", "bb", "ccc"});
        EXPECT_EQ(m.row.width(), 60);
        m.add({"dddd", "eee"});
        m.row.remove(c.removed);
        EXPECT_EQ(m.row.count(), 4);
        EXPECT_EQ(m.row.width(), c.width) << c.removed;
        EXPECT_EQ(m.row.right(0), c.rightOfFirst) << c.removed;
    }
    MeasuredRow m;
    m.add({"a", "bb"});
    EXPECT_EQ(m.row.width(), 30);
    // clear empties the row, and the caption appended afterwards is measured from nothing: 30 for
    // "ccc".
    m.row.clear();
    EXPECT_EQ(m.row.count(), 0);
    EXPECT_EQ(m.row.width(), 0);
    m.add({"ccc"});
    EXPECT_EQ(m.row.width(), 30);
}

} // namespace
} // namespace vezu
