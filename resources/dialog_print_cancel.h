// Template 28, "Push to Cancel Printing": the modeless cancel dialog shown while a job prints.
#pragma once

#include "platform/dialog_template.h"

inline constexpr int kDialogPrintCancel = 28;

const DialogTemplate& PrintCancelDialogTemplate();
