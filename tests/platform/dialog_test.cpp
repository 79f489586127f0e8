// Dialogs from templates: layout in dialog units, modal results, the keyboard interface, the
// order of notifications, and the test driver's scripts.
#include "platform/controls.h"
#include "platform/dialog_template.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kEdit = 101;
constexpr int kCheck = 102;
constexpr int kLoad = 103;
constexpr int kLabel = 104;

constexpr DWORD kStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// A small form: a label and an edit, a check box, OK (default), Cancel.
constexpr DialogItemTemplate kFormItems[] = {
    {"STATIC", "&Lines:", kLabel, 7, 9, 30, 8, SS_LEFT},
    {"EDIT", "", kEdit, 40, 7, 40, 14, ES_AUTOHSCROLL},
    {"BUTTON", "Show labels", kCheck, 7, 28, 80, 10, BS_AUTOCHECKBOX},
    {"BUTTON", "OK", IDOK, 10, 69, 50, 14, BS_DEFPUSHBUTTON},
    {"BUTTON", "Cancel", IDCANCEL, 129, 69, 50, 14, BS_PUSHBUTTON},
};
constexpr DialogTemplate kForm = {9101, "Form", 8,  "MS Sans Serif", 0,
                                  0,    187,    95, kStyle,          kFormItems};

// A browser-like dialog whose default button is not IDOK.
constexpr DialogItemTemplate kBrowseItems[] = {
    {"EDIT", "", kEdit, 8, 5, 99, 14, ES_AUTOHSCROLL},
    {"BUTTON", "LOAD", kLoad, 119, 105, 50, 14, BS_DEFPUSHBUTTON},
    {"BUTTON", "Cancel", IDCANCEL, 261, 105, 50, 14, BS_PUSHBUTTON},
};
constexpr DialogTemplate kBrowse = {9102, "Browse", 8,   "MS Sans Serif", 40,
                                    40,   325,      128, kStyle,          kBrowseItems};

// Texts that fit their controls and texts that do not (one of each kind).
constexpr DialogItemTemplate kFitItems[] = {
    {"BUTTON", "Saturation Levels", -1, 4, 4, 93, 30, BS_GROUPBOX},
    {"BUTTON", "Simple Indices and Indicators", -1, 100, 4, 60, 30, BS_GROUPBOX},
    {"BUTTON", "Calcite", 201, 10, 15, 83, 10, BS_RADIOBUTTON},
    {"BUTTON", "Free vs Total Carbonate", 202, 106, 15, 50, 10, BS_RADIOBUTTON},
    {"BUTTON", "Show &labels", 203, 10, 40, 80, 10, BS_AUTOCHECKBOX},
    {"BUTTON", "Show labels and colours", 204, 100, 40, 40, 10, BS_AUTOCHECKBOX},
    {"STATIC", "Two short lines of text fit here easily.", -1, 10, 55, 80, 20, SS_CENTER},
    {"STATIC", "Three lines of text do not fit at all in a box as low as one line.", -1, 100, 55,
     80, 9, SS_CENTER},
    {"BUTTON", "OK", IDOK, 10, 80, 50, 14, BS_DEFPUSHBUTTON},
    {"BUTTON", "Cancel everything now", IDCANCEL, 100, 80, 30, 14, BS_PUSHBUTTON},
};
constexpr DialogTemplate kFit = {9103, "Fit", 8,   "MS Sans Serif", 0,
                                 0,    170,   100, kStyle,          kFitItems};

// What the dialog procedures saw.
struct Seen {
    std::vector<std::string> events;
    int editValue = -1;
    BOOL translated = FALSE;
    UINT checked = 0;
    LPARAM initParam = 0;
    bool closeOnlyThroughLoad = false;
};
Seen seen;

std::string Event(UINT message, WPARAM wParam) {
    if (message == WM_INITDIALOG)
        return "init";
    return std::to_string(LOWORD(wParam)) + ":" + std::to_string(HIWORD(wParam));
}

INT_PTR FormProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        seen.events.push_back("init");
        seen.initParam = lParam;
        SendDlgItemMessageA(dialog, kEdit, EM_LIMITTEXT, 4, 0);
        return TRUE;
    case WM_COMMAND:
        seen.events.push_back(Event(message, wParam));
        if (LOWORD(wParam) == IDOK) {
            seen.editValue =
                static_cast<int>(GetDlgItemInt(dialog, kEdit, &seen.translated, FALSE));
            seen.checked = IsDlgButtonChecked(dialog, kCheck);
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL && !seen.closeOnlyThroughLoad) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        if (LOWORD(wParam) == kLoad) {
            EndDialog(dialog, kLoad);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

class DialogTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterDialogTemplate(kForm);
        RegisterDialogTemplate(kBrowse);
        RegisterDialogTemplate(kFit);
        TestingResetDialogDriver();
        seen = Seen{};
    }
    void TearDown() override {
        TestingResetDialogDriver();
        EXPECT_EQ(TestingDestroyAllWindows(), 0) << "a window was left open";
    }
};

TEST_F(DialogTest, LaysOutFromDialogUnitsOfItsFont) {
    RECT client{}, control{}, expected{};
    int baseX = 0, baseY = 0;
    TestingScriptNextDialog(kForm.number, [&](HWND dialog) {
        RECT unit{0, 0, 4, 8};
        MapDialogRect(dialog, &unit);
        baseX = unit.right;
        baseY = unit.bottom;
        GetClientRect(dialog, &client);
        HWND ok = GetDlgItem(dialog, IDOK);
        GetWindowRect(ok, &control);
        POINT origin{0, 0};
        ClientToScreen(dialog, &origin);
        control = RECT{control.left - origin.x, control.top - origin.y, control.right - origin.x,
                       control.bottom - origin.y};
        expected = RECT{10, 69, 60, 83};
        MapDialogRect(dialog, &expected);
        EndDialog(dialog, IDOK);
    });
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kForm.number), nullptr, FormProc, 0), IDOK);
    // "MS Sans Serif" 8 maps to an 11-pixel Liberation Sans: about 6 x 12 base units (measured).
    EXPECT_GE(baseX, 5);
    EXPECT_LE(baseX, 7);
    EXPECT_GE(baseY, 11);
    EXPECT_LE(baseY, 14);
    // The client area is the template's size, and a control sits where its units say.
    EXPECT_EQ(client.right, 187 * baseX / 4);
    EXPECT_EQ(client.bottom, 95 * baseY / 8);
    EXPECT_EQ(expected.left, 10 * baseX / 4);
    EXPECT_EQ(expected.top, 69 * baseY / 8);
    EXPECT_EQ(control.left, expected.left);
    EXPECT_EQ(control.top, expected.top);
    EXPECT_EQ(control.right, expected.right);
    EXPECT_EQ(control.bottom, expected.bottom);
}

TEST_F(DialogTest, ClippedTextsAreTheOnesWiderOrTallerThanTheirControls) {
    std::vector<std::string> clipped;
    TestingScriptNextDialog(kFit.number, [&](HWND dialog) {
        clipped = TestingClippedTexts(dialog);
        EndDialog(dialog, IDOK);
    });
    DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kFit.number), nullptr, FormProc, 0);
    std::sort(clipped.begin(), clipped.end());
    EXPECT_EQ(clipped, (std::vector<std::string>{
                           "Cancel everything now",
                           "Free vs Total Carbonate",
                           "Show labels and colours",
                           "Simple Indices and Indicators",
                           "Three lines of text do not fit at all in a box as low as one line.",
                       }));
}

TEST_F(DialogTest, OkReturnsIdOkWithTheTypedValues) {
    TestingScriptNextDialog(kForm.number, [](HWND dialog) {
        TestingTypeText(dialog, kEdit, "42");
        TestingClickButton(dialog, kCheck);
        TestingClickButton(dialog, IDOK);
    });
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kForm.number), nullptr, FormProc, 77),
              IDOK);
    EXPECT_EQ(seen.initParam, 77);
    EXPECT_EQ(seen.editValue, 42);
    EXPECT_TRUE(seen.translated);
    EXPECT_EQ(seen.checked, BST_CHECKED);
    EXPECT_EQ(TestingDialogsOpened(), std::vector<int>{kForm.number});
}

// A modal dialog is up from its creation until it ends: its script sees it so, and no longer once
// it has ended, nor after it has returned; a modeless dialog is no modal window.
TEST_F(DialogTest, AModalDialogIsUpUntilItEnds) {
    EXPECT_FALSE(ModalWindowUp());
    bool whileUp = false;
    bool onceEnded = true;
    TestingScriptNextDialog(kForm.number, [&](HWND dialog) {
        whileUp = ModalWindowUp();
        EndDialog(dialog, IDOK);
        onceEnded = ModalWindowUp();
    });
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kForm.number), nullptr, FormProc, 0), IDOK);
    EXPECT_TRUE(whileUp);
    EXPECT_FALSE(onceEnded);
    EXPECT_FALSE(ModalWindowUp());

    HWND modeless =
        CreateDialogParamA(nullptr, MAKEINTRESOURCEA(kForm.number), nullptr, FormProc, 0);
    ASSERT_NE(modeless, nullptr);
    EXPECT_FALSE(ModalWindowUp());
    DestroyWindow(modeless);
}

TEST_F(DialogTest, NotificationsReachTheProcedureInOrder) {
    TestingScriptNextDialog(kForm.number, [](HWND dialog) {
        TestingTypeText(dialog, kEdit, "12345"); // the limit of 4 keeps "1234"
        TestingClickButton(dialog, IDOK);
    });
    DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kForm.number), nullptr, FormProc, 0);
    const std::string edit = std::to_string(kEdit);
    const std::vector<std::string> expected = {
        "init",
        edit + ":" + std::to_string(EN_SETFOCUS),
        edit + ":" + std::to_string(EN_CHANGE),
        edit + ":" + std::to_string(EN_CHANGE),
        edit + ":" + std::to_string(EN_CHANGE),
        edit + ":" + std::to_string(EN_CHANGE),
        edit + ":" + std::to_string(EN_KILLFOCUS),
        "1:0",
    };
    EXPECT_EQ(seen.events, expected);
    EXPECT_EQ(seen.editValue, 1234);
}

TEST_F(DialogTest, EscapeGivesIdCancel) {
    TestingScriptNextDialog(kForm.number, [](HWND dialog) {
        TestingTypeText(dialog, kEdit, "9");
        TestingPressEscape(dialog);
    });
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kForm.number), nullptr, FormProc, 0),
              IDCANCEL);
    EXPECT_EQ(seen.editValue, -1); // OK was never pressed
}

TEST_F(DialogTest, EditLosingTheFocusAsTheDialogEndsReportsNothing) {
    // Esc while typing: the procedure restores its values on IDCANCEL; the focus leaving the edit
    // as the dialog closes must not hand it the typed text afterwards.
    TestingScriptNextDialog(kForm.number, [](HWND dialog) {
        SetFocus(GetDlgItem(dialog, kEdit));
        SetDlgItemTextA(dialog, kEdit, "70");
        TestingPressEscape(dialog);
    });
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kForm.number), nullptr, FormProc, 0),
              IDCANCEL);
    ASSERT_FALSE(seen.events.empty());
    EXPECT_EQ(seen.events.back(), "2:0");
}

TEST_F(DialogTest, EnterPressesTheDefaultButton) {
    TestingScriptNextDialog(kBrowse.number, [](HWND dialog) {
        EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELONG(kLoad, DC_HASDEFID));
        TestingTypeText(dialog, kEdit, "*.sim");
        SetFocus(GetDlgItem(dialog, kEdit));
        TestingPressEnter(dialog);
    });
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kBrowse.number), nullptr, FormProc, 0),
              kLoad);
}

TEST_F(DialogTest, EnterWithoutADefaultButtonSendsIdOkAndEscIsTheProceduresToRefuse) {
    // Like the calendar picker: OK and Cancel of the keyboard are not handled, so only the
    // dialog's own button closes it.
    seen.closeOnlyThroughLoad = true;
    TestingScriptNextDialog(kBrowse.number, [](HWND dialog) {
        SendMessageA(dialog, DM_SETDEFID, 0, 0);
        TestingPressEscape(dialog);
        SendMessageA(dialog, WM_CLOSE, 0, 0); // the close box
        EXPECT_TRUE(IsWindowVisible(dialog));
        TestingClickButton(dialog, kLoad);
    });
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kBrowse.number), nullptr, FormProc, 0),
              kLoad);
    // The edit, the first tab stop, has the keys from the opening until LOAD is clicked.
    const std::string edit = std::to_string(kEdit) + ":";
    const std::vector<std::string> expected = {
        "init", edit + std::to_string(EN_SETFOCUS),  "2:0",
        "2:0",  edit + std::to_string(EN_KILLFOCUS), std::to_string(kLoad) + ":0"};
    EXPECT_EQ(seen.events, expected);
}

// How the procedure leaves the focus at WM_INITDIALOG, and what it was told the first tab stop is.
enum class InitFocus { LeftToTheDialog, EditDisabledFirst, OnCancelByTheProcedure };
InitFocus initFocus = InitFocus::LeftToTheDialog;
HWND initFirstTabStop = nullptr;

INT_PTR InitFocusProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_INITDIALOG)
        return FALSE;
    initFirstTabStop = reinterpret_cast<HWND>(wParam);
    switch (initFocus) {
    case InitFocus::LeftToTheDialog:
        return TRUE;
    case InitFocus::EditDisabledFirst:
        EnableWindow(GetDlgItem(dialog, kEdit), FALSE);
        return TRUE;
    case InitFocus::OnCancelByTheProcedure:
        SetFocus(GetDlgItem(dialog, IDCANCEL));
        return FALSE;
    }
    return FALSE;
}

// A dialog opens with the keys where a person expects them: TRUE from WM_INITDIALOG gives them to
// the first tab stop (the label before the edit is none), which WM_INITDIALOG names although the
// dialog is not shown yet; FALSE leaves them where the procedure put them.
TEST_F(DialogTest, TheFirstTabStopTakesTheKeysWhenTheProcedureLeavesThemToTheDialog) {
    const struct {
        const char* name;
        InitFocus init;
        int focused;
    } kCases[] = {
        {"TRUE", InitFocus::LeftToTheDialog, kEdit},
        {"TRUE with the edit disabled", InitFocus::EditDisabledFirst, kCheck},
        {"FALSE with the focus on Cancel", InitFocus::OnCancelByTheProcedure, IDCANCEL},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        initFocus = c.init;
        initFirstTabStop = nullptr;
        HWND named = nullptr;
        HWND focused = nullptr;
        HWND expected = nullptr;
        TestingScriptNextDialog(kForm.number, [&](HWND dialog) {
            named = GetDlgItem(dialog, kEdit);
            expected = GetDlgItem(dialog, c.focused);
            focused = GetFocus();
            EndDialog(dialog, IDOK);
        });
        DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kForm.number), nullptr, InitFocusProc, 0);
        EXPECT_EQ(initFirstTabStop, named);
        EXPECT_EQ(focused, expected);
    }
}

// The keys go back to the control that had them whenever its dialog is active again: after a
// dialog opened over it (DialogBoxParamA with it as the owner) ends, and when SetActiveWindow comes
// back to it from another window. The check box has them, not the first tab stop; the key goes
// where the desktop delivers it, and Space toggles the box.
TEST_F(DialogTest, TheControlThatHadTheKeysHasThemAgainWhenItsDialogIsActiveAgain) {
    HWND dialog = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(kForm.number), nullptr, FormProc, 0);
    HWND other =
        CreateDialogParamA(nullptr, MAKEINTRESOURCEA(kBrowse.number), nullptr, FormProc, 0);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(other, nullptr);
    ShowWindow(other, SW_SHOW);
    ShowWindow(dialog, SW_SHOW);
    HWND check = GetDlgItem(dialog, kCheck);
    SetFocus(check);
    std::vector<HWND> focused;
    std::vector<UINT> states;
    auto space = [&] {
        // As on a desktop, the key comes after the activations the program asked for.
        TestingPumpUntilIdle();
        focused.push_back(GetFocus());
        TestingDesktopKey(dialog, VK_SPACE);
        states.push_back(IsDlgButtonChecked(dialog, kCheck));
    };

    TestingScriptNextDialog(kBrowse.number, [](HWND inner) { TestingPressEscape(inner); });
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kBrowse.number), dialog, FormProc, 0),
              IDCANCEL);
    space();
    SetActiveWindow(other);
    EXPECT_NE(GetFocus(), check);
    SetActiveWindow(dialog);
    space();

    DestroyWindow(other);
    DestroyWindow(dialog);
    EXPECT_EQ(focused, (std::vector<HWND>{check, check}));
    EXPECT_EQ(states, (std::vector<UINT>{BST_CHECKED, BST_UNCHECKED}));
}

TEST_F(DialogTest, TabFollowsTheTemplateOrder) {
    std::vector<int> order;
    TestingScriptNextDialog(kForm.number, [&](HWND dialog) {
        SetFocus(GetDlgItem(dialog, kEdit));
        for (int i = 0; i < 4; ++i)
            order.push_back(TestingPressTab(dialog));
        EndDialog(dialog, IDOK);
    });
    DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kForm.number), nullptr, FormProc, 0);
    EXPECT_EQ(order, (std::vector<int>{kCheck, IDOK, IDCANCEL, kEdit}));
}

// A button reached with Tab shows that it has the focus, the default button too, so that a person
// knows which button Space will press.
TEST_F(DialogTest, ButtonsReachedWithTabShowTheFocus) {
    std::vector<bool> shown;
    TestingScriptNextDialog(kForm.number, [&](HWND dialog) {
        SetFocus(GetDlgItem(dialog, kEdit));
        EXPECT_EQ(TestingPressTab(dialog), kCheck);
        EXPECT_EQ(TestingPressTab(dialog), IDOK);
        shown.push_back(TestingControlShowsFocus(dialog, IDOK));
        shown.push_back(TestingControlShowsFocus(dialog, IDCANCEL)); // not focused
        EXPECT_EQ(TestingPressTab(dialog), IDCANCEL);
        shown.push_back(TestingControlShowsFocus(dialog, IDCANCEL));
        shown.push_back(TestingControlShowsFocus(dialog, IDOK));
        EndDialog(dialog, IDOK);
    });
    DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kForm.number), nullptr, FormProc, 0);
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));
}

TEST_F(DialogTest, DialogItemCallsReadAndWriteControls) {
    TestingScriptNextDialog(kForm.number, [](HWND dialog) {
        EXPECT_EQ(GetDlgCtrlID(GetDlgItem(dialog, kEdit)), kEdit);
        EXPECT_EQ(GetDlgItem(dialog, 9999), nullptr);
        SetDlgItemInt(dialog, kEdit, static_cast<UINT>(-25), TRUE);
        BOOL ok = FALSE;
        EXPECT_EQ(static_cast<int>(GetDlgItemInt(dialog, kEdit, &ok, TRUE)), -25);
        EXPECT_TRUE(ok);
        GetDlgItemInt(dialog, kEdit, &ok, FALSE); // unsigned reading refuses the sign
        EXPECT_FALSE(ok);
        SetDlgItemTextA(dialog, kEdit, "12x");
        GetDlgItemInt(dialog, kEdit, &ok, FALSE);
        EXPECT_FALSE(ok);
        char text[16] = {};
        EXPECT_EQ(GetDlgItemTextA(dialog, kEdit, text, 3), 2u); // cut to the buffer
        EXPECT_STREQ(text, "12");
        CheckDlgButton(dialog, kCheck, BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dialog, kCheck), BST_CHECKED);
        EXPECT_FALSE(EnableWindow(GetDlgItem(dialog, IDOK), FALSE));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
        TestingClickButton(dialog, IDOK); // a disabled button takes no click
        EXPECT_TRUE(IsWindowVisible(dialog));
        ShowWindow(GetDlgItem(dialog, kCheck), SW_HIDE);
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, kCheck)));
        EndDialog(dialog, 5);
    });
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kForm.number), nullptr, FormProc, 0), 5);
    // The edit reports the focus it takes as the first tab stop and the program's own two texts
    // (as single-line edits do); the check box reports nothing for CheckDlgButton.
    const std::string edit = std::to_string(kEdit) + ":";
    const std::string change = edit + std::to_string(EN_CHANGE);
    EXPECT_EQ(seen.events, (std::vector<std::string>{"init", edit + std::to_string(EN_SETFOCUS),
                                                     change, change}));
}

// A procedure that paints its client area (as the About box paints its logo) and takes the keys
// the controls leave (as the input form takes F6).
INT_PTR PaintingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(dialog, &ps);
        TextOutA(dc, 4, 4, "LOGO", 4);
        EndPaint(dialog, &ps);
        return TRUE;
    }
    if (message == WM_KEYDOWN) {
        seen.events.push_back("key:" + std::to_string(wParam));
        return TRUE;
    }
    return FormProc(dialog, message, wParam, lParam);
}

TEST_F(DialogTest, ProcedurePaintsItsClientAreaAndGetsTheKeysTheControlsLeave) {
    TestingScriptNextDialog(kForm.number, [](HWND dialog) {
        UpdateWindow(dialog);
        EXPECT_TRUE(TestingWindowShows(dialog, "LOGO"));
        SetFocus(GetDlgItem(dialog, kEdit));
        TestingKey(GetDlgItem(dialog, kEdit), VK_F1 + 5); // F6
        TestingClickButton(dialog, IDOK);
    });
    DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kForm.number), nullptr, PaintingProc, 0);
    EXPECT_NE(std::find(seen.events.begin(), seen.events.end(), "key:" + std::to_string(VK_F1 + 5)),
              seen.events.end());
}

TEST_F(DialogTest, UnknownTemplateGivesMinusOne) {
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(9199), nullptr, FormProc, 0), -1);
}

TEST_F(DialogTest, UnansweredDialogFailsTheTestAtOnce) {
    INT_PTR result = 0;
    EXPECT_NONFATAL_FAILURE(
        result = DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kForm.number), nullptr, FormProc, 0),
        "dialog 9101");
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(DialogTest, ScriptThatLeavesTheDialogOpenFails) {
    TestingScriptNextDialog(kForm.number, [](HWND) {});
    INT_PTR result = 0;
    EXPECT_NONFATAL_FAILURE(
        result = DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kForm.number), nullptr, FormProc, 0),
        "left dialog 9101 open");
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(DialogTest, NestedModalDialogsEachGetTheirScript) {
    static INT_PTR inner = 0;
    inner = 0;
    TestingScriptNextDialog(kForm.number, [](HWND dialog) {
        inner = DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kBrowse.number), dialog, FormProc, 0);
        TestingClickButton(dialog, IDOK);
    });
    TestingScriptNextDialog(kBrowse.number, [](HWND dialog) { TestingClickButton(dialog, kLoad); });
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kForm.number), nullptr, FormProc, 0), IDOK);
    EXPECT_EQ(inner, kLoad);
}

TEST_F(DialogTest, ModelessDialogLivesUntilDestroyed) {
    HWND dialog = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(kForm.number), nullptr, FormProc, 3);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(seen.initParam, 3);
    EXPECT_NE(GetDlgItem(dialog, kEdit), nullptr);
    EXPECT_FALSE(IsWindowVisible(dialog)); // the template has no WS_VISIBLE
    ShowWindow(dialog, SW_SHOW);
    TestingClickButton(dialog, IDCANCEL); // the procedure ends it: hidden, not destroyed
    EXPECT_FALSE(IsWindowVisible(dialog));
    EXPECT_TRUE(IsWindow(dialog));
    DestroyWindow(dialog);
    EXPECT_FALSE(IsWindow(dialog));
}

} // namespace
