// The parameter list, opened through PickParameter as a user drives it: its 66 lines, the code of
// each parameter, heading skips, OK, double click and Cancel.
#include "graphs/parameter_list.h"

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "resources/dialog_parameter_list.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

int Selected(HWND dialog) {
    return static_cast<int>(SendDlgItemMessageA(dialog, kParameterListBox, LB_GETCURSEL, 0, 0));
}

class ParameterListTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestingInstallDialogDriver();
        TestingResetDialogDriver();
    }
    void TearDown() override {
        TestingResetDialogDriver();
        EXPECT_EQ(TestingDestroyAllWindows(), 0);
    }
};

// Every line of the table: the four headings stand as they are with no code; every other line
// is indented by two blanks and names a ResultVector slot, no slot twice.
TEST_F(ParameterListTest, SixtySixLinesWithFourHeadings) {
    std::set<int> codes;
    for (int line = 0; line < ParameterListLineCount; ++line) {
        SCOPED_TRACE(line);
        const std::string text = ParameterListLine(line);
        const bool heading = line == 0 || line == 16 || line == 22 || line == 38;
        EXPECT_EQ(IsParameterListHeading(line), heading);
        if (heading) {
            EXPECT_EQ(ParameterListCode(line), -1);
            EXPECT_NE(text[0], ' ');
            continue;
        }
        EXPECT_EQ(text.substr(0, 2), "  ");
        EXPECT_NE(text[2], ' ');
        const int code = ParameterListCode(line);
        EXPECT_GE(code, 0);
        EXPECT_LT(code, 80);
        EXPECT_TRUE(codes.insert(code).second) << "code " << code << " twice";
    }
    EXPECT_EQ(ParameterListLine(0), "SATURATION LEVEL");
    EXPECT_EQ(ParameterListLine(17), "  Langelier Index");
    EXPECT_EQ(ParameterListCode(17), 10);
    EXPECT_EQ(ParameterListCode(ParameterListLineCount), -1);
    EXPECT_EQ(ParameterListLine(-1), "");
}

TEST_F(ParameterListTest, OkAndDoubleClickReturnTheLineAndItsCodeCancelNothing) {
    TestingScriptNextDialog(kDialogParameterList, [](HWND d) {
        ASSERT_EQ(SendDlgItemMessageA(d, kParameterListBox, LB_GETCOUNT, 0, 0),
                  ParameterListLineCount);
        TestingSelectItem(d, kParameterListBox, 18);
        TestingClickButton(d, IDOK);
    });
    std::string text = "something";
    EXPECT_EQ(PickParameter(nullptr, &text), 11);
    EXPECT_EQ(text, "Ryznar Index");

    // The next opening selects the line taken last; a double click takes a line.
    TestingScriptNextDialog(kDialogParameterList, [](HWND d) {
        EXPECT_EQ(Selected(d), 18);
        TestingSelectItem(d, kParameterListBox, 47, true);
    });
    EXPECT_EQ(PickParameter(nullptr, &text), 49);
    EXPECT_EQ(text, "Max Lead Solubility");

    TestingScriptNextDialog(kDialogParameterList, [](HWND d) {
        TestingSelectItem(d, kParameterListBox, 5);
        TestingClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(PickParameter(nullptr, &text), -1);
    EXPECT_EQ(text, "");
}

TEST_F(ParameterListTest, HeadingsAreSkippedAndAConfirmedHeadingMovesOn) {
    // Take line 30 first: the next opening selects it and decides the skips against it.
    TestingScriptNextDialog(kDialogParameterList, [](HWND d) {
        TestingSelectItem(d, kParameterListBox, 30);
        TestingClickButton(d, IDOK);
    });
    std::string text;
    ASSERT_EQ(PickParameter(nullptr, &text), 55);
    TestingScriptNextDialog(kDialogParameterList, [](HWND d) {
        EXPECT_EQ(Selected(d), 30);
        // Heading 38 from line 30 (the last index) below it: the selection moves down.
        TestingSelectItem(d, kParameterListBox, 38);
        EXPECT_EQ(Selected(d), 39);
        // Heading 22 from below: one line up.
        TestingSelectItem(d, kParameterListBox, 22);
        EXPECT_EQ(Selected(d), 21);
        // Heading 0 always moves down.
        TestingSelectItem(d, kParameterListBox, 0);
        EXPECT_EQ(Selected(d), 1);
        // OK on a heading (selected without its notification) moves to the next line and keeps
        // the list open.
        SendDlgItemMessageA(d, kParameterListBox, LB_SETCURSEL, 38, 0);
        TestingClickButton(d, IDOK);
        EXPECT_EQ(Selected(d), 39);
        TestingClickButton(d, IDOK);
    });
    EXPECT_EQ(PickParameter(nullptr, &text), 64);
    EXPECT_EQ(text, "Zn pyrophosphate x Sat.");
}

} // namespace
