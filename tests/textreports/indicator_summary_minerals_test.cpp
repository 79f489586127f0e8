// The mineral rows of the indicator summary, taken from the mineral table: each mineral's own
// print-selection entry writes its row alone, with the value of the slot named for it.
#include "report_fixture.h"

#include "engine/minerals.h"
#include "textreports/indicator_summary_text.h"
#include "ui/formatters.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace textreport_test {
namespace {

static_assert(std::size(DisplayConfig.IndicatorPrintFlags) == kIndicatorFlagCount);

using IndicatorMineralsTest = ReportTest;

std::vector<std::string> Body() {
    const std::vector<std::string> lines = Lines(Build(ReportType::Indicators));
    return std::vector<std::string>(lines.begin() + 12, lines.end() - 3);
}

std::string Value7Of(float value) {
    char text[kFormatBufferSize];
    FormatValue7(text, value);
    return std::string(text).substr(0, 7);
}

// A value of its own in every slot of the source water, so that a row's value names its slot.
void NumberTheSlots() {
    ResultVector& r = StoredWaters[WaterSlot::Source].results;
    for (int slot = 0; slot < ResultSlot::Count; ++slot)
        r[slot] = 1.25f + static_cast<float>(slot);
    CurrentResults = r;
}

void SelectOnly(int flag) {
    std::fill(std::begin(DisplayConfig.IndicatorPrintFlags),
              std::end(DisplayConfig.IndicatorPrintFlags), 1);
    DisplayConfig.IndicatorPrintFlags[flag] = 0;
}

bool EndsWith(const std::string& line, const std::string& tail) {
    return line.size() >= tail.size() &&
           line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
}

// The summary's minerals with the print-selection entries of their rows, the name their captions
// start with and the slots named for them.
struct Expected {
    Mineral mineral;
    int saturationFlag; // the selection dialog's entries of its rows
    int excessFlag;
    const char* name;
    int saturation;
    int excess;
};
const Expected kExpected[] = {
    {Mineral::Calcite, 0, 13, "Calcite", ResultSlot::CalciteSat, ResultSlot::CalciteExcess},
    {Mineral::Aragonite, 1, 14, "Aragonite", ResultSlot::AragoniteSat, ResultSlot::AragoniteExcess},
    {Mineral::Anhydrite, 2, 15, "Anhydrite", ResultSlot::AnhydriteSat, ResultSlot::AnhydriteExcess},
    {Mineral::Gypsum, 3, 16, "Gypsum", ResultSlot::GypsumSat, ResultSlot::GypsumExcess},
    {Mineral::TricalciumPhosphate, 4, 17, "Calcium phosphate", ResultSlot::TricalciumPhosphateSat,
     ResultSlot::TricalciumPhosphateExcess},
    {Mineral::Hydroxyapatite, 5, 18, "Hydroxyapatite", ResultSlot::HydroxyapatiteSat,
     ResultSlot::HydroxyapatiteExcess},
    {Mineral::Fluorite, 6, 19, "Fluorite", ResultSlot::FluoriteSat, ResultSlot::FluoriteExcess},
    {Mineral::Silica, 7, 20, "Silica", ResultSlot::SilicaSat, ResultSlot::SilicaExcess},
    {Mineral::Brucite, 8, 21, "Brucite", ResultSlot::BruciteSat, ResultSlot::BruciteExcess},
    {Mineral::MagnesiumSilicate, 9, 22, "Magnesium silicate", ResultSlot::MagnesiumSilicateSat,
     ResultSlot::MagnesiumSilicateExcess},
    {Mineral::FerricHydroxide, 10, 23, "Iron hydroxide", ResultSlot::FerricHydroxideSat,
     ResultSlot::FerricHydroxideExcess},
    {Mineral::Siderite, 11, 24, "Siderite", ResultSlot::SideriteSat, ResultSlot::SideriteExcess},
    {Mineral::Strengite, 12, 25, "Strengite", ResultSlot::StrengiteSat,
     ResultSlot::StrengiteExcess},
    {Mineral::CalciumOxalate, 33, 34, "Calcium oxalate", ResultSlot::CalciumOxalateSat,
     ResultSlot::CalciumOxalateExcess},
    {Mineral::CalciumPyrophosphate, 35, 36, "Ca pyrophosphate", ResultSlot::CalciumPyrophosphateSat,
     ResultSlot::CalciumPyrophosphateExcess},
    {Mineral::ZincPhosphate, 41, 42, "Zinc phosphate", ResultSlot::ZincPhosphateSat,
     ResultSlot::ZincPhosphateExcess},
};
static_assert(std::size(kExpected) == std::size(kIndicatorMinerals));

// The row under the heading names the mineral and shows the value of its named slot.
void ExpectRow(const std::vector<std::string>& body, const char* heading, const char* name,
               float value) {
    ASSERT_EQ(body.size(), 2u);
    EXPECT_NE(body[0].find(heading), std::string::npos) << body[0];
    const std::size_t text = body[1].find_first_not_of(' ');
    ASSERT_NE(text, std::string::npos);
    EXPECT_EQ(body[1].compare(text, std::strlen(name), name), 0) << body[1];
    EXPECT_TRUE(EndsWith(body[1], Value7Of(value))) << body[1];
}

TEST_F(IndicatorMineralsTest, EachMineralsOwnEntryWritesItsRowAloneWithItsSlotsValue) {
    NumberTheSlots();
    const ResultVector& r = StoredWaters[WaterSlot::Source].results;
    for (std::size_t i = 0; i < std::size(kExpected); ++i) {
        const Expected& e = kExpected[i];
        SCOPED_TRACE(e.name);
        ASSERT_EQ(kIndicatorMinerals[i], e.mineral);
        SelectOnly(e.saturationFlag);
        ExpectRow(Body(), "SATURATION LEVEL", e.name, r[e.saturation]);
        SelectOnly(e.excessFlag);
        ExpectRow(Body(), "MOMENTARY EXCESS", e.name, r[e.excess]);
    }
}

} // namespace
} // namespace textreport_test
