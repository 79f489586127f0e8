// Menus: menu bars and popups built from menu resources (platform/menu_resource.h) or item by
// item, shown as a Qt menu bar above the client area of the window they belong to. Choosing an
// item posts WM_COMMAND with its id (notification 0) to that window; WM_INITMENUPOPUP is sent
// before a popup opens. A window class that names a menu gets it as its menu bar when a
// top-level window of the class is created without a menu of its own.
//
// Implemented: LoadMenuA, CreateMenu, CreatePopupMenu, AppendMenuA, DestroyMenu, SetMenu,
// GetMenu, GetSubMenu, GetMenuItemCount, GetMenuItemID, GetMenuState, EnableMenuItem,
// CheckMenuItem, ModifyMenuA, DrawMenuBar (by command, searching popups, or by position).
// Left out: owner-drawn and bitmap items, TrackPopupMenu, menu bar breaks.
#pragma once

#include "platform/types.h"

constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_SEPARATOR = 0x0800;

// Null when no menu resource has that number (MAKEINTRESOURCEA) or name ("#10").
HMENU LoadMenuA(HINSTANCE instance, LPCSTR name);
HMENU CreateMenu();
HMENU CreatePopupMenu();
// flags: MF_STRING, MF_SEPARATOR or MF_POPUP (idOrPopup then the popup's HMENU), with
// MF_GRAYED, MF_DISABLED, MF_CHECKED.
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCSTR text);
// Destroys the menu and its popups; a menu that is some window's menu bar is detached first.
BOOL DestroyMenu(HMENU menu);

// Makes menu the window's menu bar (null removes it; the old one is not destroyed).
BOOL SetMenu(HWND window, HMENU menu);
HMENU GetMenu(HWND window);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);
// The command id at position; -1 for a popup or a bad position.
UINT GetMenuItemID(HMENU menu, int position);
// The item's MF_ flags (for a popup also its item count in the high byte); -1 when not found.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// Return the previous state (MF_ENABLED/MF_GRAYED/MF_DISABLED, MF_CHECKED/MF_UNCHECKED), or -1
// when the item is not found.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
// Replaces the item's text, id and flags (a new MF_POPUP item takes idOrPopup as its popup).
BOOL ModifyMenuA(HMENU menu, UINT item, UINT flags, UINT_PTR idOrPopup, LPCSTR text);
// Menu changes show at once; kept for the program's calls.
BOOL DrawMenuBar(HWND window);
