// The product and metallurgy slots: the working sets into which files are loaded and which the
// models evaluate, products one and two, metals one and two, the third slots that only a workspace
// file fills, the selection backups and the current raw material; with the record resets.
#pragma once

#include "engine/product_record.h"

// A product or metallurgy with its component models and its limit table.
struct ProductSlot {
    ProductRecord record;
    ComponentModel models[MaxComponentModels];
    ProductLimits limits;
};
using MetalSlot = ProductSlot;

// Written by: state products scenarios workspace
extern ProductSlot WorkingProduct; // every product file is loaded here; the models read it
// Written by: products scenarios printing workspace
extern ProductSlot ProductOne;
extern ProductSlot ProductTwo;
// Written by: workspace
extern ProductSlot ProductThree; // filled only by a workspace file
// Written by: products
extern ProductSlot ProductBackup;

// Written by: state products scenarios workspace
extern MetalSlot WorkingMetal;
// Written by: products scenarios printing workspace
extern MetalSlot MetalOne;
extern MetalSlot MetalTwo;
// Written by: workspace
extern MetalSlot MetalThree; // filled only by a workspace file
// Written by: products
extern ProductRecord MetalBackup; // the metallurgy backup keeps only the record

// The raw material into which *.INH files are read.
// Written by: products scenarios workspace
extern ComponentRecord CurrentRawMaterial;

// Whether the product editor saves with the 9999 marker and scrambling (initially 1); loading a
// current-layout file sets it from the file's marker.
// Written by: products
extern int EncryptProductFiles;

// Resets a record: with withHeader non-zero its header (name "NEW PRODUCT", file name "*.PRD",
// description "NEW PROD USE", kind 99, count 0, reserved short -1, molar total 0, product limit
// -99); always the seven fractions, factors and shares and the model fields and texts of the seven
// raw materials, whose file-name text becomes componentFileText. Raw-material names, the password
// and the protect flag stay as they were.
void ResetProductRecord(ProductRecord& record, short withHeader, const char* componentFileText);

// The resets of the working product and the working metallurgy.
void ResetProductRecordSet(short withHeader);
void ResetMetalRecordSet(short withHeader);

// Model i (0..6) built from the header arrays and raw material i. A molar share outside 1e-9..1e6
// becomes 0.1 and a factor outside 0..1000 becomes 1.0, in the model and in the header alike.
void BuildModelFromRecord(ProductRecord& record, int i, ComponentModel& model);
