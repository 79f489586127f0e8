// Resources by number (or name): the string table, bitmaps, icons and cursors. resources/ fills
// the registry once at start-up; the Load calls read it as the program's resource calls would.
// Menus and dialog templates have registries of their own (menu_resource.h, dialog_template.h).
//
// Implemented: RegisterStrings, RegisterImageData, RegisterImageFile, RegisterImageMaker,
// LoadStringA, LoadBitmapA,
// LoadIconA, LoadCursorA (system cursors and icons by their documented numbers), SetCursor,
// DestroyIcon, DestroyCursor.
#pragma once

#include "platform/types.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

// --- Registry -----------------------------------------------------------------------------------

// One string-table entry (Windows-1252 text).
struct StringResource {
    UINT id;
    const char* text;
};
// Adds entries; a later entry with the same id replaces the earlier. The texts must live as long
// as the program (static data).
void RegisterStrings(std::span<const StringResource> strings);

// An image resource (bitmap or icon) from the bytes of an image file (BMP, PNG ...) or from a
// file, read when first loaded. name: MAKEINTRESOURCE(number) or a name (case-insensitive).
// The bytes must live as long as the program.
void RegisterImageData(LPCSTR name, const void* data, std::size_t size);
void RegisterImageFile(LPCSTR name, const std::string& path);

// The pixels of an image the program draws itself: rows top-down, three bytes per pixel (red,
// green, blue), no padding. Loads as a 24-bit image, as the same picture from a BMP file would.
struct RgbPixels {
    RgbPixels() = default;
    RgbPixels(int width, int height, std::vector<std::uint8_t> bytes)
        : width(width), height(height), bytes(std::move(bytes)) {}

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes; // width * height * 3
    // Instead of `bytes`: width * height * 3 bytes at `data`, kept alive by `owner` (the drawing
    // they were made in), so that a large drawing is not copied on its way to an image.
    std::shared_ptr<const void> owner;
    const std::uint8_t* data = nullptr;
};
// An image resource drawn when it is first loaded, and not at all when nothing loads the image.
// A drawing of up to 1 MB (as 32-bit pixels) is kept, so `draw` runs once; a larger one is drawn
// again at each LoadBitmapA, so that no copy of it stays once the program has scaled it for
// showing. A result of the wrong size loads as no image.
void RegisterImageMaker(LPCSTR name, std::function<RgbPixels()> draw);

// --- Loading ------------------------------------------------------------------------------------

// Copies at most size - 1 characters and a NUL; returns the count copied, 0 when the id has no
// string (the buffer then holds an empty string).
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size);
// A new bitmap object of the image (delete it with DeleteObject); null when there is none.
HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name);

// System icons and cursors (instance null).
inline LPCSTR const IDI_APPLICATION = MAKEINTRESOURCEA(32512);
inline LPCSTR const IDI_HAND = MAKEINTRESOURCEA(32513);
inline LPCSTR const IDI_QUESTION = MAKEINTRESOURCEA(32514);
inline LPCSTR const IDI_EXCLAMATION = MAKEINTRESOURCEA(32515);
inline LPCSTR const IDI_ASTERISK = MAKEINTRESOURCEA(32516);
inline LPCSTR const IDI_ERROR = IDI_HAND;
inline LPCSTR const IDI_WARNING = IDI_EXCLAMATION;
inline LPCSTR const IDI_INFORMATION = IDI_ASTERISK;

inline LPCSTR const IDC_ARROW = MAKEINTRESOURCEA(32512);
inline LPCSTR const IDC_IBEAM = MAKEINTRESOURCEA(32513);
inline LPCSTR const IDC_WAIT = MAKEINTRESOURCEA(32514);
inline LPCSTR const IDC_CROSS = MAKEINTRESOURCEA(32515);
inline LPCSTR const IDC_UPARROW = MAKEINTRESOURCEA(32516);
inline LPCSTR const IDC_SIZENWSE = MAKEINTRESOURCEA(32642);
inline LPCSTR const IDC_SIZENESW = MAKEINTRESOURCEA(32643);
inline LPCSTR const IDC_SIZEWE = MAKEINTRESOURCEA(32644);
inline LPCSTR const IDC_SIZENS = MAKEINTRESOURCEA(32645);
inline LPCSTR const IDC_SIZEALL = MAKEINTRESOURCEA(32646);
inline LPCSTR const IDC_NO = MAKEINTRESOURCEA(32648);
inline LPCSTR const IDC_HAND = MAKEINTRESOURCEA(32649);
inline LPCSTR const IDC_APPSTARTING = MAKEINTRESOURCEA(32650);

// instance null: a system icon; otherwise an image resource. Null when there is none.
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
// The cursor shown over the program's windows until the next SetCursor; returns the previous.
HCURSOR SetCursor(HCURSOR cursor);
BOOL DestroyIcon(HICON icon);
BOOL DestroyCursor(HCURSOR cursor);
