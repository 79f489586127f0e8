// The head of a printed page: the report title beside the logo, the two header lines of
// heads.cnf (under the title or at the foot), and the identification block of one water.
#pragma once

#include "engine/analysis.h"
#include "platform/win.h"

#include <cstdint>
#include <string>

// A DateCode in the given order: 0 month-day-year, 1 day-month-year, other year-month-day.
std::string FormatReportDate(std::int32_t code, int order);
// hhmm padded with zeros to four characters.
std::string FormatSampleTime(int time);

int PrintPageTitle(HDC dc);
int PrintHeaderLines(HDC dc);
void SizeLogo(int lines);
int PlaceHeaderLogo();
void DrawLogo(HDC dc, int x, int y);
// What the block of a single-water report identifies its water by: the four description lines,
// the sample number, the report and sample dates (DateCode) and the sample time.
struct WaterHeader {
    SampleTexts texts;
    std::int16_t sampleNumber;
    std::int32_t reportDate;
    std::int32_t sampleDate;
    std::int16_t sampleTime;
};
// The header of an analysis with its sample texts.
WaterHeader HeaderOf(const WaterAnalysis& analysis, const SampleTexts& texts);
// The block of the single-water reports for `header`; a report or sample date of 0 prints as
// today's date.
void PrintHeaderBlock(HDC dc, WaterHeader header);
// The same from the working analysis head and sample texts; a report or sample date of 0 in the
// working analysis is replaced by today's date first.
void PrintHeaderBlock(HDC dc);
// The block of the multi-mix reports in the normal OEM font: the numbered first sample text of
// every mix source, two to a line, and today's date in the order of UnitField 27. The kind is not
// read. The working analysis head is left as it was.
void PrintReportHeader(HDC dc, int kind);
// The block of the blend report: the four sample texts, report and sample dates, sample numbers
// and times of water one (left) and water two (right), dates as stored (a 0 is not replaced).
void PrintBlendHeader(HDC dc);
