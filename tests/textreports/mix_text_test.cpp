// The text reports of the multi-source mix: the mixed water's input and indicators (COPY ALL and
// the two mixed water pages' COPY) and a mix source through ReportWater.
#include "report_fixture.h"
#include "state/mix_records.h"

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

} // namespace
} // namespace textreport_test
