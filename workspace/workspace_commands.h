// The workspace commands: New (every record back to its defaults), Open and Save As over the
// file dialogs, Save, the file-name helper ReplaceExtension, and the command handlers that the
// main window's dispatch calls for New, Open, Save and Save As.
#pragma once

#include "platform/win.h"

// Resets the workspace to its defaults and refreshes the menu state. Changes no file and leaves
// WorkspacePath and WorkspaceFileCurrent alone. Returns 0.
int NewWorkspace();

// Asks for a workspace file and reads it. 1 when the user cancels or the file cannot be opened;
// otherwise ReadWorkspace's result (0 or -1). WorkspacePath takes the chosen path only when the
// file was read. Nothing on disk changes.
short OpenWorkspace(HWND owner);

// Asks for a file name (the previous one proposed), gives it the extension ".SIM", asks before
// replacing another existing file and makes sure the file could be written, creating nothing. 0
// when WorkspacePath names a file WriteWorkspace may fill (or create); 1 when cancelled, when the
// name is too long once it ends in ".SIM" or when the file could not be written (each shown).
short SaveWorkspaceAs(HWND owner);
// Quitting with changed data and Yes to saving: Save As, then the write; true when both succeeded.
bool SaveForQuit(HWND owner);

// Writes source with its extension replaced by extension ("SIM") into destination (256 bytes;
// may be source). A name without extension gains one. Returns 0, or -1 with destination
// untouched when the result does not fit.
int ReplaceExtension(const char* source, char* destination, const char* extension);

// Set by the calculation drivers: recalculates the water of the slot after an older workspace
// was read (full mode). While null, older workspaces keep their results as read.
extern void (*RecalcWaterAfterOpen)(HWND owner, int waterSlot);

// Closes every result page (the multi-mix pages too), the one-page summary and the graph window:
// after New, or after a workspace file was read, none of them holds a result of the new workspace.
void CloseViewsOfReplacedWorkspace();

// The handlers of commands 221 (New), 222 (Open), 223 (Save) and 224 (Save As).
void RunNewCommand(HWND window);
void RunOpenCommand(HWND window);
void RunSaveCommand(HWND window);
void RunSaveAsCommand(HWND window);
// After the work-file browser: brings a workspace it loaded from an older version up to date, by
// the same rule as Open.
void UpdateAfterBrowse(HWND window);
