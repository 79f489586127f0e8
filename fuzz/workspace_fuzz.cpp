// The workspace file (every version): a refused file changes nothing; an accepted one holds
// counts and codes in range, its texts are terminated and, written back, it reads again.
#include "fuzz/fuzz_support.h"
#include "products/password_hash.h"
#include "state/install_hooks.h"
#include "workspace/workspace_file.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint8_t>& Initial() {
    static std::vector<std::uint8_t> bytes = EncodeWorkspace();
    return bytes;
}

} // namespace

// Every input starts from the state that Initial() encodes (set up once, restored after each
// accepted input), so a refused input must leave exactly those bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::int16_t version = 0;
    if (!DecodeWorkspace(data, size, &version)) {
        FUZZ_CHECK(EncodeWorkspace() == Initial());
        return 0;
    }
    // The accepted file as this program writes it must be accepted. Reading an older file as the
    // current version may derive marks once more (a product mark from the slot flags); from then on
    // writing and reading are stable.
    std::vector<std::uint8_t> written = EncodeWorkspace();
    FUZZ_CHECK(written.size() == kWorkspaceBytes);
    std::int16_t again = 0;
    FUZZ_CHECK(DecodeWorkspace(written.data(), written.size(), &again));
    FUZZ_CHECK(again == CurrentWorkspaceVersion);
    written = EncodeWorkspace();
    FUZZ_CHECK(DecodeWorkspace(written.data(), written.size(), &again));
    FUZZ_CHECK(EncodeWorkspace() == written);
    // Back to the start for the next input.
    FUZZ_CHECK(DecodeWorkspace(Initial().data(), Initial().size(), nullptr));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InstallHooks();
    // Reading hashes the plain passwords of older files; at full cost that would be most of the
    // run.
    UseLowestPasswordHashCostForFuzzing();
    // The starting state reads back as itself, so that it can stand for "nothing changed".
    FUZZ_CHECK(DecodeWorkspace(Initial().data(), Initial().size(), nullptr));
    FUZZ_CHECK(EncodeWorkspace() == Initial());
    return 0;
}
