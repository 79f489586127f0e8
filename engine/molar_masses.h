// The molar masses, equivalent weights and unit conversion factors of the engine and the program,
// named in one place. A value keeps the exact literal (digits, float or double) its users have
// always computed with, so results stay bit for bit what they were; where the program uses two
// precisions of one mass, both are named and the difference is kept on purpose (users compare
// printed figures against them). Suffix F: the float form, used where the arithmetic is float.
#pragma once

// --- Formula weights [g/mol] -----------------------------------------------------------------

constexpr double CalciumGPerMol = 40.08;     // Ca
constexpr double MagnesiumGPerMol = 24.312;  // Mg
constexpr double SodiumGPerMol = 22.9898;    // Na
constexpr double PotassiumGPerMol = 39.102;  // K
constexpr double IronGPerMol = 55.847;       // Fe
constexpr double AluminiumGPerMol = 26.9815; // Al
constexpr double ZincGPerMol = 65.37;        // Zn
constexpr double CopperGPerMol = 63.546;     // Cu
constexpr double LeadGPerMol = 207.19;       // Pb
constexpr double BoronGPerMol = 10.811;      // B
constexpr double HydrogenGPerMol = 1.008;    // H (also H+), 1.00797 to three places
constexpr double OxygenGPerMol = 15.9994;    // O
constexpr double ChlorideGPerMol = 35.453;   // Cl-
constexpr double FluorideGPerMol = 18.9984;  // F-
constexpr double SulfateGPerMol = 96.0616;   // SO4 2-: 32.064 + 4 x 15.9994
constexpr double NitrateGPerMol = 62.0049;   // NO3-: 14.0067 + 3 x 15.9994
constexpr double PhosphateGPerMol = 94.9714; // PO4 3-: 30.9738 + 4 x 15.9994
constexpr double SilicaGPerMol = 60.0848;    // SiO2: 28.086 + 2 x 15.9994
constexpr double HydroxideGPerMol = 17.0074; // OH-: 15.9994 + 1.00797
constexpr double AmmoniumGPerMol = 18.0386;  // NH4+: 14.0067 + 4 x 1.00797
constexpr double AmmoniaGPerMol = 17.03061;  // NH3: 14.0067 + 3 x 1.00797
constexpr float AmmoniaGPerMolF = 17.03061f;
constexpr double BicarbonateGPerMol = 61.0173;     // HCO3-: 1.00797 + 12.01115 + 3 x 15.9994
constexpr double CarbonateGPerMol = 60.0094;       // CO3 2-: 12.01115 + 3 x 15.9994
constexpr double CarbonicAcidGPerMol = 62.0253;    // H2CO3: 2 x 1.00797 + 12.01115 + 3 x 15.9994
constexpr double HydrochloricAcidGPerMol = 36.461; // HCl: 1.008 + 35.453
constexpr double OxalateGPerMol = 88.0196;         // C2O4 2-: 2 x 12.011 + 4 x 15.9994
// S, as sulfate less its four oxygens (the complexes of sulfide are weighed with it).
constexpr double SulfurGPerMol = SulfateGPerMol - 4 * OxygenGPerMol;
// CaCO3 (40.08 + 12.01115 + 3 x 15.9994) in two precisions: 100.089 is the weight of the
// thermodynamic species and of the conductivity's calcium carbonate; 100.0894 is the one the
// alkalinity forms of a preparation pass convert with. Both kept as the engine has always printed
// with them.
constexpr double CalciumCarbonateGPerMol = 100.089;
constexpr double CalciumCarbonateGPerMolAlkalinity = 100.0894;
// Zinc oxide (ZnO: 65.37 + 15.9994, rounded to two places), the weight of a "zinc as ZnO" entry.
constexpr double ZincOxideGPerMol = 81.37;
// The divisor of a "pyrophosphate as P2O5" entry, as the program has always converted it.
constexpr double PyrophosphateAsP2O5Divisor = 141.0548;
// The divisor of a "pyrophosphate as P" entry, as the program has always converted it.
constexpr double PyrophosphateAsPDivisor = 15.994;

// --- Mineral formula weights [g/mol] ---------------------------------------------------------

// The weights the saturation pass converts a precipitation excess [mol/L] to mg/L with. Calcium
// carbonate stands here in a third precision (100.0892) beside the two above; hydroxyapatite
// takes the tricalcium phosphate weight, as the excess has always been printed; zinc carbonate's
// weight is held in single precision (125.37999725341797 widened).
namespace MineralGPerMol {
constexpr double CalciumCarbonate = 100.0892;   // CaCO3 (calcite, aragonite)
constexpr double Silica = SilicaGPerMol;        // SiO2 (amorphous silica)
constexpr double TricalciumPhosphate = 310.183; // Ca3(PO4)2
constexpr double Anhydrite = 136.14;            // CaSO4
constexpr double Gypsum = 154.16;               // CaSO4.2H2O, as held
constexpr double Brucite = 58.32674;            // Mg(OH)2
constexpr double Fluorite = 78.0796;            // CaF2
constexpr double FerricHydroxide = 106.86911;   // Fe(OH)3
constexpr double Siderite = 115.8562;           // FeCO3
constexpr double Strengite = 150.81836;         // FePO4
constexpr double Hydroxyapatite = TricalciumPhosphate;
constexpr double MagnesiumSilicate = 100.3962; // MgSiO3
constexpr double ZincPhosphate = 485.438;
constexpr double ZincCarbonate = static_cast<double>(125.38f);
constexpr double CalciumPyrophosphate = 254.1034;
constexpr double ZincHydroxide = 99.385;
constexpr double CalciumOxalate = 128.0976;
constexpr double ZincPyrophosphate = 239.3236;
} // namespace MineralGPerMol

// Float forms, where the arithmetic that uses them is float.
constexpr float ChlorideGPerMolF = 35.453f;
constexpr float SulfateGPerMolF = 96.0616f;
constexpr float SilicaGPerMolF = 60.0848f;
constexpr float PhosphateGPerMolF = 94.9714f;
constexpr float ZincGPerMolF = 65.37f;
constexpr float ZincOxideGPerMolF = 81.37f;
constexpr float BicarbonateGPerMolF = 61.0173f;
constexpr float CarbonateGPerMolF = 60.0094f;
constexpr float CarbonicAcidGPerMolF = 62.0253f;
constexpr float NitrogenGPerMolF = 14.0067f; // N

// --- Equivalent weights [g/eq = mg/meq]: the weight per charge (the epm units) -----------------

constexpr double CalciumGPerEq = 20.04; // 40.08 / 2
constexpr float CalciumGPerEqF = 20.04f;
constexpr double MagnesiumGPerEq = 12.156; // 24.312 / 2
constexpr float MagnesiumGPerEqF = 12.156f;
constexpr double IronGPerEq = 18.6; // 55.847 / 3, to one place
constexpr float IronGPerEqF = 18.6f;
constexpr double AluminiumGPerEq = 8.9938; // 26.9815 / 3
constexpr double BoronGPerEq = 5.4055;     // 10.811 / 2
constexpr double SulfateGPerEq = 48.0308;  // 96.0616 / 2
constexpr float SulfateGPerEqF = 48.0308f;
constexpr double SulfideGPerEq = 17.03997; // H2S / 2: (2 x 1.00797 + 32.064) / 2
constexpr double PhosphateGPerEq = 31.7;   // 94.9714 / 3, to one place
constexpr float PhosphateGPerEqF = 31.7f;
constexpr double OxalateGPerEq = 44.0098; // 88.0196 / 2
constexpr double ZincGPerEq = 32.685;     // 65.37 / 2
constexpr double ManganeseGPerEq = 27.5;  // 54.938 / 2, to one place
constexpr float ManganeseGPerEqF = 27.5f;
// The calcium converter's own equivalent weight, 20.03 where the unit table holds 20.04.
constexpr float CalciumGPerEqConverterF = 20.03f;

// Cyanide [mg/mol]: CN-, 1000 x (12.01115 + 14.0067).
constexpr double CyanideMgPerMol = 26017.85;

// --- The carbonate system in mg/mol and mg/eq ----------------------------------------------

constexpr double BicarbonateMgPerMol = 61017.3; // 1000 x 61.0173
constexpr float BicarbonateMgPerMolF = 61017.3f;
// Carbonate in two precisions: 60009.4 (1000 x 60.0094) for the engine, the dosing, the blend
// profile and the mixes; 60009.3 for the recalculated water, the target searches and the pH
// grids of the blend. The difference is kept: each driver's totals are compared against the
// figures it has always printed.
constexpr double CarbonateMgPerMol = 60009.4;
constexpr float CarbonateMgPerMolF = 60009.4f;
constexpr float CarbonateMgPerMolRecalcF = 60009.3f;
constexpr double CarbonateMgPerEq = 30004.7; // 60009.4 / 2
constexpr float CarbonateMgPerEqF = 30004.7f;
constexpr double CarbonicAcidMgPerMol = 62025.3; // 1000 x 62.0253
constexpr float CarbonicAcidMgPerMolF = 62025.3f;
// Carbonic acid as acidity, two equivalents per mole (as the balance writes it).
constexpr double CarbonicAcidMgPerEq = 31017.7;
constexpr double HydrogenIonMgPerMol = 1008.0; // 1000 x 1.008
constexpr double HydroxideMgPerMol = 17007.4;  // 1000 x 17.0074
// The carbon shift between two pHs takes the alkalinity at 50000 mg/eq (CaCO3, rounded) and
// gives carbon dioxide at 44000 mg/mol (CO2, 44.01 rounded).
constexpr double CarbonShiftAlkalinityMgPerEq = 50000.0;
constexpr float CarbonDioxideMgPerMolF = 44000.0f;

// --- Alkalinity as CaCO3: equivalent weights of CaCO3 ----------------------------------------

// 100.089 / 2 [mg/meq]: the engine's CaCO3 equivalent.
constexpr double CalciumCarbonateGPerEq = 50.0445;
constexpr float CalciumCarbonateGPerEqF = 50.0445f;
// The same in mg/eq, the alkalinity of the carbonate routines.
constexpr double AlkalinityMgPerEq = 50044.5;
constexpr float AlkalinityMgPerEqF = 50044.5f;
// 50044.7: the M and P alkalinity and the alkalinity pH of the species routines, kept apart from
// 50044.5 as those routines have always written them.
constexpr double AlkalinitySpeciesMgPerEq = 50044.7;
// 50.04: the conserved-carbonate slot's CaCO3 equivalent (float arithmetic).
constexpr float CalciumCarbonateGPerEqConservedF = 50.04f;
// 50.05: the epm form of the alkalinity, the pH curves and the entered carbonate alkalinity.
constexpr double CalciumCarbonateGPerEqRounded = 50.05;
constexpr float CalciumCarbonateGPerEqRoundedF = 50.05f;
// 50.005: the CaCO3 equivalent a hydrochloric acid dose is converted to chloride with.
constexpr double CalciumCarbonateGPerEqChlorideDose = 50.005;
// 100.1: CaCO3 per mole, rounded, of the carbonate input and the dosing write-back.
constexpr double CalciumCarbonateGPerMolRounded = 100.1;
// HCO3- per CaCO3: 61.0173 / 50.0445 = 1.2193, rounded to three places.
constexpr double BicarbonatePerCalciumCarbonate = 1.219;
// CaCO3 per HCO3- (50.0445 / 61.0173) and per carbonate as P (2 x 100.089 / 60.0094, to five
// places).
constexpr float CalciumCarbonatePerBicarbonateF = 0.820169032f;
constexpr float CalciumCarbonatePerCarbonateF = 3.3357828f;

// --- Hardness and alkalinity degrees and other alkalinity units -----------------------------

// The German degree as CaCO3: 10 mg/L CaO is 17.85 mg/L as CaCO3, used as 17.9.
constexpr double GermanDegreeCaCO3 = 17.9;
constexpr float GermanDegreeCaCO3F = 17.9f;
// The French degree: 10 mg/L as CaCO3; as the alkalinity forms, the carbonate input and the
// dosing write it, 10.1.
constexpr double FrenchDegreeCaCO3 = 10.0;
constexpr float FrenchDegreeCaCO3F = 10.0f;
constexpr double FrenchDegreeCaCO3Dose = 10.1;
constexpr float FrenchDegreeCaCO3DoseF = 10.1f;
// The French degree in CaCO3 milliequivalents x 100: 50.05 / 10.
constexpr double FrenchDegreeMeq = 5.005;
constexpr float FrenchDegreeMeqF = 5.005f;
// The zinc, pyrophosphate and oxalate entries: CaCO3 at 100.04, the French degree at 10.04 and
// the German degree at 7.168 (17.9 x 40.08 / 100.09), as those entries have always converted.
constexpr double CalciumCarbonateEntryDivisor = 100.04;
constexpr float CalciumCarbonateEntryDivisorF = 100.04f;
constexpr double FrenchDegreeEntryDivisor = 10.04;
constexpr float FrenchDegreeEntryDivisorF = 10.04f;
constexpr double GermanDegreeEntryDivisor = 7.168;
constexpr float GermanDegreeEntryDivisorF = 7.168f;
// The factors of the ammonia's two degree choices to CaCO3 per mole of NH3: 50.0445 x 17.9 and
// 50.0445 x 10.1.
constexpr float CalciumCarbonateGermanDegreeProductF = 895.7965f;
constexpr float CalciumCarbonateFrenchDegreeProductF = 505.44946f;
// Millilitres of N/30 acid: 30 ml titrate 500.05 mg/L as CaCO3; per ml, 500.05 / 15 = 33.336666.
constexpr float MlN30AcidCaCO3F = 500.05f;
constexpr float MlN30AcidPerMlF = 33.336666f;

// --- Unit choices of the analysis fields -----------------------------------------------------
// A value in the unit times its factor is mg/L of the field's own species. As CaCO3: the
// species' equivalent weight over CaCO3's 50.04, to about four places; a French degree is 10 mg/L
// as CaCO3 and a German degree 17.9, so those factors are 10 and 17.9 times the CaCO3 factor. A
// factor that follows no such rule is kept as the unit table has always held it.
constexpr double CalciumPerCaCO3 = 0.4005;          // 20.04 / 50.04
constexpr double CalciumPerFrenchDegree = 4.005;    // 10 x 0.4005
constexpr double CalciumPerGermanDegree = 7.168;    // 17.9 x 40.08 / 100.09
constexpr double MagnesiumPerCaCO3 = 0.2429;        // 12.156 / 50.04
constexpr double MagnesiumPerFrenchDegree = 2.429;  // 10 x 0.2429
constexpr double MagnesiumPerGermanDegree = 4.348;  // 17.9 x 0.2429
constexpr double SodiumPerCaCO3 = 0.4595;           // 22.9898 / 50.04 is 0.4594; held as 0.4595
constexpr double SodiumPerNaCl = 0.3932;            // 22.9898 / 58.4428 is 0.3934; held as 0.3932
constexpr double SodiumPerFrenchDegree = 4.595;     // 10 x 0.4595
constexpr double SodiumPerGermanDegree = 8.225;     // 17.9 x 0.4595
constexpr double PotassiumPerCaCO3 = 0.7815;        // 39.102 / 50.04 is 0.7814; held as 0.7815
constexpr double PotassiumPerFrenchDegree = 7.815;  // 10 x 0.7815
constexpr double PotassiumPerGermanDegree = 13.989; // 17.9 x 0.7815
constexpr double IronPerCaCO3 = 0.372;              // 18.6 / 50.04
constexpr double IronPerFe2O3 = 0.6992;          // 2 x 55.847 / 159.6928 is 0.6994; held as 0.6992
constexpr double IronPerFrenchDegree = 3.72;     // 10 x 0.372
constexpr double IronPerGermanDegree = 6.6588;   // 17.9 x 0.372
constexpr double AmmoniaPerCaCO3 = 0.3404;       // 17.03061 / 50.04 is 0.3403; held as 0.3404
constexpr double AmmoniaPerN = 1.2159;           // 17.03061 / 14.0067
constexpr double AmmoniaPerFrenchDegree = 3.404; // 10 x 0.3404
constexpr double AmmoniaPerGermanDegree = 6.093; // 17.9 x 0.3404
constexpr double AluminiumPerCaCO3 = 0.1797;     // 8.9938 / 50.04
constexpr double AluminiumPerAl2O3 = 0.5294;     // 2 x 26.9815 / 101.9612 is 0.5293; held as 0.5294
constexpr double AluminiumPerFrenchDegree = 1.797;  // 10 x 0.1797
constexpr double AluminiumPerGermanDegree = 3.2166; // 17.9 x 0.1797
constexpr double BoronPerCaCO3 = 0.07202;           // held so (5.4055 / 50.04 is 0.1080)
constexpr double BoronPerOxide = 0.3105;        // "as B2O5": B2 / B2O3 (21.622 / 69.6202) is 0.3106
constexpr double BoronPerFrenchDegree = 0.7202; // 10 x 0.07202
constexpr double BoronPerGermanDegree = 1.2892; // 17.9 x 0.07202
constexpr double ChloridePerCaCO3 = 0.7085;     // 35.453 / 50.04
constexpr double ChloridePerNaCl = 0.60661;     // 35.453 / 58.4428 is 0.60663; held as 0.60661
constexpr double ChloridePerFrenchDegree = 7.085;  // 10 x 0.7085
constexpr double ChloridePerGermanDegree = 12.682; // 17.9 x 0.7085
constexpr double SulfatePerCaCO3 = 0.9597;         // 48.0308 / 50.04 is 0.9598; held as 0.9597
constexpr double SulfatePerFrenchDegree = 9.597;   // 10 x 0.9597
constexpr double SulfatePerGermanDegree = 17.179;  // 17.9 x 0.9597
constexpr double SulfidePerCaCO3 = 0.34051;        // 17.03997 / 50.04 is 0.34053; held as 0.34051
constexpr double SulfidePerS = 1.0629;             // H2S / S: 34.07994 / 32.064
constexpr double SulfidePerFrenchDegree = 3.2051;  // held so (10 x 0.34051 is 3.4051)
constexpr double SulfidePerGermanDegree = 5.7371;  // held so (17.9 x 0.34051 is 6.0951)
constexpr double SilicaPerCaCO3 = 1.2006;          // 60.0848 / 50.04 is 1.2007; held as 1.2006
constexpr double SilicaPerSi = 2.139;              // 60.0848 / 28.086
constexpr double SilicaPerFrenchDegree = 12.006;   // 10 x 1.2006
constexpr double SilicaPerGermanDegree = 21.4907;  // 17.9 x 1.2006
// Orthophosphate and pyrophosphate share one column of factors.
constexpr double PhosphatePerCaCO3 = 0.6325;        // 31.657 / 50.04 is 0.6326; held as 0.6325
constexpr double PhosphatePerP2O5 = 0.47;           // held so
constexpr double PhosphatePerP = 3.0665;            // 94.9714 / 30.9738 is 3.0662; held as 3.0665
constexpr double PhosphatePerFrenchDegree = 6.325;  // 10 x 0.6325
constexpr double PhosphatePerGermanDegree = 11.322; // 17.9 x 0.6325
constexpr double FluoridePerCaCO3 = 0.3797;         // 18.9984 / 50.04
constexpr double FluoridePerFrenchDegree = 3.797;   // 10 x 0.3797
constexpr double FluoridePerGermanDegree = 6.7966;  // 17.9 x 0.3797
constexpr double NitratePerCaCO3 = 1.2389;          // 62.0049 / 50.04 is 1.2391; held as 1.2389
constexpr double NitratePerFrenchDegree = 12.389;   // 10 x 1.2389
constexpr double NitratePerGermanDegree = 22.052;   // held so (17.9 x 1.2389 is 22.176)
constexpr double OxalatePerCaCO3 = 0.8794292;       // C2O4 / CaCO3: 88.0196 / 100.089 is 0.879413
constexpr double ZincPerZnO = 0.803422;             // 65.37 / 81.37 is 0.803367; held as 0.803422
constexpr double ZincPerCaCO3 = 0.65333;            // 32.685 / 50.04 is 0.65318; held as 0.65333
constexpr double ZincPerFrenchDegree = 6.5333;      // 10 x 0.65333
constexpr double ZincPerGermanDegree = 11.72987;    // held so (17.9 x 0.65333 is 11.6946)
constexpr double ManganesePerMnO = 0.7745164;       // 54.938 / 70.9374 is 0.774457; held so
constexpr double ManganesePerCaCO3 = 0.55;          // 27.5 / 50
constexpr double ManganesePerFrenchDegree = 5.5;    // 10 x 0.55
constexpr double ManganesePerGermanDegree = 9.845;  // 17.9 x 0.55

// The fixed factors of the converters outside the unit table: calcium as CaCO3 at 0.4 (0.4005
// to one place), sulfide as CaCO3 and as S at 0.825 and 1.125 with 16.5 per epm, and slot 36
// at 68.7 per epm, as those converters have always held them.
constexpr float CalciumPerCaCO3ConverterF = 0.4f;
constexpr float SulfidePerCaCO3ConverterF = 0.825f;
constexpr float SulfidePerSConverterF = 1.125f;
constexpr float SulfideGPerEqConverterF = 16.5f;
constexpr float Slot36GPerEqF = 68.7f;
// Carbonic acid (acidity) per unit of the alkalinity form: 60.05 / 50.05 as CaCO3, 60.05 / 5.005
// per French degree and (60.05 / 10) x 17.9 / 5.005 per German degree.
constexpr float AcidityCarbonicAcidF = 60.05f;
constexpr float AcidityGermanDegreeF = 107.4895f; // 6.005 x 17.9

// --- Chemical doses: the ions an acid or alkali dose [mg/L as CaCO3] adds ---------------------
// The doses work with rounded weights: SO4 per CaCO3 0.96 (96 / 100) and 49 per epm; HCl
// 0.36461 per mg/L as CaCO3 (36.461 / 100); NaCl per CaCO3 1.17 (58.44 / 50.04); lime as CaO
// (0.56 = 56 / 100, Ca 40 per CaO 56, and 1120 = 56 x 20 per epm); Na 23 and K 39.1 per epm.
constexpr double SulfatePerCalciumCarbonateDose = 0.96;
constexpr double SulfateGPerEqDose = 49;
constexpr double HydrochloricAcidPerCalciumCarbonateDose = 0.36461;
constexpr double SodiumChloridePerCalciumCarbonate = 1.17;
constexpr double CalciumOxidePerCalciumCarbonate = 0.56;
constexpr double CalciumGPerMolDose = 40;
constexpr double CalciumOxideGPerMolDose = 56;
constexpr double CalciumOxideCalciumEqDose = 1120;
constexpr double SodiumGPerMolDose = 23;
constexpr double PotassiumGPerMolDose = 39.1;
// K per CaCO3 of caustic potash, as the dose has always held it (39.102 / 50.09).
constexpr double PotassiumPerCalciumCarbonateDose = 0.78060603;
// Na per CaCO3 of the sodium alkalis: soda ash 2 x 23 / 106; sodium bicarbonate the float one
// unit below 0.46; caustic soda 23 / 50.
constexpr float SodiumPerSodaAshF = 0.43396226f;
constexpr float SodiumPerSodiumBicarbonateF = 0.45999998f;
constexpr float SodiumPerCausticSodaF = 0.46f;
// Bicarbonate per alkalinity after a dose and at the start of a carbon target: 61.0173 / 50.0445
// (1.2193) cut to two places.
constexpr double BicarbonatePerCalciumCarbonateRounded = 1.21;
constexpr float BicarbonatePerCalciumCarbonateRoundedF = 1.21f;

// --- Carbon and phosphate additions of the drivers -------------------------------------------

constexpr float CarbonGPerMolF = 12.01115f;  // C
constexpr float CarbonMgPerMolF = 12011.15f; // 1000 x 12.01115
// The D.I.C. the engine shows counts its carbon at 12.0 g/mol.
constexpr double DicCarbonMgPerMol = 12000.0;
// The alkalinity [mg/L as CaCO3] per mmol/L of carbon the carbon target starts from.
constexpr float CalciumCarbonateGPerEqCarbonTargetF = 50.1f;
// An orthophosphate or polyphosphate addition in the user's unit to mg/L as PO4: as CaCO3 1.58
// (1 / 0.6325 to two places), as P2O5 95 / 31, as P 95 / 71 (the pairing the blend has always
// used), per French degree 15.8 (10 x 1.58) and per German degree 28.124 (17.8 x 1.58).
constexpr float PhosphateAdditionPerCaCO3F = 1.58f;
constexpr float PhosphateAdditionPerP2O5F = 3.064516f;
constexpr float PhosphateAdditionPerPF = 1.3380282f;
constexpr float PhosphateAdditionPerFrenchDegreeF = 15.8f;
constexpr float PhosphateAdditionPerGermanDegreeF = 28.123999f;
