// The text reports of the multi-source mix: the mixed water's input and indicators (COPY ALL), a
// mix source through ReportWater, and the refused single-page types of the blend and mix pages.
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

TEST_F(MixText, BeforeAMixTheCopyIsEmpty) {
    MixResultPresent = 0;
    ReportBuffer.richText = 0;
    ASSERT_EQ(BuildReport(ReportType::MixResults), 0);
    EXPECT_TRUE(ReportBufferText().empty());
    FreeReportBuffer();
}

// COPY ALL holds the mixed water's input and then its indicators, each section showing the mixed
// water's own values, head and texts.
TEST_F(MixText, CopyAllHoldsTheMixedWater) {
    const std::string all = Build(ReportType::MixResults);
    const std::size_t firstEnd = all.find("\r\f");
    ASSERT_NE(firstEnd, std::string::npos);
    const std::string chemistry = all.substr(0, firstEnd + 2);
    const std::string indicators = all.substr(firstEnd + 2);
    EXPECT_FALSE(Contains(chemistry, "DEPOSITION POTENTIAL INDICATORS"));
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
    AnyProductSelected = 1;
    SlotFlags.productOne = 1;
    std::memset(&ProductOne.record, 0, sizeof ProductOne.record);
    std::strcpy(ProductOne.record.name, "Inhibitor X");
    const std::string text = Build(ReportType::MixResults);
    AnyProductSelected = 0;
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

// The mix's copy shows formulas as the printout reads them, in every unit choice.
TEST_F(MixText, CopiedTextCarriesNoMarkupInAnyUnitChoice) {
    ASSERT_TRUE(Contains(Build(ReportType::MixResults), "Mixed water"));
    for (int field = 0; field < UnitField::Count; ++field) {
        for (int choice = 0; choice <= 6; ++choice) {
            const std::int16_t kept = UnitSettings.choices[field];
            UnitSettings.choices[field] = static_cast<std::int16_t>(choice);
            EXPECT_EQ(MarkupIn(Build(ReportType::MixResults)), "")
                << "unit field " << field << " choice " << choice;
            UnitSettings.choices[field] = kept;
        }
    }
}

// The types that name no report are refused: nothing is built and no block is left, also with
// every result at hand.
TEST_F(MixText, TypesWithoutAReportAreRefused) {
    for (int type :
         {ReportType::BlendChemistry, ReportType::BlendIndicators, ReportType::SourcesChemistry, 32,
          ReportType::MixedChemistry, ReportType::MixedIndicators, 0, 9, 11, 21, 35}) {
        SCOPED_TRACE(type);
        for (int rich : {0, 1}) {
            ReportBuffer.richText = rich;
            EXPECT_EQ(BuildReport(type), -1);
            EXPECT_EQ(ReportBuffer.block, nullptr);
        }
        ReportBuffer.richText = 0;
    }
}

// The single-page copies of the mixed water pages are their own sections of COPY ALL, and empty
// before a mix; the blend pages' copies are empty while the blend is not current.
TEST_F(MixText, TheMixedWaterPagesCopiesAreTheirSectionsOfCopyAll) {
    const std::string all = Build(ReportType::MixResults);
    const std::size_t firstEnd = all.find("\r\f");
    ASSERT_NE(firstEnd, std::string::npos);
    EXPECT_EQ(Build(ReportType::MixedChemistryPage), all.substr(0, firstEnd + 2));
    EXPECT_EQ(Build(ReportType::MixedIndicatorsPage), all.substr(firstEnd + 2));
    EXPECT_EQ(ReportWater, 0);
    MixResultPresent = 0;
    ComputedFlags.blendTable = 0;
    for (int type : {ReportType::MixedChemistryPage, ReportType::MixedIndicatorsPage,
                     ReportType::BlendChemistryPage, ReportType::BlendIndicatorsPage}) {
        SCOPED_TRACE(type);
        ReportBuffer.richText = 0;
        ASSERT_EQ(BuildReport(type), 0);
        EXPECT_TRUE(ReportBufferEmpty());
        FreeReportBuffer();
    }
}

} // namespace
} // namespace textreport_test
