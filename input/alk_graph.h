// The pH-alkalinity graph window (class "AlkGraphWindow", menu 16) and the curve dialog's help
// window (class "HELP"). The graph plots pH = c0 + c1 A + c2 / A + c3 log10(A) of AlkPhCurve over
// the alkalinity with the entered pairs, and prints, copies and exports itself as an image. It
// holds the program's one graph window slot while open.
#pragma once

#include "platform/win.h"

#include <cstdint>

inline constexpr const char* kAlkGraphClass = "AlkGraphWindow";
inline constexpr const char* kAlkHelpClass = "HELP";
inline constexpr int kMenuAlkGraph = 16;

// Registers both classes (double clicks, arrow cursor, white background; the graph with menu
// 16). 1 on success.
int RegisterAlkGraphClasses(HINSTANCE instance);

// Opens (or shows again) the graph window when AlkPhCurve holds a valid pair.
void ShowAlkGraph(HWND owner);
// 1 when the graph window exists afterwards.
int CreateAlkGraphWindow(HWND owner);
void PaintAlkGraph(HDC dc, HWND window);
LRESULT AlkGraphWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT HelpWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// --- The parts of the painting that tests look at ------------------------------------------------

// The twelve anchor alkalinities by the alkalinity of the last valid pair.
void AlkGraphAnchors(float lastAlkalinity, float anchors[12]);
// The 45 curve samples over the anchors: four per interval, the last at anchors[11].
void AlkGraphSamples(const float anchors[12], float alkalinity[45], float ph[45]);
// The y axis of the graph for pH values from low to high.
void AlkGraphYAxis(double low, double high, double* axisLow, double* axisHigh,
                   std::int16_t* divisions);
// Which samples the curve joins: from the first not below yLow up to the last before one above
// yHigh or beyond xHigh. first is -1 when none is drawn; last is the last index drawn.
void AlkGraphCurveSpan(const float alkalinity[45], const float ph[45], double xHigh, double yLow,
                       double yHigh, int* first, int* last);

inline constexpr const char* kAlkGraphTitle = "pH - Alkalinity Profile";
inline constexpr const char* kAlkGraphXTitle = "Total Alkalinity";
inline constexpr const char* kAlkGraphDocument = "Printing Gorvex(R) Graph";
inline constexpr const char* kAlkExportTypeText =
    "I'm sorry. Images can be saved as BMP, PCX or TIF files only. File not saved!";
inline constexpr const char* kAlkHelpLines[8] = {
    "Use this module to enter your own pH Alkalinity relationship for a cycled cooling water.",
    "A minimum of four(4) pH - Alkalinity pairs should be entered.  A maximum of ten(10) pairs "
    "can be input.",
    "A custom version of the Default (Kunz) pH - Alkalinity model will be used if only one (1) "
    "point is entered.",
    "A zero Alkalinity will not be accepted due to the method to model pH & Alkalinity.",
    "pH will be accepted in the range of 0.0 to 14.0",
    "Press MODEL to see the results of the model and a display indicating the closeness of the "
    "model.",
    "Press GRAPH to plot the PREDICTED pH vs ALKALINITY, including an overlay of input "
    "pH-Alkalinty pairs.",
    "PRESS ANY KEY OR MOUSE DOUBLE CLICK TO RETURN TO THE INPUT FORM",
};
