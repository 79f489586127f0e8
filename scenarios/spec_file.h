// Plant set-up files (*.spc): a plant and scenario set-up apart from any water, as 17 blocks of
// raw record images, 5117 bytes, little-endian, no header. SaveSpecFile and OpenSpecFile ask for
// the file and report the outcome in message boxes; the image functions below are their steps.
//
// Safety: a load reads the whole file into a staging image and takes it only when it is exactly
// 5117 bytes of valid contents (the product record and raw material pass the checks of a product
// file); a save goes to a temporary file that then replaces the target. The product's password
// travels only as its salted hash (or as zeros when the product has none).
#pragma once

#include "engine/analysis.h"
#include "engine/engine_inputs.h"
#include "engine/product_record.h"
#include "engine/units.h"
#include "platform/win.h"
#include "state/product_slots.h"
#include "state/scenario_records.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <memory>
#include <vector>

#pragma pack(push, 1)
// The scenario block: the cycle range, the pH target and the pH control and prediction choices.
struct SpecScenarioBlock {
    CycleRangeRecord cycleRange;
    float phTarget;
    std::int16_t phControlMode;
    std::int16_t phPredictionMethod;
};

struct SpecFileImage {
    SampleTexts texts;                   // four identification lines and the comments
    SpecScenarioBlock scenario;          //
    ProfileRangeSet profileRanges;       //
    AlkPhCurveRecord alkPhCurve;         //
    std::int16_t carbonConservationMode; //
    std::int16_t acidChoice;             //
    CycledRangesRecord cycledRanges;     // the last value is the cycles of the tower
    std::int16_t unitChoices[UnitField::Count];
    std::int16_t constantSummary;   // ConstantValueSet
    std::int16_t constantFlags[10]; //
    float constantValues[10];       //
    SystemSpecRecord systemSpec;    //
    ProductRecord product;          // the working product record
    ComponentRecord rawMaterial;    // the current raw material
    float modelResidenceTime;       // of ModelRunMemory
    float corrosionTarget;          //
    std::int16_t alkaliChoice;      //
};
#pragma pack(pop)

inline constexpr std::size_t SpecFileBytes = 5117;
static_assert(sizeof(SpecScenarioBlock) == 20);
static_assert(sizeof(SpecFileImage) == SpecFileBytes);
static_assert(offsetof(SpecFileImage, scenario) == 110);
static_assert(offsetof(SpecFileImage, profileRanges) == 130);
static_assert(offsetof(SpecFileImage, alkPhCurve) == 154);
static_assert(offsetof(SpecFileImage, carbonConservationMode) == 401);
static_assert(offsetof(SpecFileImage, acidChoice) == 403);
static_assert(offsetof(SpecFileImage, cycledRanges) == 405);
static_assert(offsetof(SpecFileImage, unitChoices) == 441);
static_assert(offsetof(SpecFileImage, constantSummary) == 521);
static_assert(offsetof(SpecFileImage, constantFlags) == 523);
static_assert(offsetof(SpecFileImage, constantValues) == 543);
static_assert(offsetof(SpecFileImage, systemSpec) == 583);
static_assert(offsetof(SpecFileImage, product) == 619);
static_assert(offsetof(SpecFileImage, rawMaterial) == 4584);
static_assert(offsetof(SpecFileImage, modelResidenceTime) == 5107);
static_assert(offsetof(SpecFileImage, corrosionTarget) == 5111);
static_assert(offsetof(SpecFileImage, alkaliChoice) == 5115);

// Everything a load replaces: the 17 blocks and the working product's models and limits.
struct SpecSnapshot {
    SpecFileImage image;
    ProductSlot workingProduct;
};

// The records as a file image, exactly as held in memory (the unit choices validated first).
void GatherSpecImage(SpecFileImage& image);
// The bytes of a file: the image with the product's password as its salted hash. False when a
// plain password cannot be hashed (nothing is to be written then).
bool EncodeSpecFile(std::vector<std::uint8_t>& bytes);
// A staging image from the bytes of a file: false unless they are exactly 5117 bytes whose
// product record and raw material pass the product-file checks and whose values the program can
// use. On success the image's texts are terminated, the component count clamped, the unit choices
// validated and a plain password replaced by its hash. When the bytes are refused, *refusal (when
// given) says why in one sentence: the length, or the value that cannot be used.
bool ParseSpecFile(const std::uint8_t* bytes, std::size_t size, SpecFileImage& image,
                   std::string* refusal = nullptr);
// Puts a checked image into the records, rebuilds the working product's component models (and its
// limits when the product record changed), and clears every computed flag. Returns true when the
// unit choices changed.
bool CommitSpecImage(const SpecFileImage& image);

std::unique_ptr<SpecSnapshot> TakeSpecSnapshot();
void RestoreSpecSnapshot(const SpecSnapshot& snapshot);

// "Spec files (*.spc)" with its pattern, as the file dialogs take it.
const char* SpecFileFilter();

// Result 0 after a successful save, 1 when the user cancelled or the file cannot be opened, -1
// after a failed write (the file that was there is left as it was).
int SaveSpecFile(HWND owner);
// Result 0 after a successful load, 1 when the user cancelled or the file cannot be opened, -1
// when the file is refused (nothing changed).
int OpenSpecFile(HWND owner);
