// The product and metallurgy slots and the record resets.
#include "state/product_slots.h"

#include "engine/start_values.h"

ProductSlot WorkingProduct;
ProductSlot ProductOne;
ProductSlot ProductTwo;
ProductSlot ProductThree;
ProductSlot ProductBackup;

MetalSlot WorkingMetal;
MetalSlot MetalOne;
MetalSlot MetalTwo;
MetalSlot MetalThree;
ProductRecord MetalBackup;

ComponentRecord CurrentRawMaterial;

int EncryptProductFiles = 1;
// Objects in one source file are initialised in the order of their definitions, so this one stands
// below the records it is given and is constructed after them.
const StartValues kStartValues(RecordGroup::Program, WorkingProduct, ProductOne, ProductTwo,
                               ProductThree, ProductBackup, WorkingMetal, MetalOne, MetalTwo,
                               MetalThree, MetalBackup, CurrentRawMaterial, EncryptProductFiles);

namespace {

// Assigns member by member instead of clearing the whole record, so whatever it does not name,
// such as the raw material's name, keeps its earlier value.
void ResetComponent(ComponentRecord& c, const char* fileText) {
    c.targetLimit = MissingValue;
    for (int t = 0; t < ModelTermCount; ++t) {
        c.terms[t] = {0, 0};
        c.ranges[t] = {MissingValue, MissingValue};
    }
    // Index loops: references to members of a packed record may be misaligned.
    for (int k = 0; k < 13; ++k)
        c.constants[k] = 0.0f;
    for (int k = 0; k < 4; ++k) {
        c.switches[k] = 0;
        c.options[k] = 0;
        for (int v = 0; v < 4; ++v)
            c.blocks[k][v] = 0.0f;
    }
    for (int k = 0; k < 2; ++k) {
        c.intercept[k] = 0.0f;
        c.energyCoefficient[k] = 0.0f;
        c.targetLogCoefficient[k] = 0.0f;
        c.inputLogCoefficient[k] = 0.0f;
    }
    c.formulaWeight = 1000.0f;
    SetFieldText(c.fileName, fileText);
    SetFieldText(c.text319, "NONE SELECTED");
    SetFieldText(c.text339, "NONE SELECTED");
    SetFieldText(c.text359, "NONE SELECTED");
    c.reserved238 = 0;
}

} // namespace

void ResetProductRecord(ProductRecord& record, short withHeader, const char* componentFileText) {
    // With withHeader 0 the component count survives while the rows are cleared: a record of three
    // raw materials still counts three, each with fraction 0.
    if (withHeader != 0) {
        SetFieldText(record.name, "NEW PRODUCT");
        SetFieldText(record.fileName, "*.PRD");
        SetFieldText(record.description, "NEW PROD USE");
        record.kind = 99;
        record.componentCount = 0;
        record.reserved4 = -1;
        record.molarTotal = 0.0f;
        record.productLimit = MissingValue;
        record.reserved98 = 0.0f;
    }
    // Covers the rows beyond componentCount too, so the fractions of a longer earlier product do
    // not linger there.
    for (int i = 0; i < RecordComponents; ++i) {
        record.weightFraction[i] = 0.0f;
        record.factor[i] = 0.0f;
        record.molarShare[i] = 0.0f;
        ResetComponent(record.components[i], componentFileText);
    }
}

// Resets only the slot's record; its models and limits are left as they were.
void ResetProductRecordSet(short withHeader) {
    ResetProductRecord(WorkingProduct.record, withHeader, "NEW PRODUCT");
}

void ResetMetalRecordSet(short withHeader) {
    ResetProductRecord(WorkingMetal.record, withHeader, "NEW METAL");
}

// Repairs are written to the header before the copy, which keeps model and record equal; the
// weight fraction is copied unchecked. The caller must keep i in range. A freshly reset row (share
// 0, factor 0) gives a model with share 0.1 and factor 0, since 0 is a valid factor but too small
// a share.
void BuildModelFromRecord(ProductRecord& record, int i, ComponentModel& model) {
    // Written as "not within" so that a value that is not a number is replaced too.
    if (!(record.molarShare[i] >= 1e-9f && record.molarShare[i] <= 1e6f))
        record.molarShare[i] = 0.1f;
    if (!(record.factor[i] >= 0.0f && record.factor[i] <= 1000.0f))
        record.factor[i] = 1.0f;
    model.weightFraction = record.weightFraction[i];
    model.molarShare = record.molarShare[i];
    model.factor = record.factor[i];
    model.record = record.components[i];
}
