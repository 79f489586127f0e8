// The profile sections of the text reports on profile tables filled with known values: the
// chemistry section's rows, cells and feed and treatment rows, the indicator section's blocks,
// "    N/A" cells and page break, report types 3 to 6 and the profile sections of type 10, the
// blend variant of both sections, and rich text that reads as the plain text.
#include "report_fixture.h"

#include "engine/dosing.h"
#include "engine/scenario_inputs.h"
#include "pages/result_page.h"
#include "state/product_slots.h"
#include "textreports/profile_text.h"
#include "ui/formatters.h"

#include "support/model_class.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace textreport_test {
namespace {

// Point k of every table: waters[k][s] = s + k / 4, results[k][s] = s + k / 2, with the axis
// values of each profile and known feeds, doses and rates.
void FillTable(ProfileTableRecord& t, int axisSlot, float axis0, float axisStep) {
    // The whole record is zeroed first, so a member the loop leaves alone, such as bicarbonate or
    // carbonate, holds 0 and not the values of an earlier test. The byte-wise clear needs a record
    // made of plain numbers and arrays.
    std::memset(&t, 0, sizeof t);
    // Seven points, one for each value column of a profile row. Point 0 fills the leftmost cell
    // and point 6 the rightmost.
    for (int k = 0; k < 7; ++k) {
        // Quarter and half steps are exact in binary floating point, so the printed cells do not
        // hang on rounding. Calcium is water slot 7, so its row reads 7.00 at point 0, 7.25 at
        // point 1 and 8.50 at point 6.
        for (int s = 0; s < IonSlot::Count; ++s)
            t.waters[k][s] = static_cast<float>(s) + 0.25f * static_cast<float>(k);
        // Result slots climb twice as fast as water slots. Slot 28 at point 3 is 28 + 1.5 = 29.5,
        // the fourth cell of the "M" alkalinity row, while water slot 28 would give 28.75 there,
        // so a row that read the wrong array would show it.
        for (int s = 0; s < ResultSlot::Count; ++s)
            t.results[k][s] = static_cast<float>(s) + 0.5f * static_cast<float>(k);
        // The axis value has to be written after the slot loop, which has just filled the same
        // slot with its slot number plus a quarter per point. The pH axis comes out as 7.00, 7.20
        // and so on up to 8.20.
        t.waters[k][axisSlot] = axis0 + axisStep * static_cast<float>(k);
        // The per-point records start at different tens or units, so a row that took its
        // neighbour's record prints other numbers: the acid row runs from 10.00 to 16.00 and the
        // alkali row from 20.00 to 26.00.
        t.acidFeed[k] = 10.0f + k;
        t.alkaliFeed[k] = 20.0f + k;
        t.carbonicAcid[k] = 3.0f + k;
        // The Acidity row of the pH and temperature sections reads this record and prints 4.0 to
        // 10.0. The blend's Acidity row reads the acidity member instead and prints 5.0 to 11.0.
        // Starting the two one apart makes the choice visible.
        t.chargeSumAlkalinity[k] = 4.0f + k;
        t.acidity[k] = 5.0f + k;
        t.productOneDose[k] = 2.5f;
        // Only point 1 carries a status, so one dose row shows both forms of a cell: "   2.50" for
        // status 0 and "[  2.5]" for status 1. Both are seven characters wide and keep the columns
        // in line.
        t.productOneStatus[k] = static_cast<std::int16_t>(k == 1 ? 1 : 0);
        // A constant rate prints as 0.0500 in each cell of the corrosion row. The status stays 0
        // at every point, so that row has no bracketed cell.
        t.metalOneRate[k] = 0.05f;
        t.metalOneStatus[k] = 0;
    }
}

// Fills the three global profile tables and the settings that choose which rows a section has,
// before each test. The writers read this global state, so a test that needs another row set
// changes a setting and then builds the text again. The golden texts hold only for the values set
// here.
class ProfileTextTest : public ReportTest {
protected:
    void SetUp() override {
        // The base fixture goes first: the water heads and texts the goldens show come from it,
        // and the lines below then put the profile values on top.
        ReportTest::SetUp();
        // The tables differ in their axis slot but share the other water and result values, which
        // is why most rows of the pH and temperature goldens are the same.
        FillTable(PhProfile, IonSlot::Ph, 7.0f, 0.2f);
        FillTable(TempProfile, IonSlot::Temperature, 10.0f, 10.0f);
        // With a step of 0 the blend has pH 7.5 at every point. Its axis line does not come from
        // this slot but from BlendPointPercents, filled in the loop below.
        FillTable(BlendProfile, IonSlot::Ph, 7.5f, 0.0f);
        // This loop has to follow FillTable, which would overwrite what it sets. It holds the
        // other axis constant: the temperature profile has pH 7.50 in each column and the pH
        // profile 35.00 degrees. Without it the rows would show the slot pattern, for instance
        // 15.00 to 16.50 for temperature slot 15.
        for (int k = 0; k < 7; ++k) {
            TempProfile.waters[k][IonSlot::Ph] = 7.5f;
            PhProfile.waters[k][IonSlot::Temperature] = 35.0f;
            // Share of water one at each point: 100, 85, 70, 55, 40, 25 and 10 percent. These are
            // the axis values of the blend sections.
            BlendPointPercents[k] = 100.0f - 15.0f * static_cast<float>(k);
        }
        // With both flags at 0 the all-results report stops after the source water. A test that
        // wants the profile sections in it sets the flags itself.
        ComputedFlags.phProfile = ComputedFlags.tempProfile = 0;
        // Mode 3 gives both feed rows, acid and alkali. The feed test below shows that mode 2
        // leaves the alkali row alone and mode 0 gives neither.
        PhControlMode = 3;
        // The two choices decide the labels of the feed rows, here "98% Sulfuric Acid" and
        // "Caustic Soda". The goldens and the row search of the chemistry test both look for these
        // words.
        UnitSettings.acidChoice = AcidKind::Sulfuric;
        UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
        // Mode 0 prints Acidity, "M" Alkalinity and "P" Alkalinity. Mode 1 puts Dissolved CO2,
        // Bicarbonate and Carbonate on the same three lines.
        AlkalinityDisplayMode = 0;
    }
    void TearDown() override {
        ComputedFlags.phProfile = ComputedFlags.tempProfile = 0;
        // The SetUp above does not touch these two, so a test that switches on the dosage and
        // corrosion rows relies on this line to take them away again. Left at 1 they could add
        // rows to the chemistry text of a later test.
        AnyProductSelected = AnyMetalSelected = 0;
    }
};

// Builds the plain text of one report type and cuts it into lines. Tests address lines by their
// index from 0, and a page end shows up as a line "<page end>" of its own, so one row more or less
// moves the index of everything below it.
std::vector<std::string> Section(int type) {
    return Lines(Build(type));
}

// The swap of rich text's line and page ends for the plain ones.
std::string SwapRichEnds(std::string text) {
    // Neither mark is the beginning of the other, since they part at the fourth character after
    // the backslash's "pa", so the order of the two passes does not change the result. The text is
    // taken by value and rewritten in place.
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"\\par ", "\r\n"}, {"\\page ", "\r\f"}}) {
        // The search goes on behind the inserted end, so a replacement is not scanned again. In
        // "A\par B" the mark is found at 1, five characters become two, and the next search starts
        // at 3, on the B.
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
    // Text that holds neither mark comes back as it was, and any other rich text command is left
    // standing. The comparison further down allows for such text in front of the report.
    return text;
}

// Counts lines that equal the text from end to end, which suits headings and page ends. To count
// lines that merely contain a text, the tests below use their own loop with find.
int Count(const std::vector<std::string>& lines, const std::string& line) {
    int n = 0;
    // The comparison gives 0 or 1, which is added to the count.
    for (const std::string& l : lines)
        n += l == line;
    return n;
}

// clang-format off
const std::vector<std::string> kPhChemistryGolden = {
    "________________________________________________________________________________",
    "                           WATER CHEMISTRY VERSUS pH",
    "________________________________________________________________________________",
    "",
    "                  Cooling tower 2         Make-up water",
    "                  North plant                                 ",
    "",
    "                  Report Date: 02-04-2000 Sampled: 02-01-2000",
    "                  Sample ID:   17                  at 0930",
    "________________________________________________________________________________",
    "",
    "                        ___________________________pH_________________________",
    "CATIONS                   7.00    7.20    7.40    7.60    7.80    8.00    8.20",
    "  Calcium (as Ca)         7.00    7.25    7.50    7.75    8.00    8.25    8.50",
    "  Magnesium (as Mg)       8.00    8.25    8.50    8.75    9.00    9.25    9.50",
    "  Sodium (as Na)          9.00    9.25    9.50    9.75   10.00   10.25   10.50",
    "  Potassium (as K)       17.00   17.25   17.50   17.75   18.00   18.25   18.50",
    "  Iron (as Fe)           11.00   11.25   11.50   11.75   12.00   12.25   12.50",
    "  Manganese (as Mn)      35.00   35.25   35.50   35.75   36.00   36.25   36.50",
    "  Ammonia (as NH3)       10.00   10.25   10.50   10.75   11.00   11.25   11.50",
    "  Aluminum (as Al)       12.00   12.25   12.50   12.75   13.00   13.25   13.50",
    "  Zinc (as Zn)           34.00   34.25   34.50   34.75   35.00   35.25   35.50",
    "  Boron (as B)           18.00   18.25   18.50   18.75   19.00   19.25   19.50",
    "",
    "",
    "ANIONS",
    "  Chloride (as Cl)        2.00    2.25    2.50    2.75    3.00    3.25    3.50",
    "  Sulfate (as SO4)        3.00    3.25    3.50    3.75    4.00    4.25    4.50",
    "  Acidity                  4.0     5.0     6.0     7.0     8.0     9.0    10.0",
    "  \"M\" Alkalinity          28.0    28.5    29.0    29.5    30.0    30.5    31.0",
    "  \"P\" Alkalinity          30.0    30.5    31.0    31.5    32.0    32.5    33.0",
    "  Oxalate(as C2O4)       27.00   27.25   27.50   27.75   28.00   28.25   28.50",
    "  Silica(as SiO2)         4.00    4.25    4.50    4.75    5.00    5.25    5.50",
    "  Phosphate(as PO4)       5.00    5.25    5.50    5.75    6.00    6.25    6.50",
    "  Pyrophosphate(PO4)     16.00   16.25   16.50   16.75   17.00   17.25   17.50",
    "  H2S(as H2S)            19.00   19.25   19.50   19.75   20.00   20.25   20.50",
    "  Fluoride(as F)          6.00    6.25    6.50    6.75    7.00    7.25    7.50",
    "  Nitrate(as NO3)        20.00   20.25   20.50   20.75   21.00   21.25   21.50",
    "",
    "",
    "PARAMETERS",
    "  pH                      7.00    7.20    7.40    7.60    7.80    8.00    8.20",
    "  Temperature (\xB0" "C)       35.00   35.00   35.00   35.00   35.00   35.00   35.00",
    "  Calculated TDS         35.00   35.50   36.00   36.50   37.00   37.50   38.00",
    "  Calculated Cond.       32.00   32.50   33.00   33.50   34.00   34.50   35.00",
    "  98% Sulfuric Acid      10.00   11.00   12.00   13.00   14.00   15.00   16.00",
    "  Caustic Soda           20.00   21.00   22.00   23.00   24.00   25.00   26.00",
    "",
    "",
    "________________________________________________________________________________",
    "<page end>",
    "",
};
// clang-format on

TEST_F(ProfileTextTest, PhChemistrySectionIsTheGoldenText) {
    EXPECT_EQ(Section(ReportType::PhChemistry), kPhChemistryGolden);
}

// clang-format off
const std::vector<std::string> kPhIndicatorsGolden = {
    "________________________________________________________________________________",
    "",
    "                   DEPOSITION POTENTIAL INDICATORS VERSUS pH ",
    "________________________________________________________________________________",
    "",
    "                  Cooling tower 2         Make-up water",
    "                  North plant                                 ",
    "",
    "                  Report Date: 02-04-2000 Sampled: 02-01-2000",
    "                  Sample ID:   17                  at 0930",
    "________________________________________________________________________________",
    "",
    "                        ___________________________pH__________________________",
    "SATURATION LEVEL           7.00    7.20    7.40    7.60    7.80    8.00    8.20",
    "  Calcite                  0.00   0.500    1.00    1.50    2.00    2.50    3.00",
    "  Aragonite                1.00    1.50    2.00    2.50    3.00    3.50    4.00",
    "  Calcium oxalate         62.00   62.50   63.00   63.50   64.00   64.50   65.00",
    "  Anhydrite                4.00    4.50    5.00    5.50    6.00    6.50    7.00",
    "  Gypsum                   5.00    5.50    6.00    6.50    7.00    7.50    8.00",
    "  Calcium phosphate        3.00    3.50    4.00    4.50    5.00    5.50    6.00",
    "  Hydroxyapatite          39.00   39.50   40.00   40.50   41.00   41.50   42.00",
    "  Calcium polyphosphate   58.00   58.50   59.00   59.50   60.00   60.50   61.00",
    "  Zinc phosphate          54.00   54.50   55.00   55.50   56.00   56.50   57.00",
    "  Zinc pyrophosphate      64.00   64.50   65.00   65.50   66.00   66.50   67.00",
    "  Fluorite                20.00   20.50   21.00   21.50   22.00   22.50   23.00",
    "  Silica                   2.00    2.50    3.00    3.50    4.00    4.50    5.00",
    "  Brucite                 12.00   12.50   13.00   13.50   14.00   14.50   15.00",
    "  Magnesium silicate      40.00   40.50   41.00   41.50   42.00   42.50   43.00",
    "  Ferric hydroxide        36.00   36.50   37.00   37.50   38.00   38.50   39.00",
    "  Siderite                37.00   37.50   38.00   38.50   39.00   39.50   40.00",
    "  Strengite               38.00   38.50   39.00   39.50   40.00   40.50   41.00",
    "SIMPLE INDICES",
    "  Langelier               10.00   10.50   11.00   11.50   12.00   12.50   13.00",
    "  Ryznar                  11.00   11.50   12.00   12.50   13.00   13.50   14.00",
    "  Puckorius               31.00   31.50   32.00   32.50   33.00   33.50   34.00",
    "  Larson-Skold            18.00   18.50   19.00   19.50   20.00   20.50   21.00",
    "  C.C.P.P.                47.00   47.50   48.00   48.50   49.00   49.50   50.00",
    "TOTAL VERSUS FREE IONS",
    "  Ca   Total               6.00    6.50    7.00    7.50    8.00    8.50    9.00",
    "        Free               7.00    7.50    8.00    8.50    9.00    9.50   10.00",
    "  CO3  Total               8.00    8.50    9.00    9.50   10.00   10.50   11.00",
    "        Free               9.00    9.50   10.00   10.50   11.00   11.50   12.00",
    "  PO4  Total              16.00   16.50   17.00   17.50   18.00   18.50   19.00",
    "        Free              17.00   17.50   18.00   18.50   19.00   19.50   20.00",
    "CHEMICAL PROPERTIES",
    "  Pb Solubility(ug/L)     49000   49500   50000   50500   51000   51500   52000",
    "  Cu Solubility(mg/L)     50.00   50.50   51.00   51.50   52.00   52.50   53.00",
    "  Zn Solubility(mg/L)     51.00   51.50   52.00   52.50   53.00   53.50   54.00",
    "  PPO4 Solubility(mg/L)   52.00   52.50   53.00   53.50   54.00   54.50   55.00",
    "  PO4 Solubility(mg/L)    53.00   53.50   54.00   54.50   55.00   55.50   56.00",
    "  D.I.C.(mg/L C)          48.00   48.50   49.00   49.50   50.00   50.50   51.00",
    "",
    "________________________________________________________________________________",
    "<page end>",
    "________________________________________________________________________________",
    "",
    "                   DEPOSITION POTENTIAL INDICATORS VERSUS pH ",
    "________________________________________________________________________________",
    "",
    "                  Cooling tower 2         Make-up water",
    "                  North plant                                 ",
    "",
    "                  Report Date: 02-04-2000 Sampled: 02-01-2000",
    "                  Sample ID:   17                  at 0930",
    "________________________________________________________________________________",
    "",
    "FREE ION MOMENTARY EXCESS (ppm)",
    "  Calcite                 21.00   21.50   22.00   22.50   23.00   23.50   24.00",
    "  Aragonite               22.00   22.50   23.00   23.50   24.00   24.50   25.00",
    "  Calcium oxalate         63.00   63.50   64.00   64.50   65.00   65.50   66.00",
    "  Anhydrite               23.00   23.50   24.00   24.50   25.00   25.50   26.00",
    "  Gypsum                  24.00   24.50   25.00   25.50   26.00   26.50   27.00",
    "  Calcium phosphate       25.00   25.50   26.00   26.50   27.00   27.50   28.00",
    "  Hydroxyapatite          44.00   44.50   45.00   45.50   46.00   46.50   47.00",
    "  Calcium polyphosphate   59.00   59.50   60.00   60.50   61.00   61.50   62.00",
    "  Zinc phosphate          55.00   55.50   56.00   56.50   57.00   57.50   58.00",
    "  Zinc pyrophosphate      65.00   65.50   66.00   66.50   67.00   67.50   68.00",
    "  Fluorite                26.00   26.50   27.00   27.50   28.00   28.50   29.00",
    "  Silica                  19.00   19.50   20.00   20.50   21.00   21.50   22.00",
    "  Brucite                 46.00   46.50   47.00   47.50   48.00   48.50   49.00",
    "  Magnesium silicate      45.00   45.50   46.00   46.50   47.00   47.50   48.00",
    "  Ferric hydroxide        41.00   41.50   42.00   42.50   43.00   43.50   44.00",
    "  Siderite                42.00   42.50   43.00   43.50   44.00   44.50   45.00",
    "  Strengite               43.00   43.50   44.00   44.50   45.00   45.50   46.00",
    "________________________________________________________________________________",
    "<page end>",
    "",
};
// Same line layout as the pH golden, as both sections have the same rows. What differs is the
// title, the axis line, the axis values and two rows: pH stands at 7.50 and temperature runs from
// 10.00 to 70.00. The degree sign's literal is closed before the C because C is a hexadecimal
// digit and would otherwise be read into the escape.
const std::vector<std::string> kTempChemistryGolden = {
    "________________________________________________________________________________",
    "                       WATER CHEMISTRY VERSUS TEMPERATURE",
    "________________________________________________________________________________",
    "",
    "                  Cooling tower 2         Make-up water",
    "                  North plant                                 ",
    "",
    "                  Report Date: 02-04-2000 Sampled: 02-01-2000",
    "                  Sample ID:   17                  at 0930",
    "________________________________________________________________________________",
    "",
    "                        ___________________Temperature (\xB0" "C)___________________",
    "CATIONS                  10.00   20.00   30.00   40.00   50.00   60.00   70.00",
    "  Calcium (as Ca)         7.00    7.25    7.50    7.75    8.00    8.25    8.50",
    "  Magnesium (as Mg)       8.00    8.25    8.50    8.75    9.00    9.25    9.50",
    "  Sodium (as Na)          9.00    9.25    9.50    9.75   10.00   10.25   10.50",
    "  Potassium (as K)       17.00   17.25   17.50   17.75   18.00   18.25   18.50",
    "  Iron (as Fe)           11.00   11.25   11.50   11.75   12.00   12.25   12.50",
    "  Manganese (as Mn)      35.00   35.25   35.50   35.75   36.00   36.25   36.50",
    "  Ammonia (as NH3)       10.00   10.25   10.50   10.75   11.00   11.25   11.50",
    "  Aluminum (as Al)       12.00   12.25   12.50   12.75   13.00   13.25   13.50",
    "  Zinc (as Zn)           34.00   34.25   34.50   34.75   35.00   35.25   35.50",
    "  Boron (as B)           18.00   18.25   18.50   18.75   19.00   19.25   19.50",
    "",
    "",
    "ANIONS",
    "  Chloride (as Cl)        2.00    2.25    2.50    2.75    3.00    3.25    3.50",
    "  Sulfate (as SO4)        3.00    3.25    3.50    3.75    4.00    4.25    4.50",
    "  Acidity                  4.0     5.0     6.0     7.0     8.0     9.0    10.0",
    "  \"M\" Alkalinity          28.0    28.5    29.0    29.5    30.0    30.5    31.0",
    "  \"P\" Alkalinity          30.0    30.5    31.0    31.5    32.0    32.5    33.0",
    "  Oxalate(as C2O4)       27.00   27.25   27.50   27.75   28.00   28.25   28.50",
    "  Silica(as SiO2)         4.00    4.25    4.50    4.75    5.00    5.25    5.50",
    "  Phosphate(as PO4)       5.00    5.25    5.50    5.75    6.00    6.25    6.50",
    "  Pyrophosphate(PO4)     16.00   16.25   16.50   16.75   17.00   17.25   17.50",
    "  H2S(as H2S)            19.00   19.25   19.50   19.75   20.00   20.25   20.50",
    "  Fluoride(as F)          6.00    6.25    6.50    6.75    7.00    7.25    7.50",
    "  Nitrate(as NO3)        20.00   20.25   20.50   20.75   21.00   21.25   21.50",
    "",
    "",
    "PARAMETERS",
    "  pH                      7.50    7.50    7.50    7.50    7.50    7.50    7.50",
    "  Temperature (\xB0" "C)       10.00   20.00   30.00   40.00   50.00   60.00   70.00",
    "  Calculated TDS         35.00   35.50   36.00   36.50   37.00   37.50   38.00",
    "  Calculated Cond.       32.00   32.50   33.00   33.50   34.00   34.50   35.00",
    "  98% Sulfuric Acid      10.00   11.00   12.00   13.00   14.00   15.00   16.00",
    "  Caustic Soda           20.00   21.00   22.00   23.00   24.00   25.00   26.00",
    "",
    "",
    "________________________________________________________________________________",
    "<page end>",
    "",
};
// Two pages. The second repeats the title and the water heads but has no axis line, and holds the
// excess block alone. Value cells start one column further right than in the chemistry section.
// The lead row is printed in thousandths of the stored unit: slot 49 holds 49 at point 0 and reads
// 49000.
const std::vector<std::string> kTempIndicatorsGolden = {
    "________________________________________________________________________________",
    "",
    "               DEPOSITION POTENTIAL INDICATORS VERSUS TEMPERATURE",
    "________________________________________________________________________________",
    "",
    "                  Cooling tower 2         Make-up water",
    "                  North plant                                 ",
    "",
    "                  Report Date: 02-04-2000 Sampled: 02-01-2000",
    "                  Sample ID:   17                  at 0930",
    "________________________________________________________________________________",
    "",
    "                        ___________________Temperature (\xB0" "C)____________________",
    "SATURATION LEVEL          10.00   20.00   30.00   40.00   50.00   60.00   70.00",
    "  Calcite                  0.00   0.500    1.00    1.50    2.00    2.50    3.00",
    "  Aragonite                1.00    1.50    2.00    2.50    3.00    3.50    4.00",
    "  Calcium oxalate         62.00   62.50   63.00   63.50   64.00   64.50   65.00",
    "  Anhydrite                4.00    4.50    5.00    5.50    6.00    6.50    7.00",
    "  Gypsum                   5.00    5.50    6.00    6.50    7.00    7.50    8.00",
    "  Calcium phosphate        3.00    3.50    4.00    4.50    5.00    5.50    6.00",
    "  Hydroxyapatite          39.00   39.50   40.00   40.50   41.00   41.50   42.00",
    "  Calcium polyphosphate   58.00   58.50   59.00   59.50   60.00   60.50   61.00",
    "  Zinc phosphate          54.00   54.50   55.00   55.50   56.00   56.50   57.00",
    "  Zinc pyrophosphate      64.00   64.50   65.00   65.50   66.00   66.50   67.00",
    "  Fluorite                20.00   20.50   21.00   21.50   22.00   22.50   23.00",
    "  Silica                   2.00    2.50    3.00    3.50    4.00    4.50    5.00",
    "  Brucite                 12.00   12.50   13.00   13.50   14.00   14.50   15.00",
    "  Magnesium silicate      40.00   40.50   41.00   41.50   42.00   42.50   43.00",
    "  Ferric hydroxide        36.00   36.50   37.00   37.50   38.00   38.50   39.00",
    "  Siderite                37.00   37.50   38.00   38.50   39.00   39.50   40.00",
    "  Strengite               38.00   38.50   39.00   39.50   40.00   40.50   41.00",
    "SIMPLE INDICES",
    "  Langelier               10.00   10.50   11.00   11.50   12.00   12.50   13.00",
    "  Ryznar                  11.00   11.50   12.00   12.50   13.00   13.50   14.00",
    "  Puckorius               31.00   31.50   32.00   32.50   33.00   33.50   34.00",
    "  Larson-Skold            18.00   18.50   19.00   19.50   20.00   20.50   21.00",
    "  C.C.P.P.                47.00   47.50   48.00   48.50   49.00   49.50   50.00",
    "TOTAL VERSUS FREE IONS",
    "  Ca   Total               6.00    6.50    7.00    7.50    8.00    8.50    9.00",
    "        Free               7.00    7.50    8.00    8.50    9.00    9.50   10.00",
    "  CO3  Total               8.00    8.50    9.00    9.50   10.00   10.50   11.00",
    "        Free               9.00    9.50   10.00   10.50   11.00   11.50   12.00",
    "  PO4  Total              16.00   16.50   17.00   17.50   18.00   18.50   19.00",
    "        Free              17.00   17.50   18.00   18.50   19.00   19.50   20.00",
    "CHEMICAL PROPERTIES",
    "  Pb Solubility(ug/L)     49000   49500   50000   50500   51000   51500   52000",
    "  Cu Solubility(mg/L)     50.00   50.50   51.00   51.50   52.00   52.50   53.00",
    "  Zn Solubility(mg/L)     51.00   51.50   52.00   52.50   53.00   53.50   54.00",
    "  PPO4 Solubility(mg/L)   52.00   52.50   53.00   53.50   54.00   54.50   55.00",
    "  PO4 Solubility(mg/L)    53.00   53.50   54.00   54.50   55.00   55.50   56.00",
    "  D.I.C.(mg/L C)          48.00   48.50   49.00   49.50   50.00   50.50   51.00",
    "",
    "________________________________________________________________________________",
    "<page end>",
    "________________________________________________________________________________",
    "",
    "               DEPOSITION POTENTIAL INDICATORS VERSUS TEMPERATURE",
    "________________________________________________________________________________",
    "",
    "                  Cooling tower 2         Make-up water",
    "                  North plant                                 ",
    "",
    "                  Report Date: 02-04-2000 Sampled: 02-01-2000",
    "                  Sample ID:   17                  at 0930",
    "________________________________________________________________________________",
    "",
    "FREE ION MOMENTARY EXCESS (ppm)",
    "  Calcite                 21.00   21.50   22.00   22.50   23.00   23.50   24.00",
    "  Aragonite               22.00   22.50   23.00   23.50   24.00   24.50   25.00",
    "  Calcium oxalate         63.00   63.50   64.00   64.50   65.00   65.50   66.00",
    "  Anhydrite               23.00   23.50   24.00   24.50   25.00   25.50   26.00",
    "  Gypsum                  24.00   24.50   25.00   25.50   26.00   26.50   27.00",
    "  Calcium phosphate       25.00   25.50   26.00   26.50   27.00   27.50   28.00",
    "  Hydroxyapatite          44.00   44.50   45.00   45.50   46.00   46.50   47.00",
    "  Calcium polyphosphate   59.00   59.50   60.00   60.50   61.00   61.50   62.00",
    "  Zinc phosphate          55.00   55.50   56.00   56.50   57.00   57.50   58.00",
    "  Zinc pyrophosphate      65.00   65.50   66.00   66.50   67.00   67.50   68.00",
    "  Fluorite                26.00   26.50   27.00   27.50   28.00   28.50   29.00",
    "  Silica                  19.00   19.50   20.00   20.50   21.00   21.50   22.00",
    "  Brucite                 46.00   46.50   47.00   47.50   48.00   48.50   49.00",
    "  Magnesium silicate      45.00   45.50   46.00   46.50   47.00   47.50   48.00",
    "  Ferric hydroxide        41.00   41.50   42.00   42.50   43.00   43.50   44.00",
    "  Siderite                42.00   42.50   43.00   43.50   44.00   44.50   45.00",
    "  Strengite               43.00   43.50   44.00   44.50   45.00   45.50   46.00",
    "________________________________________________________________________________",
    "<page end>",
    "",
};
// clang-format on

TEST_F(ProfileTextTest, IndicatorAndTemperatureSectionsAreTheGoldenTexts) {
    // Whole line lists are compared, so a change in a label, a blank or a number anywhere in a
    // section fails here. The checks are EXPECTs, so a mismatch in one section does not keep the
    // other two from being compared.
    EXPECT_EQ(Section(ReportType::PhIndicators), kPhIndicatorsGolden);
    EXPECT_EQ(Section(ReportType::TempChemistry), kTempChemistryGolden);
    EXPECT_EQ(Section(ReportType::TempIndicators), kTempIndicatorsGolden);
}

// Picks out the lines that depend on the axis, so that a failure points at the title or the axis
// line and not merely at a long golden text.
TEST_F(ProfileTextTest, TemperatureSectionsTakeTheTemperatureAxis) {
    const std::vector<std::string> chemistry = Section(ReportType::TempChemistry);
    EXPECT_EQ(chemistry[1], "                       WATER CHEMISTRY VERSUS TEMPERATURE");
    // 24 blanks, 19 underscores, 16 characters of text and 19 underscores make 78 columns, which
    // is where the last chemistry cell ends. The degree sign is a single byte here, so string
    // length and column count agree.
    EXPECT_EQ(chemistry[11], std::string(24, ' ') + std::string(19, '_') +
                                 "Temperature (\xB0"
                                 "C)" +
                                 std::string(19, '_'));
    // The heading of the first block shares its line with the axis values, taken from the
    // temperature slot of each point: 10 + 10 k.
    EXPECT_EQ(chemistry[12],
              "CATIONS                  10.00   20.00   30.00   40.00   50.00   60.00   70.00");
    const std::vector<std::string> indicators = Section(ReportType::TempIndicators);
    EXPECT_EQ(indicators[2], "               DEPOSITION POTENTIAL INDICATORS VERSUS TEMPERATURE");
    // One underscore more on the right than in the chemistry section, because the indicator cells
    // lie one column further right.
    EXPECT_EQ(indicators[12], std::string(24, ' ') + std::string(19, '_') +
                                  "Temperature (\xB0"
                                  "C)" +
                                  std::string(20, '_'));
    // The last cell begins at 24 + 8 * 6 = 72 and is seven wide, so it ends in column 78 and the
    // line has 79 characters.
    EXPECT_EQ(indicators[12].size(), 79u); // ends above the last cell
    EXPECT_EQ(indicators[13],
              "SATURATION LEVEL          10.00   20.00   30.00   40.00   50.00   60.00   70.00");
}

TEST_F(ProfileTextTest, FeedAndTreatmentRowsFollowThePhControlAndTheProfilesMemory) {
    // The setting is read when the text is built, so each change of it in this test is followed by
    // a new Section call. Lines kept from an earlier build do not follow the change.
    PhControlMode = 0;
    std::vector<std::string> lines = Section(ReportType::PhChemistry);
    // No feed row: two blank lines after the conductivity, then the closing two and the rule.
    EXPECT_EQ(lines[44].substr(0, 18), "  Calculated Cond.");
    for (int i = 45; i < 49; ++i)
        EXPECT_EQ(lines[i], "") << i;
    EXPECT_EQ(lines[49], std::string(80, '_'));

    PhControlMode = 2;
    AnyProductSelected = 1;
    AnyMetalSelected = 1;
    // The name of the working product serves two ends: it labels the dosage row, and it is held
    // against the name kept in the profile's memory to decide whether the doses may be shown.
    SetFieldText(WorkingProduct.record.name, "SCALE X");
    SetModelClass(WorkingProduct.record, 1);
    SetFieldText(WorkingMetal.record.name, "STEEL");
    SetModelClass(WorkingMetal.record, 2);
    // The profile was computed with these records.
    SetFieldText(PhProfileMemory.productName, "SCALE X");
    // Both names must match the working records set above. The last step of this test changes one
    // of them and the dosage cells go empty.
    SetFieldText(PhProfileMemory.metalName, "STEEL");
    PhProfileMemory.doseMark = PhProfileMemory.rateMark = 1;
    // The builds before this one saw no treatment, so the text has to be made anew after the
    // records, the marks and the selections are all in place.
    lines = Section(ReportType::PhChemistry);
    EXPECT_EQ(lines[45].substr(0, 14), "  Caustic Soda");
    EXPECT_EQ(lines[46], "");
    EXPECT_EQ(lines[47], "");
    EXPECT_EQ(lines[48], "DOSAGE (mg/L)");
    // The dose of 2.5 prints as 2.50 where the status is 0. The bracketed cell is point 1, in
    // columns 31 to 37, the place 23 + 8 * 1 that an ordinary cell would take.
    EXPECT_EQ(lines[49],
              "  SCALE X                 2.50 [  2.5]    2.50    2.50    2.50    2.50    2.50");
    EXPECT_EQ(lines[52], "CORROSION RATE (mpy)");
    // The rate has four decimals, so 0.0500 fills six of the seven columns of a cell.
    EXPECT_EQ(lines[53],
              "  STEEL                 0.0500  0.0500  0.0500  0.0500  0.0500  0.0500  0.0500");
    // Another product than the profile's: its row stands with empty cells to column 77.
    SetFieldText(WorkingProduct.record.name, "OTHER");
    lines = Section(ReportType::PhChemistry);
    // Two blanks and the five letters of the name are 7 characters, and 71 blanks bring the row to
    // the full 78, the same length as a row with values.
    EXPECT_EQ(lines[49], "  OTHER" + std::string(78 - 7, ' '));
}

TEST_F(ProfileTextTest, IndicatorSectionShowsNotApplicableAndBreaksThePageByTheCount) {
    // Point 2 has no carbonate alkalinity: no index. Point 4 keeps bicarbonate: its Larson-Skold
    // index prints the 99 the engine stores, and its C.C.P.P. prints.
    // Point 2 holds the engine's marks of a saturation pH it could not compute: none of them is
    // copied as an index.
    PhProfile.results[2][27] = 0.0f;
    // Clearing slot 27 as well as slot 29 is what makes point 2 a water without an index. Point 4
    // below loses slot 29 only, keeps 27 + 0.5 * 4 = 29 in slot 27, and goes on printing numbers.
    PhProfile.results[2][29] = 0.0f;
    // Slots 10, 11, 31 and 18 are the Langelier, Ryznar, Puckorius and Larson-Skold rows. If one
    // were copied as it stands, its cell would read -14.00, 14.00 or 99.00 in place of the text
    // expected below.
    PhProfile.results[2][10] = -14.0f;
    PhProfile.results[2][11] = 14.0f;
    PhProfile.results[2][31] = 14.0f;
    PhProfile.results[2][18] = 99.0f;
    PhProfile.results[4][29] = 0.0f;
    // The same 99 as at point 2, but here it has to be printed. So the text "N/A" cannot be
    // decided from the index value and has to come from the alkalinity slots.
    PhProfile.results[4][18] = 99.0f;
    std::vector<std::string> lines = Section(ReportType::PhIndicators);
    // In this section the title has a trailing blank, which the exact comparison includes.
    EXPECT_EQ(lines[2], "                   DEPOSITION POTENTIAL INDICATORS VERSUS pH ");
    EXPECT_EQ(lines[31], "SIMPLE INDICES");
    // Every index of point 2.
    for (int line = 32; line <= 36; ++line)
        EXPECT_EQ(lines[line].substr(40, 7), "    N/A") << lines[line];
    // Cells begin at 24 + 8 k, so column 40 is point 2 and column 56 is point 4. C.C.P.P. at point
    // 2 is hidden too, although its slot holds an ordinary 47 + 1 = 48.
    EXPECT_EQ(lines[32].substr(40, 7), "    N/A"); // Langelier, point 2
    // Slot 10 at point 4 was left as FillTable set it: 10 + 0.5 * 4 = 12.
    EXPECT_EQ(lines[32].substr(56, 7), "  12.00"); // point 4: Langelier shown
    EXPECT_EQ(lines[35].substr(40, 7), "    N/A"); // Larson-Skold, point 2
    EXPECT_EQ(lines[35].substr(56, 7), "  99.00"); // Larson-Skold, point 4
    // Slot 47 at point 4 gives 47 + 2 = 49, so a zero in slot 29 alone does not hide this row's
    // cell either.
    EXPECT_EQ(lines[36].substr(56, 7), "  49.00"); // C.C.P.P., point 4
    EXPECT_EQ(lines[45],
              "  Pb Solubility(ug/L)     49000   49500   50000   50500   51000   51500   52000");
    // One page end comes before the excess block and one closes the section. The excess heading is
    // there once, on the second page.
    EXPECT_EQ(Count(lines, "<page end>"), 2);
    EXPECT_EQ(Count(lines, "FREE ION MOMENTARY EXCESS (ppm)"), 1);

    // Ten rows hidden: no page break. Entry 45 leaves out the zinc, pyrophosphate and
    // orthophosphate solubilities; entries 50 and 51 leave out nothing.
    for (int flag : {0, 1, 2, 3, 4, 5, 6, 7, 8, 50, 51, 9})
        DisplayConfig.IndicatorPrintFlags[flag] = 1;
    // A flag of 1 hides a row. Flags 0 to 9 take out ten rows, and 50 and 51 are set with them to
    // show that they hide nothing.
    lines = Section(ReportType::PhIndicators);
    // The remaining page end is the closing one: the excess block now follows on the same page.
    EXPECT_EQ(Count(lines, "<page end>"), 1);
    // The lambda holds lines by reference, so it counts in whatever text was assigned last. Each
    // block below assigns lines anew and then calls it. It counts lines that contain the text,
    // unlike Count.
    auto count = [&](const char* text) {
        int n = 0;
        for (const std::string& l : lines)
            n += l.find(text) != std::string::npos;
        return n;
    };
    // Two lines contain this text, because the "PPO4 Solubility" label contains "PO4 Solubility"
    // as well. Both are still printed with flags 50 and 51 set.
    EXPECT_EQ(count("PO4 Solubility"), 2);
    // Flags add up through this test: what was hidden above stays hidden. A step put in between
    // would therefore change what the later ones find.
    DisplayConfig.IndicatorPrintFlags[45] = 1;
    lines = Section(ReportType::PhIndicators);
    EXPECT_EQ(count("PO4 Solubility"), 0);
    EXPECT_EQ(count("Zn Solubility"), 0);
    // The copper row does not hang on flag 45 and stays.
    EXPECT_EQ(count("Cu Solubility"), 1);
    // Saturation rows 10 to 12 still stand: "SATURATION LEVEL" heads them.
    EXPECT_EQ(lines[13].substr(0, 16), "SATURATION LEVEL");
    // Every saturation row hidden, and the Larson-Skold and carbonate entries that also keep the
    // label: no label, the axis values at their columns.
    for (int flag : {10, 11, 12, 33, 35, 41, 29, 31})
        DisplayConfig.IndicatorPrintFlags[flag] = 1;
    lines = Section(ReportType::PhIndicators);
    // The line starts with blanks where the label was. The first cell starts at column 24 and is
    // seven wide, and "7.00" is set to its right end, which puts the 7 in column 27.
    EXPECT_EQ(lines[13],
              std::string(27, ' ') + "7.00    7.20    7.40    7.60    7.80    8.00    8.20");
    // With no saturation row left, the next block follows directly under the axis values.
    EXPECT_EQ(lines[14], "SIMPLE INDICES");
    // The C.C.P.P. entry alone opens the chemical properties, with no row under them.
    for (int flag : {45, 46, 47, 49})
        DisplayConfig.IndicatorPrintFlags[flag] = 1;
    // Cleared outright and not merely left alone, since the case turns on this entry being the one
    // that is still shown.
    DisplayConfig.IndicatorPrintFlags[48] = 0;
    lines = Section(ReportType::PhIndicators);
    EXPECT_EQ(Count(lines, "CHEMICAL PROPERTIES"), 1);
    // The heading stands alone: entries 45, 46, 47 and 49 between them hide all five solubility
    // rows and the D.I.C. row, while the C.C.P.P. row itself is printed under the simple indices.
    EXPECT_EQ(count("Solubility"), 0);
    EXPECT_EQ(count("D.I.C."), 0);
}

// The blocks of the copied indicator profile open by their own flags only: the extra minerals'
// flags (33 to 42) open no block, 50 and 51 do nothing, 48 opens the chemical properties. A
// saturation label and its excess label read alike, so the lines holding each text are counted.
TEST_F(ProfileTextTest, IndicatorBlocksOpenByTheirOwnFlags) {
    // One set of hidden entries and what the built section must then contain. A case lists the
    // flags that are set, and the test clears the others before it builds.
    struct Case {
        const char* name;
        // Indices into IndicatorPrintFlags that are set to 1, that is, entries that are left out
        // of the text.
        std::vector<int> set;
        std::vector<std::pair<std::string, int>> lines; // text, lines that hold it
    };
    // The saturation block has flags 0 to 12 and the excess block flags 13 to 25, thirteen each.
    // They are built by loop because two of the cases hide a whole block.
    std::vector<int> saturation, excess;
    for (int f = 0; f <= 12; ++f)
        saturation.push_back(f);
    for (int f = 13; f <= 25; ++f)
        excess.push_back(f);
    // The blanks in the texts matter. Two in front keep "  PO4 Solubility" from matching the PPO4
    // row, and one behind ends a label. With all flags clear "  Calcite " is found twice, once in
    // each block. Hiding flags 0 to 12 leaves the excess line, so the count is 1.
    const Case kCases[] = {
        {"every flag clear",
         {},
         {{"SATURATION LEVEL", 1},
          {"  Calcite ", 2},
          {"FREE ION MOMENTARY EXCESS (ppm)", 1},
          {"Solubility", 5}}},
        {"flags 13 to 25 set: no excess even with 34, 36, 42 clear",
         excess,
         {{"FREE ION MOMENTARY EXCESS (ppm)", 0},
          {"  Calcium oxalate", 1},
          {"  Calcium polyphosphate", 1},
          {"  Zinc phosphate", 1}}},
        {"flags 0 to 12 set, 33 clear: no saturation row, the label kept by 29 and 31",
         saturation,
         {{"SATURATION LEVEL", 1},
          {"  Calcite ", 1},
          {"  Calcium oxalate", 1},
          {"  Strengite ", 1}}},
        {"flags 0 to 10, 29 and 31 set: no label; the rows of 11, 12 and the extras",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 29, 31},
         {{"SATURATION LEVEL", 0},
          {"  Calcite ", 1},
          {"  Ferric hydroxide ", 1},
          {"  Siderite ", 2},
          {"  Zinc pyrophosphate ", 2}}},
        {"flag 45 set, 50 and 51 clear: no zinc or phosphate solubility",
         {45},
         {{"  Pb Solubility(ug/L)", 1},
          {"  Zn Solubility(mg/L)", 0},
          {"  PPO4 Solubility(mg/L)", 0},
          {"  PO4 Solubility(mg/L)", 0}}},
        {"flags 50 and 51 set: the phosphate solubilities stay",
         {50, 51},
         {{"  PPO4 Solubility(mg/L)", 1}, {"  PO4 Solubility(mg/L)", 1}}},
        {"45, 46, 47, 49 set, 48 clear: the heading alone, C.C.P.P. under the indices",
         {45, 46, 47, 49},
         {{"CHEMICAL PROPERTIES", 1}, {"  C.C.P.P.  ", 1}, {"Solubility", 0}, {"  D.I.C.", 0}}},
        {"45 to 49 set: no chemical properties",
         {45, 46, 47, 48, 49},
         {{"SIMPLE INDICES", 1}, {"CHEMICAL PROPERTIES", 0}, {"  C.C.P.P.  ", 0}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a clean table, so its result does not depend on the cases before
        // it and cases may be added or moved freely.
        std::memset(DisplayConfig.IndicatorPrintFlags, 0, sizeof DisplayConfig.IndicatorPrintFlags);
        for (int f : c.set)
            DisplayConfig.IndicatorPrintFlags[f] = 1;
        // Built once for each case, after its flags are set. All texts of the case are then
        // counted in the same lines.
        const std::vector<std::string> lines = Section(ReportType::PhIndicators);
        for (const auto& [text, want] : c.lines) {
            // The count starts again for each text. A wanted 0 is as much a check as a wanted 2:
            // it fails when a block that should be closed still prints.
            int n = 0;
            for (const std::string& l : lines)
                n += l.find(text) != std::string::npos;
            EXPECT_EQ(n, want) << text;
        }
    }
}

TEST_F(ProfileTextTest, AllResultsWritesTheCurrentProfilesAfterTheSourceWater) {
    // Lists the section titles in the order they appear, so that both the presence and the
    // sequence of the sections can be compared in one step.
    auto titles = [](const std::vector<std::string>& lines) {
        std::vector<std::string> found;
        // A title equal to the last one found is skipped. The indicator section of a profile
        // repeats its title on its second page and would otherwise be listed twice.
        for (const std::string& l : lines)
            for (const char* t :
                 {"WATER CHEMISTRY INPUT", "RAW WATER DEPOSITION", "WATER CHEMISTRY VERSUS pH",
                  "INDICATORS VERSUS pH", "WATER CHEMISTRY VERSUS TEMPERATURE",
                  "INDICATORS VERSUS TEMPERATURE"})
                if (l.find(t) != std::string::npos && (found.empty() || found.back() != t))
                    found.push_back(t);
        return found;
    };
    // Both flags are still 0 from SetUp, so only the input and the indicators of the source water
    // are written.
    EXPECT_EQ(titles(Section(ReportType::AllResults)).size(), 2u);
    ComputedFlags.phProfile = 1;
    ComputedFlags.tempProfile = 1;
    // The report is built again once both flags are set. Nothing is computed here: the flags alone
    // bring in the tables that SetUp filled.
    const std::vector<std::string> all = Section(ReportType::AllResults);
    const std::vector<std::string> expected = {"WATER CHEMISTRY INPUT",
                                               "RAW WATER DEPOSITION",
                                               "WATER CHEMISTRY VERSUS pH",
                                               "INDICATORS VERSUS pH",
                                               "WATER CHEMISTRY VERSUS TEMPERATURE",
                                               "INDICATORS VERSUS TEMPERATURE"};
    // The pH profile comes before the temperature profile, and in each the chemistry comes before
    // the indicators. The page count below adds up as 1 + 1 for the source water and 1 + 2 for
    // each of the two profiles.
    EXPECT_EQ(titles(all), expected);
    // Input, indicators, chemistry, indicators on two pages, for each profile.
    EXPECT_EQ(Count(all, "<page end>"), 8);
}

TEST_F(ProfileTextTest, RichTextIsThePlainTextAfterTheSwapOfItsEnds) {
    // Type 10 takes in the profile sections only while these flags are set. With them its rich
    // form is compared for the profiles as well as for the source water.
    ComputedFlags.phProfile = ComputedFlags.tempProfile = 1;
    for (int type : {3, 4, 5, 6, 10}) {
        const std::string plain = Build(type);
        const std::string rich = SwapRichEnds(Build(type, true));
        // The difference of the two sizes is unsigned. If the rich text were the shorter one it
        // would wrap to a huge start position and substr would throw, so the test stops here
        // first.
        ASSERT_GE(rich.size(), plain.size()) << type;
        // Only the tail of the rich text is compared, as long as the plain text is. Whatever the
        // rich form puts in front of the report is passed over, but nothing extra may follow at
        // the end.
        EXPECT_EQ(rich.substr(rich.size() - plain.size()), plain) << type;
    }
}

// Copied texts show chemical formulas as the printout reads them, never with the screen's
// subscript and superscript marks: every unit choice of every field, in every report of a single
// water and its profiles and in the blend sections.
TEST_F(ProfileTextTest, CopiedTextsCarryNoMarkupInAnyUnitChoice) {
    // With the flags set, the all-results type in the list below covers the profile sections too.
    ComputedFlags.phProfile = ComputedFlags.tempProfile = 1;
    for (int field = 0; field < UnitField::Count; ++field) {
        for (int choice = 0; choice <= 6; ++choice) {
            // The field's own choice is kept and put back after each turn, so one field at a time
            // departs from the fixture's units and a failure message names the field that caused
            // it.
            const std::int16_t kept = UnitSettings.choices[field];
            UnitSettings.choices[field] = static_cast<std::int16_t>(choice);
            // The unit is looked up while the text is being built, so all seven types are built
            // again for each choice.
            for (int type : {ReportType::Chemistry, ReportType::Indicators, ReportType::PhChemistry,
                             ReportType::PhIndicators, ReportType::TempChemistry,
                             ReportType::TempIndicators, ReportType::AllResults}) {
                // MarkupIn returns the markup as text, and empty means there is none. Comparing
                // with an empty string makes a failure print what was found.
                EXPECT_EQ(MarkupIn(Build(type)), "")
                    << "report " << type << ", unit field " << field << " choice " << choice;
            }
            // The list above has no blend type, so the two blend sections are written straight
            // into a buffer opened here. The type given to AllocReportBuffer does not make them
            // blend sections; the kind 2 passed to the writers does.
            ASSERT_EQ(AllocReportBuffer(ReportType::PhChemistry), 0);
            WriteChemistryProfile(2, BlendProfile.waters[0]);
            WriteIndicatorProfile(2, BlendProfile.results);
            EXPECT_EQ(MarkupIn(ReportBufferText()), "")
                << "blend, unit field " << field << " choice " << choice;
            // The text has been checked by now, and the next turn opens a new buffer.
            FreeReportBuffer();
            UnitSettings.choices[field] = kept;
        }
    }
}

TEST_F(ProfileTextTest, BlendSectionsShowTheRatiosAndTheBlendTable) {
    // The buffer has to be open before a writer is called. Both writers then append to it, so the
    // chemistry section comes first and the indicators follow in the same text.
    ASSERT_EQ(AllocReportBuffer(ReportType::PhChemistry), 0);
    WriteChemistryProfile(2, BlendProfile.waters[0]);
    WriteIndicatorProfile(2, BlendProfile.results);
    // The lines are separate strings, taken before the buffer is released, so they stay valid for
    // the checks below.
    const std::vector<std::string> lines = Lines(ReportBufferText());
    FreeReportBuffer();
    EXPECT_EQ(lines[1], "                    MIXED WATER CHEMISTRY AT VARIOUS RATIOS");
    // Headed with both waters, water one on the left and water two on the right.
    EXPECT_EQ(lines[6].find("Report Date"), 0u) << lines[6];
    // The search starts at 1 to pass over the entry at column 0 and find the second one. Its
    // column, 42, is where the right half of the heading begins.
    EXPECT_EQ(lines[6].find("Report Date", 1), 42u) << lines[6];
    EXPECT_EQ(lines[7].find("Sample Date", 1), 42u) << lines[7];
    // 24 blanks, 20 underscores, 14 characters of text and 21 underscores are 79 columns.
    EXPECT_EQ(lines[10], std::string(24, ' ') + std::string(20, '_') + " % WATER ONE  " +
                             std::string(21, '_'));
    // The heading of both waters is one line shorter than that of a single water, so this line is
    // 11 and not 12, and the Acidity row below is 27 and not 28.
    EXPECT_EQ(lines[11],
              "CATIONS                 100.00   85.00   70.00   55.00   40.00   25.00   10.00");
    // The blend's own acidity.
    EXPECT_EQ(lines[27],
              "  Acidity                  5.0     6.0     7.0     8.0     9.0    10.0    11.0");
    // The indicator title is searched for, because its index depends on how many rows the
    // chemistry section in front of it has. The value -1 stands for not found.
    int title = -1;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        if (lines[i].find("DEPOSITION POTENTIAL INDICATORS AT VARIOUS RATIOS") !=
            std::string::npos) {
            title = i;
            break;
        }
    // Stops the test when the title is missing, as the index below would then be -1 + 10 and point
    // into the chemistry section.
    ASSERT_GE(title, 0);
    EXPECT_EQ(lines[title + 10],
              "SATURATION LEVEL         100.00   85.00   70.00   55.00   40.00   25.00   10.00");
}

// A table whose every value is its own: water slot s of point k holds s + (k + 1) / 100, result
// slot s holds 100 + s + (k + 1) / 100, each recorded per-point value its own hundred.
void FillDistinct(ProfileTableRecord& t) {
    std::memset(&t, 0, sizeof t);
    for (int k = 0; k < 7; ++k) {
        // The hundredths name the point: .01 for point 0 up to .07 for point 6. Calcium at point 2
        // is therefore 7.03.
        const float point = 0.01f * static_cast<float>(k + 1);
        for (int s = 0; s < IonSlot::Count; ++s)
            t.waters[k][s] = static_cast<float>(s) + point;
        // The hundred tells the arrays apart: water slot 10 at point 0 is 10.01 and result slot 10
        // is 110.01. A row that read the right slot of the wrong array would be caught.
        for (int s = 0; s < ResultSlot::Count; ++s)
            t.results[k][s] = 100.0f + static_cast<float>(s) + point;
        t.acidFeed[k] = 300.0f + k;
        t.alkaliFeed[k] = 400.0f + k;
        t.carbonicAcid[k] = 500.0f + k;
        t.chargeSumAlkalinity[k] = 600.0f + k;
        t.acidity[k] = 700.0f + k;
        // These two records get values of their own although the Bicarbonate and Carbonate rows
        // are expected to print water slots 13 and 14. A row that took the record would show 800.0
        // where 13.0 is wanted.
        t.bicarbonate[k] = 800.0f + k;
        t.carbonate[k] = 900.0f + k;
    }
}

std::string TextCell(const char* format, float value) {
    char text[64];
    // The output is cut to the seven columns of a cell, so a number that needs more loses its last
    // characters. With "%7.2f", 400 gives " 400.00", which fits exactly.
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    return std::string(text).substr(0, 7);
}

std::string TextCell7(float value) {
    char text[kFormatBufferSize];
    // Uses the program's own formatter, so the row tests check which value stands in which place.
    // The number format itself is held by the literal golden texts.
    FormatValue7(text, value);
    return std::string(text).substr(0, 7);
}

// Every value row of the chemistry section, for each profile and each alkalinity form: the rows
// in their order, and at each point the value of the row's own slot or record in columns
// 23 + 8 k to 29 + 8 k.
TEST_F(ProfileTextTest, EveryChemistryRowWritesItsOwnValueAtEveryPoint) {
    // Kind 0 is the temperature profile, 1 the pH profile and 2 the blend. With two alkalinity
    // modes this makes six sections.
    for (int kind = 0; kind < 3; ++kind) {
        for (int mode : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " alkalinity mode " << mode);
            // A reference to the global table, not a copy. Only the waters are handed to the
            // writer, yet the expected cells also come from the results, the feeds and the
            // acidity, so the writer has to find these in the same table through the kind.
            ProfileTableRecord& t = kind == 0 ? TempProfile : kind == 1 ? PhProfile : BlendProfile;
            FillDistinct(t);
            AlkalinityDisplayMode = static_cast<short>(mode);
            ASSERT_EQ(AllocReportBuffer(ReportType::PhChemistry), 0);
            WriteChemistryProfile(kind, t.waters[0]);
            const std::vector<std::string> lines = Lines(ReportBufferText());
            FreeReportBuffer();

            using Value = std::function<std::string(int)>;
            // The returned function outlives this call, so it holds the slot by value. The table
            // is a global and may be held by reference. The cell text is made later, when a point
            // is compared.
            auto water = [&t](int slot) -> Value {
                return [&t, slot](int k) { return TextCell7(t.waters[k][slot]); };
            };
            auto result = [&t](int slot) -> Value {
                return [&t, slot](int k) { return TextCell7(t.results[k][slot]); };
            };
            // Holds the pointer to a per-point array of the table. The array is a member of the
            // global, so the pointer stays good until the rows are compared.
            auto fixed = [](const char* format, const float* values) -> Value {
                return [format, values](int k) { return TextCell(format, values[k]); };
            };
            const bool species = mode == 1;
            // The list gives the expected order as well as the values. Both feeds are in it
            // because SetUp chose pH control mode 3. The two lambdas in each alkalinity row are
            // wrapped in Value because they have different types, and the conditional operator
            // needs a common one.
            const std::vector<std::pair<std::string, Value>> rows = {
                {"Calcium", water(7)},
                {"Magnesium", water(8)},
                {"Sodium", water(9)},
                {"Potassium", water(17)},
                {"Iron", water(11)},
                {"Manganese", water(35)},
                {"Ammonia", water(10)},
                {"Aluminum", water(12)},
                {"Zinc", water(34)},
                {"Boron", water(18)},
                {"Chloride", water(2)},
                {"Sulfate", water(3)},
                {species ? "Dissolved CO2" : "Acidity",
                 fixed("%7.1f", species     ? t.carbonicAcid
                                : kind == 2 ? t.acidity
                                            : t.chargeSumAlkalinity)},
                {species ? "Bicarbonate" : "\"M\" Alkalinity",
                 species ? Value([&t](int k) { return TextCell("%7.1f", t.waters[k][13]); })
                         : Value([&t](int k) { return TextCell("%7.1f", t.results[k][28]); })},
                {species ? "Carbonate" : "\"P\" Alkalinity",
                 species ? Value([&t](int k) { return TextCell("%7.1f", t.waters[k][14]); })
                         : Value([&t](int k) { return TextCell("%7.1f", t.results[k][30]); })},
                {"Oxalate", water(27)},
                {"Silica", water(4)},
                {"Phosphate", water(5)},
                {"Pyrophosphate", water(16)},
                {"H2S", water(19)},
                {"Fluoride", water(6)},
                {"Nitrate", water(20)},
                {"pH", water(0)},
                {"Temperature", water(15)},
                {"Calculated TDS", result(35)},
                {"Calculated Cond.", result(32)},
                {"98% Sulfuric Acid", fixed("%7.2f", t.acidFeed)},
                {"Caustic Soda", fixed("%7.2f", t.alkaliFeed)},
            };
            // Each row must be found below the one before it, which checks the order and also
            // keeps two labels from being satisfied by the same line.
            std::size_t previous = 0;
            for (const auto& [label, value] : rows) {
                SCOPED_TRACE(label);
                // The row's line: its label at column 2, followed by a unit text or blanks.
                std::size_t at = 0;
                while (at < lines.size()) {
                    const std::string& l = lines[at];
                    // The character behind the label has to be a blank or an opening bracket, as
                    // in "Calcium (as Ca)" and "Oxalate(as C2O4)". The length is tested before
                    // that character is read, so a line that ends with the label is not read past
                    // its end.
                    if (l.compare(0, label.size() + 2, "  " + label) == 0 &&
                        (l.size() == label.size() + 2 || l[label.size() + 2] == ' ' ||
                         l[label.size() + 2] == '('))
                        break;
                    ++at;
                }
                // The search stops at the size of the list when no line matches, and indexing with
                // that would run off the end.
                ASSERT_LT(at, lines.size());
                EXPECT_GT(at, previous);
                previous = at;
                // With 78 characters the last cell, 23 + 8 * 6 = 71 to 77, is whole, and nothing
                // stands to the right of it.
                ASSERT_EQ(lines[at].size(), 78u) << lines[at];
                for (int k = 0; k < 7; ++k)
                    EXPECT_EQ(lines[at].substr(23 + 8 * k, 7), value(k)) << "point " << k;
            }
        }
    }
}

// Every row of the indicator section with every row selected, for each profile: at each point
// the value of the row's own result slot in columns 24 + 8 k to 30 + 8 k.
TEST_F(ProfileTextTest, EveryIndicatorRowWritesItsOwnSlotAtEveryPoint) {
    for (int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        ProfileTableRecord& t = kind == 0 ? TempProfile : kind == 1 ? PhProfile : BlendProfile;
        // This table leaves result slots 27 and 29 well above zero at each point, so the index
        // rows print numbers and not "N/A".
        FillDistinct(t);
        ASSERT_EQ(AllocReportBuffer(ReportType::PhIndicators), 0);
        // Here the writer is handed the results alone. The axis line still differs by kind, and
        // the start position below allows for that.
        WriteIndicatorProfile(kind, t.results);
        const std::vector<std::string> lines = Lines(ReportBufferText());
        FreeReportBuffer();
        // label, slot; the labels of the excess section follow its heading.
        const std::vector<std::pair<std::string, int>> rows = {
            {"Calcite", 0},
            {"Aragonite", 1},
            {"Calcium oxalate", 62},
            {"Anhydrite", 4},
            {"Gypsum", 5},
            {"Calcium phosphate", 3},
            {"Hydroxyapatite", 39},
            {"Calcium polyphosphate", 58},
            {"Zinc phosphate", 54},
            {"Zinc pyrophosphate", 64},
            {"Fluorite", 20},
            {"Silica", 2},
            {"Brucite", 12},
            {"Magnesium silicate", 40},
            {"Ferric hydroxide", 36},
            {"Siderite", 37},
            {"Strengite", 38},
            {"Langelier", 10},
            {"Ryznar", 11},
            {"Puckorius", 31},
            {"Larson-Skold", 18},
            {"C.C.P.P.", 47},
            {"Ca", 6},
            {"", 7}, // the free line under each total
            {"CO3", 8},
            {"", 9},
            {"PO4", 16},
            {"", 17},
            {"Pb Solubility(ug/L)", 49},
            {"Cu Solubility(mg/L)", 50},
            {"Zn Solubility(mg/L)", 51},
            {"PPO4 Solubility(mg/L)", 52},
            {"PO4 Solubility(mg/L)", 53},
            {"D.I.C.(mg/L C)", 48},
            {"FREE ION MOMENTARY EXCESS (ppm)", -1},
            {"Calcite", 21},
            {"Aragonite", 22},
            {"Calcium oxalate", 63},
            {"Anhydrite", 23},
            {"Gypsum", 24},
            {"Calcium phosphate", 25},
            {"Hydroxyapatite", 44},
            {"Calcium polyphosphate", 59},
            {"Zinc phosphate", 55},
            {"Zinc pyrophosphate", 65},
            {"Fluorite", 26},
            {"Silica", 19},
            {"Brucite", 46},
            {"Magnesium silicate", 45},
            {"Ferric hydroxide", 41},
            {"Siderite", 42},
            {"Strengite", 43},
        };
        // After the axis line (the blend's heading of both waters is one line shorter).
        std::size_t at = kind == 2 ? 12 : 13;
        // The position only moves forward, which checks the order of the rows. It also separates
        // labels that occur twice: the first "Calcite" is looked for in the saturation block, the
        // second one after the excess heading.
        for (const auto& [label, slot] : rows) {
            SCOPED_TRACE(label.empty() ? std::to_string(slot) : label);
            // The heading has no cells to compare. The position is left on its line, and the next
            // row starts its search one line further down.
            if (slot < 0) { // a heading: the next line that holds it
                while (at < lines.size() && lines[at].find(label) == std::string::npos)
                    ++at;
                ASSERT_LT(at, lines.size());
                continue;
            }
            if (label.empty()) { // the line right under the total
                // There is no label to search for, so the line is taken by its place. If a row
                // came between a total and its free line, the values would not agree.
                ++at;
            } else {
                // Steps off the line just matched, so that the search begins with the next one.
                ++at;
                // The label must follow two blanks and be followed by a blank or the line's end.
                // So "Ca" passes over "Calcite" and stops at "Ca   Total". The length is tested
                // first because compare throws when its start lies beyond the end of the string.
                while (
                    at < lines.size() &&
                    (lines[at].size() < 2 + label.size() || lines[at].compare(0, 2, "  ") != 0 ||
                     lines[at].compare(2, label.size(), label) != 0 ||
                     (lines[at].size() > 2 + label.size() && lines[at][2 + label.size()] != ' ')))
                    ++at;
            }
            ASSERT_LT(at, lines.size());
            // The lead row is labelled ug/L and prints a thousand times the stored value: 149.01
            // in slot 49 becomes 149010 before it is formatted. The other rows print their slot as
            // it is.
            const float scale = slot == 49 ? 1000.0f : 1.0f;
            // Cells lie at 24 + 8 k, from column 24 for point 0 to column 72 for point 6, one to
            // the right of the chemistry section's cells.
            for (int k = 0; k < 7; ++k)
                EXPECT_EQ(lines[at].substr(24 + 8 * k, 7), TextCell7(scale * t.results[k][slot]))
                    << "point " << k << ": " << lines[at];
        }
    }
}

} // namespace
} // namespace textreport_test
