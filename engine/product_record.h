// The records of product, metallurgy and raw-material files: ProductRecord, ComponentRecord,
// ComponentModel, LegacyProductRecord, LegacyComponentRecord and ProductLimits. They are stored in
// files exactly as held in memory: little-endian, byte-packed, text fields zero-terminated within
// their width. Standard C++ only, so that the models can read the same layout.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

static_assert(std::endian::native == std::endian::little,
              "product files are little-endian dumps of these records");

constexpr int RecordComponents = 7;    // raw materials held in a ProductRecord itself
constexpr int MaxComponentModels = 28; // component models of a product or metallurgy
constexpr int ModelTermCount = 7;      // (code, transform) pairs of a raw material
constexpr int LimitSlotCount = 30;     // slots of a ProductLimits table
constexpr float MissingValue = -99.0f; // a missing limit, range or value

#pragma pack(push, 1)

// One term of a general regression model: a ModelVariable code and its transform (0 ends the list;
// -1 as is, 1 ln x, 2 ln(x - 1), 3 coefficient / x, 4 coefficient / RT).
struct ModelTerm {
    std::int16_t code;
    std::int16_t transform;
};

// The range of a term's variable; -99 where unset.
struct TermRange {
    float minimum;
    float maximum;
};

// One raw material: the whole content of an *.INH file and one of the seven of a product.
struct ComponentRecord {
    std::int16_t kind;               // raw-material kind
    std::int16_t targetCode;         // ModelVariable acted on and limited (-1 none)
    std::int16_t modelKind;          // the models' number: 0, 1, 2, 3, 66, 99 or 101
    float formulaWeight;             // default 1000
    float thresholdFactor;           // regime switch of the saturation-driven models
    float thresholdEnergy;           // divided by RT
    float reserved18[2];             //
    float intercept[2];              // one per coefficient set (regime)
    float energyCoefficient[2];      // coefficient of 1/RT
    float targetLogCoefficient[2];   // coefficient of ln(target value)
    float inputLogCoefficient[2];    // coefficient of ln(second model input, the time)
    float targetLimit;               // -99: none
    float constants[13];             // P[0] .. P[12]
    std::int16_t switches[4];        // switches[3] (offset 120): the constant form
    float blocks[4][4];              // carried along, not interpreted
    float multiplier;                // default 1.0
    std::int16_t options[4];         // options[3] (offset 196): the model class
    char name[20];                   //
    char secondName[20];             // shown after the tab in the raw-material list
    std::uint8_t reserved238;        // 0
    char fileName[80];               // raw-material file name
    char text319[20];                // "NONE SELECTED" in a reset record
    char text339[20];                // "NONE SELECTED" in a reset record
    char text359[80];                // "NONE SELECTED" in a reset record
    ModelTerm terms[ModelTermCount]; // the seventh transform (offset 465) is the output form
    TermRange ranges[ModelTermCount];
};

// A treatment product or a metallurgy (*.PRD, *.MET).
struct ProductRecord {
    std::int16_t kind;           // 99 in a reset record; -1 becomes 1 on save and on selection
    std::int16_t componentCount; // 0..7 in the record itself, up to 28 with extra models
    std::int16_t reserved4;      // -1 in a reset record
    float molarTotal;            // computed on save
    float productLimit;          // smallest positive raw-material limit, computed on save
    float weightFraction[RecordComponents]; // percent / 100; 0 = slot empty
    float factor[RecordComponents];         // 0..1000, default 1.0
    float molarShare[RecordComponents];     // computed on save, 1e-9..1e6, default 0.1
    float reserved98;                       //
    char name[20];                          //
    char fileName[80];                      // "*.PRD" in a reset record
    char description[21];                   //
    ComponentRecord components[RecordComponents];
    char password[80];    // carried as bytes, never shown
    std::uint8_t protect; // non-zero: the editor asks for the password
};

// The form in which the models read a raw material.
struct ComponentModel {
    float weightFraction;
    float molarShare;
    float factor;
    ComponentRecord record;
};

// The older raw-material layout: the first 439 bytes of a ComponentRecord, without the terms.
struct LegacyComponentRecord {
    std::uint8_t bytes[439];
};

// The older product layout: the same header, seven older raw materials, no password.
struct LegacyProductRecord {
    std::uint8_t header[223];
    LegacyComponentRecord components[RecordComponents];
};

// The water-chemistry limit table of a product.
struct ProductLimits {
    float minimum[LimitSlotCount]; // -99: no minimum
    float maximum[LimitSlotCount]; // -99: no maximum (the limit)
    float reserved240[LimitSlotCount];
    float reserved360[LimitSlotCount];
    std::int16_t code[LimitSlotCount];    // ModelVariable code of each slot
    std::int16_t enabled[LimitSlotCount]; // 1: the slot is a limit of the product
};

#pragma pack(pop)

// The model class of a product or metallurgy: that of its first raw material (offset 196 of the
// component). It decides how the output is shown everywhere: below 2 a dosage in mg/L, 2 a
// corrosion rate in the corrosion-rate unit. The model kind at offset 4 is only the number of the
// model that computes the output, and says nothing about how it is shown.
inline int ModelClassOf(const ProductRecord& record) {
    return record.components[0].options[3];
}

// The species a raw material or a product feeds the water it doses: orthophosphate (P[11]),
// pyrophosphate, the product's polyphosphate (P[7]), and zinc (P[8]), each where its content [%]
// lies above a threshold. Two rules, each with its own threshold, tell them:
// - SpeciesFed, above 1e-6 %: what the dosage models add to the water they evaluate, and what the
//   drivers feed back into their waters (the target drivers' product flags, the orthophosphate
//   mark of the profiles, the blend and the blend grid);
// - SpeciesCoupled, above 0.01 %: what the coupling of the products with the water counts as
//   added (CoupleProductsWithWater's content flags, the recalculation's look at a product
//   change, the orthophosphate flag of the mix).
struct ProductSpecies {
    bool orthophosphate = false;
    bool pyrophosphate = false;
    bool zinc = false;

    bool Any() const { return orthophosphate || pyrophosphate || zinc; }
    ProductSpecies& operator|=(const ProductSpecies& other) {
        orthophosphate = orthophosphate || other.orthophosphate;
        pyrophosphate = pyrophosphate || other.pyrophosphate;
        zinc = zinc || other.zinc;
        return *this;
    }
};

// The contents [%] above which each rule counts a species fed.
constexpr float FedContent = 1e-6f;
constexpr float CoupledContent = 0.01f;

// The species whose content in `r` lies above `least`; of a product, those of any of its seven
// raw materials.
inline ProductSpecies SpeciesAbove(const ComponentRecord& r, float least) {
    return {r.constants[11] > least, r.constants[7] > least, r.constants[8] > least};
}
inline ProductSpecies SpeciesAbove(const ProductRecord& record, float least) {
    ProductSpecies species;
    for (const ComponentRecord& r : record.components)
        species |= SpeciesAbove(r, least);
    return species;
}

// The species a raw material, or a product, feeds by the dosage models' rule (FedContent).
inline ProductSpecies SpeciesFed(const ComponentRecord& r) {
    return SpeciesAbove(r, FedContent);
}
inline ProductSpecies SpeciesFed(const ProductRecord& record) {
    return SpeciesAbove(record, FedContent);
}
// The species a product adds to the water by the coupling's rule (CoupledContent).
inline ProductSpecies SpeciesCoupled(const ProductRecord& record) {
    return SpeciesAbove(record, CoupledContent);
}

static_assert(sizeof(ModelTerm) == 4 && sizeof(TermRange) == 8);

static_assert(sizeof(ComponentRecord) == 523);
static_assert(offsetof(ComponentRecord, targetCode) == 2);
static_assert(offsetof(ComponentRecord, modelKind) == 4);
static_assert(offsetof(ComponentRecord, formulaWeight) == 6);
static_assert(offsetof(ComponentRecord, thresholdFactor) == 10);
static_assert(offsetof(ComponentRecord, thresholdEnergy) == 14);
static_assert(offsetof(ComponentRecord, intercept) == 26);
static_assert(offsetof(ComponentRecord, energyCoefficient) == 34);
static_assert(offsetof(ComponentRecord, targetLogCoefficient) == 42);
static_assert(offsetof(ComponentRecord, inputLogCoefficient) == 50);
static_assert(offsetof(ComponentRecord, targetLimit) == 58);
static_assert(offsetof(ComponentRecord, constants) == 62);
static_assert(offsetof(ComponentRecord, switches) == 114);
static_assert(offsetof(ComponentRecord, blocks) == 122);
static_assert(offsetof(ComponentRecord, multiplier) == 186);
static_assert(offsetof(ComponentRecord, options) == 190);
static_assert(offsetof(ComponentRecord, name) == 198);
static_assert(offsetof(ComponentRecord, secondName) == 218);
static_assert(offsetof(ComponentRecord, reserved238) == 238);
static_assert(offsetof(ComponentRecord, fileName) == 239);
static_assert(offsetof(ComponentRecord, text319) == 319);
static_assert(offsetof(ComponentRecord, text339) == 339);
static_assert(offsetof(ComponentRecord, text359) == 359);
static_assert(offsetof(ComponentRecord, terms) == 439);
static_assert(offsetof(ComponentRecord, ranges) == 467);

static_assert(sizeof(ProductRecord) == 3965);
static_assert(offsetof(ProductRecord, componentCount) == 2);
static_assert(offsetof(ProductRecord, reserved4) == 4);
static_assert(offsetof(ProductRecord, molarTotal) == 6);
static_assert(offsetof(ProductRecord, productLimit) == 10);
static_assert(offsetof(ProductRecord, weightFraction) == 14);
static_assert(offsetof(ProductRecord, factor) == 42);
static_assert(offsetof(ProductRecord, molarShare) == 70);
static_assert(offsetof(ProductRecord, reserved98) == 98);
static_assert(offsetof(ProductRecord, name) == 102);
static_assert(offsetof(ProductRecord, fileName) == 122);
static_assert(offsetof(ProductRecord, description) == 202);
static_assert(offsetof(ProductRecord, components) == 223);
static_assert(offsetof(ProductRecord, password) == 3884);
static_assert(offsetof(ProductRecord, protect) == 3964);

static_assert(sizeof(ComponentModel) == 535);
static_assert(offsetof(ComponentModel, record) == 12);
static_assert(sizeof(LegacyComponentRecord) == 439);
static_assert(sizeof(LegacyProductRecord) == 3296);

static_assert(sizeof(ProductLimits) == 600);
static_assert(offsetof(ProductLimits, maximum) == 120);
static_assert(offsetof(ProductLimits, reserved240) == 240);
static_assert(offsetof(ProductLimits, reserved360) == 360);
static_assert(offsetof(ProductLimits, code) == 480);
static_assert(offsetof(ProductLimits, enabled) == 540);

// The text of a fixed-width field: up to its first zero, never past its width.
template <std::size_t N> std::string FieldText(const char (&field)[N]) {
    std::size_t n = 0;
    while (n < N && field[n] != '\0')
        ++n;
    return std::string(field, n);
}

// Copies text into a fixed-width field, cut to N - 1 characters, zero-filled behind it.
template <std::size_t N> void SetFieldText(char (&field)[N], const char* text) {
    std::size_t n = 0;
    for (; text && text[n] != '\0' && n + 1 < N; ++n)
        field[n] = text[n];
    for (; n < N; ++n)
        field[n] = '\0';
}
