// The work-file browser's preview of a file's header (the three header layouts): fields are
// bounded texts, and a blank preview for no bytes.
#include "fuzz/fuzz_support.h"
#include "workspace/work_file_browser.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void CheckField(const std::string& s) {
    FUZZ_CHECK(s.size() <= 256);
    FUZZ_CHECK(s.find('\0') == std::string::npos);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const WorkFilePreview p = PreviewWorkFile(data, size);
    for (const std::string* s : {&p.date, &p.time, &p.id, &p.lines[0], &p.lines[1], &p.lines[2],
                                 &p.lines[3], &p.systemType, &p.version})
        CheckField(*s);
    return 0;
}
