# Runs scripts/check_record_writers.cmake on the real tree (it must pass), on a copy of the real
# tree with one planted write (it must fail and name the write) and on small fixture trees: each
# kind of write it sees fails, reads pass, a record without a "Written by:" line fails.
#   cmake -DSOURCE_DIR=<top of the tree> -DWORK_DIR=<scratch folder> -P <this file>
set(checker "${SOURCE_DIR}/scripts/check_record_writers.cmake")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(failures 0)

# expect(<case> <tree> PASS|FAIL [text the output must hold...])
function(expect name tree outcome)
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${checker}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    # The checker's messages wrap long lines: compare with the white space folded.
    string(REGEX REPLACE "[ \t\r\n]+" " " out "${out}")
    set(ok TRUE)
    if(outcome STREQUAL "PASS" AND NOT rc EQUAL 0)
        set(ok FALSE)
    elseif(outcome STREQUAL "FAIL" AND rc EQUAL 0)
        set(ok FALSE)
    endif()
    foreach(text IN LISTS ARGN)
        string(FIND "${out}" "${text}" at)
        if(at EQUAL -1)
            set(ok FALSE)
        endif()
    endforeach()
    if(NOT ok)
        message(SEND_ERROR "${name}: expected ${outcome} ${ARGN}, got exit ${rc}:\n${out}")
        math(EXPR failures "${failures} + 1")
        set(failures ${failures} PARENT_SCOPE)
    endif()
endfunction()

# --- The real tree, as it is and with a planted write ---------------------------------------------
expect(real_tree "${SOURCE_DIR}" PASS)

set(copy "${WORK_DIR}/copy")
foreach(folder engine platform state resources ui products scenarios textreports printing graphs
               input pages workspace shell)
    file(COPY "${SOURCE_DIR}/${folder}" DESTINATION "${copy}")
endforeach()
expect(real_tree_copy "${copy}" PASS)
file(APPEND "${copy}/pages/profile_pages.cpp" "\nvoid PlantedWrite() { EngineCopyDone = 1; }\n")
expect(real_tree_planted "${copy}" FAIL
       "pages/profile_pages.cpp writes EngineCopyDone, but engine/alkalinity_balance.h does not list pages/")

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
# Reads only: comparisons, copies out, const bindings, a member of another object with the name.
set(reader_cpp [[
#include "engine/records.h"
struct Other { int Counter; };
int Read(Other& o, const Block* from) {
    const Block& b = Shared[0];
    const int* p = &Fixed;
    int copy = Counter;
    o.Counter = 4;
    std::memcpy(&copy, &Counter, sizeof copy);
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
    file(WRITE "${dir}/shell/hooks.cpp" "void Install() { Hook = [] {}; }\n")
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

# The same write from a listed folder passes; the continued list holds scenarios.
make_tree("${tree}")
file(APPEND "${tree}/scenarios/run.cpp" "void More() { Level = 3; TestsOnly = 0; }\n")
expect(continued_list "${tree}" FAIL "scenarios/run.cpp writes TestsOnly")
make_tree("${tree}")
file(APPEND "${tree}/scenarios/run.cpp" "void More() { Level = 3; }\n")
expect(listed_writer "${tree}" PASS)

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
