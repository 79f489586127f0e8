// The head of a printed page: the report title beside the logo, the two header lines of
// heads.cnf (under the title or at the foot), and the identification block of one water.
#pragma once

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
// The block of the single-water reports from the working analysis head and sample texts; a
// report or sample date of 0 is replaced by today's date first.
void PrintHeaderBlock(HDC dc);
// The block of the multi-mix reports in the normal OEM font: the numbered first sample text of
// every mix source, two to a line, and today's date in the order of UnitField 27. The kind is not
// read. The working analysis head is left as it was.
void PrintReportHeader(HDC dc, int kind);
// The block of the blend report: the four sample texts, report and sample dates, sample numbers
// and times of water one (left) and water two (right), dates as stored (a 0 is not replaced).
void PrintBlendHeader(HDC dc);
