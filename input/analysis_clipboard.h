// The analysis clipboard: one water in the private clipboard format "hvIntermediate", as the
// 1552-byte ClipAnalysis record in canonical units (mg/L of the named ion, temperature in
// degrees C, corrosion target in mpy) with the copier's unit choices, so that a paste in this or
// another running program converts every value into the paster's units. The extended pair
// ("hvIntermediateExt", ClipAnalysisExt) has no caller in the program.
//
// The clipboard is outside input: a paste refuses a missing or short block and values that are
// not finite, bounds every text, and leaves the form's own date or time when the record's is no
// valid one.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct ClipAnalysis {
    float values[64];            // value positions, canonical units
    std::int32_t unitCodes[64];  // the copier's unit choices by position
    std::int32_t alkalinityForm; // the copier's AlkalinityForm
    std::int16_t sampleNumber;
    std::int32_t reportDate; // DateCode
    std::int32_t sampleDate; // DateCode
    std::int16_t sampleTime; // hours x 100 + minutes
    char texts[8][128];      // 1 to 4 description lines, 5 comments, 6 and 7 empty, 8 unused
};
struct ClipAnalysisExt {
    ClipAnalysis base;
    float extra[5]; // unused, dose of product one, residence time, two further model values
};
#pragma pack(pop)
static_assert(sizeof(ClipAnalysis) == 1552);
static_assert(offsetof(ClipAnalysis, unitCodes) == 256);
static_assert(offsetof(ClipAnalysis, alkalinityForm) == 512);
static_assert(offsetof(ClipAnalysis, sampleNumber) == 516);
static_assert(offsetof(ClipAnalysis, reportDate) == 518);
static_assert(offsetof(ClipAnalysis, sampleDate) == 522);
static_assert(offsetof(ClipAnalysis, sampleTime) == 526);
static_assert(offsetof(ClipAnalysis, texts) == 528);
static_assert(sizeof(ClipAnalysisExt) == 1572);

// The one buffer both directions use.
extern ClipAnalysis ClipAnalysisBuffer;
extern ClipAnalysisExt ClipAnalysisExtBuffer;

// Message captions; the sentence stands in the caption, the text only widens the box.
inline constexpr const char* kClipOpenErrorCaption =
    "Error opening clipboard. Analysis not posted.";
inline constexpr const char* kClipAllocErrorCaption =
    "Error allocating clipboard memory. Analysis not posted.";
inline constexpr const char* kClipEmptyCaption = "Clipboard empty. Analysis not pasted.";
inline constexpr const char* kClipEmptyText = "Clipboard Empty";
inline constexpr const char* kClipInvalidCaption =
    "Clipboard analysis invalid. Analysis not pasted.";
inline constexpr const char* kClipInvalidText = "The analysis on the clipboard holds a value that "
                                                "is not a number.";

// Puts the WorkingAnalysis (head, 64 values, the five working texts), the carbonate results of
// EngineResults, AlkalinityForm, CorrosionTarget, the models' residence time and the unit
// choices on the clipboard. 0 done, 1 no clipboard block, -1 clipboard not opened.
int CopyAnalysis();
// Reads an analysis from the clipboard into the WorkingAnalysis in the user's units. 0 pasted, 1
// nothing changed (after a message).
int PasteAnalysis();

// The extended pair under "hvIntermediateExt"; same results.
int CopyAnalysisExt();
int PasteAnalysisExt();

// The paste of a clipboard block of `size` bytes (the extended record when extended), without
// messages: Empty when the block is shorter than the record, NotFinite when a value is not a
// number (nothing changed in either case).
enum class ClipPasteResult { Pasted, Empty, NotFinite };
ClipPasteResult PasteAnalysisBlock(const void* block, std::size_t size, bool extended);
