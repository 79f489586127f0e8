# Runs scripts/check_record_writers.cmake on the real tree (it must pass), on a copy of the real
# tree with one planted write at a time (it must fail and name the write) and on small fixture
# trees: each kind of write it sees fails, reads pass, a record without a "Written by:" line
# fails, a call of a named move writes what the move's table line says, a table line that does not
# match the move fails, and a listed folder from which no write is seen fails unless its note says
# how it writes.
#   cmake -DSOURCE_DIR=<top of the tree> -DWORK_DIR=<scratch folder> -P <this file>
set(checker "${SOURCE_DIR}/scripts/check_record_writers.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/check_test_support.cmake")

# --- The real tree, as it is and with a planted write ---------------------------------------------
expect(real_tree "${SOURCE_DIR}" PASS)

set(copy "${WORK_DIR}/copy")
copy_program_tree("${copy}")
expect(real_tree_copy "${copy}" PASS)
file(READ "${copy}/pages/profile_pages.cpp" profile_pages)
file(APPEND "${copy}/pages/profile_pages.cpp" "\nvoid PlantedWrite() { EngineCopyDone = 1; }\n")
expect(real_tree_planted "${copy}" FAIL
       "pages/profile_pages.cpp writes EngineCopyDone, but engine/alkalinity_balance.h does not list pages/")
file(WRITE "${copy}/pages/profile_pages.cpp" "${profile_pages}")

# The named moves and the copiers of the program, each planted in printing/ (which writes neither
# the base analysis nor the stored waters), one at a time: "statement@what the message names".
file(READ "${copy}/printing/print_job.cpp" print_job)
set(moves
    "CopyAnalysisValues(BaseAnalysis, v)@BaseAnalysis"
    "CopyAnalysisValues(StoredWaters[0].analysis.values, v)@StoredWaters"
    "CopyAllButPh(BaseAnalysis, v)@BaseAnalysis"
    "CopyRunAndDerivedSlots(StoredWaters[2].analysis.values, v)@StoredWaters"
    "SetBaseWater(v)@BaseAnalysis through SetBaseWater"
    "StoreWorkingCopy(0)@StoredWaters through StoreWorkingCopy"
    "LoadWorkingCopy(1)@BaseAnalysis through LoadWorkingCopy"
    "RestoreWorkingAnalysis()@BaseAnalysis through RestoreWorkingAnalysis"
    "*(BaseAnalysis + IonSlot::Ph) = 7@BaseAnalysis"
    "*(BaseAnalysis + i) += 2@BaseAnalysis"
    "*BaseAnalysis = 1@BaseAnalysis"
    "BaseAnalysis[0] = 1@BaseAnalysis"
    "CopyAnalysisValues(\n        BaseAnalysis, v)@BaseAnalysis")
foreach(plant IN LISTS moves)
    string(REPLACE "@" ";" parts "${plant}")
    list(GET parts 0 statement)
    list(GET parts 1 record)
    file(WRITE "${copy}/printing/print_job.cpp"
         "${print_job}\nvoid Planted(const float (&v)[64], int i) {\n    ${statement};\n}\n")
    expect("real tree, '${statement}' in printing/" "${copy}" FAIL
           "printing/print_job.cpp writes ${record}, but engine/analysis.h does not list printing/")
endforeach()
file(WRITE "${copy}/printing/print_job.cpp" "${print_job}")

# A list of the real tree that names a folder which does not write (printing/ for the base
# analysis) fails; a note that says how it writes unseen lets it pass.
file(READ "${copy}/engine/analysis.h" analysis_h)
string(REGEX REPLACE "(// Written by:[^\n]*)(\nextern float BaseAnalysis)" "\\1 printing\\2"
       stale "${analysis_h}")
if(stale STREQUAL analysis_h)
    message(SEND_ERROR "the list of BaseAnalysis in engine/analysis.h is not as this test expects")
    math(EXPR failures "${failures} + 1")
endif()
file(WRITE "${copy}/engine/analysis.h" "${stale}")
expect(real_tree_stale_list "${copy}" FAIL "the list of BaseAnalysis names printing/, but no write from printing/ is seen")
string(REPLACE " printing\nextern float BaseAnalysis"
               " printing (not seen: through a pointer it keeps)\nextern float BaseAnalysis"
               noted "${stale}")
file(WRITE "${copy}/engine/analysis.h" "${noted}")
expect(real_tree_noted_list "${copy}" PASS)
file(WRITE "${copy}/engine/analysis.h" "${analysis_h}")

# Each line of the real table of water moves is checked against the move's body: a record too
# many, a record too few, the line taken out ("-").
file(READ "${copy}/state/water_steps.h" water_steps)
foreach(change
        "// Move SetBaseWater writes BaseAnalysis\n@// Move SetBaseWater writes BaseAnalysis WorkingAnalysis\n@the table says SetBaseWater writes WorkingAnalysis, but its body does not"
        "// Move LoadWorkingWater writes BaseAnalysis WorkingAnalysis\n@// Move LoadWorkingWater writes WorkingAnalysis\n@LoadWorkingWater writes BaseAnalysis, but the table of moves in state/water_steps.h does not say so"
        "// Move StoreWorkingCopy writes StoredWaters\n@-@StoreWorkingCopy writes StoredWaters, but the table of moves in state/water_steps.h does not say so")
    string(REPLACE "@" ";" parts "${change}")
    list(GET parts 0 line)
    list(GET parts 1 replacement)
    list(GET parts 2 message)
    if(replacement STREQUAL "-") # the line taken out
        set(replacement "")
    endif()
    string(REPLACE "${line}" "${replacement}" changed "${water_steps}")
    if(changed STREQUAL water_steps)
        message(SEND_ERROR "state/water_steps.h holds no line \"${line}\"")
        math(EXPR failures "${failures} + 1")
    endif()
    file(WRITE "${copy}/state/water_steps.h" "${changed}")
    expect("real table, '${replacement}'" "${copy}" FAIL "${message}")
endforeach()
file(WRITE "${copy}/state/water_steps.h" "${water_steps}")
expect(real_tree_copy_restored "${copy}" PASS)

# --- Fixture trees --------------------------------------------------------------------------------
set(header [[
#pragma once
struct Block { int a; float b[4]; };
// Written by: engine scenarios
extern int Counter;
extern Block Shared[3];

// The next list goes on below.
// Written by: engine state
// scenarios
extern float Level, Depth;
// Written by: (only the tests set it)
extern int TestsOnly;
extern const int Fixed;
int Compute(int x);
// Written by: shell
extern void (*Hook)();
]])
set(engine_cpp [[
#include "engine/records.h"
int Counter = 0;
Block Shared[3];
float Level, Depth;
int TestsOnly;
const int Fixed = 3;
void (*Hook)() = nullptr;
int Compute(int x) { Counter += x; Shared[1].b[2] = 1.0f; Level = 2; return Counter; }
]])
set(scenarios_cpp [[
#include "engine/records.h"
void Run() {
    ++Counter;
    std::memcpy(&Shared[0], &Shared[1], sizeof(Block));
    Block& b = Shared[2];
    b.a = Counter;
    Depth -= 1.0f;
}
]])
set(state_cpp [[
#include "engine/records.h"
void Settle() { Depth = 0.0f; }
]])
# A table of moves beside the moves, and a copier that takes its destination first.
set(moves_h [[
#pragma once
#include "engine/records.h"
// Written by: engine shell
extern int Tally;

// Move ClearTally writes Tally
// Move StartTally puts back start values
void ClearTally();
void StartTally();
void CopyBlock(Block& to, const Block& from);
int TallyOf(const Block& b);
]])
set(moves_cpp [[
#include "engine/moves.h"
int Tally = 0;
void ClearTally() {
    Tally = 0;
}
void StartTally() {
    Tally = 0;
}
void CopyBlock(Block& to, const Block& from) {
    to = from;
}
int TallyOf(const Block& b) {
    return b.a + Tally;
}
]])
# Reads only: comparisons, copies out, const bindings, a member of another object with the name,
# a function that takes the record as a const reference, a read through the name as a pointer.
set(reader_cpp [[
#include "engine/records.h"
#include "engine/moves.h"
struct Other { int Counter; };
int Read(Other& o, const Block* from) {
    const Block& b = Shared[0];
    const int* p = &Fixed;
    int copy = Counter;
    o.Counter = 4;
    std::memcpy(&copy, &Counter, sizeof copy);
    Block local;
    CopyBlock(local, Shared[1]);
    copy += TallyOf(Shared[2]) + (*(Shared + 1)).a;
    const Block* chosen = copy > 1 ? &Shared[1] : from;
    const int& count = copy > 2 ? Counter : o.Counter;
    copy += chosen->a + count;
    if (Counter == 2 || Level >= 1.0f || Depth <= 0.0f || Counter != 3)
        return b.a + *p + copy + Shared[1].a;
    int Counter = 7; // a local of the same name, declared
    return Counter + from->a;
}
]])
function(make_tree dir)
    file(REMOVE_RECURSE "${dir}")
    file(WRITE "${dir}/engine/records.h" "${header}")
    file(WRITE "${dir}/engine/records.cpp" "${engine_cpp}")
    file(WRITE "${dir}/scenarios/run.cpp" "${scenarios_cpp}")
    file(WRITE "${dir}/pages/read.cpp" "${reader_cpp}")
    file(WRITE "${dir}/state/levels.cpp" "${state_cpp}")
    file(WRITE "${dir}/engine/moves.h" "${moves_h}")
    file(WRITE "${dir}/engine/moves.cpp" "${moves_cpp}")
    file(WRITE "${dir}/shell/hooks.cpp" "void Install() { Hook = [] {}; ClearTally(); }\n")
endfunction()

set(tree "${WORK_DIR}/fixture")
make_tree("${tree}")
expect(fixture_clean "${tree}" PASS)

# One planted write per kind the checker sees, each in pages/ (not a writer of any record).
set(plants
    "Counter = 1@Counter"
    "Shared[2].b[1] = 2.0f@Shared"
    "Shared[0].a *= 2@Shared"
    "Counter++@Counter"
    "--Counter@Counter"
    "Level = Depth@Level"
    "std::memset(Shared, 0, sizeof Shared)@Shared"
    "std::memcpy(&Depth, &Level, 4)@Depth"
    "std::strcpy(Shared, \"x\")@Shared"
    "std::copy(a, a + 3, Shared)@Shared"
    "int& r = Counter@Counter"
    "Block* p = &Shared[1]@Shared"
    "for (Block& b : Shared) b.a = 0@Shared"
    "Fill(&Shared[1].a, 3)@Shared"
    "GetDlgItemTextA(dialog, 7, Shared[1].b, 4)@Shared"
    "Block* p = one ? &Shared[1] : nullptr@Shared"
    "int& r = one ? Counter : local.a@Counter"
    "*(Shared + 2) = Shared[0]@Shared"
    "*(Shared + i) += x@Shared"
    "*Shared = Shared[1]@Shared"
    "CopyBlock(Shared[2], local)@Shared"
    "CopyBlock(\n        Shared[2], local)@Shared"
    "ClearTally()@Tally through ClearTally"
    "TestsOnly = 1@TestsOnly"
    "Hook = nullptr@Hook")
foreach(plant IN LISTS plants)
    string(REPLACE "@" ";" parts "${plant}")
    list(GET parts 0 statement)
    list(GET parts 1 record)
    make_tree("${tree}")
    file(APPEND "${tree}/pages/read.cpp" "void Planted() {\n    ${statement};\n}\n")
    expect("plant '${statement}'" "${tree}" FAIL "pages/read.cpp writes ${record}")
endforeach()

# A lambda that takes its destination first is a copier too; one that takes it const is not.
make_tree("${tree}")
file(APPEND "${tree}/pages/read.cpp"
     "void Lambdas() {\n    auto put = [](Block& to, int v) { to.a = v\; };\n    put(Shared[1], 2);\n}\n")
expect(lambda_copier "${tree}" FAIL "pages/read.cpp writes Shared")
make_tree("${tree}")
file(APPEND "${tree}/pages/read.cpp"
     "int Lambdas() {\n    auto get = [](const Block& from, int v) { return from.a + v\; };\n    return get(Shared[1], 2);\n}\n")
expect(lambda_reader "${tree}" PASS)

# The same write from a listed folder passes; the continued list holds scenarios.
make_tree("${tree}")
file(APPEND "${tree}/scenarios/run.cpp" "void More() { Level = 3; TestsOnly = 0; }\n")
expect(continued_list "${tree}" FAIL "scenarios/run.cpp writes TestsOnly")
make_tree("${tree}")
file(APPEND "${tree}/scenarios/run.cpp" "void More() { Level = 3; }\n")
expect(listed_writer "${tree}" PASS)

# A move that only puts records back to their start values counts as no write.
make_tree("${tree}")
file(APPEND "${tree}/pages/read.cpp" "void Again() { StartTally(); }\n")
expect(start_values_move "${tree}" PASS)

# Each line of a table of moves: existing records, a function defined beside it, what its body
# writes; a function of that header that writes a record needs a line.
make_tree("${tree}")
string(REPLACE "// Move ClearTally writes Tally\n" "// Move ClearTally writes Tally Tallies\n" h "${moves_h}")
file(WRITE "${tree}/engine/moves.h" "${h}")
expect(table_no_record "${tree}" FAIL "the table says ClearTally writes Tallies, which is no record")
string(REPLACE "// Move ClearTally writes Tally\n" "// Move ClearTally writes Tally Counter\n" h "${moves_h}")
file(WRITE "${tree}/engine/moves.h" "${h}")
expect(table_not_written "${tree}" FAIL "the table says ClearTally writes Counter, but its body does not")
string(REPLACE "// Move ClearTally writes Tally\n" "// Move ClearTally writes Tally\n// Move ClearTallies writes Tally\n" h "${moves_h}")
file(WRITE "${tree}/engine/moves.h" "${h}")
expect(table_no_function "${tree}" FAIL "ClearTallies in the table is no function defined in engine/moves.h")
string(REPLACE "// Move ClearTally writes Tally\n" "" h "${moves_h}")
file(WRITE "${tree}/engine/moves.h" "${h}")
expect(table_line_missing "${tree}" FAIL "ClearTally writes Tally, but the table of moves in engine/moves.h does not say so")
make_tree("${tree}")
file(APPEND "${tree}/engine/moves.h" "void BumpTally();\n")
file(APPEND "${tree}/engine/moves.cpp" "void BumpTally() {\n    ++Tally;\n}\n")
expect(table_new_move_missing "${tree}" FAIL "BumpTally writes Tally, but the table of moves in engine/moves.h does not say so")
# A move that calls another writes what that one writes.
make_tree("${tree}")
string(REPLACE "// Move ClearTally writes Tally\n" "// Move ClearTally writes Tally\n// Move ClearAll writes Tally\n" h "${moves_h}")
file(WRITE "${tree}/engine/moves.h" "${h}void ClearAll();\n")
file(APPEND "${tree}/engine/moves.cpp" "void ClearAll() {\n    ClearTally();\n}\n")
expect(table_move_calls_move "${tree}" PASS)

# A listed folder from which no write is seen fails; a note that says how it writes lets it pass;
# the note on a folder whose write is seen fails.
make_tree("${tree}")
file(APPEND "${tree}/engine/records.h" "// Written by: engine workspace\nextern int Idle;\n")
file(APPEND "${tree}/engine/records.cpp" "int Idle;\nvoid Touch() { Idle = 1; }\n")
expect(listed_no_write "${tree}" FAIL "the list of Idle names workspace/, but no write from workspace/ is seen")
make_tree("${tree}")
file(APPEND "${tree}/engine/records.h"
     "// Written by: engine workspace (not seen: through a pointer it keeps)\nextern int Idle;\n")
file(APPEND "${tree}/engine/records.cpp" "int Idle;\nvoid Touch() { Idle = 1; }\n")
expect(listed_note "${tree}" PASS)
file(APPEND "${tree}/workspace/keep.cpp" "void Keep() { Idle = 2; }\n")
expect(listed_note_seen "${tree}" FAIL "the list of Idle says workspace/ writes unseen, but a write from workspace/ is seen")
make_tree("${tree}")
string(REPLACE "void Install() { Hook = [] {}; ClearTally(); }" "void Install() { Hook = [] {}; }" hooks
       "void Install() { Hook = [] {}; ClearTally(); }")
file(WRITE "${tree}/shell/hooks.cpp" "${hooks}\n")
expect(listed_move_not_called "${tree}" FAIL "the list of Tally names shell/, but no write from shell/ is seen")

# A record without a "Written by:" line, and a list that names no folder.
make_tree("${tree}")
file(APPEND "${tree}/engine/records.h" "\nextern int Unlisted;\n")
expect(no_list "${tree}" FAIL "Unlisted has no \"// Written by:\" line")
make_tree("${tree}")
file(APPEND "${tree}/engine/records.h" "// Written by: engine pagse\nextern int Misspelt;\n")
expect(bad_folder "${tree}" FAIL "\"pagse\" is not a folder")

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} case(s) of the record writer check failed")
endif()
