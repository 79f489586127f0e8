// Temperature-dependent terms of an engine run: the run temperature, density and dielectric
// constant of water, the Debye-Hueckel A and B, every reaction's K at the run temperature and the
// analytic constants that replace the database values for a few reactions.
#pragma once

#include "engine/workspace.h"

// Gas constant [kcal/(mol K)].
constexpr double GasConstantKcal = 0.00198719;
// ln 10, as the engine writes it.
constexpr double Ln10 = 2.302585093;
// Faraday constant [kcal/(V mol)], for the redox step of the speciation.
constexpr double FaradayKcal = 23.0603;
// 0 C [K].
constexpr double ZeroCelsiusK = 273.16;
// 25 C [K], the reference temperature of ReactionLogK25.
constexpr double ReferenceTempK = 298.16;

// Stage 4: 25 C in a preparation pass, else working slot 15 in its unit (UnitField 18).
void SetRunTemperature(EngineWorkspace& ws);
// Stage 7: water properties, Debye-Hueckel terms, ReactionLogK/ReactionK of every reaction
// (with the per-run database replacements), the analytic constants and ConstantsBlock slot 0.
void ComputeTemperatureConstants(EngineWorkspace& ws);

// The pieces of stage 7, for tests and for stages that need a term at another temperature.
struct WaterProperties {
    double density;
    double dielectric;
    double debyeA;
    double debyeB;
};
WaterProperties ComputeWaterProperties(double tempK, double tempC);
// log K of reaction n at tempK by the van 't Hoff correction from ReactionLogK25/Enthalpy.
double VantHoffLogK(int reaction, double tempK);
// 10^logK, or +-1e307 when |logK| reaches 308.
double KFromLogK(double logK);
