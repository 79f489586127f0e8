// The save question: Yes saves through the installed saver, and a save that fails keeps the
// program and its data as they are.
#include "workspace/save_question.h"

#include "platform/message_box.h"

#include "state/app_state.h"

// Not reset: a hook that InstallHooks() sets; the test mains set it again before every test.
bool (*SaveWorkspaceForQuit)(HWND owner) = nullptr;

bool AskToSaveChangedWork(HWND owner) {
    if (!WorkspaceModified)
        return true;
    const int answer =
        MessageBoxA(owner, kDataChangedText, kDataChangedCaption, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDNO)
        return true;
    if (answer != IDYES)
        return false;
    if (SaveWorkspaceForQuit && SaveWorkspaceForQuit(owner)) {
        WorkspaceModified = 0;
        return true;
    }
    MessageBoxA(
        owner, "I'm sorry, the workspace was not saved. Keldor stays open so that no work is lost.",
        "WARNING", MB_OK | MB_ICONINFORMATION);
    return false;
}
