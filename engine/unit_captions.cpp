// The captions of the unit choices and of the alkalinity forms, as data.
#include "engine/unit_captions.h"

#include "engine/units.h"

namespace {

// Turns a unit field and choice, or an alkalinity form and row, into the text shown for it, by
// lookup in two constant tables that nothing here changes. The first table is indexed by field
// number and the second by form, so the order of their rows is part of the data. Each lookup
// checks its index before it touches a table, and answers null or 0 for one outside it. In a row,
// `count` says how many of the twelve caption places are filled; the rest are null pointers and
// are never handed out as choices.
struct UnitFieldCaptions {
    int control;
    int count;
    const char* caption[12];
};

// Per UnitField 0..26, in choice order.
const UnitFieldCaptions kCaptions[UnitField::Used] = {
    {1200,
     5,
     {"(as Ca)", "(as CaCO3)",
      "(as \xB0"
      "Fr)",
      "(as \xB0"
      "Ger)",
      "(as epm)"}}, // 0 calcium
    {1201,
     5,
     {"(as Mg)", "(as CaCO3)",
      "(as \xB0"
      "Fr)",
      "(as \xB0"
      "Ger)",
      "(as epm)"}}, // 1 magnesium
    {1203,
     6,
     {"(as Na)", "(as CaCO3)", "(as NaCl)",
      "(as \xB0"
      "Fr)",
      "(as \xB0"
      "Ger)",
      "(as epm)"}}, // 2 sodium
    {1204,
     5,
     {"(as K)", "(as CaCO3)",
      "(as \xB0"
      "Fr)",
      "(as \xB0"
      "Ger)",
      "(as epm)"}}, // 3 potassium
    {1205,
     6,
     {"(as Fe)", "(as CaCO3)", "(as Fe2O3)",
      "(as \xB0"
      "Fr)",
      "(as \xB0"
      "Ger)",
      "(as epm)"}}, // 4 iron
    {1206,
     6,
     {"(as NH3)", "(as CaCO3)", "(as N)",
      "(as \xB0"
      "Fr)",
      "(as \xB0"
      "Ger)",
      "(as epm)"}},            // 5 ammonia
    {1207, 1, {"(pH Units)"}}, // 6 pH
    {1209,
     6,
     {"(as Al)", "(as CaCO3)", "(as Al2O3)",
      "(as \xB0"
      "Fr)",
      "(as \xB0"
      "Ger)",
      "(as epm)"}}, // 7 aluminium
    {1208,
     6,
     {"(as B)", "(as CaCO3)", "(as B2O5)",
      "(as \xB0"
      "Fr)",
      "(as \xB0"
      "Ger)",
      "(as epm)"}}, // 8 boron
    {1210,
     6,
     {"(as Cl)", "(as CaCO3)", "(as NaCl)",
      "(as \xB0"
      "Fr)",
      "(as \xB0"
      "Ger)",
      "(as epm)"}}, // 9 chloride
    {1211,
     5,
     {"(as SO4)", "(as CaCO3)",
      "(as \xB0"
      "Fr)",
      "(as \xB0"
      "Ger)",
      "(as epm)"}}, // 10 sulfate
    {1212, 0, {}},  // 11 M alkalinity
    {1213, 0, {}},  // 12 P alkalinity
    {1216,
     6,
     {"(as H2S)", "(as CaCO3)", "(as S)",
      "(as \xB0"
      "Fr)",
      "(as \xB0"
      "Ger)",
      "(as epm)"}}, // 13 sulfide
    {1215,
     6,
     {"(as SiO2)", "(as CaCO3)", "(as Si)",
      "(as \xB0"
      "Fr)",
      "(as \xB0"
      "Ger)",
      "(as epm)"}}, // 14 silica
    {1217,
     7,
     {"(as PO4)", "(as CaCO3)", "(as P2O5)", "(as P)",
      "(as \xB0"
      "Fr)",
      "(as \xB0"
      "Ger)",
      "(as epm)"}}, // 15 orthophosphate
    {1218,
     5,
     {"(as F)", "(as CaCO3)",
      "(as \xB0"
      "Fr)",
      "(as \xB0"
      "Ger)",
      "(as epm)"}}, // 16 fluoride
    {1219,
     5,
     {"(as NO3)", "(as CaCO3)",
      "(as \xB0"
      "Fr)",
      "(as \xB0"
      "Ger)",
      "(as epm)"}}, // 17 nitrate
    {1220,
     3,
     {"(as \xB0"
      "F)",
      "(as \xB0"
      "C)",
      "(as \xB0"
      "K)"}},                                        // 18 temperature
    {1221, 2, {"mpy", "mm/yr"}},                     // 19 corrosion rate
    {1214, 3, {"MM/DD/YR", "DD/MM/YR", "YR/MM/DD"}}, // 20 date order
    {1253,
     12,
     {"gpm", "gph", "gpd", "L/min", "L/hour", "L/day", "M^3/min", "M^3/hour", "M^3/day", "Imp gpm",
      "Imp gph", "Imp gpd"}},                        // 21 flow rate
    {1254, 4, {"gal ", "liters", "M^3", "Imp Gal"}}, // 22 system volume
    {1243, 3, {"(as C2O4)", "(as CaCO3)", "(epm)"}}, // 23 oxalate
    {1044,
     6,
     {"(as Zn)", "(as ZnO)", "(as CaCO3)",
      "(as \xB0"
      "Fr)",
      "(as \xB0"
      "Ger)",
      "(epm)"}}, // 24 zinc
    {1054,
     7,
     {"(as PO4)", "(as CaCO3)", "(as P2O5)", "(as P)",
      "(as \xB0"
      "Fr)",
      "(as \xB0"
      "Ger)",
      "(as epm)"}}, // 25 pyrophosphate
    {1267,
     6,
     {"(as Mn)", "(as MnO)", "(as CaCO3)",
      "(as \xB0"
      "Fr)",
      "(as \xB0"
      "Ger)",
      "(epm)"}}, // 26 manganese
};

static_assert(sizeof(kCaptions) / sizeof(kCaptions[0]) == UnitField::Used);

// AlkalinityForm 1..7: the M-alkalinity caption, then the P-alkalinity caption.
const char* const kAlkalinityCaptions[7][2] = {
    {"(as CaCO3)", "(as CaCO3)"},
    {"(as HCO3)", "(as CO3)"},
    {"(cor. HCO3)", "(cor. CO3)"},
    {"(ml N/30 acid)", "(ml N/30 acid)"},
    {"(epm)", "(epm)"},
    {"(as \xB0"
     "Fr)",
     "(as \xB0"
     "Fr)"},
    {"(as \xB0"
     "Ger)",
     "(as \xB0"
     "Ger)"},
};

// Guards the index into kCaptions for the three field lookups below; a negative field or one from
// UnitField::Used upward has no row.
bool FieldInRange(int field) {
    return field >= 0 && field < UnitField::Used;
}

} // namespace

// The field is tested first, because the last test already reads its row. Sodium (field 2) with
// choice 2 gives "(as NaCl)", while choice 6 equals its count and gives null. Fields 11 and 12
// have a count of 0, so every choice of theirs gives null.
const char* UnitChoiceCaption(int field, int choice) {
    if (!FieldInRange(field) || choice < 0 || choice >= kCaptions[field].count)
        return nullptr;
    // Points at a string literal, which lasts as long as the program: the caller must not free or
    // change it.
    return kCaptions[field].caption[choice];
}

// For fields other than 11 and 12 the count is one more than `largest` in UnitFieldTable, as with
// calcium's 5 captions for choices 0 to 4. A choice added to one table needs the other changed
// too, or a choice that ValidateUnitChoices accepts has no caption.
int UnitChoiceCount(int field) {
    return FieldInRange(field) ? kCaptions[field].count : 0;
}

// The control numbers do not follow the field numbers (magnesium is 1201, sodium 1203), so they
// must be looked up, not computed. Fields 11 and 12 have a control although they have no captions
// in this table.
int UnitCaptionControl(int field) {
    return FieldInRange(field) ? kCaptions[field].control : 0;
}

// Forms count from 1 and rows from 0: form 2 with pRow true reads row 1, column 1, "(as CO3)".
const char* AlkalinityCaption(int form, bool pRow) {
    // Form 0 must be stopped here, since the subtraction below would turn it into row -1.
    if (form < 1 || form > 7)
        return nullptr;
    return kAlkalinityCaptions[form - 1][pRow ? 1 : 0];
}
