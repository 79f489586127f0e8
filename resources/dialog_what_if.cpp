// The what-if scenario dialog, 352 x 360 dialog units: the pH and temperature ranges side by
// side at the top, the one-page option below them, acids, alkalies and the prediction method in
// three columns, then the targets, the one-page graphs and the buttons.
#include "resources/dialog_what_if.h"

#include "platform/controls.h"
#include "platform/dialogs.h"

namespace {

using namespace WhatIfId;

// Lays out the what-if dialog as one constant table of controls, shared by three templates that
// differ only in id and font. Positions in the table are measured from the dialog's corner, not
// from the surrounding group box, so moving a box means moving its contents as well. The order of
// entries matters too, because WS_GROUP splits the list into runs and a radio button clears the
// others in its own run. The accessors at the end return references to constants that live as long
// as the program.
constexpr DWORD kGroup = WS_CHILD | WS_VISIBLE | WS_GROUP | BS_GROUPBOX;
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
// Read-only rather than disabled: the text can still be selected and copied, but not typed over.
// It shows the index kind chosen with the scroll bar beside it.
constexpr DWORD kShown = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_LEFT | ES_READONLY;
// Disabled, so it takes neither focus nor typing. The graph captions can be changed only by the
// program, and the button beside each one stays the control to press.
constexpr DWORD kCaption = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_DISABLED | ES_LEFT;
// The automatic style makes Windows check the clicked button and clear the rest of its group, with
// no work for the dialog procedure.
constexpr DWORD kRadio = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
// Opens each of the four radio sets: one-page source, acids, alkalies and prediction method. If a
// new choice is put ahead of the first one in a set, this style has to move to it, or the old
// first button would start a separate set and two choices could stay checked.
constexpr DWORD kFirstRadio = kRadio | WS_GROUP;
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// The compiler counts the entries, so adding a control needs no total to be updated. Lines within
// a box follow a fixed pitch, 14 units for edits and 12 for radio buttons, and the box has to be
// tall enough for the last one: the seventh alkali starts at 118 + 6 * 12 = 190 and ends at 201,
// inside a box that ends at 204. Make Default has the plain radio style, so a click does not check
// it by itself and the dialog procedure has to set its mark. WS_GROUP on it and on OK keeps it in
// a group of its own.
constexpr DialogItemTemplate kItems[] = {
    {"BUTTON", "pH Selection", -1, 6, 4, 168, 58, kGroup},
    {"STATIC", "Low pH", -1, 14, 17, 70, 9, kLabel},
    {"EDIT", "", LowPh, 110, 15, 56, 12, kEdit | WS_GROUP},
    {"STATIC", "High pH", -1, 14, 31, 70, 9, kLabel},
    {"EDIT", "", HighPh, 110, 29, 56, 12, kEdit},
    {"STATIC", "Evaluation pH", -1, 14, 45, 80, 9, kLabel},
    {"EDIT", "", EvaluationPh, 110, 43, 56, 12, kEdit},

    {"BUTTON", "Temperature Selection", -1, 178, 4, 168, 58, kGroup},
    {"STATIC", "Low Temp", -1, 186, 17, 70, 9, kLabel},
    {"EDIT", "", LowTemperature, 282, 15, 56, 12, kEdit | WS_GROUP},
    {"STATIC", "High Temp", -1, 186, 31, 70, 9, kLabel},
    {"EDIT", "", HighTemperature, 282, 29, 56, 12, kEdit},
    {"STATIC", "Evaluation Temp", -1, 186, 45, 90, 9, kLabel},
    {"EDIT", "", EvaluationTemperature, 282, 43, 56, 12, kEdit},

    {"BUTTON", "One Page Summary pH and Temperature Options", -1, 6, 64, 340, 40, kGroup},
    {"BUTTON", "Use Source Chemistry Input pH and Temperature", OnePageSource, 14, 76, 300, 11,
     kFirstRadio},
    {"BUTTON", "Use Evaluation pH and Evaluation Temperature", OnePageEvaluation, 14, 88, 300, 11,
     kRadio},

    {"BUTTON", "Acids", -1, 6, 106, 96, 74, kGroup},
    {"BUTTON", "98% H2SO4", AcidSulfuric, 14, 118, 84, 11, kFirstRadio},
    {"BUTTON", "35% HCl", AcidHydrochloric, 14, 130, 84, 11, kRadio},
    {"BUTTON", "53% HNO3", AcidNitric, 14, 142, 84, 11, kRadio},
    {"BUTTON", "CO2", AcidCarbonDioxide, 14, 154, 84, 11, kRadio},
    {"BUTTON", "NONE", AcidNone, 14, 166, 84, 11, kRadio},

    {"BUTTON", "Alkalies", -1, 106, 106, 134, 98, kGroup},
    {"BUTTON", "Caustic soda (NaOH)", AlkaliCausticSoda, 114, 118, 122, 11, kFirstRadio},
    {"BUTTON", "Caustic potash (KOH)", AlkaliCausticPotash, 114, 130, 122, 11, kRadio},
    {"BUTTON", "Soda ash (Na2CO3)", AlkaliSodaAsh, 114, 142, 122, 11, kRadio},
    {"BUTTON", "Sodium bicarbonate (NaHCO3)", AlkaliBicarbonate, 114, 154, 122, 11, kRadio},
    {"BUTTON", "Lime (Ca(OH)2)", AlkaliLime, 114, 166, 122, 11, kRadio},
    {"BUTTON", "Limestone(CaCO3,Mg)", AlkaliLimestone, 114, 178, 122, 11, kRadio},
    {"BUTTON", "NONE", AlkaliNone, 114, 190, 122, 11, kRadio},

    {"BUTTON", "pH Prediction Method", -1, 244, 106, 102, 62, kGroup},
    {"BUTTON", "Default Curve", MethodDefault, 250, 118, 92, 11, kFirstRadio},
    {"BUTTON", "User Curve", MethodUser, 250, 130, 92, 11, kRadio},
    {"BUTTON", "Translate Source pH", MethodTranslate, 250, 142, 92, 11, kRadio},
    {"BUTTON", "Caplan Curve", MethodCaplan, 250, 154, 92, 11, kRadio},

    {"BUTTON", "Targets", -1, 6, 208, 340, 44, kGroup},
    {"STATIC", "pH Target", -1, 14, 222, 44, 9, kLabel},
    {"EDIT", "", PhTarget, 60, 220, 48, 12, kEdit | WS_GROUP},
    {"STATIC", "D.I.C. Target", -1, 190, 222, 56, 9, kLabel},
    {"EDIT", "", DicTarget, 250, 220, 48, 12, kEdit},
    {"EDIT", "", IndexKindName, 14, 236, 64, 12, kShown},
    {"SCROLLBAR", "", IndexKindScroll, 80, 235, 10, 14, WS_CHILD | WS_VISIBLE | SBS_VERT},
    {"EDIT", "", IndexTarget, 94, 236, 48, 12, kEdit},

    {"BUTTON", "One Page Summary Graphs", -1, 6, 256, 340, 70, kGroup},
    {"STATIC", "Graph 1", -1, 14, 270, 30, 9, kLabel},
    {"EDIT", "", GraphCaption1, 46, 268, 276, 12, kCaption},
    {"BUTTON", "...", GraphButton1, 326, 268, 14, 12, kButton | WS_GROUP},
    {"STATIC", "Graph 2", -1, 14, 284, 30, 9, kLabel},
    {"EDIT", "", GraphCaption2, 46, 282, 276, 12, kCaption},
    {"BUTTON", "...", GraphButton2, 326, 282, 14, 12, kButton},
    {"STATIC", "Graph 3", -1, 14, 298, 30, 9, kLabel},
    {"EDIT", "", GraphCaption3, 46, 296, 276, 12, kCaption},
    {"BUTTON", "...", GraphButton3, 326, 296, 14, 12, kButton},
    {"STATIC", "Graph 4", -1, 14, 312, 30, 9, kLabel},
    {"EDIT", "", GraphCaption4, 46, 310, 276, 12, kCaption},
    {"BUTTON", "...", GraphButton4, 326, 310, 14, 12, kButton},

    {"BUTTON", "Make Default", MakeDefault, 14, 338, 80, 11,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_RADIOBUTTON},
    {"BUTTON", "OK", IDOK, 214, 334, 60, 16,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON},
    {"BUTTON", "Cancel", IDCANCEL, 282, 334, 60, 16, kButton},
};

// DS_CENTER places the window in the middle of the work area, so the 0, 0 origin in the templates
// does not decide where it opens.
constexpr DWORD kStyle = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr const char* kTitle = "Once Through 'What-if' Scenarios";

const DialogTemplate kWhatIf = {kDialogWhatIf, kTitle, 10,     "MS Sans Serif", 0, 0,
                                352,           360,    kStyle, kItems};
// Dialog units scale with the font, so the same 352 x 360 units take fewer pixels at 7 point than
// at 10, and no coordinate has to change.
const DialogTemplate kWhatIfSmall = {
    kDialogWhatIfSmall, kTitle, 7, "Small Fonts", 0, 0, 352, 360, kStyle, kItems};
const DialogTemplate kWhatIfLarge = {
    kDialogWhatIfLarge, kTitle, 12, "MS Sans Serif", 0, 0, 352, 360, kStyle, kItems};

} // namespace

const DialogTemplate& WhatIfTemplate() {
    return kWhatIf;
}

const DialogTemplate& WhatIfSmallTemplate() {
    return kWhatIfSmall;
}

const DialogTemplate& WhatIfLargeTemplate() {
    return kWhatIfLarge;
}
