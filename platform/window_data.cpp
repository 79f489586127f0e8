// Window data: captions, window words and longs (the extra bytes, the procedure, styles and user
// data) and class longs.
#include "platform/window_p.h"

#include "platform/codec_p.h"
#include "platform/gdi_p.h"
#include "platform/win.h"

#include <QApplication>
#include <QScreen>

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <strings.h>

using namespace window_impl;

namespace {

// Reads 2, 4 or pointer-size bytes at a byte offset into the window's extra bytes. A range that
// does not fit wholly gives 0, which a caller cannot tell from a stored 0.
LONG_PTR ReadExtra(const WindowData& data, int offset, int bytes) {
    // The sign test has to come first: cast to size_t, an offset of -1 plus 4 bytes would wrap
    // round to 3 and pass the size test.
    if (offset < 0 || static_cast<size_t>(offset) + static_cast<size_t>(bytes) > data.extra.size())
        return 0;
    // A word comes back zero-extended and a long sign-extended: bytes that are all 0xFF read as
    // 65535 here and as -1 below. The copies go through memcpy because an offset need not be
    // aligned for the type.
    if (bytes == 2) {
        WORD w;
        std::memcpy(&w, data.extra.data() + offset, 2);
        return w;
    }
    if (bytes == 4) {
        LONG v;
        std::memcpy(&v, data.extra.data() + offset, 4);
        return v;
    }
    LONG_PTR v;
    std::memcpy(&v, data.extra.data() + offset, sizeof v);
    return v;
}

// Stores the low bytes of value and returns what was there before, read at the same width. A range
// that does not fit changes nothing and returns 0.
LONG_PTR WriteExtra(WindowData& data, int offset, int bytes, LONG_PTR value) {
    LONG_PTR old = ReadExtra(data, offset, bytes);
    if (offset < 0 || static_cast<size_t>(offset) + static_cast<size_t>(bytes) > data.extra.size())
        return 0;
    if (bytes == 2) {
        WORD w = static_cast<WORD>(value);
        std::memcpy(data.extra.data() + offset, &w, 2);
    } else if (bytes == 4) {
        LONG v = static_cast<LONG>(value);
        std::memcpy(data.extra.data() + offset, &v, 4);
    } else {
        std::memcpy(data.extra.data() + offset, &value, sizeof value);
    }
    return old;
}

} // namespace

// --- Captions and window data --------------------------------------------------------------------

BOOL SetWindowTextA(HWND window, LPCSTR text) {
    if (!FindWindowData(window))
        return FALSE;
    // The text goes through the window procedure rather than straight into the data, so a window
    // can handle its caption itself. Null is sent as an empty string, so the procedure always gets
    // a valid pointer.
    return SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) != 0;
}

int GetWindowTextA(HWND window, LPSTR buffer, int size) {
    if (!buffer || size <= 0 || !FindWindowData(window))
        return 0;
    // Terminated before the message is sent, so the caller has an empty string even when the
    // procedure writes nothing.
    buffer[0] = '\0';
    return static_cast<int>(SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(size),
                                         reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND window) {
    if (!FindWindowData(window))
        return 0;
    return static_cast<int>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0));
}

// Stores the caption and copies it to the Qt frame, if there is one, without sending a message.
// The stored text stays in the program's ANSI bytes; only the title is decoded for Qt.
void SetWindowCaption(WindowData& data, const char* text) {
    data.text = text ? text : "";
    if (data.frame)
        data.frame->setWindowTitle(DecodeAnsi(data.text.c_str()));
}

// Named indices are negative and map to fields; any other index is taken as a byte offset into the
// extra bytes, where an unknown negative one yields 0.
LONG_PTR GetWindowLongPtrA(HWND window, int index) {
    WindowData* data = FindWindowData(window);
    if (!data)
        return 0;
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(data->proc);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(data->instance);
    // One index serves two relations: a child reports its parent, a top-level window its owner.
    case GWL_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(IsChild(*data) ? data->parent : data->owner);
    // The id and the menu handle share one field, so setting the id of a window also replaces its
    // menu value.
    case GWLP_ID:
        return reinterpret_cast<LONG_PTR>(data->menu);
    case GWL_STYLE:
        // Passing through LONG sign-extends the 32 bits, so a style with the top bit set, such as
        // WS_POPUP, comes back negative.
        return static_cast<LONG>(data->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(data->exStyle);
    case GWLP_USERDATA:
        return data->userData;
    default:
        return ReadExtra(*data, index, sizeof(LONG_PTR));
    }
}

LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
    WindowData* data = FindWindowData(window);
    if (!data)
        return 0;
    // The old value must be read before the switch overwrites the field.
    LONG_PTR old = GetWindowLongPtrA(window, index);
    switch (index) {
    case GWLP_WNDPROC:
        data->proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GWLP_HINSTANCE:
        data->instance = reinterpret_cast<HINSTANCE>(value);
        break;
    case GWLP_ID:
        data->menu = reinterpret_cast<HMENU>(value);
        break;
    case GWL_STYLE:
        // Only the stored bits change here; no geometry is applied and no message is sent.
        data->style = static_cast<DWORD>(value);
        break;
    case GWL_EXSTYLE:
        data->exStyle = static_cast<DWORD>(value);
        break;
    case GWLP_USERDATA:
        data->userData = value;
        break;
    case GWL_HWNDPARENT:
        return 0;
    default:
        return WriteExtra(*data, index, sizeof(LONG_PTR), value);
    }
    return old;
}

LONG GetWindowLongA(HWND window, int index) {
    WindowData* data = FindWindowData(window);
    if (!data)
        return 0;
    // Offsets into the extra bytes are read here at 4 bytes, not passed on: the pointer version
    // reads sizeof(LONG_PTR). With 4 extra bytes and 8-byte pointers, offset 0 would fail its
    // range test and return 0.
    if (index >= 0)
        return static_cast<LONG>(ReadExtra(*data, index, 4));
    return static_cast<LONG>(GetWindowLongPtrA(window, index));
}

LONG SetWindowLongA(HWND window, int index, LONG value) {
    WindowData* data = FindWindowData(window);
    if (!data)
        return 0;
    // Writing 4 bytes keeps the neighbouring value intact; a pointer-size write at offset 0 would
    // also overwrite the long at offset 4.
    if (index >= 0)
        return static_cast<LONG>(WriteExtra(*data, index, 4, value));
    if (index == GWLP_WNDPROC) // a 32-bit value cannot hold a procedure address
        return 0;
    return static_cast<LONG>(SetWindowLongPtrA(window, index, value));
}

WORD GetWindowWord(HWND window, int index) {
    WindowData* data = FindWindowData(window);
    return data ? static_cast<WORD>(ReadExtra(*data, index, 2)) : 0;
}

WORD SetWindowWord(HWND window, int index, WORD value) {
    WindowData* data = FindWindowData(window);
    return data ? static_cast<WORD>(WriteExtra(*data, index, 2, value)) : 0;
}

LONG_PTR GetClassLongPtrA(HWND window, int index) {
    WindowData* data = FindWindowData(window);
    if (!data)
        return 0;
    const WindowClass& cls = *data->cls;
    switch (index) {
    case GCLP_MENUNAME:
        // Only a menu named by number can be reported; for a menu named by a string the result is
        // 0.
        return cls.menuIsNumber ? static_cast<LONG_PTR>(cls.menuNumber) : 0;
    case GCLP_HBRBACKGROUND:
        return reinterpret_cast<LONG_PTR>(cls.background);
    case GCLP_HCURSOR:
        return reinterpret_cast<LONG_PTR>(cls.cursor);
    case GCLP_HICON:
        return reinterpret_cast<LONG_PTR>(cls.icon);
    case GCL_CBWNDEXTRA:
        return cls.cbWndExtra;
    case GCL_CBCLSEXTRA:
        return cls.cbClsExtra;
    case GCLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(cls.proc);
    case GCL_STYLE:
        return static_cast<LONG_PTR>(cls.style);
    default: {
        // The remaining indices are byte offsets into the extra bytes of the class, with the same
        // sign test before the cast as for window extra bytes.
        if (index < 0 || static_cast<size_t>(index) + sizeof(LONG_PTR) > cls.classExtra.size())
            return 0;
        LONG_PTR v;
        std::memcpy(&v, cls.classExtra.data() + index, sizeof v);
        return v;
    }
    }
}

// Changes the class record the window points to, so the new value also holds for other windows
// that point to the same record.
LONG_PTR SetClassLongPtrA(HWND window, int index, LONG_PTR value) {
    WindowData* data = FindWindowData(window);
    if (!data)
        return 0;
    LONG_PTR old = GetClassLongPtrA(window, index);
    WindowClass& cls = *data->cls;
    switch (index) {
    case GCLP_HBRBACKGROUND:
        cls.background = reinterpret_cast<HBRUSH>(value);
        break;
    case GCLP_HCURSOR:
        cls.cursor = reinterpret_cast<HCURSOR>(value);
        break;
    case GCLP_HICON:
        cls.icon = reinterpret_cast<HICON>(value);
        break;
    case GCL_STYLE:
        cls.style = static_cast<UINT>(value);
        break;
    case GCLP_WNDPROC:
        // This leaves the procedure stored in the window itself as it is; that one is changed
        // through GWLP_WNDPROC.
        cls.proc = reinterpret_cast<WNDPROC>(value);
        break;
    default:
        // Named indices without a case above, such as the sizes of the extra bytes, are negative
        // and so end here unchanged, with 0.
        if (index < 0 || static_cast<size_t>(index) + sizeof(LONG_PTR) > cls.classExtra.size())
            return 0;
        std::memcpy(cls.classExtra.data() + index, &value, sizeof value);
        break;
    }
    return old;
}

DWORD GetClassLongA(HWND window, int index) {
    WindowData* data = FindWindowData(window);
    if (!data)
        return 0;
    // As with window longs, offsets are handled here at 4 bytes, because the pointer version would
    // need and copy sizeof(LONG_PTR) bytes.
    if (index >= 0) {
        const std::vector<BYTE>& extra = data->cls->classExtra;
        if (static_cast<size_t>(index) + 4 > extra.size())
            return 0;
        DWORD v;
        std::memcpy(&v, extra.data() + index, 4);
        return v;
    }
    return static_cast<DWORD>(GetClassLongPtrA(window, index));
}

DWORD SetClassLongA(HWND window, int index, LONG value) {
    WindowData* data = FindWindowData(window);
    if (!data)
        return 0;
    if (index >= 0) {
        std::vector<BYTE>& extra = data->cls->classExtra;
        if (static_cast<size_t>(index) + 4 > extra.size())
            return 0;
        DWORD old;
        // The old bytes are saved before the new ones cover them.
        std::memcpy(&old, extra.data() + index, 4);
        std::memcpy(extra.data() + index, &value, 4);
        return old;
    }
    if (index == GCLP_WNDPROC) // a 32-bit value cannot hold a procedure address
        return 0;
    return static_cast<DWORD>(SetClassLongPtrA(window, index, value));
}
