// The chemical a dosing to a target pH takes and whether the pH control feeds it: the side of the
// target the relation pH lies on, the turn to the other chemical where the curve turns, the
// control's chemicals, and carbon dioxide from a prediction on either side of the target.
#include "engine/dosing.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>

namespace {

constexpr int kSulfuric = AcidKind::Sulfuric;
constexpr int kCo2 = AcidKind::CarbonDioxide;
constexpr int kCaustic = AlkaliKind::CausticSoda;
constexpr DosingNeed kAcid = DosingNeed::Acid;
constexpr DosingNeed kAlkali = DosingNeed::Alkali;
constexpr DosingNeed kNothing = DosingNeed::Nothing;

struct Row {
    const char* name;
    float relation, predicted, target;
    bool found;
    float acidRemoves, alkaliAdds; // mg/L as CaCO3
    int mode, acid, alkali;
    DosingNeed need;
    bool noFeed;
};

void CheckRows(const Row* rows, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const Row& c = rows[i];
        SCOPED_TRACE(c.name);
        const DosingChoice got =
            ChooseDosingChemical({c.relation, c.predicted, c.target, c.found, c.acidRemoves,
                                  c.alkaliAdds, c.mode, c.acid, c.alkali});
        EXPECT_EQ(got.need, c.need);
        EXPECT_EQ(got.noFeed, c.noFeed);
    }
}

// The direction, the curve's inverse, a curve that turns, and a relation pH apart from the
// prediction (a total-carbon curve under the carbon conservation modes predicts the water
// elsewhere than its alkalinity curve puts it).
TEST(ChemicalChoice, TheNeedFollowsTheRelationPhAndTheAlkalinityChange) {
    const Row rows[] = {
        // Direction, the inverse found: acid below the relation pH, alkali above it.
        {"target below", 7.5f, 7.5f, 7.0f, true, 20.0f, -20.0f, 3, kSulfuric, kCaustic, kAcid,
         false},
        {"target above", 7.5f, 7.5f, 8.0f, true, -30.0f, 30.0f, 3, kSulfuric, kCaustic, kAlkali,
         false},
        // At the relation pH nothing is taken, whatever the alkalinities: the feed path, fed
        // nothing, or no path at all without a control.
        {"target at", 7.5f, 7.5f, 7.5f, true, 0.0f, 0.0f, 3, kSulfuric, kCaustic, kNothing, false},
        {"target at, alkalinities apart", 7.5f, 7.5f, 7.5f, true, 5.0f, -5.0f, 3, kSulfuric,
         kCaustic, kNothing, false},
        {"target at, no control", 7.5f, 7.5f, 7.5f, true, 0.0f, 0.0f, 0, kSulfuric, kCaustic,
         kNothing, true},
        // Without the inverse the relation pH alone decides.
        {"no inverse, below", 6.0f, 6.0f, 5.0f, false, 0.0f, 0.0f, 3, kSulfuric, kCaustic, kAcid,
         false},
        {"no inverse, above", 6.0f, 6.0f, 7.0f, false, 0.0f, 0.0f, 3, kSulfuric, kCaustic, kAlkali,
         false},
        {"no inverse, at", 6.0f, 6.0f, 6.0f, false, 0.0f, 0.0f, 3, kSulfuric, kCaustic, kNothing,
         false},
        // A curve that turns: the preferred chemical would move the alkalinity the wrong way, so
        // the other is taken.
        {"turns, below: alkali", 6.0f, 6.0f, 5.0f, true, -50.0f, 50.0f, 3, kSulfuric, kCaustic,
         kAlkali, false},
        {"turns, above: acid", 5.6f, 5.6f, 7.0f, true, 10.0f, -10.0f, 3, kSulfuric, kCaustic, kAcid,
         false},
        {"turns, below, acid only: refused", 6.0f, 6.0f, 5.0f, true, -50.0f, 50.0f, 1, kSulfuric,
         kCaustic, kAlkali, true},
        // Neither moves it: the curve's alkalinity at the target is the water's.
        {"neither, below", 7.5f, 7.5f, 7.0f, true, 0.0f, 0.0f, 3, kSulfuric, kCaustic, kNothing,
         false},
        {"neither, above", 7.5f, 7.5f, 8.0f, true, 0.0f, 0.0f, 3, kSulfuric, kCaustic, kNothing,
         false},
        {"neither, acid only", 7.5f, 7.5f, 7.0f, true, 0.0f, 0.0f, 1, kSulfuric, kCaustic, kNothing,
         false},
        // Carbon dioxide shifts the pH from the prediction, only where it lies above the target.
        {"carbon dioxide, prediction above", 7.5f, 7.5f, 7.0f, true, 20.0f, -20.0f, 1, kCo2,
         kCaustic, kAcid, false},
        {"carbon dioxide, prediction at", 7.5f, 7.0f, 7.0f, true, 20.0f, -20.0f, 1, kCo2, kCaustic,
         kAcid, true},
        {"carbon dioxide, no inverse, prediction above", 6.0f, 6.0f, 5.0f, false, 0.0f, 0.0f, 3,
         kCo2, kCaustic, kAcid, false},
        // The relation pH apart from the prediction (7.25 against 6.94): the side is the
        // relation pH's; the prediction counts for carbon dioxide alone.
        {"between, sulfuric", 7.25f, 6.94f, 7.1f, true, 8.0f, -8.0f, 3, kSulfuric, kCaustic, kAcid,
         false},
        {"between, carbon dioxide", 7.25f, 6.94f, 7.1f, true, 8.0f, -8.0f, 3, kCo2, kCaustic, kAcid,
         true},
        {"below both, carbon dioxide", 7.25f, 6.94f, 6.5f, true, 30.0f, -30.0f, 3, kCo2, kCaustic,
         kAcid, false},
        {"prediction above, relation below: alkali", 6.94f, 7.25f, 7.1f, true, -8.0f, 8.0f, 3, kCo2,
         kCaustic, kAlkali, false},
    };
    CheckRows(rows, std::size(rows));
}

// Each control mode with each acid and alkali kind: the acid and both modes feed an acid that is
// chosen, the alkali and both modes an alkali that is chosen; no control feeds nothing.
TEST(ChemicalChoice, TheControlFeedsOnlyItsChemicals) {
    struct Mode {
        int mode;
        bool acids, alkalis;
    };
    const Mode modes[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
    struct Kind {
        int kind;
        bool chosen;
    };
    const Kind acids[] = {{AcidKind::None, false},        {AcidKind::Sulfuric, true},
                          {AcidKind::Hydrochloric, true}, {AcidKind::CarbonDioxide, true},
                          {AcidKind::Nitric, true},       {4, false}};
    const Kind alkalis[] = {{AlkaliKind::None, false},       {AlkaliKind::Lime, true},
                            {AlkaliKind::SodaAsh, true},     {AlkaliKind::SodiumBicarbonate, true},
                            {AlkaliKind::CausticSoda, true}, {AlkaliKind::CausticPotash, true},
                            {AlkaliKind::Limestone, true},   {6, false}};
    for (const Mode& m : modes) {
        for (const Kind& a : acids) {
            SCOPED_TRACE(testing::Message() << "mode " << m.mode << " acid " << a.kind);
            // Down from a prediction above the target: the acid is fed where the control has it.
            DosingChoice got = ChooseDosingChemical(
                {7.5f, 7.6f, 7.0f, true, 20.0f, -20.0f, m.mode, a.kind, AlkaliKind::None});
            EXPECT_EQ(got.need, DosingNeed::Acid);
            EXPECT_EQ(got.noFeed, !(m.acids && a.chosen));
            // From a prediction below the target, carbon dioxide cannot lower the pH.
            got = ChooseDosingChemical(
                {7.5f, 6.9f, 7.0f, true, 20.0f, -20.0f, m.mode, a.kind, AlkaliKind::None});
            EXPECT_EQ(got.need, DosingNeed::Acid);
            EXPECT_EQ(got.noFeed, !(m.acids && a.chosen && a.kind != AcidKind::CarbonDioxide));
        }
        for (const Kind& a : alkalis) {
            SCOPED_TRACE(testing::Message() << "mode " << m.mode << " alkali " << a.kind);
            const DosingChoice got = ChooseDosingChemical(
                {7.5f, 7.5f, 8.0f, true, -30.0f, 30.0f, m.mode, AcidKind::Sulfuric, a.kind});
            EXPECT_EQ(got.need, DosingNeed::Alkali);
            EXPECT_EQ(got.noFeed, !(m.alkalis && a.chosen));
        }
    }
}

} // namespace
