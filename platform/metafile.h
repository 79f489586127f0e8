// Enhanced metafiles: drawing recorded on a metafile context and played back on any context.
//
// A metafile records the drawing calls (as a QPicture) in the reference device's pixels; its
// frame, in hundredths of a millimetre, is the part of the picture that PlayEnhMetaFile maps onto
// the destination rectangle. An enhanced metafile is a memory block: after
// SetClipboardData(CF_ENHMETAFILE, metafile) the clipboard owns it and shows other programs the
// frame as an image (white where nothing was drawn).
// Implemented: CreateEnhMetaFileA (in memory), CloseEnhMetaFile, PlayEnhMetaFile,
// DeleteEnhMetaFile. Left out: metafile files on disk (CreateEnhMetaFileA with a file name fails),
// enumeration of records, the description.
#pragma once

#include "platform/types.h"

KELDOR_DECLARE_HANDLE(HENHMETAFILE);

// A metafile context; reference null means the screen. frame null: the frame is what was drawn.
HDC CreateEnhMetaFileA(HDC reference, LPCSTR fileName, const RECT* frame, LPCSTR description);
// Ends the recording, deletes the context and returns the metafile (null on failure).
HENHMETAFILE CloseEnhMetaFile(HDC dc);
// Plays the metafile scaled so that its frame fills rect (logical units of dc).
BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect);
BOOL DeleteEnhMetaFile(HENHMETAFILE metafile);
