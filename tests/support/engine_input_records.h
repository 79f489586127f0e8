// The engine's inputs: the records the engine reads and no run of it writes (the water, its base
// and model copies, the stored waters, the units, the pH control and prediction, the carbonate
// species the dosing starts from, the database). A driver that borrows one gives it back; the
// tests compare them byte for byte and name what differs.
#pragma once

#include "engine/analysis.h"
#include "engine/dosage_model.h"
#include "engine/engine_inputs.h"
#include "engine/scenario_inputs.h"
#include "engine/thermo_database.h"
#include "engine/units.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

struct EngineInputRecord {
    const void* at;
    std::size_t size;
    const char* name;
    bool analysis = false; // an analysis's values by IonSlot: a difference is named by its slot
};

template <class Record> EngineInputRecord EngineInput(const Record& record, const char* name) {
    return {&record, sizeof record, name};
}

inline std::vector<EngineInputRecord> EngineInputRecords() {
    return {
        EngineInput(WorkingSampleTexts, "WorkingSampleTexts"),
        {&BaseAnalysis, sizeof BaseAnalysis, "BaseAnalysis", true},
        EngineInput(StoredWaters, "StoredWaters"),
        EngineInput(SourceEntered, "SourceEntered"),
        EngineInput(CorrosionTarget, "CorrosionTarget"),
        EngineInput(TotalCyanide, "TotalCyanide"),
        EngineInput(PhAlkRelation, "PhAlkRelation"),
        EngineInput(AnalysisChanged, "AnalysisChanged"),
        EngineInput(InputFormMode, "InputFormMode"),
        EngineInput(UnitSettings, "UnitSettings"),
        EngineInput(ConcentrationBasis, "ConcentrationBasis"),
        EngineInput(SavedBicarbonate, "SavedBicarbonate"),
        EngineInput(SavedCarbonate, "SavedCarbonate"),
        EngineInput(SavedCarbonicAcid, "SavedCarbonicAcid"),
        {&BaseWaterCopy, sizeof BaseWaterCopy, "BaseWaterCopy", true},
        EngineInput(AlkPhCurve, "AlkPhCurve"),
        EngineInput(BlendMixingRun, "BlendMixingRun"),
        EngineInput(PhControlMode, "PhControlMode"),
        EngineInput(PhPredictionMethod, "PhPredictionMethod"),
        EngineInput(PhPredictionMethodSource, "PhPredictionMethodSource"),
        EngineInput(BlendPhMethodSource, "BlendPhMethodSource"),
        EngineInput(CalciumPhosphateMode, "CalciumPhosphateMode"),
        EngineInput(LimitCheckSourceMode, "LimitCheckSourceMode"),
        EngineInput(UnitFactorTable, "UnitFactorTable"),
        EngineInput(ThermoDatabaseFilled, "ThermoDatabaseFilled"),
        EngineInput(ReactionEnthalpy, "ReactionEnthalpy"),
        EngineInput(ReactionLogK25, "ReactionLogK25"),
        EngineInput(SpeciesCharge, "SpeciesCharge"),
        EngineInput(SpeciesWeight, "SpeciesWeight"),
        EngineInput(SpeciesIonSize, "SpeciesIonSize"),
    };
}

// The bytes of every engine input as they stand now, record by record.
using EngineInputBytes = std::vector<std::vector<unsigned char>>;
inline EngineInputBytes EngineInputsNow() {
    EngineInputBytes bytes;
    for (const EngineInputRecord& r : EngineInputRecords()) {
        const auto* b = static_cast<const unsigned char*>(r.at);
        bytes.emplace_back(b, b + r.size);
    }
    return bytes;
}

// One line per engine input that differs now from `before`: the record and its first differing
// byte, or for an analysis each differing slot with its value before and now. Empty when none.
inline std::string ChangedEngineInputs(const EngineInputBytes& before) {
    const std::vector<EngineInputRecord> records = EngineInputRecords();
    std::string lines;
    for (std::size_t k = 0; k < records.size() && k < before.size(); ++k) {
        const EngineInputRecord& r = records[k];
        const auto* now = static_cast<const unsigned char*>(r.at);
        if (std::memcmp(now, before[k].data(), r.size) == 0)
            continue;
        if (!r.analysis) {
            std::size_t i = 0;
            while (now[i] == before[k][i])
                ++i;
            lines += std::string(r.name) + " byte " + std::to_string(i) + "\n";
            continue;
        }
        for (std::size_t s = 0; s < r.size / sizeof(float); ++s) {
            float was, is;
            std::memcpy(&was, before[k].data() + s * sizeof(float), sizeof was);
            std::memcpy(&is, now + s * sizeof(float), sizeof is);
            if (std::memcmp(&was, &is, sizeof was) == 0)
                continue;
            char line[120];
            std::snprintf(line, sizeof line, "%s slot %zu: %.9g, now %.9g\n", r.name, s,
                          static_cast<double>(was), static_cast<double>(is));
            lines += line;
        }
    }
    return lines;
}
