// The rich-text file a save appends to: the new document always lands whole, as the merged file's
// body before the closing brace (the blanks after that brace stay) or as the whole file.
#include "fuzz/fuzz_support.h"
#include "textreports/rich_text.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string existing(reinterpret_cast<const char*>(data), size);
    const std::string body = "\\pard Calcium 120 mg/L\\par ";
    const std::string document = RtfPreambleText() + body + "\\par }";
    const std::string merged = MergeRichTextDocument(existing, document);
    FUZZ_CHECK(merged.find(body) != std::string::npos);
    FUZZ_CHECK(merged.compare(0, RtfPreambleText().size(), RtfPreambleText()) == 0);
    const std::size_t last = merged.find_last_not_of(" \r\n\t");
    FUZZ_CHECK(last != std::string::npos && merged[last] == '}');
    return 0;
}
