// The imaging operations of the graph windows: a device-dependent bitmap to an image, an image to
// the clipboard or into a rectangle of a printer page, an 8-bit work image and the reduction of an
// image to 256 colours, and BMP, PCX and TIFF files. Every operation returns 0 on success and a
// negative IMAGE_ code on failure.
//
// An image is a packed DIB (BITMAPINFOHEADER, colour table, bottom-up pixel rows) in one memory
// block; the descriptor points at its header while it holds one. Captured bitmaps become 24-bit
// images; work images have 1, 4, 8 or 24 bits. BMP and TIFF files are written by Qt's image
// writers, PCX files (version 5, run-length encoded, 8 bits with a 256-colour palette, or 24 bits
// as three planes) by our own encoder.
#pragma once

#include "platform/dib.h"
#include "platform/types.h"

struct ImageDescriptor {
    HGLOBAL dib = nullptr;           // the packed DIB block, owned by the descriptor
    BITMAPINFOHEADER* bmh = nullptr; // its header, while the descriptor holds an image
};

constexpr int IMAGE_OK = 0;
constexpr int IMAGE_BAD_ARGUMENT = -1; // no image or bitmap, a size or depth not supported
constexpr int IMAGE_NO_MEMORY = -2;
constexpr int IMAGE_FILE_ERROR = -3; // the file cannot be created or written
constexpr int IMAGE_CLIPBOARD_ERROR = -4;
constexpr int IMAGE_PRINT_ERROR = -5; // no page could be started, or the job was cancelled

// A 24-bit copy of the bitmap (the context only has to be valid). Replaces what image held.
int BitmapToImage(HDC dc, HBITMAP bitmap, ImageDescriptor* image);
// Puts the image on the clipboard as CF_DIB (emptying it first).
int CopyImageToClipboard(HWND owner, const ImageDescriptor* image);
// Prints the image scaled into area, given in thousandths of an inch from the corner of the
// printable area. On a context without an open document the call prints a document of one page
// (named after the owner's caption); without an open page it prints on a page of its own.
// mode, and the last two arguments, are not used.
int PrintImage(HWND owner, HDC printer, int mode, const ImageDescriptor* image, const RECT* area,
               int reserved1, int reserved2);
// Releases the image; the descriptor is empty afterwards.
void FreeImage(ImageDescriptor* image);
// A new black image of 1, 4, 8 or 24 bits per pixel (colour tables all black).
int AllocateImage(ImageDescriptor* image, int width, int height, int bitsPerPixel);
// Writes into result (an 8-bit image of source's size) a version of source with at most colors
// colours (2 to 256): the exact colours when source has that few, else 256 chosen colours.
int ReduceImageColors(int colors, const ImageDescriptor* source, ImageDescriptor* result);
// compression is ignored for BMP (always uncompressed); for TIFF 0 is none and 1 is LZW.
int SaveImageBmp(LPCSTR fileName, const ImageDescriptor* image, int compression);
int SaveImagePcx(LPCSTR fileName, const ImageDescriptor* image);
int SaveImageTiff(LPCSTR fileName, const ImageDescriptor* image, int compression);
