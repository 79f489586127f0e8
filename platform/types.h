// Basic types of the desktop layer: the integer, handle and geometry types that the program's
// code uses with the layer's calls. Values the program stores or compares are the documented ones.
#pragma once

#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using BOOL = int;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using CHAR = char;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using COLORREF = DWORD;
using ATOM = WORD;

// Calling-convention markers of the original declarations; empty here.
#define CALLBACK
#define WINAPI
#define APIENTRY

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Opaque handles: each kind is a distinct pointer type so they cannot be mixed up.
#define KELDOR_DECLARE_HANDLE(name)                                                                \
    struct name##__;                                                                               \
    using name = name##__*
KELDOR_DECLARE_HANDLE(HWND);
KELDOR_DECLARE_HANDLE(HDC);
KELDOR_DECLARE_HANDLE(HMENU);
KELDOR_DECLARE_HANDLE(HINSTANCE);
KELDOR_DECLARE_HANDLE(HICON);
KELDOR_DECLARE_HANDLE(HCURSOR);
KELDOR_DECLARE_HANDLE(HPEN);
KELDOR_DECLARE_HANDLE(HBRUSH);
KELDOR_DECLARE_HANDLE(HFONT);
KELDOR_DECLARE_HANDLE(HBITMAP);
KELDOR_DECLARE_HANDLE(HRGN);
KELDOR_DECLARE_HANDLE(HPALETTE);
using HANDLE = void*;
using HGLOBAL = HANDLE;
using HGDIOBJ = void*;
using HFILE = int;

constexpr HFILE HFILE_ERROR = -1;
using HMODULE = HINSTANCE;

// Resource names: a number in the low word of a pointer, or a string.
inline bool IS_INTRESOURCE(LPCSTR name) {
    return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0;
}
inline LPSTR MAKEINTRESOURCEA(int id) {
    return reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(static_cast<WORD>(id)));
}
#define MAKEINTRESOURCE MAKEINTRESOURCEA

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPRECT = RECT*;

struct POINT {
    LONG x;
    LONG y;
};
using LPPOINT = POINT*;

struct SIZE {
    LONG cx;
    LONG cy;
};

constexpr WORD LOWORD(std::uintptr_t v) {
    return static_cast<WORD>(v & 0xFFFF);
}
constexpr WORD HIWORD(std::uintptr_t v) {
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
constexpr LONG MAKELONG(WORD lo, WORD hi) {
    return static_cast<LONG>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16));
}
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) {
    return static_cast<LPARAM>(MAKELONG(lo, hi));
}
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) {
    return static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(lo, hi)));
}
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) {
    return static_cast<BYTE>(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c) {
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c) {
    return static_cast<BYTE>((c >> 16) & 0xFF);
}
