// The one-page graph captions: base texts and suffixes by kind, the treatment and metallurgy
// names with their model texts, and the 79-character limit.
#include "scenarios/graph_caption.h"

#include "engine/units.h"
#include "state/graph_settings.h"
#include "state/product_slots.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Each caption is read back through GetGraphCaption and compared as a whole string. The result
// depends on the kind and on globals: product and metal slots for 88, 89, 93 and 94, the acid and
// alkali choices for 90 and 91, and the corrosion-rate unit. The fixture puts these into a known
// state, and a test then changes one and asks again. The buffer is filled with X beforehand, so an
// empty caption passes only if the call itself writes the terminating zero.
std::string Caption(std::int16_t kind) {
    char text[kGraphCaptionSize];
    std::memset(text, 'X', sizeof text);
    GetGraphCaption(kind, text);
    return text;
}

// Clearing the field first keeps the tail of a longer earlier name from showing behind a shorter
// one. The copy is cut at the field's size, so a name that fills it has no terminating zero. The
// class goes into options[3] of the first component, where the treatment captions look for it.
void Name(ProductSlot& slot, const char* name, std::int16_t modelClass) {
    std::memset(slot.record.name, 0, sizeof slot.record.name);
    std::memcpy(slot.record.name, name, std::min(std::strlen(name), sizeof slot.record.name));
    slot.record.components[0].options[3] = modelClass;
}

class GraphCaptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedUnits_ = UnitSettings;
        UnitSettings.choices[UnitField::CorrosionRate] = 0;
        // -1 stands for no chemical chosen; 0 is already the first acid.
        UnitSettings.acidChoice = -1;
        UnitSettings.alkaliChoice = -1;
        // The slots answer to kinds in falling order: 89 reads WorkingProduct and 88 ProductTwo,
        // 94 reads WorkingMetal and 93 MetalTwo.
        Name(WorkingProduct, "SCALE GUARD 20", 0);
        Name(ProductTwo, "ZN BLEND", 1);
        Name(WorkingMetal, "ADMIRALTY BRASS", 2);
        Name(MetalTwo, "MILD STEEL", 2);
    }
    void TearDown() override {
        UnitSettings = savedUnits_;
        for (ProductSlot* slot : {&WorkingProduct, &ProductTwo, &WorkingMetal, &MetalTwo})
            *slot = ProductSlot{};
    }
    UnitSettingsRecord savedUnits_{};
};

TEST_F(GraphCaptionTest, BaseTextsAndSuffixesByKind) {
    struct Row {
        std::int16_t kind;
        const char* caption;
    };
    // One mineral can have two kinds that differ only in the suffix, as 0 (x SAT) and 21 (mg/L) do
    // for calcite. Kinds without a caption, -1 among them, must give an empty string.
    const Row rows[] = {
        {0, "Calcite CaCO3 (x SAT)"},
        {21, "Calcite CaCO3 (mg/L)"},
        {19, "Amorphous Silica SiO2 (mg/L)"},
        {2, "Amorphous Silica SiO2 (x SAT)"},
        {5, "Gypsum CaSO4*2H2O (x SAT)"},
        {10, "Langelier Saturation Index"},
        {11, "Ryznar Stability Index"},
        {18, "Larson-Skold Corrosivity Index"},
        {31, "Puckorius Equilibrium Index"},
        {32, "Halite NaCl"},
        {119, "Halite NaCl"},
        {46, "Brucite Mg(OH)2 (mg/L)"},
        {39, "Hydroxyapatite Ca5(PO4)3(OH) (x SAT)"},
        {47, "C.C.P.P."},
        {48, "D.I.C."},
        {49, "Maximum Lead Solubility ug/L Pb"},
        {50, "Maximum Copper Solubility mg/L Cu"},
        {51, "Maximum Zinc Solubility mg/L Zn"},
        {52, "Maximum Poly PO4 Solubility mg/L PO4"},
        {53, "Maximum PO4 Solubility mg/L PO4"},
        {56, "Zinc carbonate ZnCO3 (x SAT)"},
        {57, "Zinc carbonate ZnCO3 (mg/L)"},
        {65, "Zinc pyrophosphate ZnP2O5 (mg/L)"},
        {74, "Witherite BaCO3"},
        {77, "Celestite SrSO4"},
        {6, "Total Calcium"},
        {27, "Bicarbonate"},
        {29, "Carbonate"},
        {34, "Buffer Capacity"},
        {35, "T.D.S."},
        {-1, ""},
        {66, ""},
        {92, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        EXPECT_EQ(Caption(row.kind), row.caption);
    }
}

TEST_F(GraphCaptionTest, FeedsByTheAcidAndAlkaliChoice) {
    EXPECT_EQ(Caption(90), "mg/l") << "no acid";
    EXPECT_EQ(Caption(91), "mg/l") << "no alkali";
    // The chemical's name and the unit apart, not run together.
    const char* const acids[] = {"Sulfuric Acid mg/l", "Hydrochloric Acid mg/l",
                                 "Carbon Dioxide mg/l", "53% Nitric Acid mg/l"};
    for (int acid = 0; acid < 4; ++acid) {
        UnitSettings.acidChoice = static_cast<std::int16_t>(acid);
        EXPECT_EQ(Caption(90), acids[acid]);
    }
    UnitSettings.alkaliChoice = 2;
    EXPECT_EQ(Caption(91), "Sodium Bicarbonate mg/l");
    UnitSettings.alkaliChoice = 5;
    EXPECT_EQ(Caption(91), "Limestone mg/l");
    // Reopening gives the same caption, never a longer one.
    UnitSettings.acidChoice = -1;
    EXPECT_EQ(Caption(90), Caption(90));
}

TEST_F(GraphCaptionTest, TreatmentsAndMetallurgiesByNameAndModelClass) {
    EXPECT_EQ(Caption(89), "SCALE GUARD 20 Dosage Profile (mg/L)");
    EXPECT_EQ(Caption(88), "ZN BLEND Dosage Profile (mg/L)");
    // Classes 0 and 1 above gave a dosage caption in mg/L; class 2 gives a corrosion caption with
    // the chosen rate unit, and class 3 the bare name.
    Name(WorkingProduct, "CORR GUARD", 2);
    EXPECT_EQ(Caption(89), "CORR GUARD Corrosion Profile (mpy)");
    Name(ProductTwo, "OTHER", 3);
    EXPECT_EQ(Caption(88), "OTHER");
    EXPECT_EQ(Caption(93), "MILD STEEL Corrosion Profile");
    // The marker proves that the call for kind 94 rewrites the unit text, which a metallurgy
    // caption leaves out of its own wording.
    std::strcpy(CorrosionRateUnitText, "x");
    EXPECT_EQ(Caption(94), "ADMIRALTY BRASS Corrosion Profile");
    EXPECT_STREQ(CorrosionRateUnitText, "mpy");
    UnitSettings.choices[UnitField::CorrosionRate] = 1;
    EXPECT_EQ(Caption(89), "CORR GUARD Corrosion Profile (mm/yr)");
    // Called for its side effect on the unit text alone.
    Caption(94);
    EXPECT_STREQ(CorrosionRateUnitText, "mm/yr");
}

TEST_F(GraphCaptionTest, ANameFillingItsWholeFieldStaysWithinTheCaption) {
    // Twenty characters and no terminating zero in the record.
    std::memset(WorkingProduct.record.name, 'W', sizeof WorkingProduct.record.name);
    // Class 2 with mm/yr gives the longer corrosion ending: 20 name characters and 26 more make
    // 46.
    WorkingProduct.record.components[0].options[3] = 2;
    UnitSettings.choices[UnitField::CorrosionRate] = 1;
    EXPECT_EQ(Caption(89), std::string(20, 'W') + " Corrosion Profile (mm/yr)");
    std::memset(MetalTwo.record.name, 'M', sizeof MetalTwo.record.name);
    const std::string caption = Caption(93);
    EXPECT_EQ(caption, std::string(20, 'M') + " Corrosion Profile");
    EXPECT_LE(caption.size(), 79u);
}

} // namespace
