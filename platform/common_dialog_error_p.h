// The value CommDlgExtendedError reports, shared by the common dialogs (file and print dialogs).
#pragma once

#include "platform/types.h"

// Sets what the next CommDlgExtendedError returns: 0 after a dialog ended by the user, an error
// code when the dialog could not run or could not return its result.
void SetCommDlgExtendedError(DWORD error);
