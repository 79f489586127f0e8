// make_fuzz_seeds: the seed files of the fuzz harnesses that are made from the program's own
// records rather than taken from data/ (new and filled workspaces, every older workspace layout,
// work-file headers, product files in every layout, UNIT.CNF, ZEPO.CNF, heads.cnf, settings
// files, copied analyses, a plant data file, a rich-text save, the engine's test waters).
//
//   make_fuzz_seeds <data directory> <corpus directory>
//
// Writes <corpus>/<reader>/<name> for each seed; the data directory's INHIB files are copied to
// the product readers' corpora.
#include "engine/analysis.h"
#include "engine/units.h"
#include "input/analysis_clipboard.h"
#include "products/product_file.h"
#include "scenarios/spec_file.h"
#include "state/display_config.h"
#include "state/product_slots.h"
#include "state/selection_records.h"
#include "state/startup_defaults.h"
#include "textreports/rich_text.h"
#include "workspace/workspace_file.h"

#include "tests/engine/engine_regression_cases.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

// The root under which Write makes each reader's directory. main sets it before the first seed
// function runs; while it is empty, seeds would land relative to the current directory.
fs::path Corpus;

// Binary mode keeps the carriage returns and NULs of the seeds as given, and truncation lets a
// second run replace a seed of the same name instead of leaving old bytes behind a shorter one.
void Write(const char* reader, const std::string& name, const Bytes& bytes) {
    const fs::path dir = Corpus / reader;
    fs::create_directories(dir);
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Copies by the string's length, so the NUL padding inside heads.cnf reaches the file.
void Write(const char* reader, const std::string& name, const std::string& text) {
    Write(reader, name, Bytes(text.begin(), text.end()));
}

// Gives the record's memory image, padding and host byte order included. An array argument keeps
// its array type, so two floats give eight bytes and not the size of a pointer.
template <typename T> Bytes BytesOf(const T& record, std::size_t size = sizeof(T)) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&record);
    return Bytes(p, p + size);
}

// A file that cannot be opened gives an empty vector, not an error, so callers that need a minimum
// length have to be sure of it themselves.
Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A typical cooling water in the working analysis, with its texts.
void FillWorkingWater() {
    float* v = WorkingAnalysis.values;
    v[IonSlot::Ph] = 8.0f;
    v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = 150.0f;
    v[IonSlot::Calcium] = 100.0f;
    v[IonSlot::Magnesium] = 30.0f;
    v[IonSlot::Sodium] = 50.0f;
    v[IonSlot::Chloride] = 100.0f;
    v[IonSlot::Sulfate] = 100.0f;
    v[IonSlot::Temperature] = 35.0f;
    WorkingAnalysis.sampleNumber = 42;
    WorkingAnalysis.sampleDate = 1240311;
    WorkingAnalysis.sampleTime = 930;
    std::snprintf(WorkingSampleTexts.line[0], 22, "Plant intake");
    std::snprintf(WorkingSampleTexts.line[4], 22, "comment");
}

// The workspaces go to the reader's harness and to the one that carries them into use.
void WriteWorkspace(const std::string& name, const Bytes& bytes) {
    Write("workspace", name, bytes);
    Write("workspace_use", name, bytes);
}

// EncodeWorkspace takes no arguments and encodes the program's global state, so the seeds are
// snapshots of a state that builds up: the new workspace has to be written before
// FillWorkingWater, and the three-water one keeps the source water stored for the filled one.
void WorkspaceSeeds(const fs::path& data) {
    WriteWorkspace("new.sim", EncodeWorkspace());
    FillWorkingWater();
    StoredWaters[0].analysis = WorkingAnalysis;
    StoredWaters[0].texts = WorkingSampleTexts;
    StoredWaters[0].entered = 1;
    SourceEntered = 1;
    const Bytes filled = EncodeWorkspace();
    WriteWorkspace("filled.sim", filled);
    // The preview seed is a prefix of the whole file; the encoded workspace must have at least 400
    // bytes for this range to be valid.
    Write("work_file_preview", "filled.sim", Bytes(filled.begin(), filled.begin() + 400));
    // Three waters, a product in slot one and a metallurgy in slot one.
    for (int w = 1; w < 3; ++w) {
        StoredWaters[w].analysis = WorkingAnalysis;
        // Makes the waters tell apart: calcium 100 becomes 200 in water 1 and 300 in water 2.
        StoredWaters[w].analysis.values[IonSlot::Calcium] *= static_cast<float>(w + 1);
        StoredWaters[w].entered = 1;
    }
    int encrypt = 0;
    const Bytes product = ReadFile(data / "INHIB" / "DISPERSE.PRD");
    const Bytes metal = ReadFile(data / "INHIB" / "MILDSTL.MET");
    // The metal file is parsed only when the product file was accepted, and the slot flags are set
    // only after both. If either is refused, the three-waters seed is not written.
    if (ParseProductFile(product.data(), product.size(), DefaultProductFileKey(), ProductOne,
                         encrypt)
            .Ok() &&
        ParseProductFile(metal.data(), metal.size(), DefaultProductFileKey(), MetalOne, encrypt)
            .Ok()) {
        SlotFlags.productOne = 1;
        SlotFlags.metalOne = 1;
        WriteWorkspace("three-waters.sim", EncodeWorkspace());
    }
    // Every older layout: the header and zero items, which every version accepts.
    for (int v : {101, 108, 128, 130, 150, 199, 210, 219, 221, 222, 223, 224, 225, 226, 227, 228}) {
        // The length alone follows the version; the content is zero except for the magic number
        // and the version in the first four bytes and the flag in the fifth.
        Bytes old(WorkspaceBytesOfVersion(static_cast<std::int16_t>(v)), 0);
        const std::int16_t head[2] = {kWorkspaceMagic, static_cast<std::int16_t>(v)};
        std::memcpy(old.data(), head, sizeof head);
        old[4] = 1; // the source water present
        WriteWorkspace("version-" + std::to_string(v) + ".sim", old);
    }
}

// The three work-file header layouts of the browser's preview: tagged, byte-versioned, oldest.
void PreviewSeeds() {
    // Builds lead, six zero bytes, the tower byte, three 16-bit numbers, four more zero bytes from
    // version 108 on, then the texts and the analysis. With the five-byte lead of tagged-210 the
    // texts start at offset 22 (5+6+1+6+4); with the one-byte lead of oldest-101 they start at 14.
    // The argument v decides only on the four extra bytes, so it has to agree with any version
    // written in the lead.
    auto header = [](Bytes lead, int v, std::uint8_t tower, std::int16_t cycled) {
        Bytes out = lead;
        out.resize(out.size() + 6);
        out.push_back(tower);
        for (std::int16_t s : {cycled, std::int16_t{0}, std::int16_t{0}}) {
            // Low byte first, whatever the host's order: a cycled value of 1 is written as 1, 0.
            out.push_back(static_cast<std::uint8_t>(s & 0xFF));
            out.push_back(static_cast<std::uint8_t>((s >> 8) & 0xFF));
        }
        if (v >= 108)
            out.resize(out.size() + 4);
        SampleTexts texts{};
        std::snprintf(texts.line[0], 22, "Header water");
        const Bytes t = BytesOf(texts);
        out.insert(out.end(), t.begin(), t.end());
        WaterAnalysis analysis{};
        analysis.sampleNumber = 42;
        analysis.sampleDate = 961215;
        analysis.sampleTime = 1230;
        const Bytes a = BytesOf(analysis);
        out.insert(out.end(), a.begin(), a.end());
        return out;
    };
    Write("work_file_preview", "tagged-210", header({3, 0, 210, 0, 0}, 210, 0, 1));
    Write("work_file_preview", "tagged-118", header({3, 0, 118, 0}, 118, 1, 0));
    Write("work_file_preview", "byte-150", header({150, 0}, 150, 0, 1));
    // The braces make a lead of one byte with the value 50, not fifty zero bytes. This lead does
    // not contain 101; that number only keeps the four extra bytes out.
    Write("work_file_preview", "oldest-101", header({50}, 101, 1, 0));
}

// Each file goes to the readers as it stands and, if it parses, again in every layout listed
// below. Seed names start with the file's own name, so the order of the directory listing does not
// matter. The extension test is case-sensitive: anything but ".INH" is taken as a product file.
void ProductSeeds(const fs::path& data) {
    for (const auto& entry : fs::directory_iterator(data / "INHIB")) {
        const std::string ext = entry.path().extension().string();
        const std::string name = entry.path().filename().string();
        const Bytes bytes = ReadFile(entry.path());
        if (ext == ".INH") {
            Write("raw_material", name, bytes);
            // The leading part of the file serves as the legacy form, so an .INH file must be at
            // least as long as LegacyComponentRecord.
            Write("raw_material", name + ".legacy",
                  Bytes(bytes.begin(), bytes.begin() + sizeof(LegacyComponentRecord)));
            continue;
        }
        // Written before the parse, so that a file the parser refuses still gives its three seeds
        // and loses only the re-encoded ones.
        Write("product_file", name, bytes);
        Write("product_use", name, bytes);
        Write("product_list_entry", name, bytes);
        // A new slot for each file keeps one product's fields out of the next one's encodings, and
        // leaves ProductOne and MetalOne alone.
        auto slot = std::make_unique<ProductSlot>();
        int encrypt = 0;
        if (!ParseProductFile(bytes.data(), bytes.size(), DefaultProductFileKey(), *slot, encrypt)
                 .Ok())
            continue;
        // The position in this list is the number in the seed name: 0 is Plain and 4 is
        // TaggedWithLimits. The test for i == 1 below means Scrambled, so reordering the list
        // would put another layout under the .scrambled name.
        const ProductFileLayout layouts[] = {ProductFileLayout::Plain, ProductFileLayout::Scrambled,
                                             ProductFileLayout::PlainWithLimits,
                                             ProductFileLayout::ScrambledWithLimits,
                                             ProductFileLayout::TaggedWithLimits};
        for (int i = 0; i < 5; ++i) {
            const Bytes encoded = EncodeProductFile(*slot, layouts[i], DefaultProductFileKey());
            Write("product_file", name + ".layout" + std::to_string(i), encoded);
            Write("product_use", name + ".layout" + std::to_string(i), encoded);
            if (i == 1)
                Write("product_list_entry", name + ".scrambled", encoded);
        }
        const Bytes plain =
            EncodeProductFile(*slot, ProductFileLayout::Plain, DefaultProductFileKey());
        // The legacy seed is the front of the plain encoding, which must be no shorter than
        // LegacyProductRecord.
        const Bytes legacy(plain.begin(), plain.begin() + sizeof(LegacyProductRecord));
        Write("product_file", name + ".legacy", legacy);
        Write("product_use", name + ".legacy", legacy);
    }
}

void ConfigurationSeeds() {
    // Reset here so that the seeds do not depend on what earlier steps left in UnitSettings.
    ResetUnitSettings();
    const Bytes units = BytesOf(UnitSettings);
    // Each size takes that many bytes from the front of the record, which must therefore hold at
    // least 100. The size is also the seed's suffix.
    for (std::size_t size : {100u, 98u, 80u, 90u, 40u})
        Write("units_file", "UNIT.CNF." + std::to_string(size),
              Bytes(units.begin(), units.begin() + size));
    Bytes longer = units;
    longer.resize(160, 0);
    Write("units_file", "UNIT.CNF.160", longer);

    const Bytes config = BytesOf(DisplayConfig);
    // As with the units, these are prefixes, so the record must hold at least 702 bytes.
    for (std::size_t size : {702u, 682u, 664u, 300u, 16u})
        Write("display_config", "ZEPO.CNF." + std::to_string(size),
              Bytes(config.begin(), config.begin() + size));
    // A file with bytes beyond the record (which every write keeps), and water.cnf, which holds the
    // record's first twelve blocks.
    Bytes tail = config;
    tail.insert(tail.end(), {'T', 'A', 'I', 'L'});
    Write("display_config", "ZEPO.CNF.tail", tail);
    Write("display_config", "water.cnf",
          Bytes(config.begin(), config.begin() + kSelectionBytesFull));

    std::string heads;
    for (const char* line : {"Water Treatment Ltd.", "Plant laboratory", "Cooling water report"}) {
        std::string l = line;
        // Every line becomes a field of exactly 81 bytes, filled up with NULs, so the three make
        // 243 bytes.
        l.resize(81, '\0');
        heads += l;
    }
    Write("report_headers", "heads.cnf", heads);
    Write("report_headers", "heads.cnf.style", heads + "@@");
    // 100 bytes hold the first field whole and 19 bytes of the second: its 16 letters and three
    // NULs. The third field is missing.
    Write("report_headers", "heads.cnf.short", heads.substr(0, 100));

    Write("settings_file", "halvnk.ini",
          "[Keldor DEMO]\r\ngxparms=/tmp\r\nProductFileKey=4B1D6EA237C59058\r\n");
    // This variant has only another section; the next one has the section name in lower case, a
    // directory ending in a backslash and a key of two digits.
    Write("settings_file", "halvnk.ini.first", "[Other]\r\nx=1\r\n");
    Write("settings_file", "halvnk.ini.bad",
          "[keldor demo]\r\ngxparms=/no/such/dir\\\r\nProductFileKey=12\r\n");
}

void ClipboardSeeds() {
    ClipAnalysisExt e{};
    // r refers to the base inside e, so both seeds carry the same analysis and the second adds the
    // extension fields after it is filled.
    ClipAnalysis& r = e.base;
    r.values[0] = 8.0f;
    r.values[1] = 150.0f;
    // Entries 2 to 11 get 20 to 110, a different figure in each, so that a value read from the
    // wrong place shows.
    for (int i = 2; i < 12; ++i)
        r.values[i] = 10.0f * static_cast<float>(i);
    r.values[15] = 35.0f;
    r.values[55] = 180.0f;
    r.values[58] = 150.0f;
    r.alkalinityForm = 1;
    r.sampleNumber = 42;
    r.reportDate = 1240311;
    r.sampleDate = 1240311;
    r.sampleTime = 930;
    std::snprintf(r.texts[0], 128, "Plant intake");
    std::snprintf(r.texts[4], 128, "comment");
    e.extra[1] = 5.0f;
    e.extra[2] = 24.0f;
    Write("clipboard_analysis", "analysis", BytesOf(r));
    Write("clipboard_analysis", "analysis-ext", BytesOf(e));
}

void SpecFileSeed() {
    std::vector<std::uint8_t> bytes;
    // No seed is written when the encoding fails. main calls this right after its resets, before
    // WorkspaceSeeds fills the working water.
    if (EncodeSpecFile(bytes))
        Write("spec_file", "plant.spc", bytes);
}

void RichTextSeeds() {
    // Starts with the preamble and ends with the closing brace, as MergeRichTextDocument requires
    // of both arguments. Merged with itself it gives one preamble, the body twice and one brace;
    // without that form, merged.rtf would equal report.rtf.
    const std::string document = RtfPreambleText() + "\\pard Calcium 100 mg/L\\par \\par }";
    Write("rich_text", "report.rtf", document);
    Write("rich_text", "merged.rtf", MergeRichTextDocument(document, document));
    Write("rich_text", "other.rtf", "{\\rtf1 other program}");
}

// The engine's input: 64 floats, then the settings bytes the harness reads.
void EngineSeeds() {
    int n = 0;
    for (const regression::Case& c : regression::kCases) {
        regression::LoadCase(c);
        Bytes bytes = BytesOf(WorkingAnalysis.values);
        for (int field = 0; field < UnitField::Used; ++field)
            bytes.push_back(static_cast<std::uint8_t>(UnitSettings.choices[field]));
        bytes.push_back(1); // basis mg/L
        // Turns a form counted from 1 into one counted from 0; a form of 0 would wrap to 255.
        bytes.push_back(static_cast<std::uint8_t>(c.alkalinityForm - 1));
        bytes.push_back(1); // cation balancing ion 0
        bytes.push_back(0); // anion balancing ion 0
        bytes.push_back(static_cast<std::uint8_t>(c.conservationMode));
        bytes.push_back(1);                                      // sulfuric acid
        bytes.push_back(4);                                      // caustic soda
        // The remainders of the case number spread the cases over the settings: number 15 would
        // give mode 3, method 3, model kind 1 and target code 5 (105 % 100).
        bytes.push_back(static_cast<std::uint8_t>(n % 4));       // pH control mode
        bytes.push_back(static_cast<std::uint8_t>(n % 6));       // prediction method
        bytes.push_back(static_cast<std::uint8_t>(n % 7));       // model kind
        bytes.push_back(static_cast<std::uint8_t>(n * 7 % 100)); // target code
        const float target[2] = {7.5f, 2.0f};
        const Bytes t = BytesOf(target);
        bytes.insert(bytes.end(), t.begin(), t.end());
        // n advances only here, after its last use, so the number in the name is the one the
        // settings were derived from.
        Write("engine", "case-" + std::to_string(n++), bytes);
    }
}

} // namespace

// The order matters because the seed functions share global state. EngineSeeds loads its cases
// into the working analysis and unit settings, so it runs before the resets; the workspace seeds
// then start from defaults. Wrong arguments end the run with 2 before anything is written.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_fuzz_seeds <data directory> <corpus directory>\n");
        return 2;
    }
    Corpus = argv[2];
    EngineSeeds();
    ResetUnitSettings();
    ApplyStartupDefaults();
    ResetProductRecordSet(1);
    ResetMetalRecordSet(1);
    SpecFileSeed();
    WorkspaceSeeds(argv[1]);
    PreviewSeeds();
    ProductSeeds(argv[1]);
    ConfigurationSeeds();
    ClipboardSeeds();
    RichTextSeeds();
    return 0;
}
