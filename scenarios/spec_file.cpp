// Saving and loading plant set-up files (*.spc): the 17 blocks gathered from and put into the
// records, the checks a file passes before it is taken, and the two file commands with their
// messages.
#include "scenarios/spec_file.h"

#include "engine/scenario_inputs.h"
#include "platform/file_dialogs.h"
#include "platform/kernel.h"
#include "platform/message_box.h"
#include "platform/user.h"
#include "products/password_hash.h"
#include "products/product_file.h"
#include "products/product_limits.h"
#include "scenarios/current_tower_balance.h"
#include "state/input_state.h"
#include "state/product_values.h"
#include "state/profile_records.h"
#include "ui/file_request.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {

// Writes a zero into the last byte, so a text that fills its array loses its final character while
// a shorter one is unchanged. N is deduced from the array itself, so a pointer won't compile here.
template <std::size_t N> void Terminate(char (&text)[N]) {
    text[N - 1] = '\0';
}

// Raw file bytes may hold no terminator in these fields, and string code reading such a field
// would run on into the bytes behind it.
void TerminateTexts(ComponentRecord& c) {
    Terminate(c.name);
    Terminate(c.secondName);
    Terminate(c.fileName);
    Terminate(c.text319);
    Terminate(c.text339);
    Terminate(c.text359);
}

// Goes over the whole components array and not just the first componentCount entries, so entries
// beyond the count hold terminated texts too.
void TerminateTexts(ProductRecord& r) {
    Terminate(r.name);
    Terminate(r.fileName);
    Terminate(r.description);
    for (ComponentRecord& c : r.components)
        TerminateTexts(c);
}

// Every byte must be zero. A field whose first byte is zero but which has other bytes after it
// does not count as empty, although it would read as an empty string.
bool PasswordEmpty(const char (&field)[PasswordFieldBytes]) {
    return std::all_of(field, field + PasswordFieldBytes, [](char c) { return c == '\0'; });
}

// A password field as it may be stored: zeros, or a hash (a plain text is hashed).
bool HashedOrEmpty(char (&field)[PasswordFieldBytes]) {
    // These two cases return before the upgrade below, which would otherwise treat an existing
    // hash, or the absence of a password, as a plain text to be hashed.
    if (PasswordEmpty(field) || IsHashedPassword(field))
        return true;
    return UpgradeLegacyPassword(field);
}

// With %g the value reads briefly in a message: -0.5 becomes "-0.5", where std::to_string would
// give "-0.500000".
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The first value later code indexes, loops over or divides by that it could not use, worded for
// the message that refuses the file; empty when every value is usable.
std::string UnusableValue(const SpecFileImage& f) {
    const SystemSpecRecord& s = f.systemSpec;
    const CycleRangeRecord& c = f.scenario.cycleRange;
    const struct {
        const char* name;
        float value;
    } numbers[] = {
        {"The system specification's cold temperature", s.ColdTemperature},
        {"The system specification's hot temperature", s.HotTemperature},
        {"The system specification's third temperature", s.ThirdTemperature},
        {"The system specification's holding capacity", s.HoldingCapacity},
        {"The system specification's recirculation rate", s.RecirculationRate},
        {"The system specification's drift", s.DriftPercent},
        {"The system specification's leaks", s.Leaks},
        {"The system specification's residence time", s.ResidenceTime},
        {"The system specification's evaporation per 10 degrees", s.EvaporationPercentPer10Degrees},
        {"The cycle range's start", c.Start},
        {"The cycle range's end", c.Final},
        {"The cycle range's step", c.Step},
        {"The pH target", f.scenario.phTarget},
        {"The model residence time", f.modelResidenceTime},
        {"The corrosion target", f.corrosionTarget},
        {"The pH profile's low value", f.profileRanges.Ph.Low},
        {"The pH profile's high value", f.profileRanges.Ph.High},
        {"The pH profile's evaluation value", f.profileRanges.Ph.Evaluation},
        {"The temperature profile's low value", f.profileRanges.Temperature.Low},
        {"The temperature profile's high value", f.profileRanges.Temperature.High},
        {"The temperature profile's evaluation value", f.profileRanges.Temperature.Evaluation},
        {"The cycled pH range's low value", f.cycledRanges.Ph.Low},
        {"The cycled pH range's high value", f.cycledRanges.Ph.High},
        {"The cycled pH range's evaluation value", f.cycledRanges.Ph.Evaluation},
        {"The cycled temperature range's low value", f.cycledRanges.Temperature.Low},
        {"The cycled temperature range's high value", f.cycledRanges.Temperature.High},
        {"The cycled temperature range's evaluation value", f.cycledRanges.Temperature.Evaluation},
        {"The concentration ratio range's low value", f.cycledRanges.ConcentrationRatio.Low},
        {"The concentration ratio range's high value", f.cycledRanges.ConcentrationRatio.High},
        {"The cycles of the tower", f.cycledRanges.ConcentrationRatio.Evaluation},
    };
    // Refuses infinities as well as NaN, and the first bad entry in table order is the one
    // reported. It has to precede the range test below: a NaN compares false with 0 and would pass
    // that test.
    for (const auto& n : numbers)
        if (!std::isfinite(n.value))
            return std::string(n.name) + " is not a number.";
    if (s.ResidenceTime < 0.0f)
        return "The system specification's residence time " + Number(s.ResidenceTime) +
               " is below 0.";
    // Both bounds are inclusive. A count of 10 pairs passes; 11 gives "The pH-alkalinity curve's
    // count of pairs 11 lies outside 0 to 10."
    const struct {
        const char* name;
        int value, low, high;
    } choices[] = {
        {"The pH control mode", f.scenario.phControlMode, 0, 3},
        {"The pH prediction method", f.scenario.phPredictionMethod, 0, 3},
        {"The pH-alkalinity curve's count of pairs", f.alkPhCurve.validPairs, 0, 10},
    };
    for (const auto& c : choices)
        if (c.value < c.low || c.value > c.high)
            return std::string(c.name) + " " + std::to_string(c.value) + " lies outside " +
                   std::to_string(c.low) + " to " + std::to_string(c.high) + ".";
    return {};
}

// The product record and raw material as a product file must be: count within 0..28, texts
// terminated, the fix-ups of a current file, every target and term code in use known, every value
// one its forms would take (a refusal is named in *refusal). The working product's models are
// rebuilt from the record into `slot`.
bool ProductUsable(SpecFileImage& f, ProductSlot& slot, std::string* refusal) {
    // A reference into the image, so the corrections made below end up in the image that
    // ParseSpecFile hands on.
    ProductRecord& r = f.product;
    // A count out of range is corrected, not refused: -3 becomes 0, and one above the maximum
    // becomes the maximum. This comes first because the steps below use the count.
    r.componentCount =
        static_cast<std::int16_t>(std::clamp<int>(r.componentCount, 0, MaxComponentModels));
    TerminateTexts(r);
    ApplyRecordFixups(r);
    TerminateTexts(f.rawMaterial);
    slot.record = r;
    // The count may go up to MaxComponentModels, but the record holds RecordComponents entries, so
    // the smaller of the two bounds the loop and keeps the index inside the record.
    for (int i = 0; i < std::min<int>(r.componentCount, RecordComponents); ++i)
        BuildModelFromRecord(slot.record, i, slot.models[i]);
    // The models were built from the slot's copy of the record; copying it back keeps the image's
    // record identical to the one checked below.
    r = slot.record;
    // Needs the models built above. The component index starts at 0, so index 0 is reported as raw
    // material 1.
    if (const ProductFileResult codes = CheckModelCodes(slot); !codes.Ok()) {
        *refusal = "The product's raw material " + std::to_string(codes.component + 1) +
                   " uses the model variable code " + std::to_string(codes.code) +
                   ", which is not known.";
        return false;
    }
    if (const ProductFileResult codes = CheckRawMaterialCodes(f.rawMaterial, 0); !codes.Ok()) {
        *refusal = "The raw material uses the model variable code " + std::to_string(codes.code) +
                   ", which is not known.";
        return false;
    }
    // The separate raw material is checked only after the product has passed, so the message kept
    // is that of the first failure.
    ProductValueCheck values = CheckProductRecordValues(slot.record);
    if (values.ok)
        values = CheckRawMaterialValues(f.rawMaterial, -1);
    if (!values.ok)
        *refusal = values.message;
    return values.ok;
}

// The image's unit choices corrected as ValidateUnitChoices corrects the records', the records left
// as they are (the image's field is packed: corrected in a copy).
void ValidateChoices(SpecFileImage& f) {
    std::int16_t choices[UnitField::Count];
    std::memcpy(choices, f.unitChoices, sizeof choices);
    ValidateUnitChoices(choices);
    std::memcpy(f.unitChoices, choices, sizeof choices);
}

std::string Reason(int error) {
    return error ? std::strerror(error) : "unknown error";
}

void CannotOpen(const char* path, int error) {
    const std::string text = std::string("Error: Cannot open file\n") + Reason(error) + ".";
    MessageBoxA(nullptr, text.c_str(), path, MB_OK | MB_ICONINFORMATION);
}

// The redraw is asked for only with a real window, because InvalidateRect with a null handle
// invalidates every window on the screen.
void Failed(HWND owner, const char* text) {
    MessageBoxA(owner, text, "WARNING", MB_OK | MB_ICONINFORMATION);
    if (owner)
        InvalidateRect(owner, nullptr, TRUE);
}

// A dot counts only behind the last separator, so "C:\plant.old\tower" has no extension, while
// "C:\plant.old\tower.spc" has one. A name ending in a bare dot counts as having one.
bool HasExtension(const std::string& path) {
    const std::size_t nameStart = path.find_last_of("\\/:");
    const std::size_t dot = path.find_last_of('.');
    return dot != std::string::npos && (nameStart == std::string::npos || dot > nameStart);
}

// Replaces the file at path whole with bytes; error is the reason when the file could not even be
// created (0 when it was created and then could not be written).
bool WriteReplacing(const std::string& path, const std::vector<std::uint8_t>& bytes, int& error) {
    bool created = false;
    // Cleared first so that a code left by an earlier call is not reported as the reason for this
    // failure.
    errno = 0;
    if (ReplaceFileWhole(path.c_str(), bytes.data(), bytes.size(), &created))
        return true;
    error = created ? 0 : errno;
    return false;
}

} // namespace

void GatherSpecImage(SpecFileImage& f) {
    // Zeroed first so that the image starts from known bytes, whatever the memory held before.
    std::memset(&f, 0, sizeof f);
    f.texts = WorkingSampleTexts;
    f.scenario = {CycleRange, TargetSettings.PhTarget, PhControlMode, PhPredictionMethod};
    f.profileRanges = ProfileRanges;
    f.alkPhCurve = AlkPhCurve;
    f.carbonConservationMode = UnitSettings.carbonConservationMode;
    f.acidChoice = UnitSettings.acidChoice;
    f.cycledRanges = CycledRanges;
    // Corrects the live choices in place before they are copied, so gathering an image can itself
    // change UnitSettings.
    ValidateUnitChoices();
    std::memcpy(f.unitChoices, UnitSettings.choices, sizeof f.unitChoices);
    f.constantSummary = ConstantValueSet.summary;
    std::memcpy(f.constantFlags, ConstantValueSet.flags, sizeof f.constantFlags);
    std::memcpy(f.constantValues, ConstantValueSet.values, sizeof f.constantValues);
    f.systemSpec = SystemSpec;
    // The password comes along exactly as the record holds it. EncodeSpecFile turns it into a hash
    // before the bytes go to a file; a snapshot keeps it as it is.
    f.product = WorkingProduct.record;
    f.rawMaterial = CurrentRawMaterial;
    f.modelResidenceTime = ModelRunMemory.residenceTime;
    f.corrosionTarget = CorrosionTarget;
    f.alkaliChoice = UnitSettings.alkaliChoice;
}

bool EncodeSpecFile(std::vector<std::uint8_t>& bytes) {
    auto image = std::make_unique<SpecFileImage>();
    GatherSpecImage(*image);
    // Works on the gathered image, so the working product keeps its own password field. bytes has
    // not been touched yet when this returns false.
    if (!HashedOrEmpty(image->product.password))
        return false;
    const auto* p = reinterpret_cast<const std::uint8_t*>(image.get());
    bytes.assign(p, p + sizeof *image);
    WipePassword(image.get(), sizeof *image);
    return true;
}

bool ParseSpecFile(const std::uint8_t* bytes, std::size_t size, SpecFileImage& image,
                   std::string* refusal) {
    std::string unused;
    // Lets the code below write a reason without testing for null each time; without a refusal
    // argument it goes to a local string.
    std::string& why = refusal != nullptr ? *refusal : unused;
    why.clear();
    // Must come before the copy below, which reads a full image from bytes whatever size says. A
    // null pointer is reported as 0 bytes.
    if (bytes == nullptr || size != SpecFileBytes) {
        why = "It is " + std::to_string(bytes == nullptr ? 0 : size) +
              " bytes long; a plant set-up file is " + std::to_string(SpecFileBytes) + " bytes.";
        return false;
    }
    // All work is done on this private copy, and image is assigned only after the last check, so a
    // refused file leaves the caller's image as it was.
    auto f = std::make_unique<SpecFileImage>();
    std::memcpy(f.get(), bytes, sizeof *f);
    for (char(&line)[22] : f->texts.line)
        Terminate(line);
    why = UnusableValue(*f);
    if (!why.empty())
        return false;
    // A scratch copy of the working slot: ProductUsable overwrites its record and builds models in
    // it, and WorkingProduct stays unchanged when the file is refused.
    auto slot = std::make_unique<ProductSlot>(WorkingProduct);
    if (!ProductUsable(*f, *slot, &why))
        return false;
    if (!HashedOrEmpty(f->product.password)) {
        why = "The product's password could not be made into its hash.";
        return false;
    }
    ValidateChoices(*f);
    image = *f;
    return true;
}

// Has no way to fail and does not check the values, so the image must come from ParseSpecFile or
// from GatherSpecImage.
bool CommitSpecImage(const SpecFileImage& f) {
    WorkingSampleTexts = f.texts;
    CycleRange = f.scenario.cycleRange;
    TargetSettings.PhTarget = f.scenario.phTarget;
    PhControlMode = f.scenario.phControlMode;
    PhPredictionMethod = f.scenario.phPredictionMethod;
    ProfileRanges = f.profileRanges;
    AlkPhCurve = f.alkPhCurve;
    UnitSettings.carbonConservationMode = f.carbonConservationMode;
    UnitSettings.acidChoice = f.acidChoice;
    CycledRanges = f.cycledRanges;
    // Compared before the copy below, after which the two would be equal and a change could not be
    // seen.
    const bool unitsChanged =
        std::memcmp(UnitSettings.choices, f.unitChoices, sizeof f.unitChoices) != 0;
    std::memcpy(UnitSettings.choices, f.unitChoices, sizeof f.unitChoices);
    ValidateUnitChoices();
    ConstantValueSet.summary = f.constantSummary;
    std::memcpy(ConstantValueSet.flags, f.constantFlags, sizeof f.constantFlags);
    std::memcpy(ConstantValueSet.values, f.constantValues, sizeof f.constantValues);
    SystemSpec = f.systemSpec;
    // Another product's limits come from its raw materials, as for a product file without a table.
    const bool otherProduct =
        std::memcmp(&WorkingProduct.record, &f.product, sizeof f.product) != 0;
    // Overwritten only after the comparison above. That one is bytewise, so a record differing in
    // nothing but its password bytes also counts as another product and gets its limits built
    // again.
    WorkingProduct.record = f.product;
    // Models are derived from the record and are not in the file, so they are rebuilt here even
    // when the record is the same. Those beyond the count are left as they were.
    for (int i = 0; i < std::min<int>(f.product.componentCount, RecordComponents); ++i)
        BuildModelFromRecord(WorkingProduct.record, i, WorkingProduct.models[i]);
    if (otherProduct)
        BuildProductLimits(WorkingProduct);
    CurrentRawMaterial = f.rawMaterial;
    ModelRunMemory.residenceTime = f.modelResidenceTime;
    CorrosionTarget = f.corrosionTarget;
    UnitSettings.alkaliChoice = f.alkaliChoice;
    // The results were computed from the inputs just replaced, so they are cleared even when the
    // image equals what was there.
    ClearModelResults();
    // Only ever set here; when the units are the same, a flag raised earlier stays raised.
    if (unitsChanged)
        AnalysisChanged = 1;
    return unitsChanged;
}

// The slot is kept beside the image because a rebuild from the record need not give back the
// limits that were in force.
std::unique_ptr<SpecSnapshot> TakeSpecSnapshot() {
    auto snapshot = std::make_unique<SpecSnapshot>();
    GatherSpecImage(snapshot->image);
    snapshot->workingProduct = WorkingProduct;
    return snapshot;
}

// The order matters: the commit rebuilds models and perhaps limits, and the slot assigned
// afterwards replaces them with the saved ones. The commit also clears computed results, so these
// do not come back with the snapshot.
void RestoreSpecSnapshot(const SpecSnapshot& snapshot) {
    CommitSpecImage(snapshot.image);
    WorkingProduct = snapshot.workingProduct;
}

// The dialogs want zero-separated strings ended by an extra zero, so each bar becomes a zero: the
// name, the pattern, then the empty string that ends the list. The buffer is static, so the
// pointer stays valid after the return.
const char* SpecFileFilter() {
    static char filter[] = "Spec files (*.spc)|*.spc||";
    static bool converted = false;
    if (!converted) {
        std::replace(std::begin(filter), std::end(filter), '|', '\0');
        converted = true;
    }
    return filter;
}

int SaveSpecFile(HWND owner) {
    char chosen[256] = "*.SPC";
    char title[256] = "";
    OPENFILENAMEA ofn = FileDialogRecord(owner, SpecFileFilter(), chosen, title, "SAVE SPEC FILE");
    // The overwrite question comes below, for the name with its extension.
    ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    if (!GetSaveFileNameA(&ofn))
        return 1;
    std::string path = chosen;
    // Done before the existence test, so that the name asked about is the one written: typing
    // "tower" tests and writes "tower.spc".
    if (!HasExtension(path))
        path += ".spc";
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
        const std::string question = path + " already exists.\nDo you want to replace it?";
        if (MessageBoxA(owner, question.c_str(), "SAVE SPEC FILE", MB_YESNO | MB_ICONEXCLAMATION) !=
            IDYES)
            return 1;
    }
    std::vector<std::uint8_t> bytes;
    // The bytes are complete before the target is touched, so a failed encoding leaves an existing
    // file alone.
    if (!EncodeSpecFile(bytes)) {
        Failed(owner, "Error encountered saving specifications to file.");
        return -1;
    }
    int error = 0;
    const bool written = WriteReplacing(path, bytes, error);
    // Comes before the result is looked at, so the buffer with the password hash is wiped on both
    // outcomes.
    WipePassword(bytes.data(), bytes.size());
    if (!written) {
        // A nonzero error means the file could not be created, which returns 1 like a cancel. Zero
        // means that the write failed later or that no reason is known, and returns -1.
        if (error != 0) {
            CannotOpen(path.c_str(), error);
            return 1;
        }
        Failed(owner, "Error encountered saving specifications to file.");
        return -1;
    }
    MessageBoxA(owner, "FILE SUCCESSFULLY SAVED!", path.c_str(), MB_OK | MB_ICONINFORMATION);
    return 0;
}

int OpenSpecFile(HWND owner) {
    char chosen[256] = "*.SPC";
    char title[256] = "";
    OPENFILENAMEA ofn =
        FileDialogRecord(nullptr, SpecFileFilter(), chosen, title, "OPEN SPEC FILE");
    ofn.lpstrDefExt = "spc";
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    if (!GetOpenFileNameA(&ofn))
        return 1;
    errno = 0;
    HFILE file = _lopen(chosen, OF_READ);
    if (file == HFILE_ERROR) {
        CannotOpen(chosen, errno);
        return 1;
    }
    // The length serves only the message for a file that is too long. The second seek goes back to
    // the start, without which the read would begin at the end and get nothing.
    const LONG length = _llseek(file, 0, FILE_END);
    _llseek(file, 0, FILE_BEGIN);
    // One byte more than a file holds tells a longer file from a whole one.
    std::vector<std::uint8_t> bytes(SpecFileBytes + 1);
    errno = 0;
    const UINT got = _lread(file, bytes.data(), static_cast<UINT>(bytes.size()));
    // Saved before the file is closed, since closing may change errno.
    const int readError = errno;
    _lclose(file);
    auto image = std::make_unique<SpecFileImage>();
    std::string refusal;
    bool parsed = false;
    // Tested first because the error value cast to UINT is the largest unsigned number and would
    // also pass the "too long" test below. A file of 5118 bytes or more gives 5118 here and is
    // refused; a shorter one goes to ParseSpecFile, which refuses it by its size.
    if (got == static_cast<UINT>(HFILE_ERROR))
        refusal = "It cannot be read: " + Reason(readError != 0 ? readError : EIO) + ".";
    else if (got > SpecFileBytes)
        refusal = "It is " + std::to_string(length) + " bytes long; a plant set-up file is " +
                  std::to_string(SpecFileBytes) + " bytes.";
    else
        parsed = ParseSpecFile(bytes.data(), got, *image, &refusal);
    if (!parsed) {
        // The file and why it was refused, as the workspace reader says it; nothing was taken.
        const std::string text =
            std::string("Error encountered loading the file ") + chosen + ":\n" + refusal;
        Failed(owner, text.c_str());
        return -1;
    }
    // The first change to the program's records; every return above leaves them as they were.
    const bool unitsChanged = CommitSpecImage(*image);
    WipePassword(bytes.data(), bytes.size());
    MessageBoxA(owner, "FILE SUCCESSFULLY RESTORED!", chosen, MB_OK | MB_ICONINFORMATION);
    if (unitsChanged)
        MessageBoxA(owner,
                    "The analytical units of the loaded set-up file are now in effect. Analyses "
                    "already entered keep their numbers, which now read in these units.",
                    "UNITS CHANGED", MB_OK | MB_ICONINFORMATION);
    return 0;
}
