// Dosing to a target pH: DoseToTargetPh brings the working analysis to a target pH by the acid or
// alkali of the pH control, reports the feed of the commercial chemical in AcidFeed or
// AlkaliFeed and adds the ion the chemical brings. It works on the carbonate state of the base
// water's preparation pass (working slots 29, 30, 43 and the ConstantsBlock), which the caller
// restores before the call; the caller then sets the pH to the target and runs the engine.
#pragma once

#include <cstdint>

// Acid choices (UnitSettings.acidChoice).
namespace AcidKind {
constexpr int None = -1;
constexpr int Sulfuric = 0;     // "98% Sulfuric Acid": sulfate grows
constexpr int Hydrochloric = 1; // "35% Hydrochloric Acid": chloride grows
constexpr int CarbonDioxide = 2;
constexpr int Nitric = 3; // "53% Nitric Acid": nitrate grows
} // namespace AcidKind

// Alkali choices (UnitSettings.alkaliChoice).
namespace AlkaliKind {
constexpr int None = -1;
constexpr int Lime = 0; // calcium grows
constexpr int SodaAsh = 1;
constexpr int SodiumBicarbonate = 2;
constexpr int CausticSoda = 3;
constexpr int CausticPotash = 4; // potassium grows
constexpr int Limestone = 5;
} // namespace AlkaliKind

// The feeds found by the last call, mg/L of the commercial product (carbon dioxide as CO2).
extern float AcidFeed;
extern float AlkaliFeed;

// flag and scale have no effect. *phOut receives the predicted pH, or the target when an acid
// other than carbon dioxide was fed or the water has no carbonate; *alkalinityOut the alkalinity
// at entry, or the alkalinity the curve gives at the target when a feed was computed from it.
void DoseToTargetPh(std::int16_t flag, float scale, float targetPh, float* phOut,
                    float* alkalinityOut);
void AdjustPhByDosing(std::int16_t flag, float scale, float targetPh, float* phOut,
                      float* alkalinityOut);

// The ion additions of the feeds, in the user's unit of the ion's slot. amount is the
// alkalinity removed (acid) or added (alkali), mg/L as CaCO3; nothing is added for an amount of
// 0 or less. Exposed for the drivers' older dosing form.
void AddAcidIon(int acidChoice, float amount);
void AddAlkaliIon(int alkaliChoice, float amount);
// The commercial-product factor of a feed.
double AcidFeedFactor(int acidChoice);
double AlkaliFeedFactor(int alkaliChoice);
