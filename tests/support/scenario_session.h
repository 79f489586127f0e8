// A user's session through the real main window: waters typed into the water forms of the
// INPUT CHEMISTRY commands, the what-if commands, and the text of every open result page, of its
// PRINT (read back from the printed document) and of its COPY. The waters of the invariant tests
// (a soft water, a cooling water, a seawater and a brackish water) are typed as a user types them:
// mg/L, alkalinity as CaCO3, degrees Celsius.
#pragma once

#include "engine/dosing.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "input/mix_input.h"
#include "pages/result_page.h"
#include "platform/dialog_template.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_print.h"
#include "platform/win.h"
#include "resources/command_ids.h"
#include "resources/dialog_mix_input.h"
#include "resources/dialog_water_form.h"
#include "state/mix_records.h"
#include "state/scenario_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// One water as typed into the form: (edit control, text) pairs, and the descriptions.
struct TypedWater {
    const char* name;
    std::vector<std::pair<int, const char*>> fields;
};

namespace scenario {

// Edit controls of the water form.
constexpr int kCalcium = 1010, kMagnesium = 1009, kSodium = 1011, kPotassium = 1012;
constexpr int kPh = 1015, kChloride = 1021, kSulfate = 1022, kMAlkalinity = 1023;
constexpr int kSilica = 1027, kTemperature = 1031;

inline TypedWater Water(const char* name, const char* id, const char* ph, const char* ca,
                        const char* mg, const char* na, const char* k, const char* cl,
                        const char* so4, const char* alkalinity, const char* silica,
                        const char* temperature) {
    return {name,
            {{kWformDescription1, id},
             {kWformIdNumber, "7"},
             {kWformSampleDate, "03-14-2024"},
             {kWformReportDate, "03-15-2024"},
             {kWformTime, "9:30"},
             {kPh, ph},
             {kCalcium, ca},
             {kMagnesium, mg},
             {kSodium, na},
             {kPotassium, k},
             {kChloride, cl},
             {kSulfate, so4},
             {kMAlkalinity, alkalinity},
             {kSilica, silica},
             {kTemperature, temperature}}};
}

// The waters of the invariant tests. The cooling water is the source water of the reported
// faults (sulfate left to the ion balance).
inline const std::vector<TypedWater>& TableOfWaters() {
    static const std::vector<TypedWater> waters = {
        Water("soft water", "Soft lake", "7.2", "12", "3", "9", "1.5", "14", "10", "30", "6", "15"),
        Water("cooling water", "Tower make-up", "7.8", "80", "25", "60", "5", "90", "0", "150",
              "15", "30"),
        Water("seawater", "Open sea", "8.1", "412", "1290", "10770", "399", "19350", "2710", "116",
              "2", "25"),
        Water("brackish water", "Estuary well", "7.4", "150", "60", "600", "15", "900", "300",
              "250", "25", "35"),
    };
    return waters;
}

// Water two of the reported fault: a softer, colder water.
inline TypedWater SecondWater() {
    return Water("water two", "Second well", "7.2", "20", "5", "15", "2", "20", "0", "60", "8",
                 "20");
}

inline void TypeWater(HWND form, const TypedWater& water) {
    for (const auto& [control, text] : water.fields)
        TestingTypeText(form, control, text);
}

// The units of the typed waters: mg/L, alkalinity as CaCO3, degrees Celsius.
inline void UseTypedUnits() {
    ConcentrationBasis = BasisMgL;
    UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
    UnitSettings.choices[UnitField::Temperature] = 1;
}

// The what-if settings the session tests give every run, as a user sets them: the typed units, pH
// control by sulfuric acid and caustic soda with "Translate Source pH", the targets, the profile
// ranges and the blend's ends.
inline void UseWhatIfSettings() {
    UseTypedUnits();
    PhControlMode = 3;
    PhPredictionMethod = 3;
    UnitSettings.acidChoice = AcidKind::Sulfuric;
    UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
    TargetSettings.PhTarget = 7.5f;
    TargetSettings.TargetPh = 7.2f;
    TargetSettings.IndexTarget = 0.0f;
    TargetSettings.IndexKind = 0;
    ProfileRanges.Ph = {6.9f, 8.7f, 7.8f};
    ProfileRanges.Temperature = {15.0f, 45.0f, 30.0f};
    BlendSettings.LowPercent = 0.0f;
    BlendSettings.HighPercent = 100.0f;
}

// Types the water into the form of a water command (source water, water one, water two) and
// presses OK; the command then recalculates it and opens its pages.
inline void EnterWater(HWND window, int command, const TypedWater& water) {
    TestingScriptNextDialog(0, [water](HWND form) {
        TypeWater(form, water);
        TestingClickButton(form, IDOK);
    });
    SendMessageA(window, WM_COMMAND, static_cast<WPARAM>(command), 0);
    TestingPumpUntilIdle();
}

// The multi-mix input as a user fills it: the first water at `firstWeight` % (60 unless said),
// ADD NEW and the second water at `secondWeight` % (40), then MIX. Yes answers the question ADD NEW
// asks for a source after the last one, and only that question: another box in its place fails
// the test with its text, as does a store left without the two sources at their weights (the
// second typed over the first where the question was never put).
inline void EnterMix(HWND window, const TypedWater& first, const TypedWater& second,
                     const char* firstWeight = "60", const char* secondWeight = "40") {
    const int form = ChooseTemplateByWidth(GetSystemMetrics(SM_CXSCREEN), kDialogMixInputSmall,
                                           kDialogMixInputMedium, kDialogMixInputLarge);
    TestingScriptNextDialog(form, [first, firstWeight](HWND dialog) {
        TypeWater(dialog, first);
        TestingTypeText(dialog, kMixWeight, firstWeight);
        TestingClickButton(dialog, IDOK);
    });
    TestingAnswerNextMessageBoxWith([](const TestingMessageBox& box) {
        const bool question = box.caption == kMixLastCaption && box.text == kMixLastQuestion;
        EXPECT_TRUE(question) << "the multi-mix input showed \"" << box.caption << ": " << box.text
                              << "\" where ADD NEW asks for a new source";
        return question ? IDYES : IDOK;
    });
    TestingScriptNextDialog(form, [second, secondWeight](HWND dialog) {
        TestingClickButton(dialog, kMixAddNext);
        TypeWater(dialog, second);
        TestingTypeText(dialog, kMixWeight, secondWeight);
        TestingClickButton(dialog, kMixMix);
    });
    SendMessageA(window, WM_COMMAND, kCmdMixInput, 0);
    TestingPumpUntilIdle();
    EXPECT_EQ(MixSourceStore.lastSourceIndex, 1) << "the multi-mix input kept one source";
    EXPECT_EQ(MixSourceStore.present[0] + MixSourceStore.present[1], 2);
    EXPECT_FLOAT_EQ(MixSourceStore.weightPercent[0], std::stof(firstWeight));
    EXPECT_FLOAT_EQ(MixSourceStore.weightPercent[1], std::stof(secondWeight));
}

// OK on a water command's form without typing anything: the water's pages open again.
inline void ReopenWaterPages(HWND window, int command) {
    TestingScriptNextDialog(0, [](HWND form) { TestingClickButton(form, IDOK); });
    SendMessageA(window, WM_COMMAND, static_cast<WPARAM>(command), 0);
    TestingPumpUntilIdle();
}

inline HWND RoleWindow(int role) {
    const OpenPageEntry& e = OpenPageRegistry[role];
    return e.open && e.window != nullptr && IsWindow(e.window) ? e.window : nullptr;
}

inline std::string WindowTitle(HWND window) {
    char text[160] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

inline std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        std::string trimmed = line;
        while (!trimmed.empty() && trimmed.back() == ' ')
            trimmed.pop_back();
        text += trimmed + "\n";
    }
    return text;
}

// The page's title and its lines as drawn, repainted first.
inline std::string PageText(HWND page) {
    if (page == nullptr)
        return "(no page)";
    InvalidateRect(page, nullptr, TRUE);
    UpdateWindow(page);
    TestingPumpUntilIdle();
    return WindowTitle(page) + "\n" + Joined(TestingWindowLines(page));
}

// What another program pastes after the page's COPY (430) or another copy command.
inline std::string CopyText(HWND page, int command = PageCommand::CmdCopy) {
    TestingSetClipboardFromOtherProgram("text/plain", "before");
    SendMessageA(page, WM_COMMAND, static_cast<WPARAM>(command), 0);
    TestingPumpUntilIdle();
    TestingRepublishClipboardAsOtherProgram();
    std::string text = TestingClipboardMimeData("text/plain");
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

// The text with the time of day of a sample heading ("Sample ID: ... at 1647") as "at hhmm": the
// mixed water is stamped with the clock time at which it was mixed, which the histories do not
// share.
inline std::string WithoutClockTime(const std::string& text) {
    std::istringstream in(text);
    std::string out, line;
    while (std::getline(in, line)) {
        if (line.find("Sample ID:") != std::string::npos) {
            const std::size_t at = line.rfind(" at ");
            if (at != std::string::npos) {
                std::size_t digits = line.find_first_not_of(' ', at + 4);
                std::size_t end = digits;
                while (end < line.size() && line[end] >= '0' && line[end] <= '9')
                    ++end;
                if (digits != std::string::npos && end > digits)
                    line.replace(digits, end - digits, "hhmm");
            }
        }
        out += line + "\n";
    }
    return out;
}

// The printed document's text, page by page, each piece placed on its line (by its y) in the
// order of its x, pieces of one line joined by a blank.
inline std::string PrintedText() {
    std::string text;
    for (const auto& page : TestingPrintedPages()) {
        std::map<int, std::vector<std::pair<int, std::string>>> lines;
        for (const TestingPrintedText& piece : page)
            lines[piece.y].push_back({piece.x, piece.text});
        for (auto& [y, pieces] : lines) {
            std::sort(pieces.begin(), pieces.end());
            std::string line;
            for (const auto& piece : pieces)
                line += (line.empty() ? "" : " ") + piece.second;
            text += line + "\n";
        }
        text += "\f\n";
    }
    return text;
}

// Runs a command (a page's PRINT, a REPORTS command) into a PDF and reads the document back.
// Empty when nothing was printed.
inline std::string PrintOf(HWND target, int command, const std::string& pdf) {
    TestingResetPrintDriver(); // no document of an earlier print is read back
    TestingDirectPrintingTo(pdf);
    TestingAnswerPrintDialog(true);
    SendMessageA(target, WM_COMMAND, static_cast<WPARAM>(command), 0);
    TestingPumpUntilIdle();
    TestingDirectPrintingTo("");
    // One print dialog, answered: a document of this print was ended.
    EXPECT_EQ(TestingPrintDialogsShown().size(), 1u) << "command " << command << " printed nothing";
    return TestingPrintDialogsShown().size() == 1 ? PrintedText() : std::string();
}

// The numbers of a text, in order: every run that reads as a decimal number.
inline std::vector<double> NumbersIn(const std::string& text) {
    std::vector<double> numbers;
    const char* p = text.c_str();
    while (*p != '\0') {
        const bool startsNumber =
            (*p >= '0' && *p <= '9') ||
            ((*p == '-' || *p == '.') && ((p[1] >= '0' && p[1] <= '9') || p[1] == '.'));
        if (!startsNumber) {
            ++p;
            continue;
        }
        char* end = nullptr;
        const double v = std::strtod(p, &end);
        if (end == p) {
            ++p;
            continue;
        }
        numbers.push_back(v);
        p = end;
    }
    return numbers;
}

// The value cell at (line, column) of a page's lines, 7 characters, trimmed; empty when absent.
inline std::string CellAt(const std::vector<std::string>& lines, int line, int column,
                          int width = 7) {
    if (line < 0 || line >= static_cast<int>(lines.size()) ||
        column >= static_cast<int>(lines[line].size()))
        return "";
    std::string cell = lines[line].substr(column, width);
    const auto first = cell.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    cell = cell.substr(first);
    while (!cell.empty() && cell.back() == ' ')
        cell.pop_back();
    return cell;
}

// The row of a page whose label (from `column`) begins with `label`; -1 when none.
inline int LineOf(const std::vector<std::string>& lines, const std::string& label, int column) {
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        if (lines[i].size() >= column + label.size() &&
            lines[i].compare(column, label.size(), label) == 0)
            return i;
    return -1;
}

} // namespace scenario
