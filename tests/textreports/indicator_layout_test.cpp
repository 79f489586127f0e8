// Layouts of the indicator summary by print selection and model flags, and the growth of the
// report buffer.
#include "report_fixture.h"

#include "state/product_slots.h"
#include "textreports/indicator_summary_text.h"
#include "ui/cell_text.h"
#include "ui/formatters.h"

#include <algorithm>
#include <utility>

namespace textreport_test {
namespace {

// The section's lines between the identification block and the closing rule.
std::vector<std::string> Body() {
    // The slice below drops 12 lines at the front and 3 at the end, so the report must have at
    // least 15. If the opening gains or loses a line, the 12 has to follow it, or body[0] is no
    // longer the first heading.
    std::vector<std::string> lines = Lines(Build(ReportType::Indicators));
    // 12 lines of opening (rule, blank, title, rule, blank, 2 texts, blank, 2 fields, rule,
    // blank); the closing rule and the page end at the end.
    return std::vector<std::string>(lines.begin() + 12, lines.end() - 3);
}

// A print flag works in reverse: 1 hides a row and 0 prints it. Tests call this first and then
// clear the entries of the rows they want, so that nothing else is in the section.
void DeselectAllIndicators() {
    std::fill(std::begin(DisplayConfig.IndicatorPrintFlags),
              std::end(DisplayConfig.IndicatorPrintFlags), 1);
}

// Matches whole lines only, so padding and trailing blanks count: a row that also carries a
// right-hand half is not found by its left half alone.
bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Builds an expected line from left to right, the innermost call being the leftmost text. The line
// is padded with blanks up to the column and never cut: At(30, "  35.20", "  D.I.C. (mg/L C)")
// pads 17 characters to 30 and ends at 37, while a line already past the column just gets the text
// appended.
std::string At(int column, const std::string& text, std::string line = "") {
    if (static_cast<int>(line.size()) < column)
        line.resize(static_cast<std::size_t>(column), ' ');
    return line + text;
}

using IndicatorLayoutTest = ReportTest;

// Every flag set: the opening, the empty heading line of the first block and the closing.
TEST_F(IndicatorLayoutTest, NothingSelectedWritesTheEmptyHeadingLineOnly) {
    DeselectAllIndicators();
    EXPECT_EQ(Body(), std::vector<std::string>{""});
}

// Without a simple index and a bound ion the section ends after the first block, whatever the
// chemical properties, conditions, corrosion and treatment would write.
TEST_F(IndicatorLayoutTest, DeselectedIndicesAndBoundIonsEndTheSection) {
    // These eight entries cover the five simple indices and the three bound ions; the mineral rows
    // keep their flags, so the first block is still written in full.
    for (int flag : {26, 27, 28, 29, 30, 31, 32, 48})
        DisplayConfig.IndicatorPrintFlags[flag] = 1;
    // A named and selected product gives the treatment block something to write, so its absence
    // below comes from the deselected indices and ions and not from a lack of data.
    std::strcpy(ProductOne.record.name, "Inhibitor X");
    SlotFlags.productOne = 1;
    AnyProductSelected = 1;
    std::vector<std::string> body = Body();
    EXPECT_FALSE(Contains(body, At(40, "BOUND IONS", "SIMPLE INDICES       ")));
    EXPECT_FALSE(Contains(body, At(40, "OPERATING CONDITIONS", "CHEMICAL PROPERTIES")));
    EXPECT_FALSE(Contains(body, "TREATMENT RECOMMENDATION"));
    // Stops the test on an empty body, since back() on an empty vector is undefined.
    ASSERT_FALSE(body.empty());
    EXPECT_EQ(body.back().substr(0, 21), "  Zinc phosphate (Zn3"); // the last row of the block
    // One bound ion brings the later blocks back.
    DisplayConfig.IndicatorPrintFlags[30] = 0;
    // The body has to be built again, because the earlier one is a copy of the text written before
    // entry 30 was cleared.
    body = Body();
    EXPECT_TRUE(Contains(body, At(40, "OPERATING CONDITIONS", "CHEMICAL PROPERTIES")));
    EXPECT_TRUE(Contains(body, "TREATMENT RECOMMENDATION"));
    SlotFlags.productOne = 0;
    AnyProductSelected = 0;
}

// The operating conditions share lines with the chemical properties: temperature goes beside the
// first property and time beside the second. With D.I.C. as the only property, time still gets a
// line of its own, blank up to column 42.
TEST_F(IndicatorLayoutTest, OneSelectedRowStillWritesTheTimeRow) {
    DeselectAllIndicators();
    DisplayConfig.IndicatorPrintFlags[49] = 0; // D.I.C.
    DisplayConfig.IndicatorPrintFlags[30] = 0; // calcium, total and free
    const std::vector<std::string> body = Body();
    EXPECT_TRUE(Contains(body, At(40, "OPERATING CONDITIONS", "CHEMICAL PROPERTIES")));
    // The degree sign is the single byte B0. The literal is split after it because a hex escape
    // takes in all hex digits that follow, and the C of "C) " would be read as one.
    EXPECT_TRUE(Contains(body, At(71, "  35.00",
                                  At(42,
                                     "Temperature (\xB0"
                                     "C) ",
                                     At(30, "  35.20", "  D.I.C. (mg/L C)")))));
    EXPECT_TRUE(Contains(body, At(71, "   2.00", At(42, "Time(hrs.)"))));
}

// With no excess column beside it, the saturation block is written as one centred table: heading
// at 19, names at 21 and values at 55, where the two-column layout has 0, 2 and 30.
TEST_F(IndicatorLayoutTest, SaturationAloneMovesToTheMiddle) {
    DeselectAllIndicators();
    DisplayConfig.IndicatorPrintFlags[0] = 0;
    const std::vector<std::string> body = Body();
    ASSERT_GE(body.size(), 2u);
    EXPECT_EQ(body[0], At(19, "SATURATION LEVEL"));
    EXPECT_EQ(body[1], At(55, "   5.28", At(21, "Calcite (CaCO3)")));
}

// Headings and values share their right edges: TOTAL at 54 and the seven-wide value at 52 both end
// before column 59, FREE at 65 and the value at 62 both before 69. Here 87.62 of 100.00 calcium is
// free, which leaves 12.38 bound.
TEST_F(IndicatorLayoutTest, BoundIonsAloneGetAColumnForTheFreeAmounts) {
    DeselectAllIndicators();
    DisplayConfig.IndicatorPrintFlags[30] = 0;
    const std::vector<std::string> body = Body();
    EXPECT_TRUE(Contains(body, At(65, "FREE", At(54, "TOTAL", At(21, "BOUND IONS")))));
    EXPECT_TRUE(Contains(body, At(62, "  87.62", At(52, " 100.00", At(23, "Calcium")))));
}

TEST_F(IndicatorLayoutTest, TheOrthophosphateSolubilityRowIsWrittenWhenSelected) {
    DeselectAllIndicators();
    DisplayConfig.IndicatorPrintFlags[51] = 0;
    DisplayConfig.IndicatorPrintFlags[30] = 0; // a bound ion, so that the later blocks follow
    const std::vector<std::string> body = Body();
    // As the only property selected, this row comes first in its block and so carries the
    // temperature in its right half.
    EXPECT_TRUE(Contains(body, At(71, "  35.00",
                                  At(42,
                                     "Temperature (\xB0"
                                     "C) ",
                                     At(30, " 0.0558", "  PO4 solubility(mg/L) ")))));
}

// Both slots must be zero for this case; a water that keeps its bicarbonate follows the narrower
// rule tested next.
TEST_F(IndicatorLayoutTest, IndicesWithoutCarbonateAreNotApplicable) {
    StoredWaters[WaterSlot::Source].results[ResultSlot::BicarbonateAll] = 0.0f;
    StoredWaters[WaterSlot::Source].results[ResultSlot::Carbonate] = 0.0f;
    const std::vector<std::string> body = Body();
    for (const char* label :
         {"Langelier ", "Ryznar ", "Puckorius ", "Larson-Skold Index ", "C.C.P.P. "}) {
        const std::string start = At(2, label);
        // Searches by the start of the line, because the first index rows also carry a bound ion
        // in their right half and would not match as whole lines.
        auto line = std::find_if(body.begin(), body.end(), [&](const std::string& l) {
            return l.compare(0, start.size(), start) == 0;
        });
        ASSERT_NE(line, body.end()) << label;
        EXPECT_EQ(line->substr(30, 7), "    N/A") << label;
    }
}

// The summary's own rule beside the indices' values: a water with bicarbonate but no carbonate
// (slot 29) takes a Larson-Skold of +-99 as no index, and its C.C.P.P. with it; any other
// Larson-Skold, or the same 99 beside carbonate, is copied as it is.
TEST_F(IndicatorLayoutTest, TheLarsonSkoldMarksOfAWaterWithBicarbonateOnlyAreNotApplicable) {
    // A reference into the stored water, so what each case writes through it is what the next
    // Body() call reports.
    ResultVector& r = StoredWaters[WaterSlot::Source].results;
    // Guards the premise: without bicarbonate the indices would read N/A for want of carbonate
    // alkalinity, and the cases would prove nothing about the Larson-Skold marks.
    ASSERT_GT(r[ResultSlot::BicarbonateAll], 1.0f);
    r[ResultSlot::Ccpp] = 12.5f;
    struct Case {
        const char* name;
        float carbonate;
        float larsonSkold;
        const char* larsonSkoldCell;
        const char* ccppCell;
    };
    const Case cases[] = {
        {"99 with bicarbonate only", 0.0f, IndexMark::LarsonSkold, "    N/A", "    N/A"},
        {"-99 with bicarbonate only", 0.0f, -IndexMark::LarsonSkold, "    N/A", "    N/A"},
        {"0.4 with bicarbonate only", 0.0f, 0.4f, "  0.400", "  12.50"},
        {"99 beside carbonate", 3.0f, IndexMark::LarsonSkold, "  99.00", "  12.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r[ResultSlot::Carbonate] = c.carbonate;
        r[ResultSlot::LarsonSkold] = c.larsonSkold;
        const std::vector<std::string> body = Body();
        // Langelier is the control: its cell must keep its value in all four cases, which shows
        // that the rule reaches only Larson-Skold and C.C.P.P.
        const std::string langelier = Value7(r[ResultSlot::Langelier]);
        // The first pair spells out its type because the braced pairs after it take theirs from
        // it.
        for (const auto& [label, cell] :
             {std::pair<const char*, std::string>{"Langelier ", langelier},
              {"Larson-Skold Index ", c.larsonSkoldCell},
              {"C.C.P.P. ", c.ccppCell}}) {
            const std::string start = At(2, label);
            auto line = std::find_if(body.begin(), body.end(), [&](const std::string& l) {
                return l.compare(0, start.size(), start) == 0;
            });
            ASSERT_NE(line, body.end()) << label;
            EXPECT_EQ(line->substr(30, 7), cell) << label;
        }
    }
}

TEST_F(IndicatorLayoutTest, ResidenceTimeUnits) {
    struct Case {
        float seconds;
        const char* label;
        const char* value;
    };
    // Both limits belong to the smaller unit: 60 s is still seconds and 61 s is 61 / 60 = 1.02
    // minutes; 7294400 s is 2026 hours and one second more is 7294401 / 86400 = 84.43 days. A
    // float holds both large values exactly, so the one-second step is not lost.
    const Case cases[] = {
        {60.0f, "Time(secs)", "  60.00"},
        {61.0f, "Time(mins)", "   1.02"},
        {7294400.0f, "Time(hrs.)", "   2026"},
        {7294401.0f, "Time(days)", "  84.43"},
    };
    for (const Case& c : cases) {
        SystemSpec.ResidenceTime = c.seconds;
        EXPECT_TRUE(Contains(
            Body(), At(71, c.value, At(42, c.label, At(30, "  0.573", "  Pb solubility(ug/L)")))))
            << c.seconds;
    }
}

TEST_F(IndicatorLayoutTest, CorrosionRateAndTreatmentFollowTheirFlagsAndSelection) {
    // Clears the whole name fields first, so that no bytes of a longer earlier name stay behind
    // the copied one.
    std::memset(MetalOne.record.name, 0, sizeof MetalOne.record.name);
    std::memset(ProductOne.record.name, 0, sizeof ProductOne.record.name);
    std::strcpy(MetalOne.record.name, "Mild steel");
    std::strcpy(ProductOne.record.name, "Inhibitor {X} 17 ch"); // 19 characters: no unit
    SlotFlags.metalOne = 1;
    SlotFlags.productOne = 1;
    // The first output is printed as the dosage of product one (12.500) and the third as the
    // corrosion rate of metal one (1.250).
    StoredWaters[WaterSlot::Source].modelOutputs = {12.5f, 0.0f, 1.25f, 0.0f};
    AnyMetalSelected = 1;
    AnyProductSelected = 1;
    std::vector<std::string> body = Body();
    const std::string metal = At(30, "  1.250", "  Mild steel mpy");
    EXPECT_TRUE(Contains(body, At(40, "TREATMENT RECOMMENDATION", "PREDICTED CORROSION RATE")));
    EXPECT_TRUE(Contains(body, At(71, " 12.500", At(42, "Inhibitor {X} 17 ch", metal))));

    // With the dosage hidden, the metal's row must end right after its rate, which the whole-line
    // match on `metal` checks.
    DisplayConfig.ChemistryPrintFlags[19] = 1; // dosage not printed
    body = Body();
    EXPECT_TRUE(Contains(body, "PREDICTED CORROSION RATE"));
    EXPECT_TRUE(Contains(body, metal));
    EXPECT_FALSE(Contains(body, "TREATMENT RECOMMENDATION"));

    DisplayConfig.ChemistryPrintFlags[19] = 0;
    // Now the other way round: with the rate hidden, the treatment heading moves from column 40 to
    // the start of the line.
    DisplayConfig.ChemistryPrintFlags[20] = 1;
    UnitSettings.choices[UnitField::CorrosionRate] = 1;
    body = Body();
    EXPECT_TRUE(Contains(body, "TREATMENT RECOMMENDATION"));
    EXPECT_FALSE(Contains(body, "PREDICTED CORROSION RATE"));
}

// Every row of the section with every row selected, on a water whose every result slot holds a
// value of its own: each line holds its rows' labels and the values of their own slots at their
// columns, in list order. A row written from any other slot, at another column or out of order
// fails here.
TEST_F(IndicatorLayoutTest, EveryRowWritesItsOwnSlotAtItsColumnsWithAllRowsSelected) {
    ResultVector& r = StoredWaters[WaterSlot::Source].results;
    // The step of 1.25 keeps the slots apart at two decimals, and no slot is zero, so the indices
    // have their carbonate alkalinity and print values instead of N/A.
    for (int s = 0; s < ResultSlot::Count; ++s)
        r[s] = 1.0f + 1.25f * static_cast<float>(s); // 1.00, 2.25, 3.50 ...
    std::memset(MetalOne.record.name, 0, sizeof MetalOne.record.name);
    std::memset(ProductOne.record.name, 0, sizeof ProductOne.record.name);
    std::strcpy(MetalOne.record.name, "Mild steel");
    std::strcpy(ProductOne.record.name, "Inhibitor X");
    SlotFlags.metalOne = 1;
    SlotFlags.productOne = 1;
    StoredWaters[WaterSlot::Source].modelOutputs = {12.5f, 0.0f, 1.25f, 0.0f};
    AnyMetalSelected = 1;
    AnyProductSelected = 1;
    // Slot 49 is the lead solubility, whose row is in ug/L while its neighbours are in mg/L, hence
    // the factor of 1000: the slot's 62.25 is expected as 62250.
    auto cell = [&](int slot) {
        char text[kFormatBufferSize];
        FormatValue7(text, slot == 49 ? r[49] * 1000.0f : r[slot]);
        return std::string(text);
    };
    struct Row {
        const char* label;
        int slot;
    };
    // The order of the entries is the order of the printed rows and not that of the slots: calcium
    // phosphate is the fifth row but takes slot 3.
    const Row saturation[] = {
        {"Calcite (CaCO3)", 0},
        {"Aragonite (CaCO3)", 1},
        {"Anhydrite (CaSO4)", 4},
        {"Gypsum (CaSO4*2H2O)", 5},
        {"Calcium phosphate", 3},
        {"Hydroxyapatite", 39},
        {"Fluorite (CaF2)", 20},
        {"Silica (SiO2)", 2},
        {"Brucite (Mg(OH)2)", 12},
        {"Magnesium silicate", 40},
        {"Iron hydroxide (Fe(OH)3)", 36},
        {"Siderite (FeCO3)", 37},
        {"Strengite (FePO4*2H2O)", 38},
        {"Calcium oxalate (CaC2O4)", 62},
        {"Ca pyrophosphate (CaP2O7)", 58},
        {"Zinc phosphate (Zn3(PO4)2)", 54},
    };
    // Paired with the saturation list by position, so both need the same minerals in the same
    // order. The trailing blanks in some labels make no difference here, as At pads up to the
    // value's column anyway.
    const Row excess[] = {
        {"Calcite (CaCO3)", 21},           {"Aragonite (CaCO3)", 22},
        {"Anhydrite (CaSO4)", 23},         {"Gypsum (CaSO4*2H2O)", 24},
        {"Calcium phosphate", 25},         {"Hydroxyapatite ", 44},
        {"Fluorite (CaF2)", 26},           {"Silica (SiO2)", 19},
        {"Brucite (Mg(OH)2)", 46},         {"Magnesium silicate ", 45},
        {"Iron hydroxide (Fe(OH)3)", 41},  {"Siderite (FeCO3)", 42},
        {"Strengite (FePO4*2H2O)", 43},    {"Calcium oxalate (CaC2O4)", 63},
        {"Ca pyrophosphate (CaP2O7)", 59}, {"Zinc phosphate (Zn3(PO4)2)", 55},
    };
    const Row indices[] = {{"Langelier ", 10},
                           {"Ryznar ", 11},
                           {"Puckorius ", 31},
                           {"Larson-Skold Index ", 18},
                           {"C.C.P.P. ", 47}};
    // Each ion has two slots, the total printed at column 61 and the free amount at 71.
    const struct {
        const char* label;
        int total;
        int free;
    } bound[] = {{"Calcium", 6, 7}, {"Carbonate", 8, 9}, {"Phosphate", 16, 17}};
    const Row properties[] = {{"D.I.C. (mg/L C)", 48},        {"Pb solubility(ug/L)", 49},
                              {"Cu solubility(mg/L)", 50},    {"Zn solubility(mg/L) ", 51},
                              {"PPO4 solubility(mg/L) ", 52}, {"PO4 solubility(mg/L) ", 53}};

    std::vector<std::string> expected = {
        At(40, "FREE ION MOMENTARY EXCESS (ppm)", "SATURATION LEVEL")};
    for (std::size_t i = 0; i < std::size(saturation); ++i)
        expected.push_back(At(
            71, cell(excess[i].slot),
            At(42, excess[i].label, At(30, cell(saturation[i].slot), At(2, saturation[i].label)))));
    expected.push_back("");
    expected.push_back(
        At(74, "FREE", At(63, "TOTAL", At(40, "BOUND IONS", "SIMPLE INDICES       "))));
    for (std::size_t i = 0; i < std::size(indices); ++i) {
        std::string line = At(30, cell(indices[i].slot), At(2, indices[i].label));
        // There are five indices but three bound ions, so the last two index rows end after their
        // value at column 37.
        if (i < std::size(bound))
            line = At(71, cell(bound[i].free),
                      At(61, cell(bound[i].total), At(42, bound[i].label, line)));
        expected.push_back(line);
    }
    expected.push_back("");
    expected.push_back(At(40, "OPERATING CONDITIONS", "CHEMICAL PROPERTIES"));
    // Both texts start with 42 blanks from At; the substr(42) below strips them before the text is
    // set beside a property.
    const std::string operating[] = {At(71, "  35.00",
                                        At(42, "Temperature (\xB0"
                                               "C) ")),
                                     At(71, "   2.00", At(42, "Time(hrs.)"))};
    for (std::size_t i = 0; i < std::size(properties); ++i) {
        const std::string left = At(30, cell(properties[i].slot), At(2, properties[i].label));
        // From the third property on there is no operating condition left, and the row ends in
        // four blanks at column 42. They are part of the line and the comparison needs them.
        expected.push_back(i < 2 ? At(42, operating[i].substr(42), left) : At(42, "    ", left));
    }
    expected.push_back("");
    expected.push_back(At(40, "TREATMENT RECOMMENDATION", "PREDICTED CORROSION RATE"));
    expected.push_back(
        At(71, " 12.500", At(42, "Inhibitor X mg/L", At(30, "  1.250", At(2, "Mild steel mpy")))));
    expected.push_back("");

    const std::vector<std::string> body = Body();
    // Must stop the test on a mismatch, because the loop below indexes both vectors by the size of
    // one.
    ASSERT_EQ(body.size(), expected.size());
    for (std::size_t i = 0; i < body.size(); ++i)
        EXPECT_EQ(body[i], expected[i]) << "line " << i;
}

// Runs without the fixture, so it sets plain text itself and pairs the allocation with
// FreeReportBuffer.
TEST(ReportBufferGrowth, ALongReportNeverPassesTheEndOfItsBlock) {
    ReportBuffer.richText = 0;
    ASSERT_EQ(AllocReportBuffer(ReportType::Chemistry), 0);
    const std::size_t first = ReportBuffer.size;
    EXPECT_EQ(ReportBuffer.count, 0);
    EXPECT_EQ(ReportBuffer.text[first - 1], '\0');
    EXPECT_EQ(ReportBuffer.text[first - 2], ' ');
    for (int i = 0; i < 500; ++i) {
        // A rule is cut to 254 characters, so with its line end each line takes 256 and the 500
        // lines make 128000, more than the first block holds.
        EXPECT_EQ(WriteRule(300), 254);
        ReportNewLine();
    }
    EXPECT_GT(ReportBuffer.size, first);
    const std::string text = ReportBufferText();
    EXPECT_EQ(text.size(), 500u * 256u);
    // Looks at the third line, from offset 512, to show that text written early is still whole
    // after the buffer has grown.
    EXPECT_EQ(text.substr(256 * 2, 256), std::string(254, '_') + "\r\n");
    FreeReportBuffer();
}

TEST(ReportBufferPrimitives, WriteAtColumnPadsOnlyUpToItsColumn) {
    ReportBuffer.richText = 0;
    ASSERT_EQ(AllocReportBuffer(ReportType::Indicators), 0);
    // Writing an empty text still pads to column 35. The "x" asked for at 30 is then neither moved
    // back nor padded and lands at 35, leaving the column at 36; "y" at 38 gets the two blanks in
    // between.
    WriteAtColumn(35, "");
    WriteAtColumn(30, "x");
    EXPECT_EQ(ReportBuffer.column, 36);
    WriteAtColumn(38, "y");
    EXPECT_EQ(ReportBufferText(), std::string(35, ' ') + "x  y");
    FreeReportBuffer();
}

} // namespace
} // namespace textreport_test
