// Toolbars built from button tables: labels, hiding and enabling by command id, clicks that send
// the id to the owner, tool tips from the tool-tip window or the owner, image lists, sizes, and
// destroying and building again.
#include "platform/gdi.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/toolbar.h"
#include "platform/user.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Drives a toolbar control with window messages and checks both its answers and what reaches its
// owner. The fixture opens an owner window whose procedure stores commands and tip requests in the
// vectors here, and Build turns kRows into a bar with an image list and a tool-tip window. The
// tests then send TB_ messages or simulate clicks and compare states, text and the stored ids. The
// vectors outlive a test, so SetUp empties them before the owner is created.
std::vector<std::pair<WPARAM, LPARAM>> commands;
std::vector<UINT_PTR> tipRequests;

LRESULT OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        commands.emplace_back(wParam, lParam);
        return 0;
    }
    if (message == WM_NOTIFY) {
        // Notification structures begin with an NMHDR, so reading hdr.code through this type works
        // before the kind is known; the tip fields are used only after the code matches.
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        if (info->hdr.code == TTN_NEEDTEXTA) {
            tipRequests.push_back(info->hdr.idFrom);
            // The caller reads lpszText after this procedure has returned, so the text needs
            // static storage. Each request overwrites the text of the one before.
            static char buffer[256];
            std::strcpy(buffer, ("Tip for " + std::to_string(info->hdr.idFrom)).c_str());
            info->lpszText = buffer;
        }
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Part of the main toolbar table: image, command, state, style, label.
struct Row {
    int image;
    int command;
    BYTE state;
    BYTE style;
    const char* label;
};
// The position in this table is the button index that TB_GETITEMRECT takes, while most other
// messages here take the command id. SAVE, at index 2, is hidden and also lacks TBSTATE_ENABLED,
// so it needs two changes before it can be clicked.
constexpr Row kRows[] = {
    {0, 221, TBSTATE_ENABLED, TBSTYLE_BUTTON, "NEW"},
    {1, 222, TBSTATE_ENABLED, TBSTYLE_BUTTON, "OPEN"},
    {2, 223, TBSTATE_HIDDEN, TBSTYLE_BUTTON, "SAVE"},
    {4, 225, TBSTATE_ENABLED, TBSTYLE_BUTTON, "SETUP PRINTER "},
    {0, 0, 0, TBSTYLE_SEP, nullptr},
    {8, 280, TBSTATE_ENABLED, TBSTYLE_BUTTON, "PRODUCT"},
    {7, 281, TBSTATE_ENABLED, TBSTYLE_CHECK, "METAL"},
};

class ToolbarTest : public testing::Test {
protected:
    void SetUp() override {
        TestingResetDialogDriver();
        commands.clear();
        tipRequests.clear();
        WNDCLASSA wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.lpszClassName = "ToolbarTestOwner";
        // The result is not checked: the class stays registered after the first test, so later
        // registrations of the same name are refused and the existing class serves.
        RegisterClassA(&wc);
        INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
        ASSERT_TRUE(InitCommonControlsEx(&init));
        owner_ = CreateWindowExA(0, "ToolbarTestOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 0, 0, 800, 500, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(owner_, nullptr);
    }
    void TearDown() override {
        TestingResetDialogDriver();
        TestingDestroyAllWindows();
    }

    // Builds a toolbar the way the main window does: image lists from a strip bitmap, labels one
    // at a time, the buttons, a tool-tip window with a tool per button.
    HWND Build(int iconSize, bool labels) {
        // 29 is only the initial room and 16 the growth step; the image count stays 0 until
        // something is added.
        HIMAGELIST images = ImageList_Create(iconSize, iconSize, ILC_COLOR8 | ILC_PALETTE, 29, 16);
        // Ten square images side by side: for iconSize 32 the strip is 320 by 32, or 10240 pixels.
        // ImageList_Add cuts it by the list's image width, so one call adds ten images and returns
        // the index of the first, 0.
        std::vector<std::uint32_t> pixels(static_cast<size_t>(iconSize * 10 * iconSize),
                                          0x00336699);
        HBITMAP strip = CreateBitmap(iconSize * 10, iconSize, 1, 32, pixels.data());
        EXPECT_EQ(ImageList_Add(images, strip, nullptr), 0);
        EXPECT_EQ(ImageList_GetImageCount(images), 10);
        // The list holds its own copy of the pixels, so the strip can go at once.
        DeleteObject(strip);
        images_ = images;

        // Created with height 0; the height that the tests measure comes from TB_AUTOSIZE.
        HWND bar = CreateWindowExA(WS_EX_TOOLWINDOW, TOOLBARCLASSNAMEA, nullptr,
                                   WS_CHILD | WS_VISIBLE | WS_BORDER | CCS_NOPARENTALIGN, 0, 0, 800,
                                   0, owner_, nullptr, nullptr, nullptr);
        EXPECT_NE(bar, nullptr);
        SendMessageA(bar, TB_BUTTONSTRUCTSIZE, 20, 0);
        SendMessageA(bar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
        std::vector<TBBUTTON> buttons;
        for (const Row& row : kRows) {
            TBBUTTON b{};
            b.iBitmap = row.image;
            b.idCommand = row.command;
            b.fsState = row.state;
            b.fsStyle = row.style;
            // -1 means no label. Separators keep it, and so do all buttons when labels is false.
            b.iString = -1;
            if (labels && row.label) {
                // TB_ADDSTRINGA expects a list closed by a second null. The explicit one plus the
                // string's own terminator give that, so "NEW" is followed by two nulls. The answer
                // is the string's index, which stays valid for the button after this local buffer
                // is gone.
                std::string list = std::string(row.label) + '\0';
                b.iString =
                    SendMessageA(bar, TB_ADDSTRINGA, 0, reinterpret_cast<LPARAM>(list.c_str()));
            }
            buttons.push_back(b);
        }
        SendMessageA(bar, TB_AUTOSIZE, 0, 0);
        SendMessageA(bar, TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
        HWND tips = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, 0, CW_USEDEFAULT, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, bar, nullptr, nullptr, nullptr);
        EXPECT_NE(tips, nullptr);
        TOOLINFOA tool{};
        tool.cbSize = sizeof tool;
        // TTF_IDISHWND is not set, so uId is a plain identifier, here the button's command id, and
        // not a window handle.
        tool.uFlags = TTF_SUBCLASS;
        tool.hwnd = bar;
        tool.uId = 221;
        tool.lpszText = const_cast<LPSTR>("New - clear workspace");
        SendMessageA(tips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
        tool.uId = 222;
        // This value makes the tip window ask for the text with TTN_NEEDTEXTA when it is needed.
        // The remaining buttons get no tool at all.
        tool.lpszText = LPSTR_TEXTCALLBACKA;
        SendMessageA(tips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
        SendMessageA(tips, TTM_SETDELAYTIME, TTDT_RESHOW, 1000);
        SendMessageA(bar, TB_SETTOOLTIPS, reinterpret_cast<WPARAM>(tips), 0);
        SendMessageA(bar, TB_AUTOSIZE, 0, 0);
        tips_ = tips;
        return bar;
    }

    HWND owner_ = nullptr;
    HWND tips_ = nullptr;
    HIMAGELIST images_ = nullptr;
};

TEST_F(ToolbarTest, ButtonsShowTheirLabelsAndStates) {
    HWND bar = Build(32, true);
    EXPECT_EQ(SendMessageA(bar, TB_BUTTONCOUNT, 0, 0), 7);
    // The hidden SAVE counts among the seven buttons but is absent from the text. The separator
    // appears as a bar, and the trailing space of "SETUP PRINTER " is kept.
    EXPECT_EQ(TestingToolbarText(bar), "NEW\nOPEN\nSETUP PRINTER \n|\nPRODUCT\nMETAL\n");
    EXPECT_TRUE(SendMessageA(bar, TB_ISBUTTONHIDDEN, 223, 0));
    EXPECT_FALSE(SendMessageA(bar, TB_ISBUTTONHIDDEN, 221, 0));
    // An unknown id gives -1, distinct from the 0 of a disabled button.
    EXPECT_EQ(SendMessageA(bar, TB_ISBUTTONENABLED, 9999, 0), -1);
    // Autosized: as tall as its buttons, as wide as it was made.
    RECT r;
    GetWindowRect(bar, &r);
    EXPECT_EQ(r.right - r.left, 800);
    EXPECT_GT(r.bottom - r.top, 32);
    RECT item{};
    EXPECT_TRUE(SendMessageA(bar, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_GE(item.right - item.left, 32);
    EXPECT_FALSE(SendMessageA(bar, TB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item))); // hidden
}

TEST_F(ToolbarTest, EnableHideCheckAndClicksSendTheIdToTheOwner) {
    HWND bar = Build(24, false);
    EXPECT_TRUE(TestingClickToolbarButton(bar, 221));
    EXPECT_FALSE(TestingClickToolbarButton(bar, 223)); // hidden
    // Showing a button of the table's "hidden" state unhides it and enables it: it was both.
    SendMessageA(bar, TB_HIDEBUTTON, 223, MAKELPARAM(FALSE, 0));
    EXPECT_FALSE(SendMessageA(bar, TB_ISBUTTONHIDDEN, 223, 0));
    // Hidden and enabled are separate states: unhiding leaves 223 disabled, so its click is
    // refused until TB_ENABLEBUTTON is sent.
    EXPECT_FALSE(SendMessageA(bar, TB_ISBUTTONENABLED, 223, 0));
    EXPECT_FALSE(TestingClickToolbarButton(bar, 223));
    SendMessageA(bar, TB_ENABLEBUTTON, 223, MAKELPARAM(TRUE, 0));
    SendMessageA(bar, TB_ENABLEBUTTON, 222, MAKELPARAM(FALSE, 0));
    EXPECT_FALSE(SendMessageA(bar, TB_ISBUTTONENABLED, 222, 0));
    EXPECT_FALSE(TestingClickToolbarButton(bar, 222)); // disabled
    EXPECT_TRUE(TestingClickToolbarButton(bar, 223));
    // A check-style button toggles on a click; TB_CHECKBUTTON sets it.
    EXPECT_TRUE(TestingClickToolbarButton(bar, 281));
    EXPECT_TRUE(SendMessageA(bar, TB_ISBUTTONCHECKED, 281, 0));
    // 280 has the plain button style, yet the message still marks it checked, and no command goes
    // to the owner.
    SendMessageA(bar, TB_CHECKBUTTON, 280, MAKELPARAM(TRUE, 0));
    EXPECT_EQ(TestingToolbarText(bar), "#221\n#222 (disabled)\n#223\n#225\n|\n#280 (checked)\n"
                                       "#281 (checked)\n");
    // Only the accepted clicks on 221, 223 and 281 count; refused clicks and state changes by
    // message send nothing.
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].first, 221u);
    EXPECT_EQ(commands[0].second, reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(commands[1].first, 223u);
    EXPECT_EQ(commands[2].first, 281u);
    // The expand command swaps a button's image.
    EXPECT_TRUE(SendMessageA(bar, TB_CHANGEBITMAP, 225, MAKELPARAM(9, 0)));
    EXPECT_EQ(SendMessageA(bar, TB_GETBITMAP, 225, 0), 9);
}

TEST_F(ToolbarTest, TipsComeFromTheToolOrFromTheOwner) {
    HWND bar = Build(48, false);
    EXPECT_EQ(TestingToolbarTip(bar, 221), "New - clear workspace");
    EXPECT_TRUE(tipRequests.empty());
    // A callback tool and a button without a tool ask the owner with the command id.
    EXPECT_EQ(TestingToolbarTip(bar, 222), "Tip for 222");
    // 280 was never added as a tool, so this covers the fallback for buttons without one.
    EXPECT_EQ(TestingToolbarTip(bar, 280), "Tip for 280");
    EXPECT_EQ(tipRequests, (std::vector<UINT_PTR>{222, 280}));
}

TEST_F(ToolbarTest, SizesAndRebuilding) {
    int heights[4] = {};
    const int sizes[4] = {64, 48, 32, 24};
    for (int i = 0; i < 4; ++i) {
        HWND bar = Build(sizes[i], true);
        RECT r;
        GetWindowRect(bar, &r);
        heights[i] = r.bottom - r.top;
        // Destroyed and built again, as the toolbar options do.
        DestroyWindow(tips_);
        DestroyWindow(bar);
        // Destroying the bar leaves the image list alive, so its creator must free it. The first
        // call succeeds and the second fails because the handle is already dead.
        EXPECT_TRUE(ImageList_Destroy(images_));
        EXPECT_FALSE(ImageList_Destroy(images_));
        EXPECT_FALSE(IsWindow(bar));
    }
    // Sizes run from 64 down to 24, so each bar must be strictly taller than the next.
    EXPECT_GT(heights[0], heights[1]);
    EXPECT_GT(heights[1], heights[2]);
    EXPECT_GT(heights[2], heights[3]);
}

} // namespace
