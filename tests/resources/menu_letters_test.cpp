// Every menu resource of the program, every popup of it: no "&" letter marks two items of the menu
// bar or of one popup, so that each letter a person presses chooses the one item it marks, no
// item of a popup lacks the letter its neighbours have, and every popup of the bar has a letter.
#include "support/menu_letters.h"

#include "platform/menu_resource.h"
#include "platform/menus.h"
#include "resources/alk_graph_menu.h"
#include "resources/graph_2d_menu.h"
#include "resources/graph_3d_menu.h"
#include "resources/main_menu.h"
#include "resources/page_menus.h"
#include "resources/register_resources.h"
#include "resources/resource_ids.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<menu_letters::Item> ItemsOf(const MenuTemplate& menu) {
    std::vector<menu_letters::Item> items;
    for (const MenuItemTemplate& item : menu.items)
        if (item.text != nullptr && (item.flags & MF_SEPARATOR) == 0)
            items.push_back({item.level, item.text, (item.flags & (MF_GRAYED | MF_DISABLED)) != 0});
    return items;
}

// The rule itself, on small menus: a clash in one popup is found and named, the same letter in
// two popups (or on the bar and in a popup) is none, "&&" marks no letter, case does not count.
TEST(MenuLetters, OneLetterMarksOneItemPerPopupLevel) {
    using menu_letters::Clashes;
    using menu_letters::Item;
    struct Case {
        const char* name;
        std::vector<Item> items;
        std::vector<std::string> clashes;
    };
    const Case cases[] = {
        {"a clash inside a popup",
         {{0, "OPTIONS"}, {1, "&COPY"}, {1, "DISPLAY AS HCO3 and &CO3"}, {1, "CL&OSE"}},
         {"'C': \"&COPY\" \"DISPLAY AS HCO3 and &CO3\" (in OPTIONS)"}},
        {"one letter in two popups", {{0, "&ONE"}, {1, "&Print"}, {0, "&TWO"}, {1, "&Print"}}, {}},
        {"the bar and a popup", {{0, "&PRINT"}, {0, "&FILES"}, {1, "&Print"}}, {}},
        {"on the bar, either case",
         {{0, "&print"}, {0, "&PROFILE"}},
         {"'P': \"&print\" \"&PROFILE\" (in the menu bar)"}},
        {"a literal ampersand", {{0, "M"}, {1, "T && pH"}, {1, "&Text"}}, {}},
        {"a nested popup",
         {{0, "&A"}, {1, "&Sub"}, {2, "&x"}, {2, "&X"}, {1, "&x"}},
         {"'X': \"&x\" \"&X\" (in &Sub)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Clashes(c.items), c.clashes);
    }
}

// The rule of the letters an item lacks: an item of a popup without a letter whose neighbours have
// one is named (the last item by its one neighbour); a popup without letters, a run of items
// without one beside lettered items, a grayed heading and a title of the bar are not.
TEST(MenuLetters, AnItemWithoutALetterBetweenLetteredItemsIsNamed) {
    using menu_letters::Item;
    using menu_letters::Unmarked;
    struct Case {
        const char* name;
        std::vector<Item> items;
        std::vector<std::string> unmarked;
    };
    const Case cases[] = {
        {"two items without a letter among lettered ones",
         {{0, "&OUTPUT"}, {1, "&PRINT"}, {1, "COPY"}, {1, "EXPORT &IMAGE"}, {1, "CLOSE"}},
         {"\"COPY\" (in &OUTPUT)", "\"CLOSE\" (in &OUTPUT)"}},
        {"the first item", {{0, "&A"}, {1, "Print"}, {1, "&Copy"}}, {"\"Print\" (in &A)"}},
        {"a popup without letters", {{0, "&A"}, {1, "One"}, {1, "Two"}}, {}},
        {"a run without letters beside lettered items",
         {{0, "P&ROPERTIES"},
          {1, "&TREATED"},
          {1, "DISPLAY GRAY"},
          {1, "EXPORT GRAY"},
          {1, "USE &HATCH"}},
         {}},
        {"a grayed heading",
         {{0, "&INPUT"}, {1, "&Water"}, {1, "BLEND TWO", true}, {1, "&Blend"}},
         {}},
        {"a title of the bar", {{0, "&FILES"}, {0, "OPTIONS"}, {1, "&PRINT"}, {0, "&CHANGE"}}, {}},
        {"a literal ampersand is no letter",
         {{0, "&A"}, {1, "&One"}, {1, "T && pH"}, {1, "&Two"}},
         {"\"T && pH\" (in &A)"}},
        {"a nested popup",
         {{0, "&A"}, {1, "&Sub"}, {2, "&x"}, {2, "y"}, {1, "&z"}},
         {"\"y\" (in &Sub)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Unmarked(c.items), c.unmarked);
    }
}

// The rule of the bar's titles: a popup whose title has no letter is named, wherever it stands;
// a command on the bar without a letter, a title with one and "&&" (no letter) are told apart.
TEST(MenuLetters, APopupOfTheBarWithoutALetterIsNamed) {
    using menu_letters::Item;
    using menu_letters::UntitledPopups;
    struct Case {
        const char* name;
        std::vector<Item> items;
        std::vector<std::string> untitled;
    };
    const Case cases[] = {
        {"the page popup without a letter",
         {{0, "OPTIONS"}, {1, "&COPY"}, {1, "CL&OSE"}, {0, "&CHANGE RANGE"}, {1, " Change Range"}},
         {"\"OPTIONS\""}},
        {"every title lettered",
         {{0, "&OPTIONS"}, {1, "&COPY"}, {0, "&CHANGE RANGE"}, {1, " Change Range"}},
         {}},
        {"a command on the bar", {{0, "COPY LANNDSCAPE"}, {0, "&GRAPHS"}, {1, "GRAPH 1"}}, {}},
        {"a literal ampersand is no letter",
         {{0, "&A"}, {1, "&x"}, {0, "T && pH"}, {1, "&y"}},
         {"\"T && pH\""}},
        {"a nested popup is no title of the bar", {{0, "&A"}, {1, "Sub"}, {2, "&x"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UntitledPopups(c.items), c.untitled);
    }
}

TEST(MenuLetters, EveryMenuResourceGivesEachLetterToOneItemPerPopup) {
    RegisterResources();
    RegisterGraph2DMenu();
    RegisterGraph3DMenu();
    // The menus of the program: the main menu, the result pages' (one water, chemistry and
    // indicator profiles, one-page summary), the 3D, 2D and pH-alkalinity graphs'.
    const std::vector<int> expected = {kMenuMain,          kMenuOneWaterPage, kMenuProfileChemistry,
                                       kMenuGraph3D,       kMenuGraph2D,      16,
                                       kMenuProfileValues, kMenuOnePage};
    const std::vector<int> numbers = MenuTemplateNumbers();
    for (int number : expected)
        EXPECT_NE(FindMenuTemplate(number), nullptr) << "menu " << number;
    EXPECT_EQ(numbers.size(), expected.size());
    for (int number : numbers) {
        SCOPED_TRACE("menu " + std::to_string(number));
        const MenuTemplate* menu = FindMenuTemplate(number);
        ASSERT_NE(menu, nullptr);
        const std::vector<menu_letters::Item> items = ItemsOf(*menu);
        EXPECT_FALSE(items.empty());
        EXPECT_EQ(menu_letters::Clashes(items), std::vector<std::string>{});
        EXPECT_EQ(menu_letters::Unmarked(items), std::vector<std::string>{});
        EXPECT_EQ(menu_letters::UntitledPopups(items), std::vector<std::string>{});
    }
}

// The letter of COPY on the profile chemistry pages' OPTIONS stays C, and the alkalinity display
// beside it takes a letter of its own.
TEST(MenuLetters, CopyKeepsItsLetterBesideTheAlkalinityDisplay) {
    RegisterResources();
    for (int number : {kMenuProfileChemistry, kMenuOnePage}) {
        SCOPED_TRACE("menu " + std::to_string(number));
        const MenuTemplate* menu = FindMenuTemplate(number);
        ASSERT_NE(menu, nullptr);
        for (const MenuItemTemplate& item : menu->items) {
            if (item.id == 430 && number == kMenuProfileChemistry) {
                EXPECT_EQ(menu_letters::Letter(item.text), 'C');
            }
            if (item.id == 419) {
                EXPECT_NE(menu_letters::Letter(item.text), 'C');
                EXPECT_NE(menu_letters::Letter(item.text), 0);
            }
        }
    }
}

} // namespace
