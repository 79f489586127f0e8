// EngineSnapshot and BorrowedEngineState: each part keeps exactly the records it names and puts
// back only those, a part put back alone leaves the others, a snapshot is a value that can be put
// back again and again, and a borrow gives its parts back when it ends.
#include "engine/engine_snapshot.h"

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/engine_inputs.h"
#include "engine/results.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "state/profile_records.h"
#include "state/recalc_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A run of bytes of a named record.
struct Span {
    // Points into the live global record and owns nothing, so reading through it gives the current
    // bytes and not those at the time the span was made.
    void* at;
    std::size_t size;
    const char* name;
};

// What each part covers, as its comment in engine_snapshot.h says.
struct PartCase {
    // Also the key by which the group test finds a part, so it must match the strings in that
    // test's member lists exactly.
    const char* name;
    EngineParts part;
    std::vector<Span> spans;
};

std::vector<PartCase> Parts() {
    auto& b = UnitSettings.balancing;
    // The constants are split without overlap: 16 bytes for slots 0 to 3, 32 bytes for slots 4 to
    // 11 and 4 bytes for slot 12. Other parts do share bytes: BalanceState, ConservationMode,
    // UnitChoices and some of PhControl lie inside UnitSettings, which Units covers whole. A field
    // added to a part must be added here too, or its test reports a byte that was put back
    // unexpectedly.
    return {
        {"Constants1To8", EnginePart::Constants1To8, {{&ConstantsBlock[4], 32, "K1..value 8"}}},
        {"Constant9", EnginePart::Constant9, {{&ConstantsBlock[12], 4, "value 9"}}},
        {"ConstantsAhead", EnginePart::ConstantsAhead, {{&ConstantsBlock[0], 16, "slots 0..3"}}},
        {"LastCarbonate",
         EnginePart::LastCarbonate,
         {{&LastCarbonate, sizeof LastCarbonate, "LastCarbonate"}}},
        {"SavedSpecies",
         EnginePart::SavedSpecies,
         {{&SavedBicarbonate, 4, "SavedBicarbonate"}, {&SavedCarbonate, 4, "SavedCarbonate"}}},
        {"SavedCarbonicAcid",
         EnginePart::SavedCarbonicAcid,
         {{&SavedCarbonicAcid, 4, "SavedCarbonicAcid"}}},
        {"LastCarbonicAcid",
         EnginePart::LastCarbonicAcid,
         {{&LastCarbonicAcid, 4, "LastCarbonicAcid"}}},
        {"CarbonicAcid", EnginePart::CarbonicAcid, {{&CarbonicAcidMgL, 4, "CarbonicAcidMgL"}}},
        {"CarbonateBlock",
         EnginePart::CarbonateBlock,
         {{&BlendCarbonateState, sizeof BlendCarbonateState, "BlendCarbonateState"},
          {&BlendBalanceResidual, 4, "BlendBalanceResidual"}}},
        {"SideValues",
         EnginePart::SideValues,
         {{&TotalAcidity, 4, "TotalAcidity"},
          {&HydrogenIonMgL, 4, "HydrogenIonMgL"},
          {&HydroxideMgL, 4, "HydroxideMgL"},
          {&PreparationAlkalinity, 4, "PreparationAlkalinity"},
          {&PreparationAcidity, 4, "PreparationAcidity"},
          {&PreparationCo2Figure, 4, "PreparationCo2Figure"}}},
        {"BaseAnalysis",
         EnginePart::BaseAnalysis,
         {{BaseAnalysis, sizeof BaseAnalysis, "BaseAnalysis"}}},
        {"ModelWater",
         EnginePart::ModelWater,
         {{BaseWaterCopy, sizeof BaseWaterCopy, "BaseWaterCopy"}}},
        {"RecalcSnapshot",
         EnginePart::RecalcSnapshot,
         {{&LastRecalcSnapshot, sizeof LastRecalcSnapshot, "LastRecalcSnapshot"}}},
        {"BalanceState",
         EnginePart::BalanceState,
         {{&b.carbonateState, 2, "carbonateState"},
          {&b.cationBalanced, 2, "cationBalanced"},
          {&b.anionBalanced, 2, "anionBalanced"}}},
        {"ConservationMode",
         EnginePart::ConservationMode,
         {{&UnitSettings.carbonConservationMode, 2, "carbonConservationMode"}}},
        {"Units",
         EnginePart::Units,
         {{&UnitSettings, sizeof UnitSettings, "UnitSettings"},
          {&ConcentrationBasis, 2, "ConcentrationBasis"}}},
        {"UnitChoices",
         EnginePart::UnitChoices,
         {{UnitSettings.choices, sizeof UnitSettings.choices, "choices"},
          {&UnitSettings.alkalinityForm, 2, "alkalinityForm"},
          {&ConcentrationBasis, 2, "ConcentrationBasis"}}},
        {"BlendRun", EnginePart::BlendRun, {{&BlendMixingRun, 2, "BlendMixingRun"}}},
        {"PhRelation",
         EnginePart::PhRelation,
         {{PhAlkRelation, sizeof PhAlkRelation, "PhAlkRelation"}}},
        {"OrthophosphateSteps",
         EnginePart::OrthophosphateSteps,
         {{OrthophosphateStepDone, sizeof OrthophosphateStepDone, "OrthophosphateStepDone"}}},
        {"WorkingWater",
         EnginePart::WorkingWater,
         {{&WorkingAnalysis, sizeof WorkingAnalysis, "WorkingAnalysis"},
          {&WorkingSampleTexts, sizeof WorkingSampleTexts, "WorkingSampleTexts"}}},
        {"LiveResults",
         EnginePart::LiveResults,
         {{&EngineResults, sizeof EngineResults, "EngineResults"}}},
        {"CurrentResults",
         EnginePart::CurrentResults,
         {{&CurrentResults, sizeof CurrentResults, "CurrentResults"}}},
        {"ModelOutputs",
         EnginePart::ModelOutputs,
         {{&RecalcModelOutputs, sizeof RecalcModelOutputs, "RecalcModelOutputs"},
          {&CurrentModelOutputs, sizeof CurrentModelOutputs, "CurrentModelOutputs"}}},
        {"PhControl",
         EnginePart::PhControl,
         {{&PhControlMode, sizeof PhControlMode, "PhControlMode"},
          {&UnitSettings.acidChoice, 2, "acidChoice"},
          {&UnitSettings.alkaliChoice, 2, "alkaliChoice"}}},
        {"Dosing",
         EnginePart::Dosing,
         {{&LastDosing, sizeof LastDosing, "LastDosing"},
          {&AcidFeed, 4, "AcidFeed"},
          {&AlkaliFeed, 4, "AlkaliFeed"},
          {&DosingEntry, sizeof DosingEntry, "DosingEntry"}}},
    };
}

// Every record any part covers, whole.
std::vector<Span> AllRecords() {
    // Records are listed whole even where a part takes a few fields, so a put back that spills
    // into a neighbouring field is seen. UnitSettings therefore stands here once, for the parts
    // that lie inside it. A record that is missing from this list is neither filled nor checked.
    return {
        {ConstantsBlock, sizeof ConstantsBlock, "ConstantsBlock"},
        {&LastCarbonate, sizeof LastCarbonate, "LastCarbonate"},
        {&SavedBicarbonate, 4, "SavedBicarbonate"},
        {&SavedCarbonate, 4, "SavedCarbonate"},
        {&SavedCarbonicAcid, 4, "SavedCarbonicAcid"},
        {&LastCarbonicAcid, 4, "LastCarbonicAcid"},
        {&CarbonicAcidMgL, 4, "CarbonicAcidMgL"},
        {&BlendCarbonateState, sizeof BlendCarbonateState, "BlendCarbonateState"},
        {&BlendBalanceResidual, 4, "BlendBalanceResidual"},
        {&TotalAcidity, 4, "TotalAcidity"},
        {&HydrogenIonMgL, 4, "HydrogenIonMgL"},
        {&HydroxideMgL, 4, "HydroxideMgL"},
        {&PreparationAlkalinity, 4, "PreparationAlkalinity"},
        {&PreparationAcidity, 4, "PreparationAcidity"},
        {&PreparationCo2Figure, 4, "PreparationCo2Figure"},
        {BaseAnalysis, sizeof BaseAnalysis, "BaseAnalysis"},
        {BaseWaterCopy, sizeof BaseWaterCopy, "BaseWaterCopy"},
        {&LastRecalcSnapshot, sizeof LastRecalcSnapshot, "LastRecalcSnapshot"},
        {&UnitSettings, sizeof UnitSettings, "UnitSettings"},
        {&ConcentrationBasis, 2, "ConcentrationBasis"},
        {&BlendMixingRun, 2, "BlendMixingRun"},
        {PhAlkRelation, sizeof PhAlkRelation, "PhAlkRelation"},
        {OrthophosphateStepDone, sizeof OrthophosphateStepDone, "OrthophosphateStepDone"},
        {&WorkingAnalysis, sizeof WorkingAnalysis, "WorkingAnalysis"},
        {&WorkingSampleTexts, sizeof WorkingSampleTexts, "WorkingSampleTexts"},
        {&EngineResults, sizeof EngineResults, "EngineResults"},
        {&CurrentResults, sizeof CurrentResults, "CurrentResults"},
        {&RecalcModelOutputs, sizeof RecalcModelOutputs, "RecalcModelOutputs"},
        {&CurrentModelOutputs, sizeof CurrentModelOutputs, "CurrentModelOutputs"},
        {&PhControlMode, sizeof PhControlMode, "PhControlMode"},
        {&LastDosing, sizeof LastDosing, "LastDosing"},
        {&AcidFeed, 4, "AcidFeed"},
        {&AlkaliFeed, 4, "AlkaliFeed"},
        {&DosingEntry, sizeof DosingEntry, "DosingEntry"},
    };
}

// Every byte of every record := a pattern of its own (`seed` apart from another fill).
void Fill(unsigned char seed) {
    // The counter runs on across the records and wraps from 255 to 0, so byte n holds (seed + n)
    // modulo 256. Fills with 1 and 2 then differ in each byte: the first holds 1 and then 2, the
    // one at index 255 holds 0 and then 1. The records hold no meaningful engine values
    // afterwards, so a test that needs some must set them itself.
    unsigned char value = seed;
    for (const Span& r : AllRecords()) {
        auto* p = static_cast<unsigned char*>(r.at);
        for (std::size_t i = 0; i < r.size; ++i)
            p[i] = value++;
    }
}

// The bytes of every record, in the order of AllRecords.
std::vector<unsigned char> Bytes() {
    // The position in this vector is the only link between a saved byte and its record, so
    // Mismatch has to walk AllRecords in the same order.
    std::vector<unsigned char> all;
    for (const Span& r : AllRecords()) {
        const auto* p = static_cast<const unsigned char*>(r.at);
        all.insert(all.end(), p, p + r.size);
    }
    return all;
}

// Tests by address, with the end excluded: for a 4-byte span the bytes at offsets 0 to 3 are
// covered and the one at 4 is not. This lets a span of a single field match inside a larger
// record.
bool Covers(const std::vector<Span>& spans, const unsigned char* p) {
    for (const Span& s : spans) {
        const auto* b = static_cast<const unsigned char*>(s.at);
        if (p >= b && p < b + s.size)
            return true;
    }
    return false;
}

// After a fill with 1, a snapshot of `parts`, a fill with 2 and a put back: the bytes the spans
// cover hold the first fill, every other byte the second. Names the first byte that does not.
std::string Mismatch(const std::vector<Span>& spans, const std::vector<unsigned char>& first,
                     const std::vector<unsigned char>& second) {
    // k counts through all the records and is not reset between them, in step with the vectors
    // from Bytes, while i restarts for each record and gives the offset named in the message.
    std::size_t k = 0;
    for (const Span& r : AllRecords()) {
        auto* p = static_cast<unsigned char*>(r.at);
        for (std::size_t i = 0; i < r.size; ++i, ++k) {
            // Compares raw bytes, not field values, because the fill patterns can form floats that
            // are not numbers and would not equal themselves. The message says which way it went
            // wrong: "not put back" for a covered byte that kept the second fill, "put back" for a
            // byte outside the part that did not.
            const unsigned char expected = Covers(spans, p + i) ? first[k] : second[k];
            if (p[i] != expected)
                return std::string(r.name) + " byte " + std::to_string(i) +
                       (Covers(spans, p + i) ? " not put back" : " put back");
        }
    }
    // An empty text means that all bytes matched; the tests compare with "" so that a failure
    // prints the record and the offset.
    return "";
}

TEST(EngineSnapshot, EachPartPutsBackExactlyItsRecords) {
    for (const PartCase& c : Parts()) {
        SCOPED_TRACE(c.name);
        Fill(1);
        const std::vector<unsigned char> first = Bytes();
        // The snapshot must be taken between the two fills: it then holds the first pattern while
        // the live records go on to the second, so each byte shows where it came from.
        const EngineSnapshot kept(c.part);
        Fill(2);
        const std::vector<unsigned char> second = Bytes();
        // Guards the test itself. If both fills left the same bytes, a put back that did nothing
        // would pass.
        ASSERT_NE(first, second);
        kept.PutBack();
        EXPECT_EQ(Mismatch(c.spans, first, second), "");
    }
}

TEST(EngineSnapshot, AGroupOfPartsIsTheirRecordsTogether) {
    const std::vector<PartCase> parts = Parts();
    struct Group {
        const char* name;
        EngineParts set;
        std::vector<const char*> members;
    };
    // The members are written out by name instead of being derived from the group's bits, so a
    // part dropped from a group or added to it shows up as a mismatch. Constants1To9, for example,
    // must give back 32 + 4 = 36 bytes from slot 4 and leave slots 0 to 3 with the second fill.
    const Group groups[] = {
        {"Constants1To9", EnginePart::Constants1To9, {"Constants1To8", "Constant9"}},
        {"AllConstants",
         EnginePart::AllConstants,
         {"Constants1To8", "Constant9", "ConstantsAhead"}},
        {"RecalculationSetUp",
         EnginePart::RecalculationSetUp,
         {"Constants1To8", "Constant9", "ConstantsAhead", "LastCarbonate", "SavedSpecies",
          "SavedCarbonicAcid", "LastCarbonicAcid", "CarbonicAcid", "CarbonateBlock", "SideValues",
          "BaseAnalysis", "ModelWater", "RecalcSnapshot"}},
    };
    for (const Group& g : groups) {
        SCOPED_TRACE(g.name);
        // Gathers the spans of the named parts. A name that matches no part adds nothing, and the
        // bytes the group puts back for it are then reported as put back.
        std::vector<Span> spans;
        for (const char* member : g.members)
            for (const PartCase& c : parts)
                if (std::strcmp(c.name, member) == 0)
                    spans.insert(spans.end(), c.spans.begin(), c.spans.end());
        Fill(1);
        const std::vector<unsigned char> first = Bytes();
        const EngineSnapshot kept(g.set);
        Fill(2);
        const std::vector<unsigned char> second = Bytes();
        kept.PutBack();
        EXPECT_EQ(Mismatch(spans, first, second), "");
    }
}

TEST(EngineSnapshot, PutsBackOnlyThePartsAskedForThatItKeeps) {
    Fill(1);
    const std::vector<unsigned char> first = Bytes();
    // Keeps two parts, while the call below asks for one of them and for one that was never kept,
    // so only the overlap of the two sets may change.
    const EngineSnapshot kept(EnginePart::LastCarbonate | EnginePart::Constants1To8);
    Fill(2);
    const std::vector<unsigned char> second = Bytes();
    // LastCarbonate is kept and asked for; BaseAnalysis is asked for but not kept; the constants
    // are kept but not asked for.
    kept.PutBack(EnginePart::LastCarbonate | EnginePart::BaseAnalysis);
    // A single span is expected: the constants and BaseAnalysis must both still hold the second
    // fill.
    EXPECT_EQ(Mismatch({{&LastCarbonate, sizeof LastCarbonate, "LastCarbonate"}}, first, second),
              "");
}

TEST(EngineSnapshot, IsAValuePutBackAsOftenAsAsked) {
    LastCarbonate = {120.0f, 3.0f};
    ConstantsBlock[ConstSlot::K2Cond] = 4.5e-11f;
    const EngineSnapshot taken(EnginePart::LastCarbonate | EnginePart::Constants1To8);
    // Copied before the original is used, so the second round shows that the copy carries the kept
    // bytes itself.
    const EngineSnapshot copy = taken;
    // The first round puts back from the original and the second from the copy. The live values
    // are overwritten at the start of each round, so a put back that did nothing in the second
    // round could not pass on the result of the first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        LastCarbonate = {1.0f, 2.0f};
        ConstantsBlock[ConstSlot::K2Cond] = 0;
        (round == 0 ? taken : copy).PutBack();
        EXPECT_EQ(LastCarbonate.bicarbonate, 120.0f);
        EXPECT_EQ(LastCarbonate.carbonate, 3.0f);
        // Exact equality is right here even for a float, because the value is stored and copied
        // back without any arithmetic.
        EXPECT_EQ(ConstantsBlock[ConstSlot::K2Cond], 4.5e-11f);
    }
    // A snapshot that keeps nothing puts nothing back.
    LastCarbonate = {7.0f, 8.0f};
    // A default-made snapshot has no parts, so asking it for everything must leave the 7 and 8
    // just set.
    EngineSnapshot().PutBack();
    EXPECT_EQ(LastCarbonate.bicarbonate, 7.0f);
}

TEST(BorrowedEngineState, GivesItsPartsBackWhenItEndsAndWhenAsked) {
    // Both fields lie in UnitSettings, but only the conservation mode is borrowed, so the second
    // one shows that the borrow does not give back the whole record.
    UnitSettings.carbonConservationMode = 2;
    UnitSettings.alkalinityForm = 1;
    {
        // The inner block sets the lifetime: the values are kept when this object is made and
        // given back when it is destroyed at the closing brace.
        const BorrowedEngineState borrowed(EnginePart::ConservationMode);
        UnitSettings.carbonConservationMode = 0;
        // Putting back early does not end the borrow. The mode returns to 2 here, is then set to
        // 3, and must be 2 once more after the block, so the kept value has to survive the first
        // use.
        borrowed.PutBack();
        EXPECT_EQ(UnitSettings.carbonConservationMode, 2);
        UnitSettings.carbonConservationMode = 3;
        UnitSettings.alkalinityForm = 2; // not borrowed: left as it is
    }
    // Read after the closing brace, so the 3 set inside has been replaced by the destructor alone.
    EXPECT_EQ(UnitSettings.carbonConservationMode, 2);
    EXPECT_EQ(UnitSettings.alkalinityForm, 2);
}

} // namespace
