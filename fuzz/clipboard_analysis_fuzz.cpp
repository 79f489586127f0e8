// The clipboard's analysis block (base and extended record) of any size: a short block or a value
// that is not a number changes nothing; a pasted one leaves terminated texts and finite values.
#include "engine/units.h"
#include "fuzz/fuzz_support.h"
#include "input/analysis_clipboard.h"
#include "engine/analysis.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

std::vector<std::uint8_t> Snapshot() {
    std::vector<std::uint8_t> out = BytesOf(WorkingAnalysis);
    const std::vector<std::uint8_t> texts = BytesOf(WorkingSampleTexts);
    out.insert(out.end(), texts.begin(), texts.end());
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (bool extended : {false, true}) {
        ResetUnitSettings();
        // The paster's units and alkalinity form come from the block's last bytes.
        if (size >= 2) {
            UnitSettings.choices[UnitField::Temperature] =
                static_cast<std::int16_t>(data[size - 1] % 3);
            UnitSettings.alkalinityForm = static_cast<std::int16_t>(1 + data[size - 2] % 7);
        }
        std::memset(&WorkingAnalysis, 0, sizeof WorkingAnalysis);
        std::memset(&WorkingSampleTexts, 0, sizeof WorkingSampleTexts);
        const std::vector<std::uint8_t> before = Snapshot();
        const ClipPasteResult r = PasteAnalysisBlock(data, size, extended);
        if (r != ClipPasteResult::Pasted) {
            FUZZ_CHECK(Snapshot() == before);
            continue;
        }
        for (int i = 0; i < 5; ++i)
            FUZZ_CHECK(Terminated(WorkingSampleTexts.line[i]));
        for (float v : WorkingAnalysis.values)
            FUZZ_CHECK(std::isfinite(v));
    }
    ResetUnitSettings();
    return 0;
}
