// Tests of the markup scan: runs and script characters, doubled and trailing marks, long texts,
// and the script offsets and font height.
#include "ui/markup_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs written as "[baseline]", "_(sub)" and "^(super)" for readable comparisons.
std::string Describe(const char* text) {
    std::string out;
    for (const MarkupRun& run : ParseMarkupText(text)) {
        switch (run.shift) {
        case MarkupShift::Baseline:
            out += "[" + run.text + "]";
            break;
        case MarkupShift::Subscript:
            out += "_(" + run.text + ")";
            break;
        case MarkupShift::Superscript:
            out += "^(" + run.text + ")";
            break;
        }
    }
    return out;
}

TEST(ParseMarkupText, Runs) {
    struct Case {
        const char* name;
        const char* text;
        const char* runs;
    };
    const Case kCases[] = {
        {"subscript", "CaCO_3", "[CaCO]_(3)"},
        {"superscript between runs", "M^3/min", "[M]^(3)[/min]"},
        {"doubled underscore is one literal", "H__2O", "[H_2O]"},
        {"doubled caret is one literal", "a^^b", "[a^b]"},
        {"no marks: one run", "Calcium", "[Calcium]"},
        {"empty", "", ""},
        {"starts with a mark", "_2", "_(2)"},
        {"a mark before each script character", "Ca_3(PO_4)_2", "[Ca]_(3)[(PO]_(4)[)]_(2)"},
        {"two script characters in a row", "x_1_2", "[x]_(1)_(2)"},
        {"single underscore lowers a caret", "_^", "_(^)"},
        {"single caret raises an underscore", "^_", "^(_)"},
        {"trailing underscore is literal", "Fe_", "[Fe_]"},
        {"trailing caret is literal", "M^", "[M^]"},
        {"lone mark is literal", "_", "[_]"},
        {"doubled mark then a trailing mark", "___", "[__]"},
        {"doubled mark then a subscript", "H___2", "[H_]_(2)"},
        {"unit caption", "mg/L PO_4", "[mg/L PO]_(4)"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Describe(c.text), c.runs);
    }
    EXPECT_TRUE(ParseMarkupText(nullptr).empty());
}

// No fixed limit on the length of a run between marks.
TEST(ParseMarkupText, LongRunsKeptWhole) {
    const std::string first(300, 'a');
    const std::string second(1000, 'b');
    const std::string text = first + "_2" + second;
    const std::vector<MarkupRun> runs = ParseMarkupText(text.c_str());
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, first);
    EXPECT_EQ(runs[1].text, "2");
    EXPECT_EQ(runs[2].text, second);
}

TEST(MarkupText, ScriptOffsetsAndFontHeight) {
    EXPECT_EQ(MarkupShiftOffset(MarkupShift::Baseline, 16), 0);
    EXPECT_EQ(MarkupShiftOffset(MarkupShift::Superscript, 16), -4);
    EXPECT_EQ(MarkupShiftOffset(MarkupShift::Subscript, 16), 4);
    EXPECT_EQ(MarkupShiftOffset(MarkupShift::Subscript, 13), 3);
    EXPECT_EQ(MarkupShiftOffset(MarkupShift::Superscript, 13), -3);
    EXPECT_EQ(ScriptFontHeight(16), 10);
    EXPECT_EQ(ScriptFontHeight(13), 8);
}

} // namespace

// A row label fits its cells: whole when it fits (a script character counts as one cell), else
// without the "as " of its basis, else with its name cut short and a full stop; the basis, with
// its closing parenthesis, is never cut.
TEST(FitRowLabel, ShortensOnlyWhatDoesNotFit) {
    struct Case {
        const char* name;
        const char* basis;
        int cells;
        const char* label;
        int length;
    } cases[] = {
        {"Calcium", "(as Ca)", 20, "Calcium(as Ca)", 14},
        {"Oxalic acid", "(as C_2O_4)", 20, "Oxalic acid(as C_2O_4)", 20}, // exactly 20 shown
        {"Pyrophosphate", "(as PO_4)", 20, "Pyrophosphate(PO_4)", 18},
        {"Pyrophosphate", "(as CaCO_3)", 20, "Pyrophosphate(CaCO_3)", 20},
        {"Pyrophosphate", "(as CaCO_3)", 24, "Pyrophosphate(as CaCO_3)", 23},
        {"Pyrophosphate", "(Ger Deg)", 20, "Pyrophosph.(Ger Deg)", 20},
        {"H_2S ", "(Ger Deg)", 12, "H_2.(Ger Deg)", 12},   // a mark keeps its character
        {"Pyrophosphate", "", 20, "Pyrophosphate", 13}, // no basis
        {"Temperature", "(^oF)", 20, "Temperature(^oF)", 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << c.basis << " in " << c.cells);
        const std::string label = FitRowLabel(c.name, c.basis, c.cells);
        EXPECT_EQ(label, c.label);
        EXPECT_EQ(MarkupTextLength(label.c_str()), c.length);
        EXPECT_LE(MarkupTextLength(label.c_str()), c.cells);
    }
}
