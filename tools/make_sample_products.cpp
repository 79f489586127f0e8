// make_sample_products: builds the sample product, metallurgy and raw-material files of a new
// user's INHIB folder from a readable text definition (tools/sample_products.txt).
//
//   make_sample_products <definition.txt> <output directory>
//
// The definition is a list of blocks. A block starts with
//   product FILE.PRD LAYOUT     a treatment product (LAYOUT: plain, scrambled, plain-limits,
//   metal FILE.MET LAYOUT       a metallurgy         scrambled-limits or tagged-limits)
//   raw FILE.INH                a raw-material file
// followed by lines of "key values"; '#' starts a comment. Product and metallurgy keys: name,
// description, and "limit SLOT CODE MIN MAX" (a limit-table slot set after the table is built
// from the raw materials). "component" starts the next raw material of a product; its keys, also
// those of a raw-material block: fraction, factor, name, second, kind, target, model, weight,
// threshold (factor, energy), intercept, energy, targetlog, timelog (two values each: regimes 0
// and 1), limit, constants (up to 13 values P0..P12), constform, class, multiplier,
// term (code, transform, then optionally minimum and maximum), output (the output form).
// Products are completed as a save completes them (molar total, shares, product limit, count,
// sorted rows); the scrambled layouts use the default product-file key.
#include "products/component_models.h"
#include "products/product_file.h"
#include "products/product_limits.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Die(int line, const std::string& what) {
    std::cerr << "make_sample_products: line " << line << ": " << what << "\n";
    std::exit(1);
}

struct Block {
    std::string kind; // product, metal or raw
    std::string fileName;
    std::string layout;
    std::unique_ptr<ProductSlot> slot = std::make_unique<ProductSlot>();
    int components = 0; // raw materials started so far
    struct Override {
        int slot, code;
        float minimum, maximum;
    };
    std::vector<Override> limits;
    ComponentRecord raw{};
};

ComponentRecord FreshComponent(const char* fileText) {
    auto scratch = std::make_unique<ProductRecord>();
    ResetProductRecord(*scratch, 1, fileText);
    ComponentRecord c = scratch->components[0];
    c.targetCode = -1;
    c.multiplier = 1.0f;
    return c;
}

std::vector<float> Floats(std::istringstream& in, int line, std::size_t least, std::size_t most) {
    std::vector<float> v;
    std::string word;
    while (in >> word) {
        char* end = nullptr;
        float f = std::strtof(word.c_str(), &end);
        if (*end != '\0')
            Die(line, "not a number: " + word);
        v.push_back(f);
    }
    if (v.size() < least || v.size() > most)
        Die(line, "wrong number of values");
    return v;
}

std::string Rest(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    std::size_t start = rest.find_first_not_of(' ');
    return start == std::string::npos ? "" : rest.substr(start);
}

// Applies one raw-material key; false when the key is not one.
bool RawKey(ComponentRecord& c, const std::string& key, std::istringstream& in, int line) {
    // Two values, one per regime; set member by member (the record is packed).
    auto pair = [&]() { return Floats(in, line, 2, 2); };
    if (key == "name") {
        SetFieldText(c.name, Rest(in).c_str());
    } else if (key == "second") {
        SetFieldText(c.secondName, Rest(in).c_str());
    } else if (key == "kind") {
        c.kind = static_cast<std::int16_t>(Floats(in, line, 1, 1)[0]);
    } else if (key == "target") {
        c.targetCode = static_cast<std::int16_t>(Floats(in, line, 1, 1)[0]);
    } else if (key == "model") {
        c.modelKind = static_cast<std::int16_t>(Floats(in, line, 1, 1)[0]);
    } else if (key == "weight") {
        c.formulaWeight = Floats(in, line, 1, 1)[0];
    } else if (key == "threshold") {
        std::vector<float> v = Floats(in, line, 2, 2);
        c.thresholdFactor = v[0];
        c.thresholdEnergy = v[1];
    } else if (key == "intercept") {
        std::vector<float> v = pair();
        c.intercept[0] = v[0];
        c.intercept[1] = v[1];
    } else if (key == "energy") {
        std::vector<float> v = pair();
        c.energyCoefficient[0] = v[0];
        c.energyCoefficient[1] = v[1];
    } else if (key == "targetlog") {
        std::vector<float> v = pair();
        c.targetLogCoefficient[0] = v[0];
        c.targetLogCoefficient[1] = v[1];
    } else if (key == "timelog") {
        std::vector<float> v = pair();
        c.inputLogCoefficient[0] = v[0];
        c.inputLogCoefficient[1] = v[1];
    } else if (key == "limit") {
        c.targetLimit = Floats(in, line, 1, 1)[0];
    } else if (key == "constants") {
        std::vector<float> v = Floats(in, line, 1, 13);
        for (std::size_t k = 0; k < v.size(); ++k)
            c.constants[k] = v[k];
    } else if (key == "constform") {
        c.switches[3] = static_cast<std::int16_t>(Floats(in, line, 1, 1)[0]);
    } else if (key == "class") {
        c.options[3] = static_cast<std::int16_t>(Floats(in, line, 1, 1)[0]);
    } else if (key == "multiplier") {
        c.multiplier = Floats(in, line, 1, 1)[0];
    } else if (key == "term") {
        std::vector<float> v = Floats(in, line, 2, 4);
        int t = 0;
        while (t < 6 && c.terms[t].transform != 0)
            ++t;
        if (t == 6)
            Die(line, "more than six terms");
        c.terms[t] = {static_cast<std::int16_t>(v[0]), static_cast<std::int16_t>(v[1])};
        if (v.size() == 4)
            c.ranges[t] = {v[2], v[3]};
    } else if (key == "output") {
        c.terms[6].transform = static_cast<std::int16_t>(Floats(in, line, 1, 1)[0]);
    } else {
        return false;
    }
    return true;
}

void Start(Block& b, const std::string& kind, std::istringstream& in, int line) {
    b.kind = kind;
    in >> b.fileName;
    if (b.fileName.empty())
        Die(line, "no file name");
    if (kind == "raw") {
        b.raw = FreshComponent(b.fileName.c_str());
        return;
    }
    in >> b.layout;
    std::memset(b.slot.get(), 0, sizeof(ProductSlot));
    ProductRecord& r = b.slot->record;
    const char* fileText = kind == "metal" ? "NEW METAL" : "NEW PRODUCT";
    ResetProductRecord(r, 1, fileText);
    r.kind = 1;
    // Rows without a raw material as a loaded file has them: multiplier 1, no target.
    for (ComponentRecord& row : r.components)
        row = FreshComponent(fileText);
    SetFieldText(r.fileName, b.fileName.c_str());
}

void Key(Block& b, const std::string& key, std::istringstream& in, int line) {
    if (b.kind.empty())
        Die(line, "a key before the first block");
    if (b.kind == "raw") {
        if (!RawKey(b.raw, key, in, line))
            Die(line, "unknown key " + key);
        return;
    }
    ProductRecord& r = b.slot->record;
    int i = b.components - 1;
    if (key == "name" && i < 0) {
        SetFieldText(r.name, Rest(in).c_str());
    } else if (key == "description") {
        SetFieldText(r.description, Rest(in).c_str());
    } else if (key == "limit" && i < 0) {
        std::vector<float> v = Floats(in, line, 4, 4);
        b.limits.push_back({static_cast<int>(v[0]), static_cast<int>(v[1]), v[2], v[3]});
    } else if (key == "component") {
        if (b.components == RecordComponents)
            Die(line, "more than seven raw materials");
        i = b.components++;
        ComponentRecord fresh = FreshComponent(b.kind == "metal" ? "NEW METAL" : "NEW PRODUCT");
        fresh.kind = static_cast<std::int16_t>(i);
        r.components[i] = fresh;
        r.factor[i] = 1.0f;
    } else if (i < 0) {
        Die(line, "unknown key " + key + " (raw-material keys follow \"component\")");
    } else if (key == "fraction") {
        r.weightFraction[i] = Floats(in, line, 1, 1)[0];
    } else if (key == "factor") {
        r.factor[i] = Floats(in, line, 1, 1)[0];
    } else if (!RawKey(r.components[i], key, in, line)) {
        Die(line, "unknown key " + key);
    }
}

std::vector<std::uint8_t> Finish(Block& b) {
    if (b.kind == "raw") {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&b.raw);
        return {p, p + sizeof b.raw};
    }
    ProductSlot& slot = *b.slot;
    CompleteProductRecord(slot);
    BuildProductLimits(slot);
    for (const Block::Override& o : b.limits) {
        slot.limits.code[o.slot] = static_cast<std::int16_t>(o.code);
        slot.limits.minimum[o.slot] = o.minimum;
        slot.limits.maximum[o.slot] = o.maximum;
        slot.limits.enabled[o.slot] = 1;
    }
    ProductFileLayout layout;
    if (b.layout == "plain")
        layout = ProductFileLayout::Plain;
    else if (b.layout == "scrambled")
        layout = ProductFileLayout::Scrambled;
    else if (b.layout == "plain-limits")
        layout = ProductFileLayout::PlainWithLimits;
    else if (b.layout == "scrambled-limits")
        layout = ProductFileLayout::ScrambledWithLimits;
    else if (b.layout == "tagged-limits")
        layout = ProductFileLayout::TaggedWithLimits;
    else
        Die(0, b.fileName + ": unknown layout " + b.layout);
    return EncodeProductFile(slot, layout, DefaultProductFileKey());
}

void Write(const std::string& directory, Block& b) {
    if (b.kind.empty())
        return;
    std::vector<std::uint8_t> bytes = Finish(b);
    std::string path = directory + "/" + b.fileName;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::cerr << "make_sample_products: cannot write " << path << "\n";
        std::exit(1);
    }
    std::cout << path << " (" << bytes.size() << " bytes)\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_sample_products <definition.txt> <output directory>\n";
        return 2;
    }
    std::ifstream definition(argv[1]);
    if (!definition) {
        std::cerr << "make_sample_products: cannot read " << argv[1] << "\n";
        return 1;
    }
    auto block = std::make_unique<Block>();
    std::string text;
    for (int line = 1; std::getline(definition, text); ++line) {
        if (std::size_t hash = text.find('#'); hash != std::string::npos)
            text.erase(hash);
        std::istringstream in(text);
        std::string key;
        if (!(in >> key))
            continue;
        if (key == "product" || key == "metal" || key == "raw") {
            Write(argv[2], *block);
            block = std::make_unique<Block>();
            Start(*block, key, in, line);
        } else {
            Key(*block, key, in, line);
        }
    }
    Write(argv[2], *block);
    return 0;
}
