// Golden texts of report types 1, 2 and 10 for the fixture's cooling water, and what a build
// leaves behind.
//
// The golden lines were recorded from the build and checked by hand against the section layouts
// (columns 2/30 and 40/71 of the analysis rows, values ending before column 37 in the
// parameters, 42/71 and 61/71 in the indicator blocks); the values are those of the engine for
// this water. The C.C.P.P. was recorded again (26.13 to 26.11) when it came to be shown per
// litre: its value per kilogram of water times the litre's water in kg.
#include "report_fixture.h"

#include <cstring>

namespace textreport_test {
namespace {

// clang-format off
const std::vector<std::string> kChemistryGolden = {
    "________________________________________________________________________________",
    "",
    "                             WATER CHEMISTRY INPUT",
    "________________________________________________________________________________",
    "",
    "                  Cooling tower 2         Make-up water",
    "                  North plant                                 ",
    "",
    "                  Report Date: 02-04-2000 Sampled: 02-01-2000",
    "                  Sample ID:   17                  at 0930",
    "________________________________________________________________________________",
    "",
    "  CATIONS                               ANIONS",
    "    Calcium (as Ca)            100.00     Chloride (as Cl)              100.00",
    "    Magnesium (as Mg)           30.00     Sulfate (as SO4)              100.00",
    "    Sodium (as Na)              50.00     \"M\" Alkalinity (as CaCO3)     150.00",
    "    Potassium (as K)             4.00     \"P\" Alkalinity (as CaCO3)       0.00",
    "    Ammonia (as NH3)             0.00     Oxalic acid (as C2O4)           0.00",
    "    Iron (as Fe)                 0.00     Cyanide (as HCN)                0.00",
    "    Manganese (as Mn)            0.00     Phosphate (as PO4)              5.00",
    "    Aluminum (as Al)             0.00     Pyrophosphate(as PO4)           0.00",
    "    Zinc (as Zn)                 2.00     Silica (as SiO2)               30.00",
    "    Boron (as B)                 0.00     Nitrate (as NO3)                0.00",
    "                                          Fluoride (as F)                 0.00",
    "",
    "  PARAMETERS                             COMMENTS",
    "    pH                           8.00       Weekly sample",
    "    Temperature (\xB0" "C)            35.00",
    "    Calculated T.D.S.          619.78",
    "    Calculated Cond.           814.08",
    "",
    "",
    "________________________________________________________________________________",
    "<page end>",
    "",
};

// The lines are compared by index with what Lines makes of the built report, so an added or
// dropped line here shifts all that follow. The degree sign is written as "\xB0" "C" in two
// literals because C is a hexadecimal digit: in one literal the escape would run on and take the C
// with it. Values below 1 keep three significant digits (0.829, 0.0624), and tiny ones turn into a
// bound, "< 0.001" or ">-0.001" by sign.
const std::vector<std::string> kIndicatorGolden = {
    "________________________________________________________________________________",
    "",
    "                   RAW WATER DEPOSITION POTENTIAL INDICATORS",
    "________________________________________________________________________________",
    "",
    "                  Cooling tower 2         Make-up water",
    "                  North plant                                 ",
    "",
    "                  Report Date: 02-04-2000 Sampled: 02-01-2000",
    "                  Sample ID:   17                  at 0930",
    "________________________________________________________________________________",
    "",
    "SATURATION LEVEL                        FREE ION MOMENTARY EXCESS (ppm)",
    "  Calcite (CaCO3)                5.28     Calcite (CaCO3)                 1.70",
    "  Aragonite (CaCO3)              4.54     Aragonite (CaCO3)               1.63",
    "  Anhydrite (CaSO4)            0.0187     Anhydrite (CaSO4)            -1.1E+3",
    "  Gypsum (CaSO4*2H2O)          0.0278     Gypsum (CaSO4*2H2O)          -995.73",
    "  Calcium phosphate            143.19     Calcium phosphate            < 0.001",
    "  Hydroxyapatite                 6.01     Hydroxyapatite                0.0628",
    "  Fluorite (CaF2)                0.00     Fluorite (CaF2)               -33.33",
    "  Silica (SiO2)                 0.197     Silica (SiO2)                -119.88",
    "  Brucite (Mg(OH)2)           < 0.001     Brucite (Mg(OH)2)              -3.03",
    "  Magnesium silicate           0.0472     Magnesium silicate            -0.419",
    "  Iron hydroxide (Fe(OH)3)       0.00     Iron hydroxide (Fe(OH)3)     >-0.001",
    "  Siderite (FeCO3)               0.00     Siderite (FeCO3)             -0.0179",
    "  Strengite (FePO4*2H2O)         0.00     Strengite (FePO4*2H2O)       >-0.001",
    "  Calcium oxalate (CaC2O4)       0.00     Calcium oxalate (CaC2O4)      -0.241",
    "  Ca pyrophosphate (CaP2O7)      0.00     Ca pyrophosphate (CaP2O7)    -0.0021",
    "  Zinc phosphate (Zn3(PO4)2)   303.24     Zinc phosphate (Zn3(PO4)2)   < 0.001",
    "",
    "SIMPLE INDICES                          BOUND IONS             TOTAL      FREE",
    "  Langelier                     0.829     Calcium             100.00     87.62",
    "  Ryznar                         6.34     Carbonate             4.88      1.26",
    "  Puckorius                      6.62     Phosphate             5.00   < 0.001",
    "  Larson-Skold Index             1.65",
    "  C.C.P.P.                      26.11",
    "",
    "CHEMICAL PROPERTIES                     OPERATING CONDITIONS",
    "  D.I.C. (mg/L C)               35.20     Temperature (\xB0" "C)               35.00",
    "  Pb solubility(ug/L)           0.573     Time(hrs.)                      2.00",
    "  Cu solubility(mg/L)          0.0624         ",
    "  Zn solubility(mg/L)           0.420         ",
    "  PPO4 solubility(mg/L)          5.22         ",
    "  PO4 solubility(mg/L)         0.0558         ",
    "",
    "________________________________________________________________________________",
    "<page end>",
    "",
};
// clang-format on

TEST_F(ReportTest, ChemistryInputMatchesGoldenLines) {
    const std::vector<std::string> lines = Lines(Build(ReportType::Chemistry));
    // A fatal check, since the loop below indexes the golden lines with the report's line count; a
    // longer report would read past the end of the vector.
    ASSERT_EQ(lines.size(), kChemistryGolden.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], kChemistryGolden[i]) << "line " << i;
}

TEST_F(ReportTest, IndicatorSummaryMatchesGoldenLines) {
    const std::vector<std::string> lines = Lines(Build(ReportType::Indicators));
    // Stops before the loop if the counts differ, because i is bounded by the report's lines and
    // not by the golden ones.
    ASSERT_EQ(lines.size(), kIndicatorGolden.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], kIndicatorGolden[i]) << "line " << i;
}

TEST_F(ReportTest, AllResultsIsChemistryThenIndicatorsWithOnePageEndEach) {
    const std::string all = Build(ReportType::AllResults);
    // Compares the whole strings, so the combined report may add nothing between, before or after
    // the two sections, not even another line end.
    EXPECT_EQ(all, Build(ReportType::Chemistry) + Build(ReportType::Indicators));
    std::size_t pageEnds = 0;
    // The page end in plain text is the pair "\r\f". Going on from at + 1 is enough to find the
    // next one, as the pair cannot overlap itself.
    for (std::size_t at = all.find("\r\f"); at != std::string::npos; at = all.find("\r\f", at + 1))
        ++pageEnds;
    // One page end closes the chemistry section and one the indicators; a third would mean that
    // the combined report adds its own.
    EXPECT_EQ(pageEnds, 2u);
    EXPECT_EQ(static_cast<std::size_t>(ReportBuffer.count), 0u); // freed by Build
}

// Turns the rich text back into plain text by swapping its two control words, then compares it
// with the plain build of the same type. Anything else that the rich build did differently, such
// as an extra control word, stays in the text and fails the comparison.
TEST_F(ReportTest, RichBuildIsThePlainBuildWithRichLineAndPageEnds) {
    for (int type : {ReportType::Chemistry, ReportType::Indicators, ReportType::AllResults}) {
        std::string rich = Build(type, true);
        const std::string& preamble = RtfPreambleText();
        // Fatal, because the erase below cuts by length alone: with another start it would take
        // away report text and make the final comparison misleading.
        ASSERT_EQ(rich.compare(0, preamble.size(), preamble), 0);
        rich.erase(0, preamble.size());
        std::string swapped;
        // The loop header has no step, since each branch moves on by a different length: 5 for
        // "\par ", 6 for "\page ", 1 for an ordinary character.
        for (std::size_t i = 0; i < rich.size();) {
            // The space after the control word belongs to it and is dropped too, so "a\par b"
            // becomes "a", a line end and "b". The two words part at their fourth character (r or
            // g), so neither can be taken for the other. Near the end of the text compare looks at
            // just what is left, and so does not match.
            if (rich.compare(i, 5, "\\par ") == 0) {
                swapped += "\r\n";
                i += 5;
            } else if (rich.compare(i, 6, "\\page ") == 0) {
                swapped += "\r\f";
                i += 6;
            } else {
                swapped += rich[i++];
            }
        }
        EXPECT_EQ(swapped, Build(type)) << "type " << type;
    }
}

TEST_F(ReportTest, RefusedTypesBuildNothing) {
    // Three type numbers that must be turned down with -1. The block must still be null
    // afterwards, so a refusal leaves no buffer behind for a caller to free.
    for (int type : {0, 9, 35}) {
        EXPECT_EQ(BuildReport(type), -1) << type;
        EXPECT_EQ(ReportBuffer.block, nullptr) << type;
    }
    // With no source water entered, even AllResults is refused, a type that builds in the tests
    // above.
    SourceEntered = 0;
    EXPECT_EQ(BuildReport(ReportType::AllResults), -1);
    EXPECT_EQ(ReportBuffer.block, nullptr);
}

TEST_F(ReportTest, BuildingLeavesTheWorkingAnalysisAndDisplayedWaterAsTheyWere) {
    // The base water differs from the working analysis, as it does after a recalculation.
    StoredWaters[WaterSlot::Source].analysis.values[IonSlot::Calcium] = 55.0f;
    // A copy taken after the base water's calcium was changed but before the build, for the byte
    // comparison below.
    const WaterAnalysis before = WorkingAnalysis;
    WaterAnalysis shown{};
    ResultVector shownResults{};
    // Points the displayed water at two locals of this test. No build could arrive at these
    // addresses by itself, so finding them afterwards shows that the record was kept or put back.
    DisplayedWater = {&shown, &shownResults, 1.5f, 2.5f};
    const std::string text = Build(ReportType::AllResults);
    // 55.00 is the calcium of the stored base water, so the report did not read the working
    // analysis. The value is right-aligned: 13 spaces stand before 55.00 where the golden line has
    // 12 before 100.00.
    EXPECT_NE(text.find("Calcium (as Ca)             55.00"), std::string::npos);
    // Comparing the bytes catches a change in any field without naming the fields one by one.
    EXPECT_EQ(std::memcmp(&before, &WorkingAnalysis, sizeof before), 0);
    EXPECT_EQ(DisplayedWater.analysis, &shown);
    EXPECT_EQ(DisplayedWater.results, &shownResults);
    EXPECT_EQ(DisplayedWater.productDose, 1.5f);
}

// The same calcium is given two values, 55 in the stored water and 66 in the recalculated one, so
// the printed number tells which record the report read. The flag alone switches between them, and
// 66 must survive the build as it was set here.
TEST_F(ReportTest, SourceWaterValuesComeFromTheRecalculationWhileADosageProductIsSelected) {
    StoredWaters[WaterSlot::Source].analysis.values[IonSlot::Calcium] = 55.0f;
    ReportWaterAnalysis.values[IonSlot::Calcium] = 66.0f;
    AnyProductSelected = 1;
    EXPECT_NE(Build(ReportType::Chemistry).find("Calcium (as Ca)             66.00"),
              std::string::npos);
    // Clearing the flag must bring back the stored value at the next build, with nothing else
    // reset.
    AnyProductSelected = 0;
    EXPECT_NE(Build(ReportType::Chemistry).find("Calcium (as Ca)             55.00"),
              std::string::npos);
}

TEST_F(ReportTest, DatesFollowTheDateOrder) {
    struct Case {
        int order;
        const char* line;
    };
    // The dates are 4 February and 1 February 2000: order 0 puts the month first, 1 the day and 2
    // the year. Day and month differ in both dates, so a swap of the two cannot go unnoticed.
    const Case cases[] = {
        {0, "                  Report Date: 02-04-2000 Sampled: 02-01-2000"},
        {1, "                  Report Date: 04-02-2000 Sampled: 01-02-2000"},
        {2, "                  Report Date: 2000-02-04 Sampled: 2000-02-01"},
    };
    for (const Case& c : cases) {
        UnitSettings.choices[UnitField::DateOrder] = static_cast<std::int16_t>(c.order);
        // Index 8 is the Report Date line, as in the golden chemistry lines.
        EXPECT_EQ(Lines(Build(ReportType::Chemistry))[8], c.line) << "order " << c.order;
    }
}

TEST_F(ReportTest, SampleTimeAndNumberInTheHeader) {
    struct Case {
        short time;
        std::int16_t temperatureUnit;
        const char* line;
    };
    // The time is a number read as hours and minutes and padded to four digits: 5 gives 0005, 45
    // gives 0045, and 0 is printed as 0000 rather than left out. The label depends on the
    // temperature unit: "Sample #:" for unit 0, "Sample ID:" for 1 and 2, with the 17 in the same
    // column either way.
    const Case cases[] = {
        {5, 1, "                  Sample ID:   17                  at 0005"},
        {45, 1, "                  Sample ID:   17                  at 0045"},
        {1230, 0, "                  Sample #:    17                  at 1230"},
        {0, 2, "                  Sample ID:   17                  at 0000"},
    };
    // Both settings are written for each case, so no case depends on the one before it.
    for (const Case& c : cases) {
        WorkingAnalysis.sampleTime = c.time;
        UnitSettings.choices[UnitField::Temperature] = c.temperatureUnit;
        EXPECT_EQ(Lines(Build(ReportType::Chemistry))[9], c.line) << c.time;
    }
}

TEST_F(ReportTest, EveryReportWaterIsNamedAndShowsItsOwnWater) {
    // The pH target water is the working analysis with one value changed, 7.25 for pH, so finding
    // that number proves that water 1 is read from this record.
    PhTargetResult.water = WorkingAnalysis;
    PhTargetResult.water.values[IonSlot::Ph] = 7.25f;
    PhTargetResult.results = CurrentResults;
    // This slot is what report water 4 shows, titled WATER ONE. It gets its own calcium, 12.50,
    // and its own name, to be told apart from the source water.
    StoredWaters[1].analysis = WorkingAnalysis;
    StoredWaters[1].analysis.values[IonSlot::Calcium] = 12.5f;
    StoredWaters[1].results = CurrentResults;
    SetText(StoredWaters[1].texts.line[0], "Well water");
    struct Case {
        std::int16_t water;
        std::int16_t indexKind;
        const char* chemistryTitle;
        const char* indicatorTitle;
        const char* shown; // a text of the chemistry section that shows the water
    };
    // For water 3 the index kind picks the title: 1 gives the R.S.I., 2 the calcite saturation.
    // Water 4 stands twice because a row can look for one text, and both its calcium and its name
    // are to be checked.
    const Case cases[] = {
        {0, 0, "                             WATER CHEMISTRY INPUT",
         "                   RAW WATER DEPOSITION POTENTIAL INDICATORS", "Cooling tower 2"},
        {1, 0, "                       WATER CHEMISTRY INPUT AT TARGET pH",
         "                  DEPOSITION POTENTIAL INDICATORS AT TARGET pH",
         "pH     "
         "                      7.25"},
        {3, 1, "                     WATER CHEMISTRY INPUT AT TARGET R.S.I.",
         "                DEPOSITION POTENTIAL INDICATORS AT TARGET R.S.I.", "Cooling tower 2"},
        {3, 2, "               WATER CHEMISTRY INPUT AT TARGET CALCITE SATURATION",
         "          DEPOSITION POTENTIAL INDICATORS AT TARGET CALCITE SATURATION",
         "Cooling tower 2"},
        {4, 0, "                           WATER ONE CHEMISTRY INPUT",
         "                   WATER ONE DEPOSITION POTENTIAL INDICATORS", "12.50"},
        {4, 0, "                           WATER ONE CHEMISTRY INPUT",
         "                   WATER ONE DEPOSITION POTENTIAL INDICATORS", "Well water"},
    };
    for (const Case& c : cases) {
        ReportWater = c.water;
        TargetSettings.IndexKind = c.indexKind;
        const std::string chemistry = Build(ReportType::Chemistry);
        EXPECT_EQ(Lines(chemistry)[2], c.chemistryTitle) << c.water;
        EXPECT_EQ(Lines(Build(ReportType::Indicators))[2], c.indicatorTitle) << c.water;
        EXPECT_NE(chemistry.find(c.shown), std::string::npos) << c.water << " " << c.shown;
    }
}

TEST_F(ReportTest, PhControlLinesShowTheTargetFeeds) {
    // In this mode the chemistry section gains two lines that name the chosen chemicals. Acid
    // choice 0 prints as 98% Sulfuric Acid and alkali choice 3 as Caustic Soda.
    PhControlMode = 3;
    UnitSettings.acidChoice = 0;
    UnitSettings.alkaliChoice = 3;
    // Feeds that differ from each other and from zero, so that a mix-up of acid and alkali, or a
    // feed printed for the source water, would show.
    TargetFeeds.acid[0] = 12.5f;
    TargetFeeds.alkali[0] = 0.25f;
    PhTargetResult.water = WorkingAnalysis;
    PhTargetResult.results = CurrentResults;
    std::vector<std::string> lines = Lines(Build(ReportType::Chemistry));
    // After the last parameter line: a blank line, then the acid and the alkali, with the feeds
    // of the source water 0; the closing frame's line end ends the alkali line.
    auto after = [](const std::vector<std::string>& l) {
        std::size_t i = 0;
        while (i < l.size() && l[i].find("Calculated Cond.") == std::string::npos)
            ++i;
        // Takes the four lines that follow the Calculated Cond. line, from i + 1 up to but not
        // including i + 5.
        return std::vector<std::string>(l.begin() + static_cast<long>(i) + 1,
                                        l.begin() + static_cast<long>(i) + 5);
    };
    // For the source water both feeds read 0.00, although TargetFeeds holds 12.5 and 0.25.
    EXPECT_EQ(after(lines),
              (std::vector<std::string>{"", "    98% Sulfuric Acid            0.00",
                                        "    Caustic Soda                 0.00", ""}));
    // Report water 1 is the pH target water, and now the stored feeds appear: 12.5 as 12.50 and
    // 0.25 as 0.250, which has three decimals because it is below 1.
    ReportWater = 1;
    lines = Lines(Build(ReportType::Chemistry));
    EXPECT_EQ(after(lines),
              (std::vector<std::string>{"", "    98% Sulfuric Acid           12.50",
                                        "    Caustic Soda                0.250", ""}));
}

TEST_F(ReportTest, HeaderLinesAtTheFootOfEachSection) {
    std::strcpy(ReportHeaders.HeaderLine1, "Acme Water Lab");
    std::strcpy(ReportHeaders.HeaderLine2, "Line two");
    ReportHeaders.HeaderLinesFlag = 1;
    const std::vector<std::string> lines = Lines(Build(ReportType::Chemistry));
    const std::string rule(80, '_');
    // Two line ends, the rule and its line end, a blank line, the header lines, the rule and its
    // line end, then the one page end.
    const std::vector<std::string> tail(lines.end() - 10, lines.end());
    // Header lines are centred on the 80 columns of the rule: "Acme Water Lab" has 14 characters
    // and gets (80 - 14) / 2 = 33 spaces, "Line two" has 8 and gets 36.
    const std::vector<std::string> expected = {"",
                                               "",
                                               rule,
                                               "",
                                               std::string(33, ' ') + "Acme Water Lab",
                                               std::string(36, ' ') + "Line two",
                                               rule,
                                               "",
                                               "<page end>",
                                               ""};
    EXPECT_EQ(tail, expected);
    // The line just before the ten of the tail must be the last parameter line, which shows that
    // nothing else slipped in between the section and its foot.
    EXPECT_EQ(lines[lines.size() - 11], "    Calculated Cond.           814.08");
}

TEST_F(ReportTest, HeaderLinesUnderTheTitleWithTheMarker) {
    std::strcpy(ReportHeaders.TitleLine, "Plant report");
    std::strcpy(ReportHeaders.HeaderLine1, "Acme Water Lab");
    // This style puts the title and the header line at the top of the section, even with
    // HeaderLinesFlag at 0; that flag governs the foot.
    ReportHeaders.HeaderStyle = 1;
    ReportHeaders.TitleFlag = 1;
    ReportHeaders.HeaderLinesFlag = 0;
    const std::vector<std::string> lines = Lines(Build(ReportType::Indicators));
    const std::vector<std::string> head(lines.begin(), lines.begin() + 6);
    const std::vector<std::string> expected = {
        std::string(80, '_'),
        "",
        std::string(34, ' ') + "Plant report",
        std::string(33, ' ') + "Acme Water Lab",
        "",
        "                   RAW WATER DEPOSITION POTENTIAL INDICATORS"};
    // The first six lines show the section title pushed down from index 2 to index 5. "Plant
    // report" has 12 characters, hence its 34 spaces.
    EXPECT_EQ(head, expected);
    // No header lines at the foot: the closing rule is followed by the page end.
    EXPECT_EQ(lines[lines.size() - 2], "<page end>");
    // Counted from the end: the last entry is the empty one after the page end, then come the page
    // end and the rule.
    EXPECT_EQ(lines[lines.size() - 3], std::string(80, '_'));
}

} // namespace
} // namespace textreport_test
