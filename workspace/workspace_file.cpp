// The workspace file: the item table (record address and size, in file order), the layouts of
// the older versions, reading into the records with a copy to fall back on, and writing through
// a temporary file.
#include "workspace/workspace_file.h"

#include "engine/start_values.h"

#include "engine/analysis.h"
#include "engine/engine_inputs.h"
#include "engine/model_variables.h"
#include "engine/results.h"
#include "engine/units.h"
#include "input/mix_input.h"
#include "input/units_file.h"
#include "input/water_form.h"
#include "platform/kernel.h"
#include "platform/menus.h"
#include "platform/message_box.h"
#include "products/password_hash.h"
#include "products/product_selection.h"
#include "scenarios/multi_mix.h"
#include "scenarios/product_coupling.h"
#include "scenarios/recalc_water.h"
#include "state/app_state.h"
#include "state/graph_settings.h"
#include "state/input_state.h"
#include "state/mix_records.h"
#include "state/product_slots.h"
#include "state/product_values.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/target_feeds.h"
#include "state/water_steps.h"
#include "state/workspace_state.h"
#include "ui/menu_state.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <type_traits>

// Turns the program's scattered workspace records into one flat run of bytes and back, driven by
// one ordered table of addresses, sizes and kinds. A read checks mark, version and length first,
// copies the records aside, parses straight into the live records and then checks their values; a
// refusal puts the copy back, an acceptance terminates texts, rebuilds slot models and scatters
// the staging blocks. A write restores the source water's state, hashes passwords, gathers the
// staging blocks and joins the table's items in order. Staging blocks hold values that live in
// other records, so gathering must come before a write or a copy, and scattering after the checks.
void (*WorkspaceRefreshMenuState)() = [] { RefreshMenuState(); };
void (*WorkspaceRefreshToolbarState)() = RefreshToolbarState;
const StartValues kStartValues(RecordGroup::Program, WorkspaceRefreshMenuState,
                               WorkspaceRefreshToolbarState);

namespace {

// What an item holds, for the check of the values read: floats, analyses (a 12-byte head and
// 64 floats each) or anything else.
enum class ItemKind : std::uint8_t { Bytes, Floats, Analyses };

// The table does not own what data points to: the addresses are those of global records and
// staging blocks. An item's number in comments, layout rows and messages is its position in the
// table plus one.
struct Item {
    void* data;
    std::uint32_t size;
    ItemKind kind;
};

// Strips const and array dimensions first, so a table of floats counts as Floats whatever its
// shape. A structure not named here falls to Bytes, and ItemsFinite does not look inside it: a new
// structure made only of floats must be added to the list to be checked, and one that mixes floats
// with other types needs a check of its own, as the targets' feeds have in ValuesInRange.
template <class T> constexpr ItemKind KindOf() {
    using E = std::remove_cv_t<std::remove_all_extents_t<T>>;
    if constexpr (std::is_same_v<E, float> || std::is_same_v<E, ResultVector> ||
                  std::is_same_v<E, ProfileRangeSet> || std::is_same_v<E, SystemSpecRecord>)
        return ItemKind::Floats;
    else if constexpr (std::is_same_v<E, WaterAnalysis>)
        return ItemKind::Analyses;
    else
        return ItemKind::Bytes;
}

// Blocks that are not one record in memory: the header, the 20-byte cycle block, the blend
// pages' percent array, the menu-state table and the spare items (kept as read).
std::int16_t HeaderMagic = kWorkspaceMagic;
// Mark and version are items 1 and 2 only so that the writer emits them like all other items.
// EncodeWorkspace sets both just before copying; ParseItems starts at item 3, so a read leaves
// them alone.
std::int16_t HeaderVersion = CurrentWorkspaceVersion;
#pragma pack(push, 1)
// Packed, because the structure is copied to the file byte for byte: 12 bytes of range, 4 of pH
// target and two 2-byte settings give the 20 bytes of item 74.
struct CycleBlock {
    CycleRangeRecord range;
    float phTarget;
    std::int16_t phControlMode;
    std::int16_t phPredictionMethod;
};
#pragma pack(pop)
// The table gives sizes by hand, so a changed member would shift or cut the item unnoticed; the
// assertion stops the build instead.
static_assert(sizeof(CycleBlock) == 20);
CycleBlock CycleStaging;
// Item 239: the date of the multi-mix in its first four bytes, then spare bytes kept as read.
struct MixDateBlock {
    // Four bytes of date and twelve spare bytes make the 16 bytes of the item. Only the date is
    // gathered and scattered; the spare bytes go back into the next file as they were read.
    std::int32_t mixDate;
    std::uint8_t spare[12];
};
static_assert(sizeof(MixDateBlock) == 16);
MixDateBlock MixDateStaging;
// Item 207, a spare of the layout: the targets' acid and alkali feeds in its first 24 bytes (zeros
// in files that did not keep them), so that a reopened target shows the feeds it was computed
// with; the rest kept as read.
struct TargetFeedBlock {
    // Three acid and three alkali feeds of 4 bytes each fill the first 24 bytes; with the 16 spare
    // bytes the block keeps the 40 bytes the layout gives this item.
    TargetFeedsRecord feeds;
    std::uint8_t spare[16];
};
static_assert(sizeof(TargetFeedBlock) == 40);
TargetFeedBlock TargetFeedStaging;
// Item 159, 200 bytes. Elements from 0 hold BlendPagePercents and elements from 10 on hold
// BlendPagePercentTail, two arrays that are separate in memory but adjacent in the file.
float PercentStaging[50];
std::int16_t MenuStateTable[8][15];
// Backing store for the spare items, handed out front to back by BuildItems. The spares now take
// 8500 of the 12288 bytes, 7930 of them for the two record-sized items 389 and 398. Nothing checks
// the bound at run time, so a larger spare needs this sum done again.
std::uint8_t SparePool[12 * 1024];

// The order of the calls is the file format. Inserting, removing or resizing an item moves the
// bytes of every later one and also breaks the item numbers used in the layout rows, the titles
// and the refusals. A new value can instead take over a spare of the same size, as items 65 and
// 207 do, provided the reader copes with the zeros older files hold there.
std::vector<Item> BuildItems() {
    std::vector<Item> t;
    t.reserve(kWorkspaceItems);
    std::size_t spareUsed = 0;
    // The size is passed by hand instead of being taken from the type, since an item may cover
    // only the start of a field or more than one array element. The kind comes from the pointer's
    // type, so a cast at the call would change which checks the item gets.
    auto add = [&](auto* p, std::size_t n) {
        using T = std::remove_pointer_t<decltype(p)>;
        t.push_back({p, static_cast<std::uint32_t>(n), KindOf<T>()});
    };
    // Each call takes the next n bytes of the pool, so the spares keep apart and what a file held
    // in them survives a read and a save.
    auto spare = [&](std::size_t n) {
        add(SparePool + spareUsed, n);
        spareUsed += n;
    };
    auto addf = [&](float& f) { add(&f, 4); };
    ProfileTableRecord& ph = PhProfile;
    ProfileTableRecord& tp = TempProfile;
    ProfileTableRecord& bl = BlendProfile;
    GraphGridRecord& g = SingleWaterGrid;
    MixSourceStoreRecord& mx = MixSourceStore;
    CarbonateSnapshotRecord* cs = CarbonateSnapshots;

    add(&HeaderMagic, 2);                         // 1
    add(&HeaderVersion, 2);                       // 2
    add(&StoredWaters[0].entered, 2);             // 3
    add(&ComputedFlags.phProfile, 2);             // 4
    add(&ComputedFlags.tempProfile, 2);           // 5
    add(&ComputedFlags.waterGrid, 2);             // 6
    add(&AlkPhCurvePresent, 2);                   // 7
    add(&WorkingSampleTexts, 110);                // 8
    add(&WorkingAnalysis, 268);                   // 9
    add(&CurrentResults, 320);                    // 10
    add(&EngineResults, 320);                     // 11
    // 256 bytes are the 64 values alone; the neighbouring 268-byte analyses carry a 12-byte head
    // before theirs. That is why the reader copies only values when it fills item 13 from this
    // one.
    add(BaseAnalysis, 256);                       // 12
    add(&ReportWaterAnalysis, 268);               // 13
    add(ph.results, 3200);                        // 14
    add(tp.results, 3200);                        // 15
    add(g.results, 15680);                        // 16
    add(&ProfileRanges, 24);                      // 17
    add(&AlkPhCurve, 247);                        // 18
    add(MenuStateTable, 240);                     // 19
    add(&GraphChoice, 12);                        // 20
    add(&ConcentrationBasis, 2);                  // 21
    add(&UnitSettings.alkalinityForm, 2);         // 22
    add(&UnitSettings.balancing, 10);             // 23
    add(&UnitSettings.carbonConservationMode, 2); // 24
    add(&UnitSettings.acidChoice, 2);             // 25
    add(&UnitSettings.alkaliChoice, 2);           // 26
    add(ConstantsLeadFloats, 8);                  // 27
    add(UnitSettings.choices, 80);                // 28
    addf(LastCarbonate.bicarbonate);              // 29
    addf(LastCarbonate.carbonate);                // 30
    add(ph.bicarbonate, 40);                      // 31
    add(ph.carbonate, 40);                        // 32
    add(ph.productOneDose, 40);                   // 33
    add(ph.productOneStatus, 20);                 // 34
    add(tp.bicarbonate, 40);                      // 35
    add(tp.carbonate, 40);                        // 36
    add(tp.productOneDose, 40);                   // 37
    add(tp.productOneStatus, 20);                 // 38
    add(&SystemSpec, 36);                         // 39
    add(&WorkingProduct.record, 3965);            // 40
    add(&CurrentRawMaterial, 523);                // 41
    addf(ModelRunMemory.residenceTime);           // 42
    spare(4);                                     // 43
    add(&MixPrintResults, 2);                     // 44
    add(&MixDisplayResults, 2);                   // 45
    spare(2);                                     // 46
    // The grid has 7 by 7 points: each axis is 7 floats (28 bytes), each table of doses or rates
    // 49 floats (196 bytes), each status table 49 shorts (98 bytes), and the results of item 16
    // are 49 vectors of 320 bytes.
    add(g.xAxis, 28);                             // 47
    add(g.yAxis, 28);                             // 48
    add(g.bicarbonate, 196);                      // 49
    add(g.carbonate, 196);                        // 50
    add(g.acidFeed, 196);                         // 51
    add(g.alkaliFeed, 196);                       // 52
    add(g.totalPhosphate, 196);                   // 53
    add(g.productOneDose, 196);                   // 54
    add(g.productOneStatus, 98);                  // 55
    add(ph.metalOneRate, 40);                     // 56
    add(ph.metalOneStatus, 20);                   // 57
    add(tp.metalOneRate, 40);                     // 58
    add(tp.metalOneStatus, 20);                   // 59
    addf(CurrentModelOutputs.productOneDose);     // 60
    add(&PhProfileMemory.doseMark, 2);            // 61
    add(&TempProfileMemory.doseMark, 2);          // 62
    add(&DriverProductMarks[0], 2);               // 63
    add(&DriverProductMarks[1], 2);               // 64
    add(&TargetSettings.IndexKind, 2);            // 65 (a spare of older files, zero there)
    spare(2);                                     // 66
    spare(2);                                     // 67
    add(ModelRunMemory.productName, 80);          // 68
    add(PhProfileMemory.productName, 80);         // 69
    add(TempProfileMemory.productName, 80);       // 70
    add(g.productName, 80);                       // 71
    add(&CorrosionTarget, 4);                     // 72
    add(&PhAlkRelationBlock, 247);                // 73
    add(&CycleStaging, 20);                       // 74
    add(ph.waters, 2560);                         // 75
    add(tp.waters, 2560);                         // 76
    add(ph.acidFeed, 40);                         // 77
    add(tp.acidFeed, 40);                         // 78
    add(ph.alkaliFeed, 40);                       // 79
    add(tp.alkaliFeed, 40);                       // 80
    add(g.metalOneRate, 196);                     // 81
    add(g.metalStatus, 98);                       // 82
    addf(CurrentModelOutputs.metalOneRate);       // 83
    add(&PhProfileMemory.rateMark, 2);            // 84
    add(&TempProfileMemory.rateMark, 2);          // 85
    add(&GraphMetalMark, 2);                      // 86
    add(ModelRunMemory.metalName, 80);            // 87
    add(PhProfileMemory.metalName, 80);           // 88
    add(TempProfileMemory.metalName, 80);         // 89
    add(g.metalName, 80);                         // 90
    add(&AnyProductSelected, 2);                  // 91
    add(&AnyMetalSelected, 2);                    // 92
    add(ph.chargeSumAlkalinity, 40);              // 93
    add(ph.carbonicAcid, 40);                     // 94
    add(tp.chargeSumAlkalinity, 40);              // 95
    add(tp.carbonicAcid, 40);                     // 96
    add(ConstantsBlock, 36);                      // 97
    add(&ConfigLoaderMark, 2);                    // 98
    addf(TargetSettings.TargetPh);                // 99
    addf(TargetSettings.DicTarget);               // 100
    addf(TargetSettings.IndexTarget);             // 101
    TargetResultRecord* targets[3] = {&PhTargetResult, &DicTargetResult, &IndexTargetResult};
    std::int16_t* targetFlags[3] = {&ComputedFlags.phTarget, &ComputedFlags.dicTarget,
                                    &ComputedFlags.indexTarget};
    // Each pass adds nine items, so target k starts at item 102 + 9 * k: 102, 111 and 120. The
    // layout rows rely on this when they narrow the results, the third item of each pass, at 104,
    // 113 and 122.
    for (int k = 0; k < 3; ++k) { // 102-110, 111-119, 120-128
        TargetResultRecord& r = *targets[k];
        add(targetFlags[k], 2);
        add(&r.water, 268);
        add(&r.results, 320);
        addf(r.dose);
        addf(r.dose);
        add(&r.doseStatus, 2);
        add(&r.rateStatus, 2);
        add(&r.doseMark, 2);
        add(&r.rateMark, 2);
    }
    add(&StoredWaters[1].entered, 2);  // 129
    add(&ComputedFlags.blendTable, 2); // 130
    add(&SourceEntered, 2);            // 131
    add(&StoredWaters[2].entered, 2);  // 132
    for (int k = 0; k < 3; ++k)        // 133-135
        add(&ComputedFlags.blendGrid[k], 2);
    // The texts are stored in the order water one, water two, source water, while the analyses and
    // results below run from index 0 to 2. Turning these three lines into a loop over the index
    // would swap the texts in existing files.
    add(&StoredWaters[1].texts, 110); // 136
    add(&StoredWaters[2].texts, 110); // 137
    add(&StoredWaters[0].texts, 110); // 138
    for (int w = 0; w < 3; ++w)       // 139-141
        add(&StoredWaters[w].analysis, 268);
    add(&MixedWater, 268);      // 142
    for (int w = 0; w < 3; ++w) // 143-145
        add(&StoredWaters[w].results, 320);
    spare(320);                                 // 146
    add(&BlendSettings, 20);                    // 147
    add(bl.waters, 2560);                       // 148
    add(bl.results, 3200);                      // 149
    add(BlendPointPercents, 40);                // 150
    add(BlendGridResults[0], 15680);            // 151
    add(BlendGridResults[1], 15680);            // 152
    for (std::size_t n : {10, 10, 10, 8, 8, 8}) // 153-158
        spare(n);
    add(PercentStaging, 200);     // 159
    for (int w = 0; w < 3; ++w) { // 160-165
        addf(cs[w].field[0]);
        addf(cs[w].field[1]);
    }
    // The numbers are 1-based field numbers, hence the f - 1, and 18 stands before 16 because the
    // file has them in that order. Each pass adds three items, so field 18 lands on items 175 to
    // 177. The same fields of snapshot 0 follow far below as items 291 to 296, in the same order.
    for (int f : {13, 14, 15, 18, 16, 17}) { // 166-183
        addf(cs[1].field[f - 1]);
        addf(cs[2].field[f - 1]);
        spare(4);
    }
    add(bl.zinc, 40);           // 184
    for (int k = 0; k < 4; ++k) // 185-188
        spare(4);
    // Only 7 of the ten floats and 7 of the ten shorts are stored, where the same fields of the pH
    // and temperature profiles are stored whole with 40 and 20 bytes. The remaining elements are
    // not touched by a read.
    add(bl.productOneDose, 28);                // 189
    add(bl.productOneStatus, 14);              // 190
    add(&SourcePageShorts[0], 2);              // 191
    add(&SourcePageShorts[1], 2);              // 192
    add(&BlendModelMemory.productNameKept, 4); // 193
    for (int k = 0; k < 3; ++k)                // 194-196
        spare(2);
    for (int k = 0; k < 3; ++k) // 197-199
        addf(SourcePageValues[k]);
    for (int k = 0; k < 3; ++k) // 200-202
        spare(4);
    add(bl.carbonicAcid, 40);               // 203
    add(bl.acidity, 40);                    // 204
    add(bl.acidFeed, 40);                   // 205
    add(bl.alkaliFeed, 40);                 // 206
    add(&TargetFeedStaging, 40);            // 207
    spare(40);                              // 208
    add(mx.snapshotTables[0], 432);         // 209
    add(mx.snapshotTables[1], 432);         // 210
    add(&MixResult.water, 268);             // 211
    add(&MixResult.results, 320);           // 212
    // The multi-mix arrays hold twelve sources: 12 * 268 bytes of analyses, 12 * 110 of texts, 12
    // * 320 of results, and 12 * 4 for the columns of 48 bytes.
    add(mx.waters, 3216);                   // 213
    add(mx.texts, 1320);                    // 214
    add(mx.results, 3840);                  // 215
    add(mx.residence, 240);                 // 216
    add(mx.weightPercent, 48);              // 217
    add(mx.snapshot[2], 48);                // 218
    add(mx.displayValue, 48);               // 219
    add(mx.snapshot[0], 48);                // 220
    add(mx.snapshot[1], 48);                // 221
    add(mx.conductivity, 48);               // 222
    add(mx.productOneDose, 48);             // 223
    add(mx.snapshot[17], 48);               // 224
    add(mx.modelsEvaluated, 48);            // 225
    add(&mx.lastSourceIndex, 4);            // 226
    add(&MixResultPresent, 4);              // 227
    add(mx.present, 48);                    // 228
    add(&MixSourceIndex, 4);                // 229
    add(&MixInputLoop, 4);                  // 230
    add(mx.clearedByNew, 48);               // 231
    add(&MixModelMemory.modelsCurrent, 4);  // 232
    add(&MixCounters[0], 4);                // 233
    add(&MixCounters[1], 4);                // 234
    addf(MixResult.acidFeed);               // 235
    addf(MixResult.alkaliFeed);             // 236
    addf(MixResult.acidity);                // 237
    addf(MixResult.carbonicAcid);           // 238
    add(&MixDateStaging, 16);               // 239
    add(&MixWindowValue, 4);                // 240
    add(MixModelMemory.productName, 80);    // 241
    add(&MixModelMemory.orthophosphate, 4); // 242
    add(mx.productOneStatus, 48);           // 243
    add(mx.displayValueSecond, 48);         // 244
    addf(MixResult.zinc);                   // 245
    addf(SourcePageValues[3]);              // 246
    add(&MixResult.texts, 110);             // 247
    addf(LastRecalcSnapshot.field[4]);      // 248
    addf(LastRecalcSnapshot.field[3]);      // 249
    for (int w = 0; w < 3; ++w) {           // 250-255
        addf(cs[w].field[4]);
        addf(cs[w].field[3]);
    }
    spare(40);                    // 256
    spare(40);                    // 257
    add(mx.snapshot[4], 48);      // 258
    add(mx.snapshot[3], 48);      // 259
    // Eight items for each snapshot: fields 6 to 12, then field 3. Snapshot 0 takes items 260 to
    // 267, snapshot 1 starts at 268 and snapshot 2 at 276.
    for (int w = 0; w < 3; ++w) { // 260-283
        for (int f = 6; f <= 12; ++f)
            addf(cs[w].field[f - 1]);
        addf(cs[w].field[2]);
    }
    for (int f = 6; f <= 12; ++f) // 284-290
        add(mx.snapshot[f - 1], 48);
    for (int f : {13, 14, 15, 18, 16, 17}) // 291-296
        addf(cs[0].field[f - 1]);
    spare(4);                                     // 297
    spare(4);                                     // 298
    addf(EngineTailFloat);                        // 299
    add(&OnePageSummaryFlag, 4);                  // 300
    add(OnePageSummaryTable, 3200);               // 301
    add(mx.productOneDose, 48);                   // 302
    add(mx.productTwoDose, 48);                   // 303
    add(mx.metalOneRate, 48);                     // 304
    add(mx.metalTwoRate, 48);                     // 305
    for (MixModelOutput& o : MixResult.outputs) { // 306-321
        add(&o.status, 2);
        add(&o.mark, 2);
        addf(o.value);
        addf(o.second);
    }
    add(&AnyMetalSelected, 2);     // 322
    add(&SlotFlags.metalOne, 2);   // 323
    add(&SlotFlags.metalTwo, 2);   // 324
    add(&SlotFlags.productOne, 2); // 325
    add(&SlotFlags.productTwo, 2); // 326
    for (int k = 0; k < 4; ++k)    // 327-330
        add(&ProfileMarks[k], 4);
    add(ph.metalTwoRate, 40);                  // 331
    add(tp.metalTwoRate, 40);                  // 332
    add(ph.metalTwoStatus, 20);                // 333
    add(tp.metalTwoStatus, 20);                // 334
    add(ph.couplingFirst.secondValue, 40);     // 335
    add(tp.couplingFirst.secondValue, 40);     // 336
    add(ph.couplingFirst.secondStatus, 20);    // 337
    add(tp.couplingFirst.secondStatus, 20);    // 338
    add(ph.couplingSecond.secondValue, 40);    // 339
    add(tp.couplingSecond.secondValue, 40);    // 340
    add(ph.couplingSecond.secondStatus, 20);   // 341
    add(tp.couplingSecond.secondStatus, 20);   // 342
    for (ProfileTableRecord* p : {&ph, &tp}) { // 343-350
        add(p->couplingFirst.firstStatus, 20);
        add(p->couplingFirst.firstValue, 40);
        add(p->couplingSecond.firstStatus, 20);
        add(p->couplingSecond.firstValue, 40);
    }
    add(bl.couplingFirst.firstStatus, 20);   // 351
    add(bl.couplingFirst.firstValue, 40);    // 352
    add(bl.couplingSecond.firstStatus, 20);  // 353
    add(bl.couplingSecond.firstValue, 40);   // 354
    add(bl.couplingFirst.secondStatus, 20);  // 355
    add(bl.couplingFirst.secondValue, 40);   // 356
    add(bl.couplingSecond.secondStatus, 20); // 357
    add(bl.couplingSecond.secondValue, 40);  // 358
    add(ph.productTwoDose, 40);              // 359
    add(tp.productTwoDose, 40);              // 360
    add(ph.productTwoStatus, 20);            // 361
    add(tp.productTwoStatus, 20);            // 362
    add(g.productTwoDose, 196);              // 363
    add(g.productTwoStatus, 98);             // 364
    add(g.productOneDoseSecond, 196);        // 365
    add(g.productOneStatusSecond, 98);       // 366
    // Several fields appear in the table a second time, here for instance item 367 repeats item
    // 56. The writer emits the same bytes twice. On a read the later item wins, and in a version
    // that lacks the later block the earlier one stands. Neither copy can be dropped without
    // moving the bytes that follow.
    add(ph.metalOneRate, 40);                // 367
    add(tp.metalOneRate, 40);                // 368
    add(ph.metalOneStatus, 20);              // 369
    add(tp.metalOneStatus, 20);              // 370
    add(g.metalStatusSecond, 98);            // 371
    add(g.metalOneRateSecond, 196);          // 372
    add(g.metalTwoStatus, 98);               // 373
    add(g.metalTwoRate, 196);                // 374
    add(g.metalStatus, 98);                  // 375
    add(g.metalOneRate, 196);                // 376
    add(&PhProfileMemory.rateMark, 2);       // 377
    add(&TempProfileMemory.rateMark, 2);     // 378
    add(&GraphMetalMark, 2);                 // 379
    add(&WorkingProduct.limits, 600);        // 380
    add(&LimitCheckLimits, 600);             // 381
    add(&ProductOne.limits, 600);            // 382
    add(&ProductTwo.limits, 600);            // 383
    add(&WorkingMetal.limits, 600);          // 384
    add(&MetalOne.limits, 600);              // 385
    add(&MetalTwo.limits, 600);              // 386
    add(&MetalThree.limits, 600);            // 387
    add(&ProductThree.record, 3965);         // 388
    // As large as a product record, and items 389 and 398 are treated as such by
    // HashPlainPasswords, because files may carry a password in them even though no slot reads
    // them.
    spare(3965);                             // 389
    add(&ProductOne.record, 3965);           // 390
    add(&ProductTwo.record, 3965);           // 391
    add(PhProfileMemory.metalName, 80);      // 392
    add(TempProfileMemory.metalName, 80);    // 393
    add(PhProfileMemory.secondName, 80);     // 394
    add(TempProfileMemory.secondName, 80);   // 395
    add(g.metalName, 80);                    // 396
    add(&WorkingMetal.record, 3965);         // 397
    spare(3965);                             // 398
    add(&MetalOne.record, 3965);             // 399
    add(&MetalTwo.record, 3965);             // 400
    add(&MetalThree.record, 3965);           // 401
    add(BlendModelMemory.metalName, 80);     // 402
    add(ReportNameKept, 80);                 // 403
    add(bl.productOneDose, 28);              // 404
    add(bl.productTwoDose, 28);              // 405
    add(bl.productOneStatus, 14);            // 406
    add(bl.productTwoStatus, 14);            // 407
    add(bl.metalOneRate, 40);                // 408
    add(bl.metalTwoRate, 40);                // 409
    add(bl.metalOneStatus, 20);              // 410
    add(bl.metalTwoStatus, 20);              // 411
    add(mx.productOneDose, 48);              // 412
    add(mx.productTwoDose, 48);              // 413
    add(mx.productOneStatus, 48);            // 414
    add(mx.productTwoStatus, 48);            // 415
    add(mx.metalOneRate, 48);                // 416
    add(mx.metalTwoRate, 48);                // 417
    add(mx.metalOneStatus, 48);              // 418
    add(mx.metalTwoStatus, 48);              // 419
    return t;
}

// Built at the first call and kept for the life of the program. The records it points to are
// globals, so the addresses hold; only their contents change.
const std::vector<Item>& Items() {
    static const std::vector<Item> items = BuildItems();
    return items;
}

// How item n (1-based) lies in a file of version v. A narrowed item holds rows of rowFile bytes
// that fill the start of the record's rows of rowMem bytes; the rest of each row becomes 0.
struct ItemLayout {
    // An absent item takes no bytes in the file, while a discarded one takes fileBytes that are
    // stepped over. In both cases the reader leaves the record in memory as it is.
    bool present = true;
    bool discard = false; // read past into nothing (an older grid layout)
    std::uint32_t fileBytes = 0;
    std::uint32_t rows = 1;
    std::uint32_t rowFile = 0;
};

// What an older version did with a run of items: left them out, held them in narrower rows, or
// held an older layout that the reader skips.
enum class OlderLayout { Absent, Narrowed, Skipped };

// One row of the layout table: items first..last in the versions firstVersion..lastVersion.
struct LayoutRow {
    // Both ranges include their ends. The same items may have several rows for separate version
    // ranges, since the layout did not change in one direction only: item 16 is skipped up to 128,
    // narrowed from 129 to 199, skipped again up to 219 and narrowed up to 225.
    int firstItem, lastItem;
    int firstVersion, lastVersion;
    OlderLayout layout;
    std::uint32_t rows = 1; // Narrowed: rows of rowBytes each; Skipped: the bytes skipped
    std::uint32_t rowBytes = 0;
};

// Stands for no lower bound, so that a row covers every version up to its last one.
constexpr int kOldest = INT16_MIN;
constexpr std::uint32_t kLegacyAnalysis = static_cast<std::uint32_t>(LegacyWaterAnalysisBytes);

// The first row that holds an item and a version gives its layout; an item no row holds is
// stored whole. The Absent rows come first: an item a version does not hold is not narrowed.
constexpr LayoutRow kLayoutRows[] = {
    {10, 11, kOldest, 222, OlderLayout::Absent},
    {13, 13, kOldest, 130, OlderLayout::Absent},
    {13, 13, 200, 221, OlderLayout::Absent},
    {129, 299, kOldest, 223, OlderLayout::Absent},
    {300, 301, kOldest, 225, OlderLayout::Absent},
    {302, 403, kOldest, 226, OlderLayout::Absent},
    {404, kWorkspaceItems, kOldest, 228, OlderLayout::Absent},
    {9, 9, kOldest, 223, OlderLayout::Narrowed, 1, kLegacyAnalysis},
    {13, 13, kOldest, 223, OlderLayout::Narrowed, 1, kLegacyAnalysis},
    {10, 11, kOldest, 225, OlderLayout::Narrowed, 1, 256},
    {12, 12, kOldest, 223, OlderLayout::Narrowed, 1, 184},
    {14, 15, kOldest, 225, OlderLayout::Narrowed, 10, 256},
    {149, 149, kOldest, 225, OlderLayout::Narrowed, 10, 256},
    {16, 16, kOldest, 128, OlderLayout::Skipped, 7252},
    {16, 16, 129, 199, OlderLayout::Narrowed, 49, 256},
    {16, 16, 200, 219, OlderLayout::Skipped, 7252},
    {16, 16, 220, 225, OlderLayout::Narrowed, 49, 256},
    {28, 28, kOldest, 130, OlderLayout::Narrowed, 1, 48},
    {28, 28, 200, 221, OlderLayout::Narrowed, 1, 48},
    {75, 76, kOldest, 227, OlderLayout::Narrowed, 10, 168},
    {148, 148, kOldest, 227, OlderLayout::Narrowed, 10, 168},
    {104, 104, kOldest, 225, OlderLayout::Narrowed, 1, 256},
    {113, 113, kOldest, 225, OlderLayout::Narrowed, 1, 256},
    {122, 122, kOldest, 225, OlderLayout::Narrowed, 1, 256},
    {143, 146, kOldest, 225, OlderLayout::Narrowed, 1, 256},
    {212, 212, kOldest, 225, OlderLayout::Narrowed, 1, 256},
    {151, 152, kOldest, 225, OlderLayout::Narrowed, 49, 256},
    {215, 215, kOldest, 225, OlderLayout::Narrowed, 12, 256},
};

// Starts from an item stored whole and lets the first matching row change that. Item 14 has 3200
// bytes in memory; for version 225 its row gives 10 rows of 256 bytes, so the file holds 2560
// bytes, and each row fills the first 256 of 320 bytes. For version 226 no row matches and all
// 3200 bytes are in the file.
ItemLayout LayoutOf(int n, int v, std::uint32_t size) {
    ItemLayout l;
    l.fileBytes = l.rowFile = size;
    for (const LayoutRow& row : kLayoutRows) {
        if (n < row.firstItem || n > row.lastItem || v < row.firstVersion || v > row.lastVersion)
            continue;
        switch (row.layout) {
        case OlderLayout::Absent:
            l.present = false;
            l.fileBytes = 0;
            break;
        case OlderLayout::Narrowed:
            l.rows = row.rows;
            l.rowFile = row.rowBytes;
            // The product must equal what the old version wrote, since the position of every later
            // item is the sum of these sizes.
            l.fileBytes = row.rows * row.rowBytes;
            break;
        case OlderLayout::Skipped:
            l.discard = true;
            l.fileBytes = row.rows;
            break;
        }
        break;
    }
    return l;
}

// A file newer than the current version is read with the current layout, the nearest one known.
// Older versions pass unchanged, because the layout rows are written for their real numbers.
int LayoutVersion(std::int16_t v) {
    return v > CurrentWorkspaceVersion ? CurrentWorkspaceVersion : v;
}

// Runs before a write, and also before a read: a read fills only the blocks its version holds, and
// ScatterStaging then copies all of them out. Without gathering first, a block missing from the
// file would overwrite its records with whatever the last read or write left in staging.
void GatherStaging() {
    CycleStaging.range = CycleRange;
    CycleStaging.phTarget = TargetSettings.PhTarget;
    CycleStaging.phControlMode = PhControlMode;
    CycleStaging.phPredictionMethod = PhPredictionMethod;
    std::memcpy(PercentStaging, BlendPagePercents, sizeof BlendPagePercents);
    std::memcpy(PercentStaging + 10, BlendPagePercentTail, sizeof BlendPagePercentTail);
    std::memcpy(PhAlkRelationBlock.coefficients, PhAlkRelation, sizeof PhAlkRelation);
    MixDateStaging.mixDate = MixDate;
    TargetFeedStaging.feeds = TargetFeeds;
}

// The mirror image of GatherStaging; a value added to one belongs in the other. The targets
// written here are not items, so Backup could not put them back: this may run only after the file
// has passed every check.
void ScatterStaging() {
    CycleRange = CycleStaging.range;
    TargetSettings.PhTarget = CycleStaging.phTarget;
    PhControlMode = CycleStaging.phControlMode;
    PhPredictionMethod = CycleStaging.phPredictionMethod;
    std::memcpy(BlendPagePercents, PercentStaging, sizeof BlendPagePercents);
    std::memcpy(BlendPagePercentTail, PercentStaging + 10, sizeof BlendPagePercentTail);
    std::memcpy(PhAlkRelation, PhAlkRelationBlock.coefficients, sizeof PhAlkRelation);
    MixDate = MixDateStaging.mixDate;
    TargetFeeds = TargetFeedStaging.feeds;
}

// Made anew from the waters at every write, so the table a file brought in does not find its way
// into the next one.
void BuildMenuStateTable() {
    std::memset(MenuStateTable, 0, sizeof MenuStateTable);
    MenuStateTable[2][1] = 2;
    for (int c : {0, 1, 4, 7})
        MenuStateTable[3][c] = 2;
    MenuStateTable[5][1] = 2;
    MenuStateTable[5][3] = 2;
    // In row 3 the columns 2, 3, 5, 6 and 8 get 0 when the source water is present and 1 when it
    // is not; the other marked cells are fixed at 2.
    const std::int16_t mark = StoredWaters[0].entered ? 0 : 1;
    for (int c : {2, 3, 5, 6, 8})
        MenuStateTable[3][c] = mark;
}

// Takes the array by reference so that N is its real size; a plain pointer does not compile. A
// text that fills its field completely loses its last character.
template <std::size_t N> void Terminate(char (&text)[N]) {
    text[N - 1] = '\0';
}

void TerminateTexts(SampleTexts& texts) {
    for (auto& line : texts.line)
        Terminate(line);
}

void TerminateRecordTexts(ComponentRecord& c) {
    Terminate(c.name);
    Terminate(c.secondName);
    Terminate(c.fileName);
    Terminate(c.text319);
    Terminate(c.text339);
    Terminate(c.text359);
}

void TerminateRecordTexts(ProductRecord& r) {
    Terminate(r.name);
    Terminate(r.fileName);
    Terminate(r.description);
    Terminate(r.password);
    for (ComponentRecord& c : r.components)
        TerminateRecordTexts(c);
}

// The reader copies raw bytes into these fields, and nothing obliges a file to end a text with a
// null. Without this step a string function would run on into the next field. It comes before
// AlignSlot, which copies component records with their texts into the models. A new text item must
// be added here by hand.
void TerminateAllTexts() {
    TerminateTexts(WorkingSampleTexts);
    for (StoredWater& w : StoredWaters)
        TerminateTexts(w.texts);
    for (SampleTexts& t : MixSourceStore.texts)
        TerminateTexts(t);
    TerminateTexts(MixResult.texts);
    for (ProfileMemoryRecord* m : {&PhProfileMemory, &TempProfileMemory}) {
        Terminate(m->productName);
        Terminate(m->metalName);
        Terminate(m->secondName);
    }
    Terminate(ModelRunMemory.productName);
    Terminate(ModelRunMemory.metalName);
    Terminate(SingleWaterGrid.productName);
    Terminate(SingleWaterGrid.metalName);
    Terminate(BlendModelMemory.metalName);
    Terminate(MixModelMemory.productName);
    Terminate(ReportNameKept);
    for (ProductSlot* s : {&WorkingProduct, &ProductOne, &ProductTwo, &ProductThree, &WorkingMetal,
                           &MetalOne, &MetalTwo, &MetalThree})
        TerminateRecordTexts(s->record);
    TerminateRecordTexts(CurrentRawMaterial);
}

// The code of a limit that is switched off is not looked at, so leftover values there do not
// refuse a file.
bool LimitsInRange(const ProductLimits& limits) {
    for (int i = 0; i < LimitSlotCount; ++i)
        if (limits.enabled[i] != 0 && !IsModelVariableCode(limits.code[i]))
            return false;
    return true;
}

// Checks what later code uses as a count or as a variable code, and nothing about the amounts;
// those are left to CheckProductRecordValues, which ProductsInRange calls only after this has
// passed.
bool RecordInRange(const ProductRecord& r) {
    if (r.componentCount < 0 || r.componentCount > MaxComponentModels)
        return false;
    // The count may go up to MaxComponentModels, but the record itself has room for
    // RecordComponents only. The loop takes the smaller of the two so that it stays inside the
    // array.
    const int held = r.componentCount < RecordComponents ? r.componentCount : RecordComponents;
    for (int i = 0; i < held; ++i) {
        const ComponentRecord& c = r.components[i];
        // A target code of -1 is accepted as no target; any other must be a variable the models
        // know.
        if (c.targetCode != -1 && !IsModelVariableCode(c.targetCode))
            return false;
        for (const ModelTerm& term : c.terms) {
            // Code 0 ends the list of terms, so whatever lies after it is neither checked nor a
            // reason to refuse.
            if (term.code == 0)
                break;
            if (!IsModelVariableCode(term.code))
                return false;
        }
    }
    return true;
}

// Six significant digits at most, which keeps messages readable: the float 0.1 shows as 0.1 and
// not as 0.100000001.
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// What item n holds, in the words of the message that refuses a file; the runs of the layout share
// one wording.
std::string ItemTitle(int n) {
    struct Run {
        int first, last;
        const char* title;
    };
    static constexpr Run kRuns[] = {
        {3, 3, "the source water's present flag"},
        {4, 7, "a computed flag"},
        {8, 8, "the working analysis' texts"},
        {9, 9, "the working analysis"},
        {10, 11, "the results of the water computed last"},
        {12, 12, "the base analysis"},
        {13, 13, "the report analysis"},
        {14, 16, "the results of the pH profile, temperature profile or 3D grid"},
        {17, 17, "the profile ranges"},
        {18, 18, "the pH-alkalinity curve"},
        {20, 20, "the graph choice"},
        {21, 21, "the concentration basis"},
        {22, 28, "the unit settings"},
        {29, 38, "the pH or temperature profile"},
        {39, 39, "the system specification"},
        {40, 40, "the working product"},
        {41, 41, "the current raw material"},
        {42, 42, "the residence time"},
        {47, 55, "the 3D grid"},
        {56, 60, "the profiles' model outputs"},
        {72, 72, "the corrosion target"},
        {73, 73, "the pH-alkalinity relation"},
        {74, 74, "the cycle range and pH target"},
        {75, 96, "the pH or temperature profile"},
        {97, 97, "the constants"},
        {99, 101, "the target settings"},
        {102, 110, "the result at the pH target"},
        {111, 119, "the result at the D.I.C. target"},
        {120, 128, "the result at the index target"},
        {129, 129, "water one's present flag"},
        {131, 131, "the source water's entered flag"},
        {132, 132, "water two's present flag"},
        {136, 138, "the texts of an entered water"},
        {139, 139, "the source water's analysis"},
        {140, 140, "water one's analysis"},
        {141, 141, "water two's analysis"},
        {142, 142, "the blended water"},
        {143, 146, "the results of an entered water"},
        {147, 152, "the blend"},
        {159, 184, "the blend pages' values"},
        {189, 206, "the blend profile"},
        {207, 207, "the targets' feeds"},
        {209, 210, "the multi-mix snapshots"},
        {211, 212, "the mixed water"},
        {213, 213, "the multi-mix sources' analyses"},
        {214, 214, "the multi-mix sources' texts"},
        {215, 225, "the multi-mix sources"},
        {226, 226, "the last multi-mix source"},
        {227, 228, "the multi-mix present flags"},
        {229, 229, "the multi-mix source on show"},
        {232, 247, "the mixed water"},
        {248, 299, "the carbonate snapshots"},
        {300, 301, "the one-page summary"},
        {302, 321, "the multi-mix model outputs"},
        {323, 326, "the product and metallurgy slot flags"},
        {331, 379, "the profiles' and grid's model outputs"},
        {380, 380, "the working product's limits"},
        {381, 381, "the limit check's limits"},
        {382, 382, "product one's limits"},
        {383, 383, "product two's limits"},
        {384, 384, "the working metallurgy's limits"},
        {385, 385, "metallurgy one's limits"},
        {386, 386, "metallurgy two's limits"},
        {387, 387, "the third metallurgy's limits"},
        {388, 388, "the third product"},
        {390, 390, "product one"},
        {391, 391, "product two"},
        {397, 397, "the working metallurgy"},
        {399, 399, "metallurgy one"},
        {400, 400, "metallurgy two"},
        {401, 401, "the third metallurgy"},
        {404, 411, "the blend profile's model outputs"},
        {412, 419, "the multi-mix model outputs"},
    };
    // Item 139 gives "item 139 (the source water's analysis)". An item that no run covers, such as
    // 19, gives only "item 19", so a gap in the list costs the description and nothing else.
    std::string text = "item " + std::to_string(n);
    for (const Run& run : kRuns)
        if (n >= run.first && n <= run.last)
            return text + " (" + run.title + ")";
    return text;
}

// Sets the reason a file is refused, naming the item that holds the value; returns false.
bool Refuse(std::string* why, int item, const std::string& what) {
    // With item 0 the text stands alone, for values that have no place in the file. The first
    // letter is made a capital here because titles begin with a small "item"; the cast to unsigned
    // char is needed since toupper is undefined for negative characters.
    if (why != nullptr) {
        *why = item > 0 ? ItemTitle(item) + ": " + what : what;
        (*why)[0] = static_cast<char>(std::toupper(static_cast<unsigned char>((*why)[0])));
    }
    return false;
}

// The first of count floats at p that is no number: its index, or -1.
int FirstNotFinite(const std::uint8_t* p, std::size_t count, float* value) {
    for (std::size_t i = 0; i < count; ++i) {
        // Copied out byte by byte instead of read through a float pointer, since p is a plain byte
        // address. On a hit the caller finds the offending number in value; when -1 is returned,
        // value is merely the last one looked at.
        std::memcpy(value, p + i * sizeof *value, sizeof *value);
        if (!std::isfinite(*value))
            return static_cast<int>(i);
    }
    return -1;
}

// Every float the file holds is a number.
bool ItemsFinite(std::string* why) {
    // Looks at the live records after parsing, not at the bytes of the file. Items the file's
    // version lacks are therefore checked too, with the values they have in memory.
    const std::vector<Item>& items = Items();
    for (std::size_t n = 0; n < items.size(); ++n) {
        const Item& item = items[n];
        const auto* p = static_cast<const std::uint8_t*>(item.data);
        const int number = static_cast<int>(n) + 1;
        float value = 0.0f;
        if (item.kind == ItemKind::Floats) {
            const std::size_t count = item.size / sizeof(float);
            const int at = FirstNotFinite(p, count, &value);
            // An item of one float is described directly; for a longer one the message also gives
            // the position, counted from 1.
            if (at >= 0 && count == 1)
                return Refuse(why, number, Number(value) + " is not a number.");
            if (at >= 0)
                return Refuse(why, number,
                              "its value " + std::to_string(at + 1) + " is " + Number(value) +
                                  ", not a number.");
        }
        // The head of each analysis is not made of floats, so the check starts at its values. Item
        // 213 has 3216 / 268 = 12 analyses, and only for such an item does the message add which
        // one it was.
        if (item.kind == ItemKind::Analyses) {
            const std::size_t count = item.size / sizeof(WaterAnalysis);
            for (std::size_t k = 0; k < count; ++k) {
                const int at =
                    FirstNotFinite(p + k * sizeof(WaterAnalysis) + offsetof(WaterAnalysis, values),
                                   IonSlot::Count, &value);
                if (at < 0)
                    continue;
                const std::string which =
                    count > 1 ? " of analysis " + std::to_string(k + 1) : std::string();
                return Refuse(why, number,
                              "value " + std::to_string(at + 1) + which + " is " + Number(value) +
                                  ", not a number.");
            }
        }
    }
    return true;
}

bool ZeroOrOne(std::int16_t flag) {
    return flag == 0 || flag == 1;
}

// The settings and the entered waters as their forms take them: every unit choice within its
// list, and each water that is present within the ranges of the input form in those units.
bool EnteredValuesInRange(int v, std::string* why) {
    // The units are checked before any water, because the ranges of the water form depend on them;
    // a bad unit choice would make those comparisons meaningless.
    if (const UnitSettingsRefusal u = RefusedUnitSetting(UnitSettings); !u.text.empty()) {
        // The item of each member (the 3D graph style is not in the file: kept from UNIT.CNF).
        constexpr int kItemOf[] = {28, 25, 26, 0, 23, 22, 24};
        // The table is indexed by the member the check names. The 3D graph style has 0, which
        // makes Refuse leave out the item title.
        return Refuse(why, kItemOf[u.member], u.text);
    }
    if (ConcentrationBasis < BasisPpm || ConcentrationBasis > BasisEpm)
        return Refuse(why, 21,
                      Number(ConcentrationBasis) + " lies outside " + Number(BasisPpm) + " to " +
                          Number(BasisEpm) + ".");
    // Runs after ParseItems, which has already set SourceEntered to 1 when the source water's
    // present flag is not zero. A present flag of 2 is still caught, because that flag itself is
    // in the list.
    const std::pair<int, std::int16_t> flags[] = {{3, StoredWaters[0].entered},
                                                  {129, StoredWaters[1].entered},
                                                  {131, SourceEntered},
                                                  {132, StoredWaters[2].entered}};
    for (const auto& [item, flag] : flags)
        if (!ZeroOrOne(flag))
            return Refuse(why, item, Number(flag) + " is neither 0 nor 1.");
    // A file of version 223 or older keeps the source water as its working analysis.
    const WaterAnalysis& source = v <= 223 ? WorkingAnalysis : StoredWaters[0].analysis;
    // For the older versions the source water is still only in the working analysis at this point;
    // DecodeWorkspace copies it to StoredWaters[0] after the checks. The item named in the
    // message, 9 or 139, follows the same choice.
    if (SourceEntered == 1 || StoredWaters[0].entered == 1) {
        const std::string refusal = WaterFormRangeRefusal(source.values);
        if (!refusal.empty())
            return Refuse(why, v <= 223 ? 9 : 139, refusal);
    }
    // Water one's analysis is item 140 and water two's is 141, hence 139 + w.
    for (int w = 1; w <= 2; ++w) {
        if (StoredWaters[w].entered != 1)
            continue;
        const std::string refusal = WaterFormRangeRefusal(StoredWaters[w].analysis.values);
        if (!refusal.empty())
            return Refuse(why, 139 + w, refusal);
    }
    for (const auto& [item, value] :
         {std::pair{72, CorrosionTarget}, std::pair{42, ModelRunMemory.residenceTime}})
        if (!(value >= 0.0f))
            return Refuse(why, item,
                          Number(value) +
                              (std::isfinite(value) ? " is negative." : " is not a number."));
    return true;
}

// The multi-mix sources of a file that holds them, as the multi-mix input takes them: each present
// source's analysis, residence time and weight percent, named by the source's number; and weights
// whose sum the mix can divide each weight by as a float. (A sum of 0 is a store whose weights are
// not entered yet: the mix refuses it with its own message when it is asked to mix.)
bool MixSourcesInRange(int v, std::string* why) {
    // When the file has no multi-mix block, the store still holds what was in memory before, and
    // that must not decide whether this file is accepted.
    if (!LayoutOf(213, v, Items()[213 - 1].size).present)
        return true;
    constexpr int kItemOf[] = {213, 216, 217}; // by MixSourceRefusal::Part
    for (int k = 0; k < MixSources; ++k) {
        // A source that is not present may hold leftovers, which are not checked here.
        if (MixSourceStore.present[k] == 0)
            continue;
        if (const MixSourceRefusal r = RefusedMixSourceValue(k); !r.text.empty())
            return Refuse(why, kItemOf[r.part], "Source " + std::to_string(k + 1) + ": " + r.text);
    }
    // The sum is taken as a double because finite float weights can add up to more than a float
    // can hold, and an infinite sum would turn every share into 0.
    if (const double sum = MixWeightSum(); sum > FLT_MAX)
        return Refuse(why, 217,
                      "the weight percents of sources 1 to " + std::to_string(MixSourceCount()) +
                          " add up to " + Number(sum) +
                          ", beyond the largest sum the mix can take (" + Number(FLT_MAX) + ").");
    return true;
}

// The product and metallurgy records as the product forms take them (state/product_values), each
// with the items of its record and of its limits (0: the file holds none).
bool ProductsInRange(std::string* why) {
    // Ties each slot to the two items a message should name; the pointers lead to the live slots
    // that have just been parsed.
    struct Held {
        ProductSlot* slot;
        int recordItem, limitsItem;
    };
    const Held held[] = {{&WorkingProduct, 40, 380}, {&ProductOne, 390, 382},
                         {&ProductTwo, 391, 383},    {&ProductThree, 388, 0},
                         {&WorkingMetal, 397, 384},  {&MetalOne, 399, 385},
                         {&MetalTwo, 400, 386},      {&MetalThree, 401, 387}};
    for (const Held& h : held) {
        // The codes are checked before the values, for limits and records alike, so that a value
        // check does not meet an unknown code. ProductThree has no limits item, and so its limits
        // cannot refuse the file.
        if (h.limitsItem != 0 && !LimitsInRange(h.slot->limits))
            return Refuse(why, h.limitsItem, "a limit is set on a quantity no model knows.");
        if (!RecordInRange(h.slot->record))
            return Refuse(why, h.recordItem,
                          "its count of raw materials or a model code is out of range.");
        if (const ProductValueCheck c = CheckProductRecordValues(h.slot->record); !c.ok)
            return Refuse(why, h.recordItem, c.message);
        if (const ProductValueCheck c = CheckLimitValues(h.slot->limits);
            h.limitsItem != 0 && !c.ok)
            return Refuse(why, h.limitsItem, c.message);
    }
    // These limits belong to no slot and are not reached by the loop, so they get the same two
    // checks here; the current raw material below is likewise on its own.
    if (!LimitsInRange(LimitCheckLimits))
        return Refuse(why, 381, "a limit is set on a quantity no model knows.");
    if (const ProductValueCheck c = CheckLimitValues(LimitCheckLimits); !c.ok)
        return Refuse(why, 381, c.message);
    if (const ProductValueCheck c = CheckRawMaterialValues(CurrentRawMaterial, -1); !c.ok)
        return Refuse(why, 41, c.message);
    return true;
}

// Every count, index and code that later code uses to index or dispatch.
bool ValuesInRange(std::string* why) {
    if (GraphChoice.Count < -1 || GraphChoice.Count > 4)
        return Refuse(why, 20, "the count " + Number(GraphChoice.Count) + " lies outside -1 to 4.");
    // All kinds are checked, also those beyond the count, so a count changed later cannot bring an
    // unknown kind into use.
    for (std::int16_t kind : GraphChoice.Kinds)
        if (!IsGraphKind(kind))
            return Refuse(why, 20, Number(kind) + " is no graph kind.");
    // Used as an array index, so the upper bound is exclusive while the message gives the last
    // index that is allowed.
    if (MixSourceIndex < 0 || MixSourceIndex >= MixSources)
        return Refuse(why, 229,
                      Number(MixSourceIndex) + " lies outside 0 to " + Number(MixSources - 1) +
                          ".");
    if (MixSourceStore.lastSourceIndex < 0 || MixSourceStore.lastSourceIndex >= MixSources)
        return Refuse(why, 226,
                      Number(MixSourceStore.lastSourceIndex) + " lies outside 0 to " +
                          Number(MixSources - 1) + ".");
    // Corrected instead of refused, because this place was a spare in older files and is no reason
    // to reject one: a value of 7 becomes 0, the Langelier index.
    if (TargetSettings.IndexKind < 0 || TargetSettings.IndexKind > 2)
        TargetSettings.IndexKind = 0;
    // The targets' feeds (item 207) are doses: finite and not negative.
    for (const float* feeds : {TargetFeedStaging.feeds.acid, TargetFeedStaging.feeds.alkali})
        for (int k = 0; k < 3; ++k)
            if (!(std::isfinite(feeds[k]) && feeds[k] >= 0.0f))
                return Refuse(why, 207, "the feed " + Number(feeds[k]) + " is no dose.");
    return ProductsInRange(why);
}

// Cuts the slot record's texts to their field sizes and rebuilds its component models from the
// record as stored.
void AlignSlot(ProductSlot& slot) {
    // Must follow RecordInRange, which ensures that the count is not negative, and
    // TerminateAllTexts. The texts are cut shorter than their arrays here: 19 characters for
    // names, 20 for the description.
    ProductRecord& r = slot.record;
    r.name[19] = '\0';
    r.description[20] = '\0';
    for (ComponentRecord& c : r.components) {
        c.name[19] = '\0';
        c.secondName[19] = '\0';
        c.text319[19] = '\0';
        c.text339[19] = '\0';
    }
    // The record stores only the first RecordComponents components, so the models of a larger
    // product cannot be rebuilt from it; they are left as they are.
    if (r.componentCount > RecordComponents)
        return;
    for (int i = 0; i < r.componentCount; ++i) {
        // A model repeats three per-component numbers of the record and a whole component. The
        // texts were cut just above, so the copy gets the cut ones.
        ComponentModel& m = slot.models[i];
        m.weightFraction = r.weightFraction[i];
        m.molarShare = r.molarShare[i];
        m.factor = r.factor[i];
        m.record = r.components[i];
    }
}

// The source water is asked for through SourceEntered alone, which is enough after a read because
// ParseItems sets it whenever the present flag is set. Of the multi-mix sources only the first is
// asked.
bool AnyWaterExists() {
    return SourceEntered == 1 || StoredWaters[1].entered == 1 || StoredWaters[2].entered == 1 ||
           MixResultPresent == 1 || MixSourceStore.present[0] == 1;
}

// Commands 223 and 224 are Save and Save As. Before the main menu exists there is nothing to set.
void SetSaveCommands(bool enable) {
    if (!MainMenu)
        return;
    const UINT state = MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(MainMenu, 223, state);
    EnableMenuItem(MainMenu, 224, state);
}

std::int16_t ReadShort(const std::uint8_t* p) {
    std::int16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

// A copy of every record the reader may change, to put back when the file is refused.
class Backup {
public:
    // Copies everything the table points to, staging blocks and spares included, and then the
    // component models of four slots, which are not items. A record that a read changes before its
    // checks are over and that is in neither group would not come back after a refusal.
    Backup() {
        for (const Item& item : Items()) {
            const auto* p = static_cast<const std::uint8_t*>(item.data);
            bytes_.insert(bytes_.end(), p, p + item.size);
        }
        for (ProductSlot* s : Slots())
            models_.insert(models_.end(), reinterpret_cast<const std::uint8_t*>(s->models),
                           reinterpret_cast<const std::uint8_t*>(s->models) + sizeof s->models);
    }
    // Walks the items in the same order as the constructor, since the saved bytes have no marks
    // between them. Fields that occur twice in the table were saved twice with equal bytes, so
    // restoring them twice does no harm.
    void Restore() const {
        std::size_t at = 0;
        for (const Item& item : Items()) {
            std::memcpy(item.data, bytes_.data() + at, item.size);
            at += item.size;
        }
        at = 0;
        for (ProductSlot* s : Slots()) {
            std::memcpy(s->models, models_.data() + at, sizeof s->models);
            at += sizeof s->models;
        }
    }

private:
    // One list for saving and restoring, so that both keep the same order and number of slots.
    static std::array<ProductSlot*, 4> Slots() {
        return {&ProductOne, &ProductTwo, &MetalOne, &MetalTwo};
    }
    std::vector<std::uint8_t> bytes_;
    std::vector<std::uint8_t> models_;
};

// Reads the items into the records; false at the first item that runs past the end.
bool ParseItems(const std::uint8_t* bytes, std::size_t size, int v, std::string* why) {
    const std::vector<Item>& items = Items();
    // Skips mark and version, which DecodeWorkspace has already read; the caller guarantees at
    // least these 4 bytes.
    std::size_t pos = 4;
    for (int n = 3; n <= kWorkspaceItems; ++n) {
        const Item& item = items[n - 1];
        const ItemLayout l = LayoutOf(n, v, item.size);
        // A record that the version does not hold keeps its present contents. The report analysis
        // is the exception: it takes the values of the base analysis, item 12, which has just been
        // read.
        if (!l.present) {
            if (n == 13)
                CopyAnalysisValues(ReportWaterAnalysis.values, BaseAnalysis);
            continue;
        }
        // The position cannot pass the size, as it starts at 4 of at least 4 bytes and moves only
        // after this test. The unsigned subtraction therefore does not wrap round, which adding
        // the item's size to the position first could not promise for huge values.
        if (size - pos < l.fileBytes)
            return Refuse(why, n, "the file ends inside it.");
        if (!l.discard) {
            auto* out = static_cast<std::uint8_t*>(item.data);
            // Item 215 of an old file: 3840 bytes in 12 rows are 320 bytes a row in memory, of
            // which the file fills 256 and the last 64 become 0. An item stored whole is one row
            // with nothing left to clear.
            const std::uint32_t rowMem = item.size / l.rows;
            for (std::uint32_t r = 0; r < l.rows; ++r) {
                std::memcpy(out + r * rowMem, bytes + pos + r * l.rowFile, l.rowFile);
                std::memset(out + r * rowMem + l.rowFile, 0, rowMem - l.rowFile);
            }
        }
        // A discarded item still moves the position, or every later item would be read from the
        // wrong place.
        pos += l.fileBytes;
        // In files without item 131 the present flag is the only sign that a source water was
        // entered. Where item 131 exists it overwrites this, so the same test runs again after it.
        if (n == 3 && StoredWaters[0].entered)
            SourceEntered = 1;
        if (n == 131 && StoredWaters[0].entered)
            SourceEntered = 1;
    }
    return true;
}

// The items that hold a product or metallurgy record: the working sets, the slots and the two
// spare records beside them.
constexpr int kProductRecordItems[] = {40, 388, 389, 390, 391, 397, 398, 399, 400, 401};

// Every plain password of those records becomes its salted hash, and an empty one all zeros, so
// that no password text stays in memory or reaches a file. False when a hash cannot be made.
bool HashPlainPasswords() {
    // Goes through the item table instead of the slots, because two of the items are spare bytes
    // in the pool with no record object of their own.
    for (int n : kProductRecordItems) {
        auto* record = static_cast<std::uint8_t*>(Items()[n - 1].data);
        auto& field = *reinterpret_cast<char(*)[PasswordFieldBytes]>(
            record + offsetof(ProductRecord, password));
        // Makes repeated calls harmless: a hash is not hashed again, so the call at the next save
        // only finishes what an earlier one could not.
        if (IsHashedPassword(field))
            continue;
        // An empty text can still have old characters behind its first null; wiping the whole
        // field removes them.
        if (field[0] == '\0')
            WipePassword(field, sizeof field);
        else if (!UpgradeLegacyPassword(field))
            return false;
    }
    return true;
}

} // namespace

// The sizes are those of the current version, in file order, with the two header items included.
std::vector<std::uint32_t> WorkspaceItemSizes() {
    std::vector<std::uint32_t> sizes;
    for (const Item& item : Items())
        sizes.push_back(item.size);
    return sizes;
}

// The 4 bytes of the header plus what each item takes in that version; absent items add 0 and
// skipped ones their old size. DecodeWorkspace uses this as the least length a file must have.
std::size_t WorkspaceBytesOfVersion(std::int16_t version) {
    const int v = LayoutVersion(version);
    std::size_t total = 4;
    const std::vector<Item>& items = Items();
    for (int n = 3; n <= kWorkspaceItems; ++n)
        total += LayoutOf(n, v, items[n - 1].size).fileBytes;
    return total;
}

// The list starts with item 3 at offset 4. An item the version lacks is listed as well, with 0
// bytes and the offset at which the next one begins.
std::vector<WorkspaceItemPlace> WorkspaceLayoutOfVersion(std::int16_t version) {
    const int v = LayoutVersion(version);
    std::vector<WorkspaceItemPlace> places;
    std::size_t at = 4;
    const std::vector<Item>& items = Items();
    for (int n = 3; n <= kWorkspaceItems; ++n) {
        const ItemLayout l = LayoutOf(n, v, items[n - 1].size);
        WorkspaceItemPlace place;
        place.item = n;
        place.offset = at;
        place.fileBytes = l.fileBytes;
        // 0 rows mark an item whose bytes do not reach a record, be it absent or skipped; the
        // skipped flag tells the two apart.
        place.rows = l.present && !l.discard ? l.rows : 0;
        place.rowBytes = l.present && !l.discard ? l.rowFile : 0;
        place.skipped = l.discard;
        places.push_back(place);
        at += l.fileBytes;
    }
    return places;
}

// Changes live records on the way to the bytes: the working analysis, the staging blocks, the
// header and the menu-state table. Calling it is therefore more than a look at the workspace.
std::vector<std::uint8_t> EncodeWorkspace() {
    // Puts the last computed bicarbonate and carbonate into their neighbouring slots of the
    // working analysis, so that item 9 agrees with items 29 and 30.
    for (int k = 0; k < 2; ++k)
        WorkingAnalysis.values[IonSlot::Bicarbonate + k] =
            k == 0 ? LastCarbonate.bicarbonate : LastCarbonate.carbonate;
    BuildMenuStateTable();
    GatherStaging();
    HeaderMagic = kWorkspaceMagic;
    HeaderVersion = CurrentWorkspaceVersion;
    // Before the copy loop, so that any unit choice it changes goes into the file in its changed
    // form.
    ValidateUnitChoices();
    std::vector<std::uint8_t> out;
    out.reserve(kWorkspaceBytes);
    // No layout rows are consulted: the writer knows only the current version, with every item
    // whole.
    for (const Item& item : Items()) {
        const auto* p = static_cast<const std::uint8_t*>(item.data);
        out.insert(out.end(), p, p + item.size);
    }
    return out;
}

// What the file does not keep of the targets: the rate (its mark cleared, so that it is computed
// before it shows), the names and the residence time of the last computation. (The feeds it keeps
// in item 207.)
static void ForgetTargetMemory() {
    for (TargetResultRecord* t : {&PhTargetResult, &DicTargetResult, &IndexTargetResult}) {
        // The mark was read from the file and would claim a rate that the file does not hold;
        // clearing mark and value together keeps the two consistent.
        t->rateMark = 0;
        t->rate = 0;
        std::memset(t->productName, 0, sizeof t->productName);
        std::memset(t->metalName, 0, sizeof t->metalName);
        t->residenceTime = 0;
    }
}

bool DecodeWorkspace(const std::uint8_t* bytes, std::size_t size, std::int16_t* version,
                     std::string* reason) {
    // Gives the rest of the function a string to write to when the caller wants no reason, so that
    // no later line has to ask for null.
    std::string unused;
    std::string& why = reason != nullptr ? *reason : unused;
    why.clear();
    // Mark and version are two shorts, so nothing can be read from fewer than 4 bytes. All tests
    // down to the length test leave the records untouched and need no copy to fall back on.
    if (size < 4) {
        why = "It is " + std::to_string(size) + " bytes long, too short to be a workspace file.";
        return false;
    }
    if (ReadShort(bytes) != kWorkspaceMagic) {
        why = "It is not a workspace file: it does not begin with the workspace mark 99.";
        return false;
    }
    const std::int16_t fileVersion = ReadShort(bytes + 2);
    // The versions the work-file browser also takes for workspaces; any other is no layout known.
    if (fileVersion < kOldestWorkspaceVersion || fileVersion > kNewestWorkspaceVersion) {
        why = "Its version " + std::to_string(fileVersion) +
              " is unknown (workspace versions are " + std::to_string(kOldestWorkspaceVersion) +
              " to " + std::to_string(kNewestWorkspaceVersion) + ").";
        return false;
    }
    const int v = LayoutVersion(fileVersion);
    // Extra bytes after the last item are accepted and ignored; only a short file is refused.
    // Testing the length here avoids parsing a cut file half-way into the records.
    if (const std::size_t needed = WorkspaceBytesOfVersion(fileVersion); size < needed) {
        int endsIn = kWorkspaceItems;
        // Finds the first item whose end lies beyond the file, for the message. Absent items are
        // passed over because they have no bytes that could be cut.
        for (const WorkspaceItemPlace& place : WorkspaceLayoutOfVersion(fileVersion))
            if (place.fileBytes > 0 && place.offset + place.fileBytes > size) {
                endsIn = place.item;
                break;
            }
        why = "It is " + std::to_string(size) + " bytes long, too short for version " +
              std::to_string(fileVersion) + " (" + std::to_string(needed) +
              " bytes): it ends inside " + ItemTitle(endsIn) + ".";
        return false;
    }

    // The order matters: gather, then copy, then reset. The copy thus holds staging blocks that
    // match their records, and it is taken before the product records are cleared, so a refusal
    // can bring those back.
    GatherStaging();
    TargetFeedStaging.feeds = {}; // a file without them has no feeds to show
    const Backup backup;
    ResetProductRecordSet(1);
    // The product marks: any product selected, the blend and mix dose mark, the coupling's
    // product-applied mark and the selection's pending choice; those the file holds come back
    // from it below.
    AnyProductSelected = 0;
    DriverProductMarks[1] = 0;
    ProductsApplied = 0;
    ProductSelected = 0;
    TargetSettings.IndexKind = 0; // a file without it aims at the Langelier index
    // The entered waters before the other floats: a value of a form field is named by its label.
    if (!ParseItems(bytes, size, v, &why) || !ValuesInRange(&why) ||
        !EnteredValuesInRange(v, &why) || !MixSourcesInRange(v, &why) || !ItemsFinite(&why)) {
        // Reached from a failure in parsing or in any check, when some records already hold the
        // file's values. The reason was set by whichever step failed first, because the conditions
        // stop there.
        backup.Restore();
        return false;
    }
    TerminateAllTexts();
    // From this version on the file holds every item that describes the slots. The flags read from
    // it decide which slots get models and whether a product or metallurgy counts as selected.
    if (v >= 229) {
        if (SlotFlags.productOne || SlotFlags.productTwo)
            AnyProductSelected = 1;
        if (SlotFlags.metalOne || SlotFlags.metalTwo)
            AnyMetalSelected = 1;
        const std::pair<std::int16_t, ProductSlot*> slots[] = {{SlotFlags.productOne, &ProductOne},
                                                               {SlotFlags.productTwo, &ProductTwo},
                                                               {SlotFlags.metalOne, &MetalOne},
                                                               {SlotFlags.metalTwo, &MetalTwo}};
        for (const auto& [flag, slot] : slots)
            if (flag)
                AlignSlot(*slot);
        // The working sets are what the target drivers evaluate: their models come from their
        // records as well, or a reopened target would compute a dose and a rate of 0.
        if (AnyProductSelected)
            AlignSlot(WorkingProduct);
        // The working sets have no flag of their own and follow the two marks, which the lines
        // above may just have set.
        if (AnyMetalSelected)
            AlignSlot(WorkingMetal);
    }
    // The file is accepted from here on, so values outside the item table may now be overwritten.
    ScatterStaging();
    ForgetTargetMemory();
    // The file keeps the graph choice but not the slots drawn from it: they follow the file's
    // choice, so that its graphs do not depend on what ran before it was read.
    TakeGraphChoice();
    // Such files hold the source water only as the working analysis and its texts. The copy gives
    // it the place where newer files, and the code that asks StoredWaters, have it.
    if (v <= 223 && StoredWaters[0].entered) {
        SourceEntered = 1;
        StoredWaters[0].analysis = WorkingAnalysis;
        StoredWaters[0].texts = WorkingSampleTexts;
    }
    // The number as it stands in the file, not the one its layout was read with; the Open command
    // compares it with the current version to warn about newer files or update older ones.
    if (version)
        *version = fileVersion;
    return true;
}

int ReadWorkspace(HWND owner, HFILE file, const char* caption) {
    // Room for one workspace of the current version and no more. Anything a longer file has after
    // that is not read.
    std::vector<std::uint8_t> bytes(kWorkspaceBytes);
    std::size_t got = 0;
    bool failed = false;
    errno = 0;
    // One call may deliver fewer bytes than asked for, so reading goes on until the buffer is
    // full, the file ends (0) or an error comes back.
    while (got < bytes.size()) {
        const UINT n = _lread(file, bytes.data() + got, static_cast<UINT>(bytes.size() - got));
        if (n == static_cast<UINT>(HFILE_ERROR)) {
            failed = true;
            break;
        }
        if (n == 0)
            break;
        got += n;
    }
    // Kept before the file is closed, since closing may change errno.
    const int readError = failed ? errno : 0;
    // The handle is closed here on success and on failure alike; the caller hands it over and must
    // not use it afterwards.
    _lclose(file);
    std::int16_t version = 0;
    std::string reason;
    if (failed)
        reason = std::string("It cannot be read: ") +
                 std::strerror(readError != 0 ? readError : EIO) + ".";
    if (failed || !DecodeWorkspace(bytes.data(), got, &version, &reason)) {
        // The message names the file and why it was refused, as the other file readers do; a
        // bare "Error encountered loading the file." left the user guessing.
        const std::string text =
            std::string("Error encountered loading the file ") + caption + ":\n" + reason;
        MessageBoxA(owner, text.c_str(), "WARNING", MB_OK | MB_ICONINFORMATION);
        if (owner)
            InvalidateRect(owner, nullptr, TRUE);
        return -1;
    }
    // Set only after the file was accepted, so a refused file leaves the version of the workspace
    // still in memory.
    LoadedVersion = version;
    // A file written before passwords were hashed holds them as text; a hash that cannot be made
    // now is made at the next save.
    HashPlainPasswords();
    MessageBoxA(owner, "FILE SUCCESSFULLY RESTORED!", caption, MB_OK | MB_ICONINFORMATION);
    if (WorkspaceRefreshMenuState)
        WorkspaceRefreshMenuState();
    // From now on Save writes to the known path without asking for a name, whereas a value of 0
    // sends it through Save As.
    WorkspaceFileCurrent = 1;
    SetSaveCommands(AnyWaterExists());
    if (WorkspaceRefreshToolbarState)
        WorkspaceRefreshToolbarState();
    if (owner)
        InvalidateRect(owner, nullptr, TRUE);
    return 0;
}

// An error of 0 means that no reason was recorded; it is shown as a general input/output error
// instead of a message that says success.
void ShowWorkspaceSaveFailure(HWND owner, const char* path, int error) {
    const std::string text = std::string("Error encountered saving the file ") + path + ":\n" +
                             std::strerror(error != 0 ? error : EIO) + ".";
    MessageBoxA(owner, text.c_str(), "WARNING", MB_OK | MB_ICONINFORMATION);
}

namespace {
// The new file Save As chose last, which writing may create; empty once it has been written.
std::string NewFileAllowed;

const StartValues kMoreStartValues(RecordGroup::Program, HeaderMagic, HeaderVersion, CycleStaging,
                                   MixDateStaging, TargetFeedStaging, PercentStaging,
                                   MenuStateTable, SparePool, NewFileAllowed);

} // namespace

// The permission is tied to the exact path and not to the next write: if WorkspacePath has changed
// by then, the names differ and nothing is created. A null pointer withdraws it.
void AllowWorkspaceFileCreation(const char* path) {
    NewFileAllowed = path ? path : "";
}

int WriteWorkspace(HWND owner) {
    // The file must exist and be writable, unless Save As has chosen it as a new file.
    const bool mayCreate = !NewFileAllowed.empty() && NewFileAllowed == WorkspacePath;
    // Cleared so that a failure below does not report an error left over from earlier work.
    errno = 0;
    // Only a name that Save As allowed and that does not exist yet skips the trial. In every other
    // case the file is opened for reading and writing, which creates nothing: a workspace deleted
    // since it was opened is reported and not quietly made again.
    if (!(mayCreate && GetFileAttributesA(WorkspacePath) == INVALID_FILE_ATTRIBUTES)) {
        const HFILE target = _lopen(WorkspacePath, OF_READWRITE);
        if (target == HFILE_ERROR) {
            // Returns 1 before anything in memory has changed, while a failure further down
            // returns -1 after the source state and the passwords have been worked on.
            ShowWorkspaceSaveFailure(nullptr, WorkspacePath, errno);
            return 1;
        }
        // The handle served only as a test; left open, it could keep the file from being replaced
        // on Windows.
        _lclose(target);
    }
    // The file is written as the current version; a failed write keeps the version read.
    const std::int16_t loadedBefore = LoadedVersion;
    // Set before encoding and undone on failure, so that the version in memory describes the file
    // that really exists.
    LoadedVersion = CurrentWorkspaceVersion;
    // The file keeps the source water's working records, whatever water was computed last.
    RestoreSourceState();
    // A password hash that cannot be made (it needs much memory) fails the save.
    const bool hashed = HashPlainPasswords();
    // Encoding is skipped when a hash failed, so that no plain password gets into the bytes.
    const std::vector<std::uint8_t> bytes =
        hashed ? EncodeWorkspace() : std::vector<std::uint8_t>();
    // Prepares the reason for the message: a failed hash is reported as lack of memory, and
    // otherwise errno starts at 0 so that it shows what went wrong while the file was replaced.
    errno = hashed ? 0 : ENOMEM;
    // Saved over a link, the file the link names takes the workspace and the link stays a link
    // (replacing the link by a file of its own would part it from the file the user keeps).
    if (!hashed || !ReplaceFileWhole(WorkspacePath, bytes.data(), bytes.size(), nullptr,
                                     LinkAtTarget::ThroughLink)) {
        LoadedVersion = loadedBefore;
        ShowWorkspaceSaveFailure(owner, WorkspacePath, errno);
        if (owner)
            InvalidateRect(owner, nullptr, TRUE);
        return -1;
    }
    // The file exists now, so the permission to create it has been used up; a later save must find
    // the file in place.
    NewFileAllowed.clear();
    // A workspace without any water is written but does not count as a current file: the flag
    // becomes 0 and both save commands are grayed until something enables them again.
    WorkspaceFileCurrent = AnyWaterExists() ? 1 : 0;
    SetSaveCommands(WorkspaceFileCurrent == 1);
    if (owner)
        InvalidateRect(owner, nullptr, TRUE);
    return 0;
}
