// The workspace file (*.sim): a fixed sequence of raw dumps of the program's records behind a
// magic short 99 and a version short. ReadWorkspace converts every older version it knows;
// WriteWorkspace always writes the current one (419 items, 138,983 bytes).
#pragma once

#include "platform/win.h"

#include "state/workspace_state.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr std::int16_t kWorkspaceMagic = 99;
inline constexpr std::int16_t CurrentWorkspaceVersion = 229;
inline constexpr int kWorkspaceItems = 419;
inline constexpr std::size_t kWorkspaceBytes = 138983;

// Re-derive the menu and toolbar states after a workspace was read or started anew. Null hooks
// are skipped.
extern void (*WorkspaceRefreshMenuState)();
extern void (*WorkspaceRefreshToolbarState)();

// Writes the whole workspace to WorkspacePath: 0 on success, 1 when the file cannot be opened
// for writing (it must exist, unless Save As allowed its creation), -1 when writing fails. The file
// is replaced whole (the layer's replace routine), so a failed write leaves the old file as it
// was and a new one is not there at all. Both failures are shown with the file and the reason.
int WriteWorkspace(HWND owner);
// Save As chose path for a file that may not exist yet: WriteWorkspace may create it while
// WorkspacePath names it, until a write has succeeded.
void AllowWorkspaceFileCreation(const char* path);
// "Error encountered saving the file <path>:" and the system's text for error, captioned
// "WARNING".
void ShowWorkspaceSaveFailure(HWND owner, const char* path, int error);

// Reads a workspace from the open file (positioned at 0) and closes it; caption names the file:
// it is the caption of the success message. 0 on success; -1 when the file cannot be read, is
// truncated, has no workspace magic, a version no layout knows, or values no form takes (in the
// entered waters and the present multi-mix sources, as their input forms take them typed) or
// counts and codes out of range: then nothing in memory has changed and the message names the
// file and the reason.
int ReadWorkspace(HWND owner, HFILE file, const char* caption);

// --- For the tests and the browser -----------------------------------------------------------

// The byte size of each item (1..419) as written at the current version.
std::vector<std::uint32_t> WorkspaceItemSizes();
// The workspace as WriteWorkspace would write it now (after its preparation steps).
std::vector<std::uint8_t> EncodeWorkspace();
// The versions a workspace file may carry; a file of another version is refused.
inline constexpr std::int16_t kOldestWorkspaceVersion = 100;
inline constexpr std::int16_t kNewestWorkspaceVersion = 999;
// Reads a workspace image; false (and nothing changed) when it is refused, with the reason in
// *reason when given: one sentence naming the item and the value ("Item 139 (the source water's
// analysis): Calcium nan is not a number.") or what is wrong with the file as a whole.
bool DecodeWorkspace(const std::uint8_t* bytes, std::size_t size, std::int16_t* version,
                     std::string* reason = nullptr);
// The file size of a workspace of that version.
std::size_t WorkspaceBytesOfVersion(std::int16_t version);
// Where item n (3..419) lies in a file of that version: its offset and byte count in the file
// (0 when the version does not hold it), the rows it holds there and the bytes of each, and
// whether the reader skips it (an older layout it does not take).
struct WorkspaceItemPlace {
    int item = 0;
    std::size_t offset = 0;
    std::uint32_t fileBytes = 0;
    std::uint32_t rows = 0;
    std::uint32_t rowBytes = 0;
    bool skipped = false;
};
std::vector<WorkspaceItemPlace> WorkspaceLayoutOfVersion(std::int16_t version);
