# Runs scripts/check_program_records.cmake on the real tree (it must pass), on a copy of the real
# tree with a planted record (it must fail and name the record) and on one small fixture file per
# case: each kind of record it must see fails without start values or a reason and passes with
# either; what is not a record passes; a StartValues line naming something else fails.
#   cmake -DSOURCE_DIR=<top of the tree> -DWORK_DIR=<scratch folder> -P <this file>
set(checker "${SOURCE_DIR}/scripts/check_program_records.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/check_test_support.cmake")

# --- The real tree, as it is and with a planted record --------------------------------------------
expect(real_tree "${SOURCE_DIR}" PASS)

set(copy "${WORK_DIR}/copy")
copy_program_tree("${copy}")
expect(real_tree_copy "${copy}" PASS)
file(READ "${copy}/scenarios/recalc_water.cpp" text)
string(REGEX MATCHALL "\n" newlines "${text}")
list(LENGTH newlines planted_line)
math(EXPR planted_line "${planted_line} + 3")
file(APPEND "${copy}/scenarios/recalc_water.cpp" "\nnamespace {\nint PlantedRecord = 0;\n}\n")
expect(real_tree_planted "${copy}" FAIL "scenarios/recalc_water.cpp:${planted_line}: PlantedRecord is a mutable record")

# --- One fixture file per case ----------------------------------------------------------------------
# Each case: a file scenarios/case.cpp (or the file_<case> named), what the check must say of it,
# and the text it must show.
set(cases)
macro(case name outcome text)
    list(APPEND cases ${name})
    set(outcome_${name} ${outcome})
    set(text_${name} "${text}")
endmacro()

# Records without start values or a reason: each fails, named with its line.
case(plain_global FAIL "scenarios/case.cpp:2: Counter is a mutable record")
set(code_plain_global [[
#include "engine/start_values.h"
int Counter = 0;
]])
case(anonymous_static FAIL "scenarios/case.cpp:3: Hidden is a mutable record")
set(code_anonymous_static [[
namespace {
int Visible() { return 1; }
static int Hidden = 1;
} // namespace
]])
case(named_namespace FAIL "scenarios/case.cpp:2: Name is a mutable record")
set(code_named_namespace [[
namespace inner {
std::string Name;
}
]])
# A namespace whose name holds a digit, and a record after it.
case(namespace_with_digit FAIL "scenarios/case.cpp:5: After is a mutable record")
set(code_namespace_with_digit [[
namespace graph3d {
int Inside() { return 1; }
} // namespace graph3d

int After = 0;
]])
case(file_static_container FAIL "scenarios/case.cpp:1: List is a mutable record")
set(code_file_static_container [[
static std::map<int, std::vector<int>> List;
]])
case(second_declarator FAIL "scenarios/case.cpp:1: Depth is a mutable record")
set(code_second_declarator [[
float Level, Depth;
const StartValues kStartValues(RecordGroup::Program, Level);
]])
case(function_pointer FAIL "scenarios/case.cpp:1: Hook is a mutable record")
set(code_function_pointer [[
void (*Hook)(int value) = nullptr;
]])
case(pointer_to_const FAIL "scenarios/case.cpp:1: Caption is a mutable record")
set(code_pointer_to_const [[
const char* Caption = "{";
]])
case(multi_line_initialiser FAIL "scenarios/case.cpp:1: Table is a mutable record")
set(code_multi_line_initialiser [[
int Table[3] = {
    1, 2,
    3};
]])
case(unnamed_struct FAIL "scenarios/case.cpp:1: State is a mutable record")
set(code_unnamed_struct [[
struct {
    int a;
    char b[4];
} State;
]])
case(after_a_function FAIL "scenarios/case.cpp:5: After is a mutable record")
set(code_after_a_function [[
int Compute(int x) {
    static int calls = 0;
    return x + "}"[0] + '{' + ++calls;
}
double After[2][2];
]])
case(in_a_header FAIL "scenarios/case.h:2: InHeader is a mutable record")
set(file_in_a_header case.h)
set(code_in_a_header [[
#pragma once
inline int InHeader = 0;
]])

# A reason covers the definitions below it up to the next blank line, no further.
case(reason_covers_a_block PASS "")
set(code_reason_covers_a_block [[
// The cache of the last value.
// Not reset: keyed on its argument, so the same answer whatever ran before.
double LastArgument;
double LastValue;
]])
case(reason_ends_at_blank_line FAIL "scenarios/case.cpp:4: Later is a mutable record")
set(code_reason_ends_at_blank_line [[
// Not reset: keyed on its argument.
double Kept;

double Later;
]])
case(empty_reason FAIL "scenarios/case.cpp:2: Bare is a mutable record")
set(code_empty_reason [[
// Not reset:
int Bare;
]])

# Start values kept, also for several records, on several lines, in an anonymous namespace.
case(kept PASS "")
set(code_kept [[
#include "engine/start_values.h"
namespace {
std::string Name = "start";
int Counts[4] = {1, 2, 3, 4};
} // namespace
float Level, Depth;
const StartValues kStartValues(RecordGroup::Program, Name, Counts,
                               Level, Depth);
]])

# A record both put back and left out: one of the two is wrong.
case(kept_and_reasoned FAIL "scenarios/case.cpp:3: Both is both put back by a StartValues line and left out")
set(code_kept_and_reasoned [[
// Not reset: a hook.
void (*Hook)() = nullptr;
int Both;
const StartValues kStartValues(RecordGroup::Program, Both);
]])

# What is not a record: each passes.
case(not_records PASS "")
set(code_not_records [[
#include <string>
const int Fixed = 3;
constexpr double kRatio = 1.5;
static constexpr int kCount = 2;
const char* const kName = "name";
inline const std::string kText = "text";
const std::string& Alias = kText;
extern int Elsewhere;
extern "C" {
int CFunction(int x);
}
using Number = int;
typedef float Real;
template <class T> T Twice(T x) { return x + x; }
int Declared(int x, int y = 3);
std::string Built(const char* text);
void (*MakeHook(int which))();
static_assert(sizeof(int) >= 2, "int");
enum class Kind { A, B };
struct Record {
    int member = 0;
    static int shared;
    void Change() { member = 1; }
};
class Window {
public:
    std::string title;
};
namespace {
int Helper(int x) {
    static int seen = 0;
    int local[3] = {0, 1, 2};
    seen += local[x];
    return seen;
}
bool operator==(const Record& a, const Record& b) { return a.member == b.member; }
} // namespace
]])

# A StartValues line that names something which is not a record of its file.
case(kept_unknown FAIL "the StartValues line names Missing, which is not a mutable record of this file")
set(code_kept_unknown [[
int Present;
const StartValues kStartValues(RecordGroup::Program, Present, Missing);
]])
case(kept_constant FAIL "the StartValues line names Fixed, which is not a mutable record of this file")
set(code_kept_constant [[
const int Fixed = 2;
int Present;
const StartValues kStartValues(RecordGroup::Program, Present, Fixed);
]])

foreach(name IN LISTS cases)
    set(tree "${WORK_DIR}/${name}")
    file(MAKE_DIRECTORY "${tree}/scenarios")
    set(file case.cpp)
    if(file_${name})
        set(file ${file_${name}})
    endif()
    file(WRITE "${tree}/scenarios/${file}" "${code_${name}}")
    if(text_${name} STREQUAL "")
        expect(${name} "${tree}" ${outcome_${name}})
    else()
        expect(${name} "${tree}" ${outcome_${name}} "${text_${name}}")
    endif()
endforeach()

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} case(s) of the program record check failed")
endif()
