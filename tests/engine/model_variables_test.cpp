// The table of the ModelVariable codes: its rows cover each code once, each code reads for each
// reader (models, coupling targets, driver targets, limit check) the value it must, and a result
// slot that holds no value reads as a code without a value for every reader.
#include "engine/model_variables.h"

#include "engine/analysis.h"
#include "engine/dosage_model.h"
#include "engine/results.h"
#include "engine/units.h"
#include "support/results_without_value.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Reader = VariableReader;
constexpr Reader kReaders[] = {Reader::Models, Reader::CouplingTargets, Reader::DriverTargets,
                               Reader::LimitCheck};

const char* NameOf(Reader r) {
    static constexpr const char* kNames[] = {"models", "coupling targets", "driver targets",
                                             "limit check"};
    return kNames[static_cast<int>(r)];
}

// Analysis slot k of the test water holds 1 + k / 4 (every slot a value of its own), in epm.
constexpr float Slot(int k) {
    return 1.0f + 0.25f * static_cast<float>(k);
}

class ModelVariables : public ::testing::Test {
protected:
    void SetUp() override {
        // The epm basis with every unit field at its first choice: each converter multiplies by
        // its own factor, which for calcium, hydrogen sulfide, manganese and slot 36 differs from
        // the unit factor of the slot. Carbonic acid as CaCO3.
        ResetUnitSettings();
        ConcentrationBasis = BasisEpm;
        for (int f = 0; f < UnitField::Used; ++f)
            if (UnitFieldTable[f].epmChoice > 0)
                UnitSettings.choices[f] = 1;
        UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
        FillUnitFactorTable();
        for (int i = 0; i < ResultSlot::Count; ++i)
            results_[i] = 1000.0f + static_cast<float>(i);
        results_[ResultSlot::BicarbonateAll] = 150.0f; // carbonate alkalinity: indices hold values
        for (int k = 0; k < IonSlot::Count; ++k)
            analysis_[k] = Slot(k);
        std::memset(ModelInputBlock, 0, sizeof ModelInputBlock);
        ModelInputBlock[85] = 2.5f; // an unused entry as it lies
        water_ = {results_, analysis_, 300.0f, 7.0f, 0.5f, 12.5f};
    }
    void TearDown() override {
        ResetUnitSettings();
        FillUnitFactorTable();
    }

    float results_[ResultSlot::Count];
    float analysis_[IonSlot::Count];
    ModelVariableWater water_{};
};

// The rows run in code order without overlap inside 0..401; a converter stands exactly where
// a row converts an analysis value, and each source reads inside the codes it is made for.
TEST_F(ModelVariables, TheRowsCoverEachCodeOnceInOrder) {
    int previous = -1;
    for (const ModelVariableRow& row : ModelVariableRows()) {
        SCOPED_TRACE(testing::Message() << "codes " << row.first << ".." << row.last);
        EXPECT_GT(row.first, previous);
        EXPECT_LE(row.first, row.last);
        EXPECT_LE(row.last, 401);
        previous = row.last;
        for (const VariableReading& r : row.reading) {
            EXPECT_EQ(r.convert != nullptr, r.source == VariableSource::AnalysisConverted);
            switch (r.source) {
            case VariableSource::Result:
                EXPECT_LE(row.last, 79);
                break;
            case VariableSource::UnusedEntry:
                EXPECT_TRUE(row.first >= 80 && row.last <= 90);
                break;
            case VariableSource::BlockAnalysis:
                EXPECT_TRUE(row.first >= ModelInputAnalysisBase && row.last <= 99);
                break;
            case VariableSource::Analysis:
            case VariableSource::AnalysisConverted:
            case VariableSource::AnalysisUnitFactor:
                EXPECT_TRUE(row.first >= 100 && row.last < 100 + IonSlot::Count);
                break;
            default:
                break;
            }
        }
    }
}

// The models read every code 0..199, 200, 301, 302 and 401 and no other: what product and
// workspace files may name.
TEST_F(ModelVariables, TheModelsReadTheCodesFilesMayName) {
    for (int code = -300; code <= 1000; ++code) {
        const bool named = (code >= 0 && code <= 200) || code == 301 || code == 302 || code == 401;
        EXPECT_EQ(IsModelVariableCode(code), named) << code;
    }
}

// Each code's value for each reader, against the test water: results slot i holds 1000 + i,
// analysis slot k holds 1 + k / 4 epm, 300 K, time 7, corrosion rate 0.5 mpy, inhibitor dosage
// 12.5. Equivalent weights [g/eq] of the converters and unit factors on the epm basis: chloride
// 35.453, sulfate 48.0308, silica 60.0848, orthophosphate 31.7, magnesium 12.156, iron 18.6,
// calcium 20.03 by its converter and 20.04 by its unit factor, sodium 22.9898, fluoride 18.9984,
// potassium 39.102, hydrogen sulfide 16.5 by its converter and 17.03997 by its unit factor,
// manganese 27.5, slot 36 68.7; carbonic acid as CaCO3 x 60.05 / 50.05.
TEST_F(ModelVariables, EachCodeReadsTheValueItMust) {
    struct Case {
        int code;
        Reader reader;
        bool known;
        float value;
    };
    const Case cases[] = {
        // A ResultVector slot, for every reader.
        {0, Reader::Models, true, 1000.0f},
        {47, Reader::CouplingTargets, true, 1047.0f},
        {79, Reader::DriverTargets, true, 1079.0f},
        {31, Reader::LimitCheck, true, 1031.0f},
        // The rest of the input block: the models read it as it lies, the targets analysis slots
        // 0..8 as entered, the limit check nothing.
        {85, Reader::Models, true, 2.5f},
        {80, Reader::Models, true, 0.0f},
        {85, Reader::DriverTargets, false, 0.0f},
        {85, Reader::LimitCheck, false, 0.0f},
        {91, Reader::Models, true, Slot(0)},
        {99, Reader::Models, true, Slot(8)},
        {93, Reader::CouplingTargets, true, Slot(2)},
        {93, Reader::DriverTargets, true, Slot(2)},
        {93, Reader::LimitCheck, false, 0.0f},
        // pH and total alkalinity as entered.
        {100, Reader::Models, true, Slot(0)},
        {101, Reader::LimitCheck, true, Slot(1)},
        // The converted ions, for every reader but the iron of the driver targets.
        {102, Reader::Models, true, Slot(2) * 35.453f},
        {103, Reader::DriverTargets, true, Slot(3) * 48.0308f},
        {104, Reader::LimitCheck, true, Slot(4) * 60.0848f},
        {105, Reader::CouplingTargets, true, Slot(5) * 31.7f},
        {108, Reader::Models, true, Slot(8) * 12.156f},
        {111, Reader::Models, true, Slot(11) * 18.6f},
        {111, Reader::CouplingTargets, true, Slot(11) * 18.6f},
        {111, Reader::DriverTargets, true, Slot(11)},
        {111, Reader::LimitCheck, true, Slot(11) * 18.6f},
        // Calcium: the models by its unit factor, the limit check by its converter, the
        // targets as entered.
        {107, Reader::Models, true, Slot(7) * 20.04f},
        {107, Reader::LimitCheck, true, Slot(7) * 20.03f},
        {107, Reader::CouplingTargets, true, Slot(7)},
        // Other ions of a unit field: the unit factor for the models (to 120) and the limit
        // check, as entered for the targets.
        {106, Reader::Models, true, Slot(6) * 18.9984f},
        {109, Reader::LimitCheck, true, Slot(9) * 22.9898f},
        {117, Reader::Models, true, Slot(17) * 39.102f},
        {117, Reader::DriverTargets, true, Slot(17)},
        // The temperature: kelvin, kelvin / 1.987, or as entered.
        {115, Reader::Models, true, 300.0f},
        {115, Reader::LimitCheck, true, 300.0f / 1.987f},
        {115, Reader::DriverTargets, true, Slot(15)},
        // Hydrogen sulfide: the unit factor for the models, its converter for the check.
        {119, Reader::Models, true, Slot(19) * 17.03997f},
        {119, Reader::LimitCheck, true, Slot(19) * 16.5f},
        // Above 120 the models take the value as entered; the check converts 135, 136, 143.
        {135, Reader::Models, true, Slot(35)},
        {135, Reader::LimitCheck, true, Slot(35) * 27.5f},
        {136, Reader::LimitCheck, true, Slot(36) * 68.7f},
        {143, Reader::Models, true, Slot(43)},
        {143, Reader::LimitCheck, true, Slot(43) * 60.05f / 50.05f},
        {142, Reader::LimitCheck, true, Slot(42)},
        {147, Reader::LimitCheck, true, Slot(47)},
        {163, Reader::Models, true, Slot(63)},
        {163, Reader::CouplingTargets, true, Slot(63)},
        {144, Reader::LimitCheck, false, 0.0f},
        {163, Reader::LimitCheck, false, 0.0f},
        // 164..199: 0, a value for the models only.
        {164, Reader::Models, true, 0.0f},
        {199, Reader::Models, true, 0.0f},
        {170, Reader::DriverTargets, false, 0.0f},
        {170, Reader::LimitCheck, false, 0.0f},
        // Time, corrosion rates and the inhibitor dosage.
        {200, Reader::Models, true, 7.0f},
        {200, Reader::CouplingTargets, true, 7.0f},
        {200, Reader::LimitCheck, true, 7.0f},
        {301, Reader::Models, true, 0.5f},
        {302, Reader::DriverTargets, true, 0.5f},
        {302, Reader::LimitCheck, true, 0.5f},
        {401, Reader::Models, true, 12.5f},
        {401, Reader::LimitCheck, true, 12.5f},
        {401, Reader::CouplingTargets, false, 0.0f},
        // Codes in no row.
        {-1, Reader::Models, false, 0.0f},
        {201, Reader::Models, false, 0.0f},
        {300, Reader::LimitCheck, false, 0.0f},
        {303, Reader::Models, false, 0.0f},
        {400, Reader::DriverTargets, false, 0.0f},
        {402, Reader::Models, false, 0.0f},
        {32000, Reader::LimitCheck, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << ", " << NameOf(c.reader));
        bool known = !c.known;
        EXPECT_FLOAT_EQ(ReadModelVariable(c.reader, c.code, water_, &known), c.value);
        EXPECT_EQ(known, c.known);
    }
}

// The corrosion rate in mm/yr: every reader takes the rate entered in mpy (/ 0.0254).
TEST_F(ModelVariables, TheCorrosionRateInTheSecondUnit) {
    UnitSettings.choices[UnitField::CorrosionRate] = 1;
    water_.corrosionRate = 0.254f;
    for (Reader reader : kReaders) {
        SCOPED_TRACE(NameOf(reader));
        for (int code : {301, 302}) {
            bool known = false;
            EXPECT_FLOAT_EQ(ReadModelVariable(reader, code, water_, &known), 10.0f);
            EXPECT_TRUE(known);
        }
    }
}

// A result slot that holds no value (SlotHoldsValue) reads as none, 0, for every reader; the
// index slots the same change leaves with a value read it.
TEST_F(ModelVariables, AResultWithoutAValueReadsAsNone) {
    for (const without_value::Case& c : without_value::kCases) {
        SCOPED_TRACE(c.name);
        ResultVector r{};
        std::memcpy(r.slot, results_, sizeof r.slot);
        c.apply(r);
        water_.results = r.slot;
        for (int i = 0; i < 5; ++i) {
            const int slot = without_value::kIndexSlots[i];
            for (Reader reader : kReaders) {
                SCOPED_TRACE(testing::Message() << "slot " << slot << ", " << NameOf(reader));
                bool known = c.slots[i];
                const float v = ReadModelVariable(reader, slot, water_, &known);
                EXPECT_EQ(known, !c.slots[i]);
                EXPECT_EQ(v, c.slots[i] ? 0.0f : r[slot]);
            }
        }
    }
}

// The models' entry points read through the table: ModelVariableValue from the input block,
// ModelTargetValue from the water it is given, iron converted for the coupling only.
TEST_F(ModelVariables, TheModelsEntryPointsReadThroughTheTable) {
    FillModelInputBlock(results_, analysis_);
    ModelInputBlock[ResultSlot::Ccpp] = NotComputedResult;
    CorrosionTarget = 0.5f;
    InhibitorDosageShown = 12.5f;
    bool known = false;
    EXPECT_FLOAT_EQ(ModelVariableValue(107, 300.0f, 7.0f, &known), Slot(7) * 20.04f);
    EXPECT_TRUE(known);
    EXPECT_EQ(ModelVariableValue(ResultSlot::Ccpp, 300.0f, 7.0f, &known), 0.0f);
    EXPECT_FALSE(known);
    EXPECT_EQ(ModelVariableValue(401, 300.0f, 7.0f, &known), 12.5f);
    EXPECT_EQ(ModelVariableValue(302, 300.0f, 7.0f, &known), 0.5f);
    EXPECT_FLOAT_EQ(ModelTargetValue(111, results_, analysis_, 7.0f, true), Slot(11) * 18.6f);
    EXPECT_EQ(ModelTargetValue(111, results_, analysis_, 7.0f, false), Slot(11));
    EXPECT_EQ(ModelTargetValue(200, results_, analysis_, 7.0f, false), 7.0f);
    EXPECT_EQ(ModelTargetValue(401, results_, analysis_, 7.0f, false), 0.0f);
    CorrosionTarget = 0.0f;
    InhibitorDosageShown = 0.0f;
}

} // namespace
