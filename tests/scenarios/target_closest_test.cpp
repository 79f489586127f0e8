// An acid brings no carbon: an acid-fed water's D.I.C. is never above the water's own, in any
// carbon conservation mode.
#include "target_fixture.h"

#include "platform/message_box.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The waters of the cases (mg/L, M alkalinity as CaCO3, degrees C).
// A hot water at pH 9.5: D.I.C. 31.48 mg/L.
constexpr MajorIons kHotWater{9.5f, 210, 25, 6, 120, 5, 45, 40, 15, 60};
// An acid water at pH 5, its carbon mostly carbonic acid: D.I.C. 57.75 mg/L.
constexpr MajorIons kPh5Water{5.0f, 8, 12, 3, 8, 1, 12, 15, 8, 12};
// A pH 6 water at 60 C: D.I.C. 29.03 mg/L.
constexpr MajorIons kPh6Water{6.0f, 45, 35, 8, 15, 2, 25, 30, 12, 60};
// A soft water (calcium and alkalinity alone, sulfate from the ion balance): D.I.C. 5.62 mg/L.
constexpr MajorIons kSoftWater{6.0f, 6, 8, 0, 0, 0, 0, 0, 0, 10};

constexpr std::int16_t kDefaultCurve = 0;
constexpr std::int16_t kTranslated = 3;

class ClosestFound : public TargetFixture {
protected:
    // The pH target at ph: whether it computed a water without a box (a box says the target
    // cannot be reached, or refuses a water that cannot be), its D.I.C. and its feeds together.
    struct AtPh {
        bool computed;
        float dic, feed;
    };
    static AtPh PhTarget(float ph) {
        TestingResetDialogDriver();
        TestingAnswerMessageBoxes({IDOK});
        TargetSettings.TargetPh = ph;
        ComputedFlags.phTarget = 0;
        const bool computed = CalcAtTargetPh() == 0;
        const bool said = !TestingMessageBoxesShown().empty();
        if (!said)
            MessageBoxA(nullptr, "", "", MB_OK); // takes the answer no box took
        TestingResetDialogDriver();
        return {computed && !said, PhTargetResult.results[ResultSlot::Dic],
                TargetFeeds.acid[0] + TargetFeeds.alkali[0]};
    }
};

// An acid brings no carbon: every pH target the acid feeds, from the water's own pH down to pH 2
// (by 0.05, and by 0.01 across the pH the curve predicts), holds no more D.I.C. than the water
// itself, in every carbon conservation mode. In modes 1 and 3 the full pass keeps the alkalinity
// of the species its preparation found, and closes on it only within the speciation's tolerance:
// the hot water under the "Default Curve" kept its carbon at pH 7.75 with 31.4899 mg/L, above its
// own 31.4806.
TEST_F(ClosestFound, AnAcidNeverRaisesTheDic) {
    struct Case {
        const char* name;
        MajorIons water;
        std::int16_t method;
    };
    const Case cases[] = {
        {"hot water, Default Curve", kHotWater, kDefaultCurve},
        {"pH 5 water, Translate Source pH", kPh5Water, kTranslated},
        {"pH 6 water, Translate Source pH", kPh6Water, kTranslated},
        {"soft water, Default Curve", kSoftWater, kDefaultCurve},
    };
    for (const Case& c : cases) {
        for (std::int16_t conservation = 0; conservation < 4; ++conservation) {
            SCOPED_TRACE(testing::Message() << c.name << ", conservation mode " << conservation);
            UnitSettings.carbonConservationMode = conservation;
            Enter(c.water, c.method, 1);
            const float own = StoredWaters[WaterSlot::Source].results[ResultSlot::Dic];
            std::vector<float> phs;
            for (float ph = c.water.ph - 0.05f; ph >= 2.0f; ph -= 0.05f)
                phs.push_back(ph);
            PhTarget(phs[0]);
            const float turning = LastDosing.relationPh;
            for (float ph = turning - 0.2f; ph < std::min(turning + 0.05f, c.water.ph); ph += 0.01f)
                phs.push_back(ph);
            int fed = 0;
            for (const float ph : phs) {
                const AtPh at = PhTarget(ph);
                if (!at.computed || at.feed == 0.0f)
                    continue;
                ++fed;
                EXPECT_LE(at.dic, own) << "pH " << ph << " with " << at.feed << " mg/L of acid";
            }
            EXPECT_GT(fed, 20);
        }
    }
}

} // namespace
