// The "Change Range" templates: caption "Change Range", "MS Sans Serif" 10 point, a popup at the
// owner's top-left corner. Controls in tab order: OK, Cancel, the edit boxes, the labels; edit
// boxes sit beside the ends of the preview's axes.
#include "resources/dialog_change_range.h"

#include "platform/controls.h"
#include "platform/dialogs.h"

namespace {

using namespace RangeId;

constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
constexpr DWORD kText = WS_CHILD | WS_VISIBLE;
constexpr DWORD kOk = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kCancel = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// kText carries no SS_ alignment flag, so how a label is aligned is left to the window class named
// here.
constexpr const char* kCentred = "w_static_ctr";
constexpr const char* kLeft = "w_static";

// Two axes share the bottom edge: temperature on the left half, pH on the right. The low ends meet
// in the middle (x 69 and 112) and the high ends sit outside (x 8 and 170). After OK and Cancel,
// Tab walks the boxes from right to left, starting with the high pH.
constexpr DialogItemTemplate kItems80[] = {
    {"BUTTON", "OK", IDOK, 4, 178, 50, 14, kOk},
    {"BUTTON", "Cancel", IDCANCEL, 155, 178, 50, 14, kCancel},
    {"EDIT", "", HighPh, 170, 146, 34, 13, kEdit},
    {"EDIT", "", LowPh, 112, 170, 34, 13, kEdit},
    {"EDIT", "", LowTemperature, 69, 170, 34, 13, kEdit},
    {"EDIT", "", HighTemperature, 8, 146, 34, 13, kEdit},
    {kCentred, "low temp.", Label1, 72, 186, 32, 8, kText},
    {kCentred, "high temp.", Label2, 8, 162, 35, 8, kText},
    {kCentred, "low pH", Label3, 118, 186, 24, 8, kText},
    {kLeft, "high pH", Label4, 173, 162, 27, 8, kText},
};

// The same two axes as kItems80, plus a fixed percentage in AtValue at the right margin, with "at"
// above it and "%" below. The extra box ends at 189 + 19 = 208, just inside the width of 210.
constexpr DialogItemTemplate kItems82[] = {
    {"BUTTON", "OK", IDOK, 4, 178, 50, 14, kOk},
    {"BUTTON", "Cancel", IDCANCEL, 155, 178, 50, 14, kCancel},
    {"EDIT", "", HighPh, 170, 146, 34, 13, kEdit},
    {"EDIT", "", LowPh, 112, 170, 34, 13, kEdit},
    {"EDIT", "", LowTemperature, 69, 170, 34, 13, kEdit},
    {"EDIT", "", HighTemperature, 8, 146, 34, 13, kEdit},
    {"EDIT", "", AtValue, 189, 74, 19, 13, kEdit},
    {kCentred, "low temp.", Label1, 72, 186, 32, 8, kText},
    {kCentred, "high temp.", Label2, 8, 162, 35, 8, kText},
    {kCentred, "low pH", Label3, 118, 186, 24, 8, kText},
    {kLeft, "high pH", Label4, 173, 162, 27, 8, kText},
    {kCentred, "at", Label5, 195, 62, 8, 8, kText},
    {kCentred, "%", Label6, 188, 90, 22, 18, kText},
};

// 809, at the right-hand end of the percent axis, takes the low %; 810 below it the high %.
constexpr DialogItemTemplate kItems83[] = {
    {"BUTTON", "OK", IDOK, 4, 178, 50, 14, kOk},
    {"BUTTON", "Cancel", IDCANCEL, 155, 178, 50, 14, kCancel},
    {"EDIT", "", LowOfPair, 170, 146, 34, 13, kEdit},
    {"EDIT", "", HighOfPair, 112, 165, 34, 13, kEdit},
    {"EDIT", "", LowTemperature, 69, 165, 34, 13, kEdit},
    {"EDIT", "", HighTemperature, 8, 146, 34, 13, kEdit},
    {kCentred, "low temp.", Label1, 70, 179, 32, 8, kText},
    {kCentred, "high temp.", Label2, 8, 160, 35, 8, kText},
    {kCentred, "high percent (%)", Label3, 111, 179, 37, 18, kText},
    {kCentred, "low percent (%)", Label4, 168, 160, 39, 16, kText}, // room for its two lines
};

// Percent takes the left axis here, so LowOfPair sits at the inner end and HighOfPair at the outer
// one. In kItems83 percent is on the right and the two change places: LowOfPair is outside,
// HighOfPair inside. The ids follow the meaning of the value, not its position, so read the boxes
// by id and never by place.
constexpr DialogItemTemplate kItems84[] = {
    {"BUTTON", "OK", IDOK, 4, 179, 50, 14, kOk},
    {"BUTTON", "Cancel", IDCANCEL, 156, 179, 50, 14, kCancel},
    {"EDIT", "", HighPh, 170, 145, 34, 13, kEdit},
    {"EDIT", "", LowPh, 112, 164, 34, 13, kEdit},
    {"EDIT", "", LowOfPair, 67, 164, 34, 13, kEdit},
    {"EDIT", "", HighOfPair, 7, 145, 34, 13, kEdit},
    {kCentred, "low pH", Label1, 117, 178, 24, 8, kText},
    {kLeft, "high pH", Label2, 173, 159, 27, 8, kText},
    {kCentred, "low percent (%)", Label3, 63, 178, 43, 19, kText},
    {kCentred, "high percent (%)", Label4, 4, 159, 41, 20, kText},
};

// A single axis across the whole width, low end left and high end right. The percent limits use
// LowPercent and HighPercent here, not the LowOfPair and HighOfPair of the two-axis dialogs, so
// code that reads the limits has to tell the two cases apart.
constexpr DialogItemTemplate kItems85[] = {
    {"BUTTON", "OK", IDOK, 52, 166, 50, 14, kOk},
    {"BUTTON", "Cancel", IDCANCEL, 117, 166, 50, 14, kCancel},
    {"EDIT", "", LowPercent, 7, 151, 22, 13, kEdit},
    {"EDIT", "", HighPercent, 187, 151, 22, 13, kEdit},
    {kCentred, "low percent (%)", Label1, 0, 165, 37, 16, kText}, // room for its two lines
    {kCentred, "high percent (%)", Label2, 177, 165, 42, 17, kText},
};

// A pH axis with the temperature held fixed in the box at the right margin. The "Deg F" text has
// the id UnitCaption instead of a numbered label, the same as in kItems89, so one piece of code
// can reach the unit text in both.
constexpr DialogItemTemplate kItems87[] = {
    {"BUTTON", "OK", IDOK, 49, 162, 50, 14, kOk},
    {"BUTTON", "Cancel", IDCANCEL, 116, 162, 50, 14, kCancel},
    {"EDIT", "", HighPh, 192, 154, 22, 13, kEdit},
    {"EDIT", "", LowPh, 4, 154, 22, 13, kEdit},
    {"EDIT", "", EvaluationTemperature, 200, 63, 19, 13, kEdit},
    {kCentred, "low pH", Label1, 0, 168, 32, 8, kText},
    {kCentred, "high pH", Label2, 185, 168, 35, 8, kText},
    {kCentred, "at", Label3, 205, 53, 8, 8, kText},
    {kCentred, "Deg F", UnitCaption, 199, 77, 21, 8, kText},
};

// The reverse of kItems87: the axis is temperature and the pH is fixed. The label "at pH" already
// names the quantity, so there is no unit text and no UnitCaption control to look up.
constexpr DialogItemTemplate kItems88[] = {
    {"BUTTON", "OK", IDOK, 49, 159, 50, 14, kOk},
    {"BUTTON", "Cancel", IDCANCEL, 116, 159, 50, 14, kCancel},
    {"EDIT", "", HighTemperature, 192, 151, 22, 13, kEdit},
    {"EDIT", "", LowTemperature, 4, 151, 22, 13, kEdit},
    {"EDIT", "", EvaluationPh, 201, 66, 19, 13, kEdit},
    {kCentred, "low temp.", Label1, 0, 165, 32, 8, kText},
    {kCentred, "high temp.", Label2, 183, 165, 35, 8, kText},
    {kCentred, "at pH", Label3, 201, 56, 18, 8, kText},
};

// Two values are held fixed here, the ratio in AtValue and below it the temperature. That
// temperature box is AtTemperature, not the EvaluationTemperature of kItems87, although both stand
// beside a pH axis.
constexpr DialogItemTemplate kItems89[] = {
    {"BUTTON", "OK", IDOK, 49, 159, 50, 14, kOk},
    {"BUTTON", "Cancel", IDCANCEL, 116, 159, 50, 14, kCancel},
    {"EDIT", "", HighPh, 192, 151, 22, 13, kEdit},
    {"EDIT", "", LowPh, 4, 151, 22, 13, kEdit},
    {"EDIT", "", AtValue, 200, 54, 19, 13, kEdit},
    {"EDIT", "", AtTemperature, 200, 79, 19, 13, kEdit},
    {kCentred, "low pH", Label1, 0, 165, 32, 8, kText},
    {kCentred, "high pH", Label2, 185, 165, 35, 8, kText},
    {kCentred, "at C.R.", Label3, 198, 44, 22, 8, kText},
    {kLeft, "and", Label4, 203, 69, 13, 8, kText},
    {kCentred, "Deg F", UnitCaption, 199, 93, 21, 8, kText},
};

// Here the low box comes before the high one in tab order, the other way round from kItems88, and
// the limit boxes are 34 wide instead of 22.
constexpr DialogItemTemplate kItems90[] = {
    {"BUTTON", "OK", IDOK, 52, 159, 50, 14, kOk},
    {"BUTTON", "Cancel", IDCANCEL, 116, 159, 50, 14, kCancel},
    {"EDIT", "", LowTemperature, 4, 151, 34, 13, kEdit},
    {"EDIT", "", HighTemperature, 180, 151, 34, 13, kEdit},
    {"EDIT", "", AtValue, 199, 63, 19, 13, kEdit},
    {kCentred, "low Temp", Label1, 5, 165, 32, 8, kText},
    {kLeft, "high Temp", Label2, 180, 165, 35, 8, kText},
    {kCentred, "at C.R.", Label3, 198, 53, 24, 8, kText},
};

// Fills in what the templates have in common, so that only number, size and controls vary. The
// span is a view and copies nothing: the item array passed in must outlive the template, as the
// constants above do.
constexpr DialogTemplate Range(int number, short cx, short cy,
                               std::span<const DialogItemTemplate> items) {
    return {number, "Change Range", 10, "MS Sans Serif", 0, 0, cx, cy, kStyle, items};
}

// This table alone ties a dialog number to its controls, so a wrong pairing compiles and opens the
// wrong boxes. The four two-axis dialogs are 210 x 198; the single-axis ones are 220 wide and
// lower.
constexpr DialogTemplate kTemplates[] = {
    Range(kDialogRangeTempPh, 210, 198, kItems80),
    Range(kDialogRangeTempPhAtPercent, 210, 198, kItems82),
    Range(kDialogRangeTempPercent, 210, 198, kItems83),
    Range(kDialogRangePhPercent, 210, 198, kItems84),
    Range(kDialogRangePercent, 220, 186, kItems85),
    Range(kDialogRangePhAtTemp, 220, 182, kItems87),
    Range(kDialogRangeTempAtPh, 220, 181, kItems88),
    Range(kDialogRangePhAtRatio, 220, 178, kItems89),
    Range(kDialogRangeTempAtRatio, 220, 179, kItems90),
};

// Callers receive a span of pointers, which needs an array of pointers beside the array of
// templates. A new template needs an entry in both.
constexpr const DialogTemplate* kTemplateList[] = {
    &kTemplates[0], &kTemplates[1], &kTemplates[2], &kTemplates[3], &kTemplates[4],
    &kTemplates[5], &kTemplates[6], &kTemplates[7], &kTemplates[8],
};
// Stops the build when a template is added without its pointer. It compares lengths only, so an
// index written twice would still pass.
static_assert(std::size(kTemplateList) == std::size(kTemplates));

} // namespace

// The span and the templates behind it are constants of this file, so the result stays valid and
// nothing has to be freed.
std::span<const DialogTemplate* const> ChangeRangeTemplates() {
    return kTemplateList;
}

// Goes through the list in order and returns the first match, so the numbers must be unique for
// each template to be found.
const DialogTemplate* FindChangeRangeTemplate(int number) {
    for (const DialogTemplate* t : kTemplateList)
        if (t->number == number)
            return t;
    // A number outside this family gives null, which the caller must test before using the result.
    return nullptr;
}
