// The right-click hit test of the column pages: each page's first column, column count and
// whether the band's bottom answers.
#include "pages/column_pages.h"

#include <gtest/gtest.h>

namespace {

// Cells 10 pixels wide, lines 20 high; the band from y 100 to y 600.
constexpr ColumnHitBand kBand{10, 20, 100, 600};

TEST(ColumnHit, ColumnsStartAtTheirFirstCellAndSpanEightCells) {
    struct Case {
        int x, y, count, first;
        bool bottomIncluded;
        int column;
    };
    const Case cases[] = {
        // From cell 25 (blend points, mix sources): cell 24 belongs to no column, cell 32 is the
        // last of column 0 and cell 33 the first of column 1.
        {249, 300, 7, 25, true, -1},
        {250, 300, 7, 25, true, 0},
        {329, 300, 7, 25, true, 0},
        {330, 300, 7, 25, true, 1},
        {809, 300, 7, 25, true, 6},
        {810, 300, 7, 25, true, -1},
        // From cell 24 (profile points): cell 24 is column 0, cell 32 column 1.
        {240, 300, 7, 24, false, 0},
        {319, 300, 7, 24, false, 0},
        {320, 300, 7, 24, false, 1},
        {799, 300, 7, 24, false, 6},
        {800, 300, 7, 24, false, -1},
        // Only the first `count` columns answer.
        {330, 300, 1, 25, true, -1},
        {329, 300, 1, 25, true, 0},
        {885, 300, 12, 25, true, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitColumn(kBand, c.x, c.y, c.count, c.first, c.bottomIncluded), c.column)
            << c.x << "," << c.y << " first " << c.first << " count " << c.count;
}

TEST(ColumnHit, TheBandsTopAlwaysAndItsBottomOnlyWhenIncludedAnswer) {
    for (bool included : {true, false}) {
        EXPECT_EQ(HitColumn(kBand, 260, 99, 7, 25, included), -1);
        EXPECT_EQ(HitColumn(kBand, 260, 100, 7, 25, included), 0);
        EXPECT_EQ(HitColumn(kBand, 260, 599, 7, 25, included), 0);
        EXPECT_EQ(HitColumn(kBand, 260, 600, 7, 25, included), included ? 0 : -1);
        EXPECT_EQ(HitColumn(kBand, 260, 601, 7, 25, included), -1);
    }
}

TEST(ColumnHit, NothingAnswersBeforeTheFirstPaint) {
    EXPECT_EQ(HitColumn({0, 20, 100, 600}, 260, 300, 7, 25, true), -1);
    EXPECT_EQ(HitColumn({10, 0, 100, 600}, 260, 300, 7, 25, true), -1);
}

} // namespace
