// The first units: one set of units in which a water is one set of values whatever units it was
// typed in (the mg/L basis, the first unit of each concentration the engine reads, the M and P
// alkalinity as CaCO3, AlkalinityForm 1), the unit settings switched to them for a while, and a
// water's values converted into them and back. The mixing of waters and the dosing of a water to
// a pH compute in them: a pH control's dose then adds its ions and takes its alkalinity by one
// rule, and the same water typed in mg/L, ppm or epm, in any alkalinity form, is one water.
#pragma once

#include "engine/analysis.h"
#include "engine/engine_snapshot.h"
#include "engine/units.h"

#include <cstdint>

// While it lives, the unit settings are the first units; the user's unit choices, alkalinity form
// and basis (EnginePart::UnitChoices) are given back at its end. The other settings stay as the
// computation left them.
class FirstUnits {
public:
    FirstUnits();
    FirstUnits(const FirstUnits&) = delete;
    FirstUnits& operator=(const FirstUnits&) = delete;

private:
    const BorrowedEngineState users_;
};

// The conversion into the first units of waters typed in the unit settings current when it is
// made, as the engine reads them: each value by FirstUnitFactor, the M and P alkalinity as the M
// and P as CaCO3 from which the engine reads the same carbonate (AlkalinityInFirstForm).
class FirstUnitConversion {
public:
    FirstUnitConversion();
    // The current units are the first units already (or read as them: ppm): nothing changes.
    bool Identity() const { return identity_; }
    void ToFirstUnits(const float* user, float* first) const;
    // A water computed in the first units from one whose values were `first` there and `user` in
    // the user's units, back into the user's units: what changed (a dose's ions) converted and
    // added to the user's values, the rest the user's values as they were. Slots without a unit
    // and the alkalinity are left as the first units hold them.
    void ToUserUnits(const float* user, const float* first, float* water) const;

private:
    double factor_[IonSlot::Count];
    std::int16_t form_;
    bool identity_;
};
