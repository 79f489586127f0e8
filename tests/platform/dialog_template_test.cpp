// Dialog templates and menu resources as data: registries and size-variant choice.
#include "platform/dialog_template.h"
#include "platform/menu_resource.h"

#include <gtest/gtest.h>

namespace {

// After the text come the id, then x, y, width and height in dialog units: this button spans 10 to
// 60 across and 69 to 83 down.
constexpr DialogItemTemplate kItems[] = {{"BUTTON", "OK", 1, 10, 69, 50, 14, 0x1}};
constexpr DialogTemplate kSmall = {9901, "Small", 7, "Small Fonts", 0, 0, 100, 50, 0, kItems};
constexpr DialogTemplate kLarge = {9902, "Large", 8, "MS Sans Serif", 0, 0, 200, 100, 0, kItems};

TEST(DialogTemplate, RegistryFindsByNumberAndLaterRegistrationReplaces) {
    // Holds only while nothing earlier in the process has registered 9901.
    EXPECT_EQ(FindDialogTemplate(9901), nullptr);
    RegisterDialogTemplate(kSmall);
    // ASSERT rather than EXPECT, so that a failed lookup ends the test before the next line
    // dereferences null.
    ASSERT_NE(FindDialogTemplate(9901), nullptr);
    EXPECT_STREQ(FindDialogTemplate(9901)->caption, "Small");
    constexpr DialogTemplate kReplacement = {9901, "Replaced", 8, "Helv", 0, 0, 10, 10, 0, kItems};
    RegisterDialogTemplate(kReplacement);
    EXPECT_STREQ(FindDialogTemplate(9901)->caption, "Replaced");
    RegisterDialogTemplate(kLarge);
    EXPECT_EQ(FindDialogTemplate(9902)->items.size(), 1u);
}

TEST(DialogTemplate, SizeVariantsFollowTheBoundaries) {
    // The units dialog by desktop width (323, 324, 23) and the input form by client height
    // (370, 371, 68), at and around each boundary.
    struct Case {
        int size;
        int byWidth;
        int byHeight;
    };
    // The two choices treat 800 differently: by width it still belongs to the middle variant
    // (324), which ends there, while by height it already starts the middle one (371), which lasts
    // through 1000.
    const Case kCases[] = {{640, 323, 370}, {641, 324, 370}, {799, 324, 370}, {800, 324, 371},
                           {801, 23, 371},  {1000, 23, 371}, {1001, 23, 68}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(ChooseTemplateByWidth(c.size, 323, 324, 23), c.byWidth);
        EXPECT_EQ(ChooseTemplateByHeight(c.size, 370, 371, 68), c.byHeight);
    }
}

TEST(MenuResource, RegistryFindsByNumber) {
    // Static because a constexpr template can refer only to rows with static storage.
    static constexpr MenuItemTemplate kMenu[] = {{0, "&File", 0, 0x10}, {1, "&New", 221, 0}};
    static constexpr MenuTemplate kTemplate = {9903, kMenu};
    EXPECT_EQ(FindMenuTemplate(9903), nullptr);
    RegisterMenuTemplate(kTemplate);
    ASSERT_NE(FindMenuTemplate(9903), nullptr);
    EXPECT_EQ(FindMenuTemplate(9903)->items[1].id, 221u);
}

} // namespace
