// The Change Range templates: every one a "Change Range" popup in "MS Sans Serif" 10 point with OK
// and Cancel first, then edit boxes, then labels (the tab order); edit boxes bordered, scrolling
// and tab stops, labels of the two owner-drawn classes and no tab stops; boxes and buttons inside
// the dialog; and the boxes of each template where the graph's axes end.
#include "resources/dialog_change_range.h"

#include "platform/controls.h"
#include "platform/dialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace RangeId;

// Classifies dialog items by window class name, then runs two tests over the templates. The first
// walks the whole list from ChangeRangeTemplates() and holds each template to one shared shape,
// gathering the numbers to compare with the full expected set. The second looks templates up by
// number and compares their size and edit boxes with a table of exact positions. Both lean on
// IsEdit to tell boxes from labels and buttons.
bool IsEdit(const DialogItemTemplate& item) {
    return std::strcmp(item.className, "EDIT") == 0;
}
// The comparison is exact, so a plain "STATIC" item counts as neither edit box nor label and fails
// the first test.
bool IsLabel(const DialogItemTemplate& item) {
    return std::strcmp(item.className, "w_static_ctr") == 0 ||
           std::strcmp(item.className, "w_static") == 0;
}

TEST(ChangeRangeTemplates, EveryTemplateKeepsTheFamilysShapeAndOrder) {
    std::set<int> numbers;
    for (const DialogTemplate* t : ChangeRangeTemplates()) {
        SCOPED_TRACE(t->number);
        // insert() reports false in `second` when the number is already there, so two templates
        // sharing a number fail here.
        EXPECT_TRUE(numbers.insert(t->number).second);
        // Pointers are compared: the lookup must hand back the listed object itself, not an equal
        // copy.
        EXPECT_EQ(FindChangeRangeTemplate(t->number), t);
        EXPECT_STREQ(t->caption, "Change Range");
        EXPECT_STREQ(t->fontFace, "MS Sans Serif");
        EXPECT_EQ(t->fontPoints, 10);
        EXPECT_EQ(t->x, 0);
        EXPECT_EQ(t->y, 0);
        // Masking leaves other style bits free; only these four must be set.
        EXPECT_EQ(t->style & (WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME),
                  WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
        EXPECT_EQ(t->style & DS_CENTER, 0u);
        // Stops the test before items[0] and items[1] are indexed on a shorter list.
        ASSERT_GE(t->items.size(), 4u);
        EXPECT_EQ(t->items[0].id, IDOK);
        EXPECT_STREQ(t->items[0].text, "OK");
        // Button types are values in the low bits, not flags: BS_AUTOCHECKBOX (3) also contains
        // the bit of BS_DEFPUSHBUTTON (1), so the whole type field is compared.
        EXPECT_EQ(t->items[0].style & BS_TYPEMASK, static_cast<DWORD>(BS_DEFPUSHBUTTON));
        EXPECT_EQ(t->items[1].id, IDCANCEL);
        EXPECT_STREQ(t->items[1].text, "Cancel");
        // Turns true at the first label and stays true, so an edit box found after it breaks the
        // order.
        bool labels = false;
        std::set<int> ids;
        for (std::size_t i = 2; i < t->items.size(); ++i) {
            const DialogItemTemplate& item = t->items[i];
            SCOPED_TRACE(item.id);
            EXPECT_TRUE(ids.insert(item.id).second);
            if (IsEdit(item)) {
                EXPECT_FALSE(labels) << "edit boxes come before the labels";
                EXPECT_EQ(item.style & (WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL),
                          WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
                EXPECT_GE(item.x, 0);
                EXPECT_GE(item.y, 0);
                // Right and bottom edges may touch the dialog's size but not pass it: HighPh of
                // template 80 ends at 170 + 34 = 204 of 210 and 146 + 13 = 159 of 198.
                EXPECT_LE(item.x + item.cx, t->cx);
                EXPECT_LE(item.y + item.cy, t->cy);
            } else {
                EXPECT_TRUE(IsLabel(item));
                EXPECT_EQ(item.style & WS_TABSTOP, 0u);
                labels = true;
            }
        }
        for (int b = 0; b < 2; ++b)
            EXPECT_LE(t->items[b].x + t->items[b].cx, t->cx);
        EXPECT_TRUE(labels);
    }
    // A template added or removed must be entered here too; 81 falls in a gap and must find
    // nothing.
    EXPECT_EQ(numbers, (std::set<int>{80, 82, 83, 84, 85, 87, 88, 89, 90}));
    EXPECT_EQ(FindChangeRangeTemplate(81), nullptr);
}

// Filled by position in braces, so the order of the fields matters.
struct Placed {
    int id;
    short x, y, cx, cy;
};

TEST(ChangeRangeTemplates, BoxesSitAtTheEndsOfTheAxes) {
    struct Case {
        int number;
        short cx, cy;
        std::vector<Placed> edits; // in tab order
    };
    // Rows follow the tab order, not left to right: template 85 starts with the box at x 7,
    // template 88 with the one at x 192.
    const Case cases[] = {
        {80,
         210,
         198,
         {{HighPh, 170, 146, 34, 13},
          {LowPh, 112, 170, 34, 13},
          {LowTemperature, 69, 170, 34, 13},
          {HighTemperature, 8, 146, 34, 13}}},
        {82,
         210,
         198,
         {{HighPh, 170, 146, 34, 13},
          {LowPh, 112, 170, 34, 13},
          {LowTemperature, 69, 170, 34, 13},
          {HighTemperature, 8, 146, 34, 13},
          {AtValue, 189, 74, 19, 13}}},
        {83,
         210,
         198,
         {{LowOfPair, 170, 146, 34, 13},
          {HighOfPair, 112, 165, 34, 13},
          {LowTemperature, 69, 165, 34, 13},
          {HighTemperature, 8, 146, 34, 13}}},
        {84,
         210,
         198,
         {{HighPh, 170, 145, 34, 13},
          {LowPh, 112, 164, 34, 13},
          {LowOfPair, 67, 164, 34, 13},
          {HighOfPair, 7, 145, 34, 13}}},
        {85, 220, 186, {{LowPercent, 7, 151, 22, 13}, {HighPercent, 187, 151, 22, 13}}},
        {87,
         220,
         182,
         {{HighPh, 192, 154, 22, 13},
          {LowPh, 4, 154, 22, 13},
          {EvaluationTemperature, 200, 63, 19, 13}}},
        {88,
         220,
         181,
         {{HighTemperature, 192, 151, 22, 13},
          {LowTemperature, 4, 151, 22, 13},
          {EvaluationPh, 201, 66, 19, 13}}},
        {89,
         220,
         178,
         {{HighPh, 192, 151, 22, 13},
          {LowPh, 4, 151, 22, 13},
          {AtValue, 200, 54, 19, 13},
          {AtTemperature, 200, 79, 19, 13}}},
        {90,
         220,
         179,
         {{LowTemperature, 4, 151, 34, 13},
          {HighTemperature, 180, 151, 34, 13},
          {AtValue, 199, 63, 19, 13}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const DialogTemplate* t = FindChangeRangeTemplate(c.number);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->cx, c.cx);
        EXPECT_EQ(t->cy, c.cy);
        std::vector<Placed> edits;
        for (const DialogItemTemplate& item : t->items)
            if (IsEdit(item))
                edits.push_back({item.id, item.x, item.y, item.cx, item.cy});
        // The loop below indexes both lists by the same i, so unequal counts must end the test
        // first.
        ASSERT_EQ(edits.size(), c.edits.size());
        for (std::size_t i = 0; i < edits.size(); ++i) {
            EXPECT_EQ(edits[i].id, c.edits[i].id) << i;
            EXPECT_EQ(edits[i].x, c.edits[i].x) << i;
            EXPECT_EQ(edits[i].y, c.edits[i].y) << i;
            EXPECT_EQ(edits[i].cx, c.edits[i].cx) << i;
            EXPECT_EQ(edits[i].cy, c.edits[i].cy) << i;
        }
    }
}

} // namespace
