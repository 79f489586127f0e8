// The waters a dosing of the base water starts from: the base water as its page shows it
// (BaseWaterAsShown), and the carbon of the water the pH control feeds nothing where its chemical
// turns from acid to alkali at a temperature (StartingDic). Each is computed once for the records
// its passes read (the base water, the carbonate state of its recalculation, the constants of its
// preparation, the unit settings and the basis: one key for all, KeyOfBaseWater) and kept until
// they change; a profile, a grid or a search doses one base water at many points. The reset between
// tests empties what is kept. Below the dosed water (dosed_water.h), which calls it: it calls only
// the steps the dosing shares (dosing_passes.h).
#pragma once

#include "engine/analysis.h"
#include "engine/results.h"
#include "engine/units.h"
#include "state/profile_records.h"

#include <cstdint>

// Every record an engine pass of the base water reads, as a key of the values computed from it.
// Compared byte for byte: a key is zeroed before it is filled (KeyOfBaseWater fills it whole).
struct BaseWaterKey {
    float base[IonSlot::Count];
    LastCarbonateRecord carbonate;
    // The preparation's constants that a pass reads, K1' to the alkalinity, which every driver
    // puts back after a point (a pass writes the others, and none reads them).
    float constants[ConstSlot::Alkalinity + 1 - ConstSlot::K1Cond];
    UnitSettingsRecord units;
    std::int16_t basis;
};
BaseWaterKey KeyOfBaseWater();

// The base water as it is, as its page shows it: the M alkalinity of its full pass at its own pH
// and temperature (mg/L as CaCO3), the water's carbonate, hydroxide and other bases (silicate,
// borate, phosphate) less its hydrogen ions and bisulfate, and its D.I.C. (mg/L as C); whether
// the pass settled (a page shows a water whose speciation ended at its limit, but a search measures
// nothing from it); with the cations and the other anions of its ions (mg/L as CaCO3, as
// equivalents), which a water dosed from it keeps.
struct ShownWater {
    float wholeAlkalinity;
    float dic;
    bool settled = true;
    float cations = 0;
    float anions = 0;
};
// The base water as it is shown, from its full pass in carbon conservation mode 0 (the mode of its
// recalculation, whatever mode the what-if calculations are set to, so that the mode is no part of
// its key). The records the pass writes are put back.
ShownWater BaseWaterAsShown();

// The D.I.C. [mg/L as C] of the water the dosing at `temperature` starts from, to which an acid
// holds a dosed water (it brings no carbon): the water the pH control feeds nothing there, at
// `turning`, where its chemical turns from acid to alkali, with the water's whole alkalinity
// (`shown`, as BaseWaterAsShown gives it). At the water's own temperature, where the curve passes
// through its own pH (within half a shown step), that is the water itself. Elsewhere a water held
// at its pH while cooler holds more carbon than the water as it is, and the "Default Curve" puts it
// at another pH: that carbon is the curve's, not the acid's, and the water fed an acid runs on from
// the water fed nothing as the feed goes to nothing (held to the water's own, its first step of
// acid fell to the source's carbon: 9.35 mg/L of acid for 0.01 pH where the caustic soda took
// 2.50).
// It is the carbon of that water's full pass (`exact`); its preparation alone gives a bound below
// it (StartingBelow), which is all a dosed water needs where it holds well below it: `exact` false
// takes the bound where the preparation settled (StartingWater::exact says which was given). Where
// a pass it needed did not settle, `settled` is false: the water as its page shows it stands for
// it (or the bound of a preparation that did not settle), which a search measures nothing from.
// Asked again for the same records, temperature and turning pH, it gives what it gave: the bound
// where the bound was given (the carbon itself only where its full pass settled: dosed from either,
// the water that holds no more than the bound is one water).
struct StartingWater {
    float dic;
    bool exact;
    bool settled;
};
StartingWater StartingDic(const ShownWater& shown, float temperature, float turning, bool exact);

// The preparation's carbon less this part, five times the drift of the full pass from it
// (FullPassDrift): at most the full pass's.
constexpr double StartingBelow = 1e-2;
