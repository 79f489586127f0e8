// Dialog template 20, the About box.
#pragma once

#include "platform/dialog_template.h"

const DialogTemplate& AboutDialogTemplate();
