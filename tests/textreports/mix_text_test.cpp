// The text reports of the multi-source mix: the mixed water's input and indicators (COPY ALL and
// the two mixed water pages' COPY) and a mix source through ReportWater.
#include "report_fixture.h"
#include "state/mix_records.h"
#include "ui/formatters.h"

#include <cstdio>

namespace textreport_test {
namespace {

class MixText : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        // The mixed water: the fixture's water with its own calcium, head, texts and dose.
        MixResult = MixResultRecord{};
        MixResult.water = StoredWaters[WaterSlot::Source].analysis;
        MixResult.water.values[IonSlot::Calcium] = 77.0f;
        MixResult.water.sampleNumber = 42;
        MixResult.water.reportDate = 1260315;
        MixResult.water.sampleDate = 1260314;
        MixResult.results = StoredWaters[WaterSlot::Source].results;
        SetText(MixResult.texts.line[0], "Mixed water");
        MixResult.outputs[0].value = 12.5f;
        MixResultPresent = 1;
    }
    void TearDown() override {
        MixResultPresent = 0;
        ReportTest::TearDown();
    }
};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string Cell7(float value) {
    char text[kFormatBufferSize];
    FormatValue7(text, value);
    std::string cell(text, strnlen(text, 7));
    return cell.substr(cell.find_first_not_of(' '));
}

TEST_F(MixText, BeforeAMixTheCopiesAreEmpty) {
    MixResultPresent = 0;
    for (int type :
         {ReportType::MixResults, ReportType::MixedChemistry, ReportType::MixedIndicators}) {
        ReportBuffer.richText = 0;
        ASSERT_EQ(BuildReport(type), 0) << type;
        EXPECT_TRUE(ReportBufferText().empty()) << type;
        FreeReportBuffer();
    }
}

// COPY ALL holds the mixed water's input and indicators, each section showing the mixed water's
// own values, head and texts; the two pages' COPY hold one section each.
TEST_F(MixText, CopyAllHoldsTheMixedWater) {
    const std::string all = Build(ReportType::MixResults);
    const std::string chemistry = Build(ReportType::MixedChemistry);
    const std::string indicators = Build(ReportType::MixedIndicators);
    EXPECT_EQ(all, chemistry + indicators);
    EXPECT_TRUE(Contains(chemistry, "MIXED WATER CHEMISTRY"));
    EXPECT_TRUE(Contains(chemistry, "Calcium (as Ca)             77.00"));
    EXPECT_TRUE(Contains(chemistry, "Mixed water"));
    EXPECT_FALSE(Contains(chemistry, "Cooling tower 2"));
    EXPECT_TRUE(Contains(chemistry, "03-15-2026"));
    EXPECT_TRUE(Contains(indicators, "MIXED WATER DEPOSITION POTENTIAL INDICATORS"));
    EXPECT_EQ(ReportWater, 0);
    std::size_t pageEnds = 0;
    for (std::size_t at = all.find("\r\f"); at != std::string::npos; at = all.find("\r\f", at + 1))
        ++pageEnds;
    EXPECT_EQ(pageEnds, 2u);
}

// The mixed water's treatment row shows the mix's own dose.
TEST_F(MixText, MixedIndicatorsShowTheMixDose) {
    DosageActive = 1;
    SlotFlags.productOne = 1;
    std::memset(&ProductOne.record, 0, sizeof ProductOne.record);
    std::strcpy(ProductOne.record.name, "Inhibitor X");
    const std::string text = Build(ReportType::MixedIndicators);
    DosageActive = 0;
    SlotFlags = {};
    ProductOne.record = ProductRecord{};
    const std::size_t at = text.find("Inhibitor X");
    ASSERT_NE(at, std::string::npos);
    const std::string line = text.substr(at, text.find('\r', at) - at);
    EXPECT_TRUE(Contains(line, "12.5")) << line;
}

// ReportWater 8 writes the source at MixSourceIndex with its own texts.
TEST_F(MixText, ReportWaterEightIsTheCurrentSource) {
    MixSourceStore.waters[4] = StoredWaters[WaterSlot::Source].analysis;
    MixSourceStore.waters[4].values[IonSlot::Calcium] = 66.0f;
    MixSourceStore.results[4] = StoredWaters[WaterSlot::Source].results;
    SetText(MixSourceStore.texts[4].line[0], "River intake");
    MixSourceIndex = 4;
    ReportWater = ReportWaterKind::MixSource;
    const std::string text = Build(ReportType::Chemistry);
    ReportWater = 0;
    MixSourceIndex = 0;
    EXPECT_TRUE(Contains(text, "SOURCE WATER CHEMISTRY FOR MIXING"));
    EXPECT_TRUE(Contains(text, "Calcium (as Ca)             66.00"));
    EXPECT_TRUE(Contains(text, "River intake"));
}

// n sources: source k has calcium 100 + k, a calcite saturation of k + 0.5, carbonate
// alkalinity, weight k + 1 and the name "Well A", "Well B" ...
void Sources(int n) {
    MixSourceStore = MixSourceStoreRecord{};
    MixSourceStore.lastSourceIndex = n - 1;
    for (int k = 0; k < n; ++k) {
        MixSourceStore.present[k] = 1;
        MixSourceStore.waters[k].values[IonSlot::Calcium] = 100.0f + k;
        MixSourceStore.waters[k].values[IonSlot::Chloride] = 10.0f;
        MixSourceStore.weightPercent[k] = k + 1.0f;
        std::snprintf(MixSourceStore.texts[k].line[0], 22, "Well %c", 'A' + k);
        MixSourceStore.results[k][0] = k + 0.5f;
        MixSourceStore.results[k][27] = 120.0f;
    }
}

// The line that begins with `label` after column 0 (rows are labelled from column 1).
std::string LineOf(const std::vector<std::string>& lines, const std::string& label,
                   std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i].rfind(" " + label, 0) == 0)
            return lines[i];
    return std::string();
}

// The mix's copies show formulas as the printout reads them, in every unit choice.
TEST_F(MixText, CopiedTextsCarryNoMarkupInAnyUnitChoice) {
    Sources(9);
    for (int field = 0; field < UnitField::Count; ++field) {
        for (int choice = 0; choice <= 6; ++choice) {
            const std::int16_t kept = UnitSettings.choices[field];
            UnitSettings.choices[field] = static_cast<std::int16_t>(choice);
            for (int type : {ReportType::MixResults, ReportType::SourcesChemistry,
                             ReportType::SourcesIndicators})
                EXPECT_EQ(MarkupIn(Build(type)), "")
                    << "report " << type << ", unit field " << field << " choice " << choice;
            UnitSettings.choices[field] = kept;
        }
    }
}

// The sources' chemistry: a section per group of seven, every cell ending before column 27 + 8i,
// every source named in the head.
TEST_F(MixText, SourcesChemistryIsASectionPerSevenSources) {
    Sources(9);
    const std::string text = Build(ReportType::SourcesChemistry);
    std::size_t sections = 0;
    for (std::size_t at = text.find("\r\f"); at != std::string::npos;
         at = text.find("\r\f", at + 1))
        ++sections;
    EXPECT_EQ(sections, 2u);
    const std::vector<std::string> lines = Lines(text);
    const std::string first = LineOf(lines, "Calcium(as Ca)");
    // Seven cells: source k's calcium ends just before column 27 + 8k.
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        const std::string cell = Cell7(100.0f + k);
        const std::size_t end = static_cast<std::size_t>(27 + 8 * k);
        ASSERT_GE(first.size(), end);
        EXPECT_EQ(first.substr(end - cell.size(), cell.size()), cell);
    }
    EXPECT_EQ(first.size(), static_cast<std::size_t>(27 + 8 * 6));
    // The second section holds sources 8 and 9 in its first two columns.
    std::size_t second = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == "<page end>") {
            second = i;
            break;
        }
    const std::string next = LineOf(lines, "Calcium(as Ca)", second);
    EXPECT_EQ(next.substr(27 - 6, 6), "107.00");
    EXPECT_EQ(next.substr(35 - 6, 6), "108.00");
    EXPECT_EQ(next.size(), 35u);
    EXPECT_TRUE(Contains(text, "9)  Well I"));
    EXPECT_TRUE(Contains(text, "% BY WEIGHT"));
    EXPECT_TRUE(Contains(text, "CHEMISTRY OF WATER SOURCES MIXED"));
}

TEST_F(MixText, SourcesIndicatorsFollowTheRulesOfThePrintedReport) {
    Sources(3);
    MixSourceStore.results[1][27] = 0.0f; // no carbonate alkalinity: N/A
    MixSourceStore.results[0][10] = 0.75f;
    const std::vector<std::string> lines = Lines(Build(ReportType::SourcesIndicators));
    // The cell of column i ends just before column 27 + 8i.
    auto cellAt = [](const std::string& line, int i, std::size_t width) {
        const std::size_t end = static_cast<std::size_t>(27 + 8 * i);
        return line.size() >= end ? line.substr(end - width, width) : std::string();
    };
    const std::string calcite = LineOf(lines, "Calcite");
    EXPECT_EQ(cellAt(calcite, 0, 5), Cell7(0.5f));
    EXPECT_EQ(cellAt(calcite, 2, 4), Cell7(2.5f));
    const std::string langelier = LineOf(lines, "Langelier");
    EXPECT_EQ(cellAt(langelier, 0, 5), Cell7(0.75f));
    EXPECT_EQ(cellAt(langelier, 1, 3), "N/A");
    // Without sources, nothing to copy.
    MixSourceStore = MixSourceStoreRecord{};
    EXPECT_TRUE(Build(ReportType::SourcesIndicators).empty());
}

} // namespace
} // namespace textreport_test
