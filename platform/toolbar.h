// Common controls: toolbars ("ToolbarWindow32"), tool tips ("tooltips_class32") and image lists,
// as Qt tool bars. A toolbar is a child window built from button records (image index, command
// id, state, style, label); clicking a button sends WM_COMMAND with its id (notification 0, the
// toolbar in lParam) to the toolbar's parent. A button's tool tip is the text its tool-tip
// window holds for the command id, or else what the parent answers to WM_NOTIFY TTN_NEEDTEXTA.
//
// Implemented: InitCommonControls(Ex), ImageList_Create/Add/Destroy/GetImageCount,
// TB_BUTTONSTRUCTSIZE, TB_ADDBUTTONSA, TB_INSERTBUTTONA, TB_DELETEBUTTON, TB_BUTTONCOUNT,
// TB_ADDSTRINGA, TB_ENABLEBUTTON, TB_CHECKBUTTON, TB_PRESSBUTTON, TB_HIDEBUTTON,
// TB_ISBUTTONENABLED, TB_ISBUTTONCHECKED, TB_ISBUTTONPRESSED, TB_ISBUTTONHIDDEN, TB_SETSTATE,
// TB_GETSTATE, TB_COMMANDTOINDEX, TB_GETITEMRECT, TB_SETBUTTONSIZE, TB_GETBUTTONSIZE,
// TB_SETBITMAPSIZE, TB_AUTOSIZE, TB_SETIMAGELIST, TB_SETHOTIMAGELIST, TB_SETDISABLEDIMAGELIST,
// TB_GETIMAGELIST, TB_CHANGEBITMAP, TB_GETBITMAP, TB_SETTOOLTIPS, TB_GETTOOLTIPS,
// TB_SETMAXTEXTROWS; TTM_ADDTOOLA, TTM_DELTOOLA, TTM_SETDELAYTIME, TTM_ACTIVATE. Left out:
// customisation, drop-down buttons, rebars, wrapping into rows.
#pragma once

#include "platform/types.h"

struct INITCOMMONCONTROLSEX {
    DWORD dwSize;
    DWORD dwICC;
};
constexpr DWORD ICC_WIN95_CLASSES = 0x00FF;
constexpr DWORD ICC_BAR_CLASSES = 0x0004;
// Registers the toolbar and tool-tip classes.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);
void InitCommonControls();

inline const char* const TOOLBARCLASSNAMEA = "ToolbarWindow32";
inline const char* const TOOLTIPS_CLASSA = "tooltips_class32";

// --- Image lists ------------------------------------------------------------------------------

KELDOR_DECLARE_HANDLE(HIMAGELIST);
constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLOR4 = 0x0004;
constexpr UINT ILC_COLOR8 = 0x0008;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;
constexpr UINT ILC_PALETTE = 0x0800;

// Square or not, images of cx x cy pixels.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
// Cuts the bitmap into images cx wide, left to right; returns the index of the first, -1 on
// failure. The bitmap stays the caller's.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
BOOL ImageList_Destroy(HIMAGELIST list);
int ImageList_GetImageCount(HIMAGELIST list);

// --- Toolbars ---------------------------------------------------------------------------------

constexpr BYTE TBSTATE_CHECKED = 0x01;
constexpr BYTE TBSTATE_PRESSED = 0x02;
constexpr BYTE TBSTATE_ENABLED = 0x04;
constexpr BYTE TBSTATE_HIDDEN = 0x08;
constexpr BYTE TBSTATE_INDETERMINATE = 0x10;
constexpr BYTE TBSTATE_WRAP = 0x20;

constexpr BYTE TBSTYLE_BUTTON = 0x00;
constexpr BYTE TBSTYLE_SEP = 0x01;
constexpr BYTE TBSTYLE_CHECK = 0x02;
constexpr BYTE TBSTYLE_GROUP = 0x04;
constexpr BYTE TBSTYLE_CHECKGROUP = TBSTYLE_GROUP | TBSTYLE_CHECK;
constexpr BYTE BTNS_BUTTON = TBSTYLE_BUTTON;
constexpr BYTE BTNS_SEP = TBSTYLE_SEP;
constexpr BYTE BTNS_CHECK = TBSTYLE_CHECK;
constexpr BYTE BTNS_AUTOSIZE = 0x10;
constexpr BYTE BTNS_SHOWTEXT = 0x40;

// Window styles of a toolbar.
constexpr DWORD TBSTYLE_TOOLTIPS = 0x0100;
constexpr DWORD TBSTYLE_WRAPABLE = 0x0200;
constexpr DWORD TBSTYLE_FLAT = 0x0800;
constexpr DWORD TBSTYLE_LIST = 0x1000;
constexpr DWORD CCS_TOP = 0x0001;
constexpr DWORD CCS_NORESIZE = 0x0004;
constexpr DWORD CCS_NOPARENTALIGN = 0x0008;
constexpr DWORD CCS_NODIVIDER = 0x0040;

struct TBBUTTON {
    int iBitmap;
    int idCommand;
    BYTE fsState;
    BYTE fsStyle;
    BYTE bReserved[6];
    std::uintptr_t dwData;
    INT_PTR iString; // index of a TB_ADDSTRINGA string, or a pointer to the label
};
using LPTBBUTTON = TBBUTTON*;

constexpr UINT TB_ENABLEBUTTON = 0x0401;
constexpr UINT TB_CHECKBUTTON = 0x0402;
constexpr UINT TB_PRESSBUTTON = 0x0403;
constexpr UINT TB_HIDEBUTTON = 0x0404;
constexpr UINT TB_ISBUTTONENABLED = 0x0409;
constexpr UINT TB_ISBUTTONCHECKED = 0x040A;
constexpr UINT TB_ISBUTTONPRESSED = 0x040B;
constexpr UINT TB_ISBUTTONHIDDEN = 0x040C;
constexpr UINT TB_SETSTATE = 0x0411;
constexpr UINT TB_GETSTATE = 0x0412;
constexpr UINT TB_ADDBUTTONSA = 0x0414;
constexpr UINT TB_INSERTBUTTONA = 0x0415;
constexpr UINT TB_DELETEBUTTON = 0x0416;
constexpr UINT TB_BUTTONCOUNT = 0x0418;
constexpr UINT TB_COMMANDTOINDEX = 0x0419;
constexpr UINT TB_ADDSTRINGA = 0x041C;
constexpr UINT TB_GETITEMRECT = 0x041D;
constexpr UINT TB_BUTTONSTRUCTSIZE = 0x041E;
constexpr UINT TB_SETBUTTONSIZE = 0x041F;
constexpr UINT TB_SETBITMAPSIZE = 0x0420;
constexpr UINT TB_AUTOSIZE = 0x0421;
constexpr UINT TB_GETTOOLTIPS = 0x0423;
constexpr UINT TB_SETTOOLTIPS = 0x0424;
constexpr UINT TB_CHANGEBITMAP = 0x042B;
constexpr UINT TB_GETBITMAP = 0x042C;
constexpr UINT TB_SETIMAGELIST = 0x0430;
constexpr UINT TB_GETIMAGELIST = 0x0431;
constexpr UINT TB_SETHOTIMAGELIST = 0x0434;
constexpr UINT TB_SETDISABLEDIMAGELIST = 0x0436;
constexpr UINT TB_GETBUTTONSIZE = 0x043A;
constexpr UINT TB_SETMAXTEXTROWS = 0x043C;
constexpr UINT TB_ADDBUTTONS = TB_ADDBUTTONSA;
constexpr UINT TB_INSERTBUTTON = TB_INSERTBUTTONA;
constexpr UINT TB_ADDSTRING = TB_ADDSTRINGA;

// --- Tool tips --------------------------------------------------------------------------------

struct TOOLINFOA {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    UINT_PTR uId;
    RECT rect;
    HINSTANCE hinst;
    LPSTR lpszText; // text, a string-table id (MAKEINTRESOURCEA, with hinst), or
                    // LPSTR_TEXTCALLBACKA to ask the parent
    LPARAM lParam;
};
inline LPSTR const LPSTR_TEXTCALLBACKA = reinterpret_cast<LPSTR>(static_cast<std::intptr_t>(-1));

constexpr UINT TTF_IDISHWND = 0x0001;
constexpr UINT TTF_CENTERTIP = 0x0002;
constexpr UINT TTF_SUBCLASS = 0x0010;

constexpr UINT TTM_ACTIVATE = 0x0401;
constexpr UINT TTM_SETDELAYTIME = 0x0403;
constexpr UINT TTM_ADDTOOLA = 0x0404;
constexpr UINT TTM_DELTOOLA = 0x0405;
constexpr UINT TTM_ADDTOOL = TTM_ADDTOOLA;

constexpr WPARAM TTDT_AUTOMATIC = 0;
constexpr WPARAM TTDT_RESHOW = 1;
constexpr WPARAM TTDT_AUTOPOP = 2;
constexpr WPARAM TTDT_INITIAL = 3;

// WM_NOTIFY.
struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
using LPNMHDR = NMHDR*;

constexpr UINT TTN_FIRST = static_cast<UINT>(-520);
constexpr UINT TTN_NEEDTEXTA = TTN_FIRST - 0;
constexpr UINT TTN_GETDISPINFOA = TTN_NEEDTEXTA;

// The parent answers TTN_NEEDTEXTA by pointing lpszText at the text (or filling szText, or
// giving a string-table id in lpszText with hinst).
struct NMTTDISPINFOA {
    NMHDR hdr;
    LPSTR lpszText;
    char szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};
using TOOLTIPTEXTA = NMTTDISPINFOA;
