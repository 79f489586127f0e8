// The one-page report's layout rules: the column grid of the worked example, captions, unit
// texts, mineral pairs, chemistry rows and labels, the PARAMETERS placement, the backgrounds, the
// metafile frame and the size of the one-page window.
#include "printing/one_page_layout.h"

#include "engine/analysis.h"
#include "engine/units.h"
#include "state/display_config.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Copies the first count edges into a vector so that a whole run compares in one EXPECT_EQ; count
// must not exceed the length of the edges array.
std::vector<int> Edges(const OnePageGrid& g, int count) {
    return std::vector<int>(g.edges, g.edges + count);
}

TEST(OnePageGrid, WorkedExampleAtCharacterWidthSix) {
    // Fills the global OnePageColumns, which the calls below read; without it the sub-column
    // counts would depend on whichever test ran before.
    SetFixedOnePageColumns();
    // Landscape, BodyCharWidth 6: LeftEdge 180, L = 204, R = 1284.
    const bool none[4] = {false, false, false, false};
    OnePageGrid g = ComputeOnePageGrid(204, 1284, OnePageColumns, none);
    // Half a column is the 1080 units of width divided by one more than the sub-column count,
    // rounded down: 1080 / 11 gives 98, so a column is 196. The first edge is 204 + 98 = 302, and
    // five columns on lies 1282, two short of R because of the rounding.
    EXPECT_EQ(g.subColumnCount, 10);
    EXPECT_EQ(g.columnWidth, 196);
    EXPECT_EQ(g.halfWidth, 98);
    EXPECT_EQ(Edges(g, 6), (std::vector<int>{302, 498, 694, 890, 1086, 1282}));
    EXPECT_EQ(g.tableRight, 1282);
    EXPECT_EQ(g.bandCount, 5);
    // A band covers the right half of its column, from the previous edge plus half a width to the
    // column's own edge.
    EXPECT_EQ(g.edges[3] + g.halfWidth, 988);  // band 4 [988, 1086]
    EXPECT_EQ(g.edges[4] + g.halfWidth, 1184); // band 5 [1184, 1282]

    const bool products[4] = {true, true, false, false};
    // Two outputs share one more full column: 1080 / 13 gives a half of 83 and a column of 166.
    // The anchor is the sixth edge, where the five series columns end, and each output takes one
    // half from there.
    g = ComputeOnePageGrid(204, 1284, OnePageColumns, products);
    EXPECT_EQ(g.subColumnCount, 12);
    EXPECT_EQ(g.columnWidth, 166);
    EXPECT_EQ(Edges(g, 7), (std::vector<int>{287, 453, 619, 785, 951, 1117, 1283}));
    EXPECT_EQ(g.anchor, 1117);
    EXPECT_EQ(g.outputLeft[0], 1117);
    EXPECT_EQ(g.outputRight[0], 1200);
    EXPECT_EQ(g.outputLeft[1], 1200);
    EXPECT_EQ(g.outputRight[1], 1283);
    EXPECT_EQ(g.bandCount, 6);
    EXPECT_EQ(g.edges[5] + g.halfWidth, 1200); // last band [1200, 1283]

    const bool all[4] = {true, true, true, true};
    // Four outputs divide without remainder, 1080 / 15 = 72, so the last edge falls exactly on R.
    g = ComputeOnePageGrid(204, 1284, OnePageColumns, all);
    EXPECT_EQ(g.subColumnCount, 14);
    EXPECT_EQ(g.columnWidth, 144);
    EXPECT_EQ(Edges(g, 8), (std::vector<int>{276, 420, 564, 708, 852, 996, 1140, 1284}));
    EXPECT_EQ(g.tableRight, 1284);
    EXPECT_EQ(
        (std::vector<int>{g.outputLeft[0], g.outputRight[0], g.outputLeft[1], g.outputRight[1],
                          g.outputLeft[2], g.outputRight[2], g.outputLeft[3], g.outputRight[3]}),
        (std::vector<int>{996, 1068, 1068, 1140, 1140, 1212, 1212, 1284}));
    EXPECT_EQ(g.bandCount, 7);
}

TEST(OnePageGrid, OddCountsEndWithAnUnbandedHalfColumn) {
    SetFixedOnePageColumns();
    // One product: w = 180, h = 90; the product takes [A, A + h], the last, unbanded place.
    const bool one[4] = {true, false, false, false};
    OnePageGrid g = ComputeOnePageGrid(204, 1284, OnePageColumns, one);
    EXPECT_EQ(g.subColumnCount, 11);
    EXPECT_EQ(g.edges[5], 294 + 5 * 180);
    EXPECT_EQ(g.tableRight, g.edges[5] + 90);
    EXPECT_EQ(g.outputLeft[0], g.anchor);
    EXPECT_EQ(g.outputRight[0], g.tableRight);
    // Bands are counted in whole columns, 11 / 2 = 5, which leaves the final half out.
    EXPECT_EQ(g.bandCount, 5);

    // Product two alone takes the first output place; product one and both metals: 13.
    const bool second[4] = {false, true, false, false};
    // Places are handed out only to outputs that are switched on, while outputLeft and outputRight
    // stay indexed by the output itself, so index 1 can hold the first place.
    g = ComputeOnePageGrid(204, 1284, OnePageColumns, second);
    EXPECT_EQ(g.outputLeft[1], g.anchor);
    EXPECT_EQ(g.outputRight[1], g.anchor + g.halfWidth);
    const bool mix[4] = {true, false, true, true};
    g = ComputeOnePageGrid(204, 1284, OnePageColumns, mix);
    EXPECT_EQ(g.subColumnCount, 13);
    // With 13 sub-columns the half is 1080 / 14 = 77 and the anchor 204 + 77 + 5 * 154 = 1051.
    // Index 1 is off, so index 2 takes the second place, 1128 to 1205, and index 3 ends at 1051 +
    // 77 + 154 = 1282.
    const int a = g.anchor, h = g.halfWidth;
    EXPECT_EQ(g.outputLeft[2], a + h);
    EXPECT_EQ(g.outputRight[2], a + 2 * h);
    EXPECT_EQ(g.outputRight[3], a + h + g.columnWidth);
    EXPECT_EQ(g.bandCount, 6);
}

TEST(OnePageSeries, CaptionsPairsAndUnits) {
    struct Case {
        int series;
        const char* caption;
        const char* formula;
    };
    UnitSettings.choices[UnitField::CorrosionRate] = 0;
    // Numbers without a caption yield UNKNOWN and leave the formula buffer as it was. The last
    // case shows that only the low 16 bits of the series number count: 65536 + 10 is read as 10.
    for (const Case& c : {Case{21, "Calcite", "CaCO_3"}, Case{0, "Calcite", "CaCO_3"},
                          Case{49, "     ", "Max Pb"}, Case{-1, "Carbon Steel", "mpy"},
                          Case{65, "Zn pyrophosphate", "ZnP_2O_7"}, Case{6, "UNKNOWN", "kept"},
                          Case{-99, "UNKNOWN", "kept"}, Case{65536 + 10, "     ", "Langelier"}}) {
        char caption[21] = "";
        // Refilled for each case, so a formula left unwritten shows up as "kept".
        char formula[17] = "kept";
        GetSeriesCaption(c.series, caption, formula);
        EXPECT_STREQ(caption, c.caption) << c.series;
        EXPECT_STREQ(formula, c.formula) << c.series;
    }
    UnitSettings.choices[UnitField::CorrosionRate] = 1;
    char caption[21], formula[17];
    GetSeriesCaption(-1, caption, formula);
    EXPECT_STREQ(formula, "mm/yr");
    UnitSettings.choices[UnitField::CorrosionRate] = 0;

    // The order of a pair matters: 0 with 21 is accepted, 21 with 0 is not.
    EXPECT_EQ(IsValidReportColumn(0, 21), 1);
    EXPECT_EQ(IsValidReportColumn(21, 0), 0);
    EXPECT_EQ(IsValidReportColumn(58, 59), 1);
    EXPECT_EQ(IsValidReportColumn(10, 18), 0);

    // The unit row of the fixed column set, left to right.
    SetFixedOnePageColumns();
    std::vector<std::string> units;
    // Negative entries are unused places and are skipped. Each remaining series must have a unit
    // text, because a std::string cannot be built from a null pointer.
    for (int k = 0; k < 7; ++k)
        for (int s : OnePageColumns.series[k])
            if (s >= 0)
                units.push_back(SeriesUnitText(s));
    EXPECT_EQ(units,
              (std::vector<std::string>{"   xSAT", "  mg/L", " L.S.I.", "  Ratio", "   mg/L",
                                        "   mg/L", "   ug/L", "   mg/L", "   mg/L", "   mg/L"}));
    // A series with no unit returns null, so a caller has to test the result before using it as
    // text.
    EXPECT_EQ(SeriesUnitText(6), nullptr);
}

TEST(OnePageChemistry, RowListsAndParametersPlacement) {
    std::int32_t flags[36] = {};
    ChemistryRowLists lists{};
    // A zero flag keeps a row and a nonzero flag hides it; each list ends with -1 after its last
    // code.
    BuildChemistryRowLists(flags, lists);
    EXPECT_EQ(lists.cationCount, 9);
    EXPECT_EQ(lists.anionCount, 14);
    EXPECT_EQ(lists.cation[4], 9); // iron before ammonia
    EXPECT_EQ(lists.anion[10], 0); // cyanide
    EXPECT_EQ(lists.anion[14], -1);
    std::fill(std::begin(flags), std::end(flags), 1);
    BuildChemistryRowLists(flags, lists);
    EXPECT_EQ(lists.cationCount + lists.anionCount, 0);
    EXPECT_EQ(lists.cation[0], -1);

    struct Case {
        int c, a, row;
        ParametersPlace place;
        int extra;
    };
    using P = ParametersPlace;
    // In these cases a difference of two or more rows puts the block under the shorter list, at
    // the larger of the shorter count and the longer count less 3: 9/14 gives 11, 7/9 gives 7, 9/5
    // gives 6. Closer counts place it across both columns, below the longer list, and need two
    // extra rows instead of one.
    for (const Case& k : {Case{9, 14, 11, P::CationColumn, 1}, Case{0, 0, 0, P::Across, 2},
                          Case{7, 9, 7, P::CationColumn, 1}, Case{9, 7, 7, P::AnionColumn, 1},
                          Case{9, 5, 6, P::AnionColumn, 1}, Case{9, 8, 9, P::Across, 2},
                          Case{9, 9, 9, P::Across, 2}}) {
        ParametersPlacement p = PlaceParameters(k.c, k.a);
        EXPECT_EQ(p.row, k.row) << k.c << "/" << k.a;
        EXPECT_EQ(p.place, k.place) << k.c << "/" << k.a;
        EXPECT_EQ(p.extraRows, k.extra) << k.c << "/" << k.a;
    }
}

TEST(OnePageChemistry, LabelsFollowTheUnitChoices) {
    // The labels depend on these globals, so they are saved here and put back at the end for the
    // other tests.
    const auto saved = UnitSettings;
    const auto savedBasis = ConcentrationBasis;
    std::memset(DisplayConfig.ChemistryPrintFlags, 0, sizeof DisplayConfig.ChemistryPrintFlags);
    std::memset(UnitSettings.choices, 0, sizeof UnitSettings.choices);
    StoredWaters[WaterSlot::Source].analysis.values[7] = 40.5f; // the report's water
    TotalCyanide = 0.25f;
    std::string label;
    float value = 0;
    // The first argument picks the table: code 0 is calcium among the cations and cyanide among
    // the anions.
    ASSERT_TRUE(ChemistryRowText(true, 0, label, value));
    EXPECT_EQ(label, "Calcium(as Ca)");
    EXPECT_FLOAT_EQ(value, 40.5f);
    // Choice 4 drops the "(as ...)" suffix from the label.
    UnitSettings.choices[UnitField::Calcium] = 4;
    ChemistryRowText(true, 0, label, value);
    EXPECT_EQ(label, "Calcium");
    UnitSettings.choices[UnitField::Sulfate] = 4;
    ChemistryRowText(false, 15, label, value);
    EXPECT_EQ(label, "Sulfate");

    // The alkalinity form changes what a code means: 17 is dissolved CO_2 under form 2 and acidity
    // under form 1.
    UnitSettings.alkalinityForm = 2;
    ChemistryRowText(false, 17, label, value);
    EXPECT_EQ(label, "Dissolved CO_2(as CO_2)");
    ChemistryRowText(false, 18, label, value);
    EXPECT_EQ(label, "Bicarbonate(as HCO_3)");
    UnitSettings.alkalinityForm = 1;
    ChemistryRowText(false, 17, label, value);
    EXPECT_EQ(label, "Acidity(as CaCO_3)");
    ChemistryRowText(false, 19, label, value);
    EXPECT_EQ(label, "\"P\" Alkalinity(as CaCO_3)");

    ConcentrationBasis = 3;
    ChemistryRowText(false, 0, label, value);
    EXPECT_EQ(label, "Cyanide(epm)");
    // Cyanide's value comes from the separate TotalCyanide, not from the analysis values set
    // above.
    EXPECT_FLOAT_EQ(value, 0.25f);
    ConcentrationBasis = 2;
    ChemistryRowText(false, 0, label, value);
    EXPECT_EQ(label, "Cyanide(as CN)");

    EXPECT_FALSE(ChemistryRowText(true, 14, label, value)); // chloride is an anion code
    DisplayConfig.ChemistryPrintFlags[0] = 1;
    EXPECT_FALSE(ChemistryRowText(true, 0, label, value));
    DisplayConfig.ChemistryPrintFlags[0] = 0;

    UnitSettings.choices[UnitField::Temperature] = 1;
    EXPECT_EQ(TemperatureRowLabel(), "Temperature(^oC)");
    // A choice with no unit text leaves the bare name.
    UnitSettings.choices[UnitField::Temperature] = 5;
    EXPECT_EQ(TemperatureRowLabel(), "Temperature");
    UnitSettings = saved;
    ConcentrationBasis = savedBasis;
}

TEST(OnePageFrame, BackgroundsMetafileFrameAndWindowSize) {
    EXPECT_EQ(WindowBackgroundFor(1165, 901), kOnePageWideBackground);
    // A square window counts as tall.
    EXPECT_EQ(WindowBackgroundFor(900, 900), kOnePageTallBackground);
    EXPECT_EQ(PrinterBackgroundFor(1310, 1000), kOnePageWideBackground); // ratio exactly 1.31
    EXPECT_EQ(PrinterBackgroundFor(1000, 1310), kOnePageTallPrintBackground);
    // The longer side over the shorter decides: 1.31 still gets the plain background, 1.32 the
    // panorama, in either direction.
    EXPECT_EQ(PrinterBackgroundFor(1320, 1000), kOnePageWidePanorama);
    EXPECT_EQ(PrinterBackgroundFor(1000, 1320), kOnePageTallPanorama);
    EXPECT_EQ(PrinterBackgroundFor(1000, 1000), kOnePageTallPrintBackground); // square page

    MetafileFrame f = OnePageMetafileFrame(800, 600, 1024, 768, 320, 240);
    // The frame is in hundredths of a millimetre: 800 pixels * 320 mm / 1024 pixels = 250 mm, and
    // 600 * 240 / 768 = 187.5 mm.
    EXPECT_EQ(f.right, 25000);
    EXPECT_EQ(f.bottom, 18750);
    f = OnePageMetafileFrame(-800, -600, 1024, 768, 320, 240);
    // Negative extents are taken by their size, so the frame stays positive.
    EXPECT_EQ(f.right, 25000);
    // A portrait copy exchanges the sides: 187.5 mm wide, 250 mm high.
    f = OnePageMetafileFrame(800, 600, 1024, 768, 320, 240, false);
    EXPECT_EQ(f.right, 18750);
    EXPECT_EQ(f.bottom, 25000);

    OnePageWindowSize s = FitOnePageWindow(1600, 900, 940);
    // The height limits here: 900 * 11 / 8.5 = 1164.7, cut to 1164. The returned height includes
    // the 40 by which the third argument exceeds the second.
    EXPECT_EQ(s.width, 1164);
    EXPECT_EQ(s.height, 940);
    // A tall client: the full width, the height by 8.5/11.
    s = FitOnePageWindow(1000, 1000, 1040);
    EXPECT_EQ(s.width, 1000);
    // 1000 * 8.5 / 11 = 772.7 is cut to 772 before the same 40 is added.
    EXPECT_EQ(s.height, 772 + 40);
}

} // namespace
