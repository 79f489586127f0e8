// The report text buffer's record: the one global block that the text reports are written into
// for the clipboard and rich-text files (written by the text reports, reset by its other users).
#pragma once

#include "platform/types.h"

#include <cstddef>
#include <cstdint>

struct ReportBufferRecord {
    HGLOBAL block;             // the text block of the current report; 0 when none
    char* text;                // the locked block
    std::size_t size;          // bytes in the block
    std::int32_t count;        // characters written (line and page ends included, NUL not)
    std::int32_t column;       // column of the next character on the current line
    std::int32_t richText;     // nonzero: rich-text mode (the caller of BuildReport sets it)
    std::int32_t leftMargin;   // blanks before rules, titles, header lines and header fields
    std::int32_t documentOpen; // 1 from the rich-text preamble until its closing brace
    std::int32_t bodyStart;    // count when the first section began (after the preamble)
    std::int32_t textWidth;    // width that titles are centred in; the sections set 80
    std::int32_t columns;      // length of the sections' rules; the sections set 80
};

// Written by: textreports input pages
extern ReportBufferRecord ReportBuffer;
