// Message boxes: answers given through the test driver, what the program asked, and the guard
// that fails a test at once when nobody answers.
#include "platform/message_box.h"
#include "platform/testing_dialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

namespace {

class MessageBoxTest : public testing::Test {
protected:
    void SetUp() override { TestingResetDialogDriver(); }
    void TearDown() override { TestingResetDialogDriver(); }
};

TEST_F(MessageBoxTest, QueuedAnswersComeBackInOrderWithWhatWasAsked) {
    TestingAnswerMessageBoxes({IDNO, IDYES, IDCANCEL});
    EXPECT_EQ(
        MessageBoxA(nullptr, "Save first (Y/N)?", "DATA HAS CHANGED!", MB_YESNO | MB_ICONQUESTION),
        IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "Switch?", "WARNING", MB_YESNO), IDYES);
    EXPECT_EQ(MessageBoxA(nullptr, "Delete x.sim ??", "WARNING - VERIFY FILE DELETION REQUEST",
                          MB_YESNOCANCEL | MB_ICONINFORMATION),
              IDCANCEL);
    const auto& shown = TestingMessageBoxesShown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].caption, "DATA HAS CHANGED!");
    EXPECT_EQ(shown[0].text, "Save first (Y/N)?");
    EXPECT_EQ(shown[0].type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(shown[2].caption, "WARNING - VERIFY FILE DELETION REQUEST");
}

// An answer given by a function sees the box it answers and runs while the box is up.
TEST_F(MessageBoxTest, AnswerByFunctionSeesTheBoxAndItsMoment) {
    int state = 1;
    std::string seen;
    TestingAnswerMessageBoxes({IDOK});
    TestingAnswerNextMessageBoxWith([&](const TestingMessageBox& box) {
        seen = box.caption + ": " + box.text + " at " + std::to_string(state);
        return box.type == MB_YESNO ? IDNO : IDOK;
    });
    EXPECT_EQ(MessageBoxA(nullptr, "first", "ONE", MB_OK), IDOK);
    EXPECT_TRUE(seen.empty());
    state = 2;
    EXPECT_EQ(MessageBoxA(nullptr, "second", "TWO", MB_YESNO), IDNO);
    EXPECT_EQ(seen, "TWO: second at 2");
    EXPECT_EQ(TestingMessageBoxesShown().size(), 2u);
}

TEST_F(MessageBoxTest, NullCaptionIsError) {
    TestingAnswerMessageBoxes({IDOK});
    MessageBoxA(nullptr, "text", nullptr, MB_OK);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "Error");
}

TEST_F(MessageBoxTest, UnansweredBoxFailsTheTestAtOnceWithItsFirstButton) {
    int result = 0;
    EXPECT_NONFATAL_FAILURE(
        result = MessageBoxA(nullptr, "Nobody reads this", "QUESTION", MB_YESNO | MB_ICONQUESTION),
        "Nobody reads this");
    EXPECT_EQ(result, IDYES);
}

TEST_F(MessageBoxTest, DocumentedResultValues) {
    // Values the program stores and compares, as documented for the platform.
    EXPECT_EQ(IDOK, 1);
    EXPECT_EQ(IDCANCEL, 2);
    EXPECT_EQ(IDYES, 6);
    EXPECT_EQ(IDNO, 7);
    EXPECT_EQ(MB_YESNO | MB_ICONQUESTION, 0x24u);
    EXPECT_EQ(MB_ICONINFORMATION, 0x40u);
}

} // namespace

namespace {

// The real Qt box, driven by keys as a person would press them.
TEST_F(MessageBoxTest, RealBoxMapsItsButtonsAndKeysToTheResults) {
    struct Case {
        const char* name;
        UINT type;
        int key;
        int result;
    };
    const Case kCases[] = {
        {"Esc on OK/Cancel", MB_OKCANCEL | MB_ICONEXCLAMATION, 0x1B, IDCANCEL},
        {"Esc on OK alone", MB_OK | MB_ICONINFORMATION, 0x1B, IDOK},
        {"Enter on the second default", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, 0x0D, IDNO},
        {"Enter on the first", MB_YESNOCANCEL | MB_ICONSTOP, 0x0D, IDYES},
        {"N for No", MB_YESNO, 'N', IDNO},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TestingPressKeyInRealModal(c.key);
        EXPECT_EQ(MessageBoxA(nullptr, "Text", "About Keldor\xAE", c.type), c.result);
        EXPECT_EQ(TestingLastRealModalTitle(), "About Keldor\u00AE");
    }
}

} // namespace
