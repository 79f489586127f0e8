/*
 * Prints a graph window, copies it to the clipboard or saves it as an image file. The graph comes
 * in as a GraphOutput, whose paint callback draws on a given device context and whose threeD flag
 * selects the few steps that differ for the 3D graph. Printing either paints straight on the
 * printer or goes through a bitmap captured from the window; copying and exporting take the bitmap
 * route. RenderTarget, ImagePaint and the current colour choice are shared state: they are set
 * before the paint callback runs, and the target goes back to Screen afterwards so that later
 * repaints draw for the window.
 */
#include "graphs/graph_output.h"

#include "graphs/graph_3d_painter.h"

#include "platform/file_dialogs.h"
#include "platform/imaging.h"
#include "platform/kernel.h"
#include "platform/message_box.h"
#include "platform/printer.h"
#include "printing/page_layout.h"
#include "printing/print_job.h"
#include "state/app_state.h"
#include "state/display_config.h"
#include "state/graph_settings.h"
#include "state/graph_window.h"
#include "ui/file_request.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

// The caption names what a click would switch to and gives the present state in brackets, so Print
// == 1 reads "PRINT GRAY SCALE (Currently Color)". Passing 456 as the new identifier too keeps the
// item findable by command next time.
void SetPrintCaption(HWND window) {
    HMENU menu = GetMenu(window);
    if (menu == nullptr)
        return;
    if (ColorOutputFlags.PrinterHasColours)
        ModifyMenuA(menu, 456, MF_BYCOMMAND | MF_STRING | MF_ENABLED, 456,
                    ColorOutputFlags.Print == 1 ? " PRINT GRAY SCALE\t(Currently Color)"
                                                : " PRINT COLOR\t(Currently Gray Scale)");
    else
        ModifyMenuA(menu, 456, MF_BYCOMMAND | MF_STRING | MF_GRAYED, 456,
                    " PRINT GRAY SCALE\t(Currently Gray Scale)");
}

void Paint(HWND window, const GraphOutput& output) {
    HDC dc = GetDC(window);
    output.paint(dc, window);
    ReleaseDC(window, dc);
}

// The window painted into its own context and its client area captured as an image.
int Capture(HWND window, const GraphOutput& output, ImageDescriptor* image) {
    // The caller sets RenderTarget, and ImagePaint for graphs that are not 3D, before this runs,
    // since the paint callback is given only the context and the window.
    HDC dc = GetDC(window);
    output.paint(dc, window);
    // BitBlt takes logical coordinates, so any mapping mode or origin left by the painter is
    // undone first; 0, 0 is then the client corner and one unit is one pixel.
    SetMapMode(dc, MM_TEXT);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    RECT client{};
    GetClientRect(window, &client);
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    // Stays the result when the client area is empty or the bitmap cannot be created.
    int result = IMAGE_NO_MEMORY;
    HBITMAP bitmap = w > 0 && h > 0 ? CreateCompatibleBitmap(dc, w, h) : nullptr;
    if (bitmap != nullptr) {
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, bitmap);
        PatBlt(memory, 0, 0, w, h, WHITENESS);
        BitBlt(memory, 0, 0, w, h, dc, 0, 0, SRCCOPY);
        // The bitmap is taken out of the memory context before its bits are read and before
        // DeleteObject, which fails on a selected bitmap.
        SelectObject(memory, old);
        result = BitmapToImage(memory, bitmap, image);
        DeleteDC(memory);
        DeleteObject(bitmap);
    }
    ReleaseDC(window, dc);
    return result;
}

void Inform(HWND owner, const char* text, const char* caption) {
    MessageBoxA(owner, text, caption, MB_OK | MB_ICONINFORMATION);
}

// The order matters: GraphImageTypeOf relies on filter index 2 being PCX and 3 being TIF, with BMP
// for any other index.
constexpr char kImageFilter[] =
    "BMP files (*.bmp)\0*.bmp\0PCX files (*.pcx)\0*.pcx\0TIF files (*.tif)\0*.tif\0";

} // namespace

// An extension typed by the user decides over the filter; only a name without one is extended in
// place from filterIndex.
GraphImageType GraphImageTypeOf(std::string& name, int filterIndex) {
    const std::size_t slash = name.find_last_of("/\\");
    const std::size_t dot = name.find_last_of('.');
    // A dot before the last slash belongs to a folder: in "C:\run.1\graph" the dot is at 6 and the
    // slash at 8, so the name counts as having no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        if (filterIndex == 2) {
            name += ".pcx";
            return GraphImageType::Pcx;
        }
        if (filterIndex == 3) {
            name += ".tif";
            return GraphImageType::Tif;
        }
        name += ".bmp";
        return GraphImageType::Bmp;
    }
    // The comparison ignores case, so "plot.Tif" is TIF, while "plot.tiff" and "plot." give None
    // and are refused by the caller.
    std::string ext = name.substr(dot + 1);
    for (char& ch : ext)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (ext == "BMP")
        return GraphImageType::Bmp;
    if (ext == "PCX")
        return GraphImageType::Pcx;
    if (ext == "TIF")
        return GraphImageType::Tif;
    return GraphImageType::None;
}

void PrintGraph(HWND window, const GraphOutput& output) {
    // The window takes no input while the job runs, so each way out has to enable it again.
    EnableWindow(window, FALSE);
    HDC printer = BeginPrintJob();
    if (printer == nullptr || PrintJobState.abort) {
        PrintJobState.abort = 0;
        InvalidateRect(window, nullptr, TRUE);
        EnableWindow(window, TRUE);
        SetFocus(window);
        return;
    }
    ColorOutputFlags.Current = ColorOutputFlags.Print;
    PrintJobState.documentInfo = DOCINFOA{20, kGraphJobName, nullptr, nullptr, 0};
    PageLayoutState.printableWidth = GetDeviceCaps(printer, HORZRES);
    PageLayoutState.printableHeight = GetDeviceCaps(printer, VERTRES);
    if (output.threeD) {
        RenderTarget = RenderTargetKind::Printer;
        // NUMCOLORS is -1 for devices deeper than 8 bits per pixel, so -1 counts as colour. With 2
        // colours and Print at 1, both flags drop to 0, and the menu caption set at the end shows
        // it.
        const int colours = GetDeviceCaps(printer, NUMCOLORS);
        if (colours <= 2 && colours != -1 && ColorOutputFlags.Print > 0)
            ColorOutputFlags.Current = ColorOutputFlags.Print = 0;
        else
            ColorOutputFlags.Current = ColorOutputFlags.Print;
    }
    const int version = GetDeviceCaps(printer, DRIVERVERSION);
    // Direct painting needs print mode 0 and an accepted driver version; everything else prints
    // the captured bitmap.
    const bool direct = DisplayConfig.GraphPrintMode == 0 && (version >= 778 || version == 256);
    if (direct) {
        if (output.threeD)
            Paint(window, output); // the window's own context, with the printer settings
        RenderTarget = RenderTargetKind::Printer;
        ShowAbortDialog(window, AppInstance);
        if (StartDocA(printer, &PrintJobState.documentInfo) > 0) {
            PrintJobState.jobOpen = 1;
            StartPage(printer);
            output.paint(printer, window);
            EndPage(printer);
        }
        RenderTarget = RenderTargetKind::Screen;
    } else {
        RenderTarget = RenderTargetKind::Bitmap;
        if (!output.threeD)
            ImagePaint = 1;
        ImageDescriptor image;
        if (Capture(window, output, &image) == IMAGE_OK) {
            // HORZSIZE and VERTSIZE are millimetres, turned here into thousandths of an inch: 203
            // mm gives 7992.
            RECT area{0, 0, static_cast<LONG>(GetDeviceCaps(printer, HORZSIZE) * 1000 / 25.4),
                      static_cast<LONG>(GetDeviceCaps(printer, VERTSIZE) * 1000 / 25.4)};
            const double ratio = static_cast<double>(GetDeviceCaps(printer, LOGPIXELSX)) /
                                 GetDeviceCaps(printer, LOGPIXELSY);
            // Shrinks the area to 4:3, with ratio correcting for unequal horizontal and vertical
            // resolution. At ratio 1, 8000 x 10500 is too tall and becomes 8000 x 6000, while
            // 10500 x 7000 is too wide and becomes 9333 x 7000.
            if (static_cast<int>((area.bottom - area.top) * ratio) >
                (area.right - area.left) * 3 / 4) {
                area.bottom = static_cast<LONG>((area.right - area.left) * 0.75) + area.top;
                area.top = static_cast<LONG>(area.top * ratio);
                area.bottom = static_cast<LONG>(area.bottom * ratio);
            } else if ((area.right - area.left) >
                       static_cast<int>((area.bottom - area.top) * 4 * ratio / 3)) {
                area.right =
                    static_cast<LONG>((area.bottom - area.top) * 4 * ratio / 3) + area.left;
            }
            ShowAbortDialog(window, AppInstance);
            if (StartDocA(printer, &PrintJobState.documentInfo) > 0) {
                PrintJobState.jobOpen = 1;
                PrintImage(window, printer, 0, &image, &area, 0, 0);
            }
        } else {
            Inform(window,
                   "I'm sorry. A memory error occurred while processing the image. File not "
                   "saved!",
                   "MEMORY ERROR");
        }
        FreeImage(&image);
        RenderTarget = RenderTargetKind::Screen;
        ImagePaint = 0;
    }
    EndPrintJob(window);
    InvalidateRect(window, nullptr, TRUE);
    EnableWindow(window, TRUE);
    // InvalidateRect only marks the window for painting, so the display colours are back in place
    // before the repaint arrives.
    ColorOutputFlags.Current = ColorOutputFlags.Display;
    SetPrintCaption(window);
    SetFocus(window);
}

// Leaves ColorOutputFlags.Current alone, so the copy has the colours in force on the screen.
void CopyGraph(HWND window, const GraphOutput& output) {
    RenderTarget = RenderTargetKind::Bitmap;
    if (!output.threeD)
        ImagePaint = 1;
    ImageDescriptor image;
    if (Capture(window, output, &image) == IMAGE_OK)
        CopyImageToClipboard(window, &image);
    else
        Inform(window, "I'm sorry. A memory error occurred while processing the image.",
               "MEMORY ERROR");
    FreeImage(&image);
    RenderTarget = RenderTargetKind::Screen;
    ImagePaint = 0;
    InvalidateRect(window, nullptr, TRUE);
}

// Returns 0 when the image is saved or the dialog is cancelled, and 1 when the type is refused or
// a later step fails.
int ExportGraphImage(HWND window, const GraphOutput& output) {
    if (output.threeD)
        Image3DExport = 1;
    char file[256] = "*.bmp";
    char title[256] = "";
    OPENFILENAMEA ofn = FileDialogRecord(window, kImageFilter, file, title, "SAVE IMAGE");
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    if (!GetSaveFileNameA(&ofn)) {
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    }
    std::string name(file, strnlen(file, sizeof file));
    const GraphImageType type = GraphImageTypeOf(name, static_cast<int>(ofn.nFilterIndex));
    if (type == GraphImageType::None) {
        MessageBoxA(nullptr, kGraphImageTypeRefused, "WARNING", MB_OK | MB_ICONINFORMATION);
        InvalidateRect(window, nullptr, TRUE);
        return 1;
    }
    // The file is replaced whole once the image is made; nothing is created under its name before.
    if (!CanReplaceFile(name.c_str())) {
        MessageBoxA(nullptr,
                    output.threeD ? "Error: Cannot open BMP file" : "Error: Cannot open image file",
                    "WARNING", MB_OK | MB_ICONINFORMATION);
        InvalidateRect(window, nullptr, TRUE);
        return 1;
    }

    ColorOutputFlags.Current = ColorOutputFlags.Export;
    RenderTarget = RenderTargetKind::Bitmap;
    if (!output.threeD)
        ImagePaint = 1;
    ImageDescriptor image, reduced;
    int failure = 0; // 1 memory, 2 image, 3 file
    if (Capture(window, output, &image) != IMAGE_OK) {
        failure = 1;
    } else {
        int written = IMAGE_OK;
        if (type == GraphImageType::Bmp) {
            written = SaveImageBmp(name.c_str(), &image, 0);
        } else if (type == GraphImageType::Tif) {
            written = SaveImageTiff(name.c_str(), &image, 1);
        } else if (image.bmh->biBitCount > 8) {
            // PCX is written from at most 8 bits per pixel here, so a deeper image is first
            // reduced to 256 colours in a second descriptor. A bitmap height may be negative for
            // top-down rows, hence the absolute value.
            if (AllocateImage(&reduced, image.bmh->biWidth, std::abs(image.bmh->biHeight), 8) !=
                IMAGE_OK)
                failure = 1;
            else if (ReduceImageColors(256, &image, &reduced) != IMAGE_OK)
                failure = 2;
            else
                written = SaveImagePcx(name.c_str(), &reduced);
        } else {
            written = SaveImagePcx(name.c_str(), &image);
        }
        // After a failed allocation or reduction, written is still IMAGE_OK, so failure is tested
        // first and keeps its more exact cause.
        if (failure == 0 && written != IMAGE_OK)
            failure = 3;
    }
    FreeImage(&reduced);
    FreeImage(&image);
    if (failure == 1)
        Inform(window,
               "I'm sorry. A memory error occurred while processing the image. File not saved!",
               "MEMORY ERROR");
    else if (failure == 2)
        Inform(window, "I'm sorry. An error occurred while processing the image. File not saved!",
               "IMAGE ERROR");
    else if (failure == 3)
        Inform(window, "I'm sorry. An error occurred while saving the image. File not saved!",
               "FILE SAVE ERROR");
    RenderTarget = RenderTargetKind::Screen;
    ImagePaint = 0;
    ColorOutputFlags.Current = ColorOutputFlags.Display;
    // Runs after the target and colours are restored, so the window shows its screen version again
    // in place of the export rendering.
    Paint(window, output);
    InvalidateRect(window, nullptr, TRUE);
    return failure == 0 ? 0 : 1;
}
