// The boxes of the blend, its 3D grids and the multi-source mix, kept with the results they were
// said of.
#include "scenarios/mix_boxes.h"

#include "engine/start_values.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "state/mix_records.h"
#include "state/profile_records.h"

#include <cstring>
#include <span>
#include <vector>

namespace {

// A box, the bytes of the results it was said of, and whether it is held back for a window that
// showed them while the run could not say it.
struct KeptBox {
    std::string text;
    std::vector<unsigned char> results;
    bool pending = false;
};
KeptBox MixBoxes[MixBoxKinds];
int MixBoxHolds = 0;

const StartValues kStartValues(RecordGroup::Program, MixBoxes, MixBoxHolds);

KeptBox& BoxOf(MixBoxOf which) {
    return MixBoxes[static_cast<int>(which)];
}

template <class Record> std::span<const unsigned char> BytesOf(const Record& record) {
    return {reinterpret_cast<const unsigned char*>(&record), sizeof record};
}

// The grid kind of a grid's box; -1 for the blend and the mix.
int GridKindOf(MixBoxOf which) {
    const int kind = static_cast<int>(which) - static_cast<int>(MixBoxOf::BlendGridPhTemperature);
    return kind >= 0 && kind < 3 ? kind : -1;
}

// The results of the box as they stand: the blend's seven points, the mixed water's, the grid's
// 49 cells (kinds 0 and 2 share theirs).
std::span<const unsigned char> ResultsOf(MixBoxOf which) {
    switch (which) {
    case MixBoxOf::Blend:
        return BytesOf(BlendProfile.results);
    case MixBoxOf::MultiMix:
        return BytesOf(MixResult.results);
    default:
        return BytesOf(BlendGridResults[GridKindOf(which) == 1 ? 1 : 0]);
    }
}

// Whether the results of the box are current: computed this session or read, and not since made
// stale.
bool Current(MixBoxOf which) {
    switch (which) {
    case MixBoxOf::Blend:
        return ComputedFlags.blendTable == 1;
    case MixBoxOf::MultiMix:
        return MixResultPresent != 0;
    default:
        return ComputedFlags.blendGrid[GridKindOf(which)] == 1;
    }
}

// The box kept for the results, where they are current and the ones it was said of; null
// otherwise.
const KeptBox* KeptBoxOf(MixBoxOf which) {
    const KeptBox& box = BoxOf(which);
    if (box.text.empty() || !Current(which))
        return nullptr;
    const std::span<const unsigned char> now = ResultsOf(which);
    if (now.size() != box.results.size() ||
        std::memcmp(now.data(), box.results.data(), now.size()) != 0)
        return nullptr;
    return &box;
}

void SayBox(HWND owner, const std::string& text) {
    MessageBoxA(owner, text.c_str(), "WARNING", MB_OK | MB_ICONINFORMATION);
}

// Whether a run may say its box now: no modal window takes the keys, no command holds it.
bool MaySay() {
    return MixBoxHolds == 0 && !ModalWindowUp();
}

} // namespace

// Not reset: a hook that InstallHooks() sets; the test mains set it again before every test.
bool (*MixShownHook)(MixBoxOf which) = nullptr;

MixBoxOf BlendGridBoxOf(int kind) {
    return static_cast<MixBoxOf>(static_cast<int>(MixBoxOf::BlendGridPhTemperature) +
                                 (kind == 1 || kind == 2 ? kind : 0));
}

bool MixShown(MixBoxOf which) {
    return MixShownHook != nullptr && MixShownHook(which);
}

void KeepMixBox(MixBoxOf which, std::string text, bool shown, HWND owner) {
    KeptBox& box = BoxOf(which);
    box.text = std::move(text);
    const std::span<const unsigned char> results = ResultsOf(which);
    box.results.assign(results.begin(), results.end());
    box.pending = false;
    if (box.text.empty() || !shown)
        return;
    if (MaySay())
        SayBox(owner, box.text);
    else
        box.pending = true;
}

std::string MixBoxText(MixBoxOf which) {
    const KeptBox* box = KeptBoxOf(which);
    return box != nullptr ? box->text : std::string();
}

void SayMixBox(HWND owner, MixBoxOf which) {
    BoxOf(which).pending = false;
    if (const KeptBox* box = KeptBoxOf(which))
        SayBox(owner, box->text);
}

void SayPendingMixBoxes(HWND owner) {
    if (!MaySay())
        return;
    for (int k = 0; k < MixBoxKinds; ++k) {
        const MixBoxOf which = static_cast<MixBoxOf>(k);
        KeptBox& box = BoxOf(which);
        if (!box.pending)
            continue;
        box.pending = false;
        const KeptBox* kept = KeptBoxOf(which);
        if (kept != nullptr && MixShown(which))
            SayBox(owner, kept->text);
    }
}

MixBoxHold::MixBoxHold() {
    ++MixBoxHolds;
}

MixBoxHold::~MixBoxHold() {
    --MixBoxHolds;
}
