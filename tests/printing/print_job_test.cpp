// The cancel dialog procedures of the print job, called directly on dialog 28.
#include "printing/print_job.h"

#include "platform/dialogs.h"
#include "platform/win.h"
#include "printing/print_resources.h"
#include "resources/dialog_print_cancel.h"

#include <gtest/gtest.h>

namespace {

class CancelDialog : public testing::Test {
protected:
    void SetUp() override {
        RegisterPrintResources();
        PrintJobState.abort = 0;
    }
    void TearDown() override {
        if (dialog_ && IsWindow(dialog_))
            DestroyWindow(dialog_);
        PrintJobState.abort = 0;
    }
    HWND dialog_ = nullptr;
};

// The second procedure takes the focus to Cancel when it opens, and a command only raises the
// abort flag: the dialog stays open, unlike with the procedure the print job installs.
TEST_F(CancelDialog, SecondProcedureFocusesCancelAndOnlySetsTheAbortFlag) {
    dialog_ = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(kDialogPrintCancel), nullptr,
                                 AbortPrintDlgProc2, 0);
    ASSERT_NE(dialog_, nullptr);
    HWND cancel = GetDlgItem(dialog_, IDCANCEL);
    ASSERT_NE(cancel, nullptr);
    SetFocus(dialog_);
    ASSERT_NE(GetFocus(), cancel);
    EXPECT_EQ(AbortPrintDlgProc2(dialog_, WM_INITDIALOG, 0, 0), TRUE);
    EXPECT_EQ(GetFocus(), cancel);

    EXPECT_EQ(AbortPrintDlgProc2(dialog_, WM_PAINT, 0, 0), FALSE);
    EXPECT_EQ(PrintJobState.abort, 0);
    EXPECT_EQ(AbortPrintDlgProc2(dialog_, WM_COMMAND, IDCANCEL, 0), 1);
    EXPECT_EQ(PrintJobState.abort, 1);
    EXPECT_TRUE(IsWindow(dialog_));
}

} // namespace
