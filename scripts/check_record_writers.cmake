# Fails when a program file writes a shared record that its folder may not write, or when a
# record's list names a folder from which no write is seen. Every mutable record declared extern in
# a header of engine/, state/, graphs/ or scenarios/ carries the folders that write it in a comment
# line above its declaration:
#     // Written by: engine scenarios input
#     // Written by: engine/, scenarios/ (recalc), input/ (water form)
# (folder names, with or without "/" and ","; text in parentheses is a note; a long list goes on in
# the comment lines right below; "// Written by: (only the tests set it)" names no folder). The
# list covers the extern declarations below it up to the next blank line or the next "Written by"
# line. A record without such a line fails the check, and so does a write from a folder the line
# does not name. Each folder a list names must write at least one of the records the list covers
# in a way seen here; a folder that writes in a way not seen (below) carries the note
# "(not seen: how it writes)" right after its name, e.g. "input (not seen: through the pointer
# FieldTarget)", and a folder with such a note whose write is seen fails too (drop the note).
#   cmake -DSOURCE_DIR=<top of the tree> -P scripts/check_record_writers.cmake
#   (-DREPORT=ON prints each record's writing folders as this script finds them, and the listed
#   folders from which no write of that record is seen.)
#
# The named moves: a function of state/, engine/, graphs/ or scenarios/ that writes records of a
# fixed destination stands in a table of moves in the header that declares it, one line per move:
#     // Move LoadWorkingWater writes BaseAnalysis WorkingAnalysis
#     // Move ResetReportHeaders puts back start values
# A call of a move counts as a write of the records its line names by the calling folder (a move
# that only puts records back to their start values counts as no write, as StartValues). Each
# line must name existing records and a function defined in the header or in the source file of
# the same name beside it, and exactly the records its body writes (its own writes and those of
# the moves it calls); a function declared in a header that holds a table and writing a record
# without taking it as an argument must have its line.
#
# A write, as seen here (comments left out, a line that ends in "(" or "," joined to the next):
# an assignment, compound assignment, ++ or -- on the name, one of its elements or members, or
# through the name as a pointer (*Name = ..., *(Name + i) += ...); the destination of memcpy,
# memmove, memset, strcpy, strncpy, strcat, snprintf, sprintf, std::copy, std::fill and of the
# program's copiers, every function or lambda of the program folders whose first parameter is a
# non-const reference or pointer (CopyAnalysisValues, CopyAllButPh, CopyAnalysisTable, CopyText,
# ...), the destination first as memcpy: the record named by the first argument, also through its
# elements and members (StoredWaters[0].analysis.values); a call of a named move (above); an
# argument of GetDlgItemTextA, GetWindowTextA, LoadStringA, ReadFile, fread or std::swap; a
# clearing or growing member call (clear, push_back, resize, ...); a non-const reference or pointer
# bound to it (also in a range for, and as one of the choices of "?:"); its address, or an
# element's or member's, passed in an argument list or a brace list. A write to a record's
# definition with a start value ("int A = 0, B = 0") is seen as one (B here) and lists name the
# defining folder anyway.
# Not seen: an array passed as a plain argument other than the first to a function that fills it,
# a statement whose destination stands on a later line than the call's name other than after "("
# or ",", the assignment to a "?:" ((one ? A : B) = 1), a write through a pointer or reference
# obtained elsewhere (a function returning one, a
# pointer kept and used later), a move called through a pointer, a write through a macro, index
# expressions with nested brackets, names built by the preprocessor, and member functions taking
# their destination first; the lists in the headers name those writers too, with the note above.
# Putting records back to their start values (StartValues and the moves that say so) and the
# writes of tests/, bench/ and fuzz/ are not counted.
cmake_minimum_required(VERSION 3.20)
set(KELDOR_RECORD_FOLDERS engine state graphs scenarios)
set(KELDOR_PROGRAM_FOLDERS engine platform state resources ui products scenarios textreports
    printing graphs input pages workspace shell)

if(NOT SOURCE_DIR)
    get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()

set(errors 0)
set(records)
set(lists 0)
set(moves)

macro(fail)
    if(NOT REPORT)
        message(SEND_ERROR ${ARGN})
        math(EXPR errors "${errors} + 1")
    endif()
endmacro()

# --- The records, their lists and the tables of moves ----------------------------------------------
foreach(folder IN LISTS KELDOR_RECORD_FOLDERS)
    file(GLOB_RECURSE headers "${SOURCE_DIR}/${folder}/*.h")
    list(SORT headers)
    foreach(header IN LISTS headers)
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${header}")
        file(READ "${header}" text)
        # One list element per line (a ";" in a line would split it: replace them first).
        string(REPLACE ";" "@" text "${text}")
        string(REPLACE "\n" ";" lines "${text}")
        set(writers "")
        set(unseen "")
        set(have_writers FALSE)
        set(number 0)
        set(continues FALSE)
        foreach(line IN LISTS lines)
            math(EXPR number "${number} + 1")
            set(is_list FALSE)
            if(line MATCHES "^[ \t]*//[ \t]*Written by:(.*)$")
                set(list_text "${CMAKE_MATCH_1}")
                set(writers)
                set(unseen)
                set(is_list TRUE)
                math(EXPR lists "${lists} + 1")
                set(LIST_HEADER_${lists} "${shown}:${number}")
            elseif(continues AND line MATCHES "^[ \t]*//[ \t]*([a-z][a-z /,\t]*(\\([^)]*\\)[a-z /,\t]*)*)$")
                # A list too long for one line goes on in the next comment lines.
                set(list_text "${CMAKE_MATCH_1}")
                set(is_list TRUE)
            elseif(line MATCHES "^[ \t]*//[ \t]*Move[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]+puts back start values[ \t]*$")
                # A function of a table that only puts records back to their start values.
                set(move ${CMAKE_MATCH_1})
                if(DEFINED MOVE_${move} OR RESTART_${move})
                    fail("${shown}:${number}: ${move} has a second line in a table of moves")
                endif()
                set(RESTART_${move} TRUE)
                set(MOVE_SHOWN_${move} "${shown}:${number}")
                list(APPEND TABLE_${shown} ${move})
                list(APPEND table_headers "${header}")
            elseif(line MATCHES "^[ \t]*//[ \t]*Move[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]+writes[ \t]+(.*)$")
                # A line of a table of moves: the move and the records it writes.
                set(move ${CMAKE_MATCH_1})
                string(REGEX REPLACE "[, \t.]+" ";" written "${CMAKE_MATCH_2}")
                list(REMOVE_ITEM written "")
                if(DEFINED MOVE_${move} OR RESTART_${move})
                    fail("${shown}:${number}: ${move} has a second line in a table of moves")
                endif()
                list(APPEND moves ${move})
                set(MOVE_${move} "${written}")
                set(MOVE_HEADER_${move} "${header}")
                set(MOVE_SHOWN_${move} "${shown}:${number}")
                list(APPEND TABLE_${shown} ${move})
                list(APPEND table_headers "${header}")
            endif()
            set(continues FALSE)
            if(is_list)
                # "folder (not seen: how)": the folder writes in a way this script cannot see.
                string(REGEX MATCHALL "[a-z]+/?[ \t]*\\([ \t]*not seen:[^)]*\\)" notes "${list_text}")
                foreach(note IN LISTS notes)
                    string(REGEX MATCH "^[a-z]+" name "${note}")
                    list(APPEND unseen ${name})
                endforeach()
                string(REGEX REPLACE "\\([^)]*\\)" " " list_text "${list_text}")
                string(REGEX REPLACE "[/, \t]+" ";" list_text "${list_text}")
                foreach(name IN LISTS list_text)
                    if(name STREQUAL "")
                        continue()
                    endif()
                    if(NOT name IN_LIST KELDOR_PROGRAM_FOLDERS)
                        message(SEND_ERROR "${shown}:${number}: \"${name}\" is not a folder")
                        math(EXPR errors "${errors} + 1")
                    endif()
                    list(APPEND writers ${name})
                endforeach()
                set(have_writers TRUE)
                set(continues TRUE)
                continue()
            endif()
            if(line MATCHES "^[ \t]*$")
                set(have_writers FALSE)
                continue()
            endif()
            if(NOT line MATCHES "^[ \t]*extern[ \t]" OR line MATCHES "^[ \t]*extern[ \t]+(const|\"C\")[ \t]")
                continue()
            endif()
            # The declared names: a function pointer's name, else each comma-separated declarator
            # of a declaration that is not a function or a reference.
            string(REGEX REPLACE "//.*$" "" decl "${line}")
            set(names)
            if(decl MATCHES "\\([ \t]*\\*[ \t]*([A-Za-z_][A-Za-z0-9_]*)[ \t]*\\)")
                set(names ${CMAKE_MATCH_1})
            elseif(NOT decl MATCHES "[(&]")
                string(REGEX REPLACE "<[^<>]*>" "" decl "${decl}")
                string(REGEX REPLACE "\\[[^]]*\\]" "" decl "${decl}")
                string(REGEX REPLACE "=.*$" "" decl "${decl}")
                string(REGEX REPLACE "@.*$" "" decl "${decl}")
                string(REPLACE "," ";" parts "${decl}")
                foreach(part IN LISTS parts)
                    if(part MATCHES "([A-Za-z_][A-Za-z0-9_]*)[ \t]*$")
                        list(APPEND names ${CMAKE_MATCH_1})
                    endif()
                endforeach()
            endif()
            foreach(name IN LISTS names)
                if(NOT have_writers)
                    fail("${shown}:${number}: ${name} has no \"// Written by:\" line")
                endif()
                list(APPEND records ${name})
                set(RECORD_${name} "${writers}")
                set(HEADER_${name} "${shown}")
                if(have_writers)
                    set(LIST_WRITERS_${lists} "${writers}")
                    set(LIST_UNSEEN_${lists} "${unseen}")
                    list(APPEND LIST_RECORDS_${lists} ${name})
                endif()
                set(FOUND_${name})
            endforeach()
        endforeach()
    endforeach()
endforeach()
if(table_headers)
    list(REMOVE_DUPLICATES table_headers)
endif()
foreach(move IN LISTS moves)
    foreach(name IN LISTS MOVE_${move})
        if(NOT DEFINED HEADER_${name})
            fail("${MOVE_SHOWN_${move}}: the table says ${move} writes ${name}, which is no record")
        endif()
    endforeach()
endforeach()

# --- The program's sources, and the copiers among their functions --------------------------------
# A copier: a function or lambda whose first parameter is a non-const reference or pointer (the
# destination first, as memcpy); naming a record as its first argument writes the record.
set(copier_definition "(^|\n)[ \t]*(static[ \t]+|inline[ \t]+|constexpr[ \t]+|template[ \t]*<[^>\n]*>[ \t\n]*)*([A-Za-z_][A-Za-z0-9_:<>]*)[ \t*&]+([A-Za-z_][A-Za-z0-9_]*)[ \t]*\\([ \t]*[A-Za-z_][A-Za-z0-9_:<>]*[ \t]*(\\([ \t]*)?[&*][ \t]*[A-Za-z_][A-Za-z0-9_]*[ \t]*(\\)[ \t]*\\[[^]\n]*\\][ \t]*)?[,)=]")
set(copier_lambda "auto[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]*=[ \t]*\\[[^]\n]*\\][ \t]*\\([ \t]*[A-Za-z_][A-Za-z0-9_:<>]*[ \t]*[&*][ \t]*[A-Za-z_][A-Za-z0-9_]*[ \t]*[,)]")
set(sources)
foreach(folder IN LISTS KELDOR_PROGRAM_FOLDERS)
    file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
    list(SORT files)
    foreach(file IN LISTS files)
        file(READ "${file}" text)
        string(REPLACE ";" "@" text "${text}")
        string(REGEX REPLACE "//[^\n]*" "" text "${text}")
        # The source of a copy is read, not written: drop its "&".
        string(REGEX REPLACE "(memcpy|memmove|std::copy|std::copy_n)([ \t]*\\([^,@]*),[ \t]*&"
                             "\\1\\2, " text "${text}")
        # A call or list broken after "(" or "," goes on in the next line: join them.
        string(REGEX REPLACE "([(,])[ \t]*\n[ \t]*" "\\1 " text "${text}")
        set(TEXT_${file} "${text}")
        list(APPEND sources "${file}")
        set(FOLDER_${file} ${folder})
        string(REGEX MATCHALL "${copier_definition}" found "${text}")
        foreach(definition IN LISTS found)
            string(REGEX MATCH "${copier_definition}" definition "${definition}")
            set(function ${CMAKE_MATCH_4})
            if(NOT CMAKE_MATCH_3 MATCHES "^(return|else|co_return|throw|case|new|delete)$")
                set(COPIER_${function} TRUE)
            endif()
        endforeach()
        string(REGEX MATCHALL "${copier_lambda}" found "${text}")
        foreach(definition IN LISTS found)
            string(REGEX MATCH "${copier_lambda}" definition "${definition}")
            set(COPIER_${CMAKE_MATCH_1} TRUE)
        endforeach()
    endforeach()
endforeach()
# Words that look like a copier's definition but are not.
foreach(word if for while switch return sizeof catch)
    unset(COPIER_${word})
endforeach()

# --- What a write looks like ---------------------------------------------------------------------
# What may follow the name: indices and members, then the operator of a write.
set(path "([ \t]*\\[[^]\n]*\\])*([ \t]*(\\.|->)[ \t]*[A-Za-z_][A-Za-z0-9_]*([ \t]*\\[[^]\n]*\\])*)*")
set(assign "[ \t]*(=([^=]|$)|[-+*/%|&^]=|<<=|>>=|\\+\\+|--)")
set(call "[ \t]*\\.[ \t]*(clear|push_back|emplace_back|pop_back|assign|resize|insert|erase|append|reset|swap|fill)[ \t]*\\(")
set(copier "(memcpy|memmove|memset|strcpy|strncpy|strcat|strncat|snprintf|sprintf|std::fill|std::fill_n)")
# Calls that fill an argument other than the first.
set(filler "(^|[^A-Za-z0-9_])(GetDlgItemTextA|GetWindowTextA|LoadStringA|ReadFile|fread|std::swap)")
set(binder "(^|[\n@{}(])[ \t]*[A-Za-z_][A-Za-z0-9_:<>]*[ \t]*[&*][ \t]*[A-Za-z_][A-Za-z0-9_]*[ \t]*[={][ \t]*&?[ \t]*")
# A non-const pointer or reference bound to one of the choices of a "?:".
set(pointer_choice "(^|[\n@{}(])[ \t]*[A-Za-z_][A-Za-z0-9_:<>]*[ \t]*\\*[ \t]*[A-Za-z_][A-Za-z0-9_]*[ \t]*=[^@\n]*[?:][ \t]*")
set(reference_choice "(^|[\n@{}(])[ \t]*[A-Za-z_][A-Za-z0-9_:<>]*[ \t]*&[ \t]*[A-Za-z_][A-Za-z0-9_]*[ \t]*=[^@\n]*[?:][ \t]*")
set(ranged "for[ \t]*\\([ \t]*[A-Za-z_][A-Za-z0-9_:<>]*[ \t]*&[ \t]*[A-Za-z_][A-Za-z0-9_]*[ \t]*:[ \t]*")
# A write through the record's name as a pointer: *Name = ..., *(Name + i) += ...
set(deref "(^|[\n@{}):]|else)[ \t]*\\*[ \t]*\\(?[ \t]*")
set(offset "([ \t]*[-+][^()@\n]*)?\\)?")

# written(<lines holding the name> <name> <result>): whether the lines write the record.
function(written text name result)
    set(before "(^|[^A-Za-z0-9_ \t.>:*&]|[^:]:)[ \t]*")
    set(seen FALSE)
    if(text MATCHES "${before}${name}${path}${assign}"
       OR text MATCHES "(^|[^+-])(\\+\\+|--)[ \t]*${name}[^A-Za-z0-9_]"
       OR text MATCHES "${before}${name}${path}${call}"
       OR text MATCHES "${deref}${name}${path}${offset}${assign}"
       OR text MATCHES "(^|[^A-Za-z0-9_])${copier}[ \t]*\\([ \t]*(std::begin[ \t]*\\([ \t]*)?&?[ \t]*${name}[^A-Za-z0-9_]"
       OR text MATCHES "std::copy(_n)?[ \t]*\\([^@\n]*,[ \t]*(std::begin[ \t]*\\([ \t]*)?&?[ \t]*${name}${path}[ \t]*\\)?[ \t]*\\)"
       OR text MATCHES "${filler}[ \t]*\\([^@\n]*,[ \t]*&?[ \t]*${name}${path}[ \t]*[,)]"
       OR text MATCHES "${binder}${name}[^A-Za-z0-9_]"
       OR text MATCHES "${pointer_choice}&[ \t]*${name}[^A-Za-z0-9_]"
       OR text MATCHES "${reference_choice}${name}${path}[ \t]*[:@]"
       OR text MATCHES "${ranged}${name}[^A-Za-z0-9_]"
       OR text MATCHES "[{(,][ \t]*&[ \t]*${name}${path}[ \t]*[,)}]")
        set(seen TRUE)
    else()
        # The first argument of one of the program's copiers.
        set(first "([A-Za-z_][A-Za-z0-9_]*)[ \t]*\\([ \t]*(std::begin[ \t]*\\([ \t]*)?&?[ \t]*${name}[^A-Za-z0-9_]")
        # (Brackets in a list element would join it to the next: take them out first.)
        string(REGEX REPLACE "[][]" "|" text "${text}")
        string(REGEX MATCHALL "${first}" calls "${text}")
        foreach(one IN LISTS calls)
            string(REGEX MATCH "${first}" one "${one}")
            if(COPIER_${CMAKE_MATCH_1})
                set(seen TRUE)
                break()
            endif()
        endforeach()
    endif()
    set(${result} ${seen} PARENT_SCOPE)
endfunction()

# called(<lines holding the move> <move> <result>): whether the lines call the move (its
# declaration and definition left out).
function(called lines move result)
    set(seen FALSE)
    foreach(line IN LISTS lines)
        if(line MATCHES "^[ \t]*([A-Za-z_][A-Za-z0-9_:<>]*[ \t*&]+)+${move}[ \t]*\\("
           AND NOT line MATCHES "^[ \t]*(return|else|co_return)[ \t]")
            continue()
        endif()
        if(line MATCHES "(^|[^A-Za-z0-9_.>:]|::)[ \t]*${move}[ \t]*\\(")
            set(seen TRUE)
            break()
        endif()
    endforeach()
    set(${result} ${seen} PARENT_SCOPE)
endfunction()

# writes_of(<text> <skip> <result>): the records the text writes, directly or through a move
# (leaving out a call of the move <skip>).
function(writes_of text skip result)
    string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*" words "${text}")
    list(REMOVE_DUPLICATES words)
    string(REPLACE "\n" ";" lines "${text}")
    set(out)
    foreach(name IN LISTS words)
        if(DEFINED HEADER_${name})
            set(held ${lines})
            list(FILTER held INCLUDE REGEX "${name}")
            list(JOIN held "\n" held)
            written("${held}" ${name} seen)
            if(seen)
                list(APPEND out ${name})
            endif()
        elseif(DEFINED MOVE_${name} AND NOT name STREQUAL skip)
            set(held ${lines})
            list(FILTER held INCLUDE REGEX "${name}")
            called("${held}" ${name} seen)
            if(seen)
                list(APPEND out ${MOVE_${name}})
            endif()
        endif()
    endforeach()
    if(out)
        list(REMOVE_DUPLICATES out)
    endif()
    set(${result} "${out}" PARENT_SCOPE)
endfunction()

# body_of(<function> <header> <result>): the text of the function's definition, from the source
# file beside the header or from the header; empty when neither defines it.
function(body_of function header result)
    string(REGEX REPLACE "\\.h$" ".cpp" beside "${header}")
    set(out "")
    foreach(file IN ITEMS "${beside}" "${header}")
        if(NOT DEFINED TEXT_${file})
            continue()
        endif()
        set(text "\n${TEXT_${file}}")
        if(text MATCHES "\n[A-Za-z_][^\n@{}]*[ \t*&]${function}[ \t]*\\([^@{]*\\{")
            string(FIND "${text}" "${CMAKE_MATCH_0}" at)
            string(SUBSTRING "${text}" ${at} -1 text)
            string(FIND "${text}" "\n}" end)
            if(end GREATER 0)
                string(SUBSTRING "${text}" 0 ${end} out)
            else()
                set(out "${text}")
            endif()
            break()
        endif()
    endforeach()
    set(${result} "${out}" PARENT_SCOPE)
endfunction()

# --- Each table of moves says what its moves write -----------------------------------------------
# Every function declared in a header that holds a table and writing a record without taking it as
# an argument has its line, and each line names exactly the records its body writes.
set(declaration "(^|\n)[ \t]*(inline[ \t]+|template[ \t]*<[^>\n]*>[ \t\n]*)*[A-Za-z_][A-Za-z0-9_:<>]*[ \t*&]+([A-Za-z_][A-Za-z0-9_]*)[ \t]*\\(")
foreach(header IN LISTS table_headers)
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${header}")
    string(REGEX MATCHALL "${declaration}" found "${TEXT_${header}}")
    set(functions)
    foreach(one IN LISTS found)
        string(REGEX MATCH "${declaration}" one "${one}")
        list(APPEND functions ${CMAKE_MATCH_3})
    endforeach()
    list(APPEND functions ${TABLE_${shown}})
    list(REMOVE_DUPLICATES functions)
    foreach(function IN LISTS functions)
        body_of(${function} "${header}" body)
        if(body STREQUAL "")
            if(DEFINED MOVE_${function} OR RESTART_${function})
                fail("${MOVE_SHOWN_${function}}: ${function} in the table is no function defined "
                     "in ${shown} or the source file beside it")
            endif()
            continue()
        endif()
        if(RESTART_${function})
            continue()
        endif()
        writes_of("${body}" ${function} writes)
        foreach(name IN LISTS writes)
            if(NOT name IN_LIST MOVE_${function})
                fail("${shown}: ${function} writes ${name}, but the table of moves in ${shown} "
                     "does not say so (\"// Move ${function} writes ...\")")
            endif()
        endforeach()
        foreach(name IN LISTS MOVE_${function})
            if(DEFINED HEADER_${name} AND NOT name IN_LIST writes)
                fail("${MOVE_SHOWN_${function}}: the table says ${function} writes ${name}, but "
                     "its body does not")
            endif()
        endforeach()
    endforeach()
endforeach()

# --- The writes of each folder -------------------------------------------------------------------
foreach(file IN LISTS sources)
    set(folder ${FOLDER_${file}})
    set(text "${TEXT_${file}}")
    string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*" words "${text}")
    list(REMOVE_DUPLICATES words)
    string(REPLACE "\n" ";" lines "${text}")
    foreach(name IN LISTS words)
        set(hits)
        if(DEFINED HEADER_${name})
            # Only the lines that hold the name: a statement seldom spans lines.
            set(held ${lines})
            list(FILTER held INCLUDE REGEX "${name}")
            list(JOIN held "\n" held)
            written("${held}" ${name} seen)
            if(seen)
                set(hits ${name})
                set(how "")
            endif()
        elseif(DEFINED MOVE_${name})
            set(held ${lines})
            list(FILTER held INCLUDE REGEX "${name}")
            called("${held}" ${name} seen)
            if(seen)
                set(hits ${MOVE_${name}})
                set(how " through ${name}")
            endif()
        endif()
        foreach(record IN LISTS hits)
            if(NOT DEFINED HEADER_${record})
                continue()
            endif()
            list(APPEND FOUND_${record} ${folder})
            if(NOT folder IN_LIST RECORD_${record})
                file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
                fail("${shown} writes ${record}${how}, but ${HEADER_${record}} does not list "
                     "${folder}/ among its writers")
            endif()
        endforeach()
    endforeach()
endforeach()

# --- Each list names only folders that write -----------------------------------------------------
# A folder on a list writes at least one of the records the list covers, or its note says how it
# writes unseen; a folder whose note says so and whose write is seen drops the note.
foreach(id RANGE 1 ${lists})
    set(found)
    foreach(name IN LISTS LIST_RECORDS_${id})
        list(APPEND found ${FOUND_${name}})
    endforeach()
    list(JOIN LIST_RECORDS_${id} ", " names)
    foreach(folder IN LISTS LIST_WRITERS_${id})
        if(folder IN_LIST LIST_UNSEEN_${id})
            if(folder IN_LIST found)
                fail("${LIST_HEADER_${id}}: the list of ${names} says ${folder}/ writes unseen, "
                     "but a write from ${folder}/ is seen: drop the note")
            endif()
        elseif(NOT folder IN_LIST found)
            fail("${LIST_HEADER_${id}}: the list of ${names} names ${folder}/, but no write from "
                 "${folder}/ is seen: take it off the list, or say how it writes, "
                 "\"${folder} (not seen: how)\"")
        endif()
    endforeach()
endforeach()
if(REPORT)
    foreach(name IN LISTS records)
        set(found ${FOUND_${name}})
        if(found)
            list(REMOVE_DUPLICATES found)
        endif()
        set(idle)
        foreach(folder IN LISTS RECORD_${name})
            if(NOT folder IN_LIST found)
                list(APPEND idle ${folder})
            endif()
        endforeach()
        list(JOIN found " " found)
        if(idle)
            list(JOIN idle " " idle)
            set(found "${found} (listed, no write of this record seen: ${idle})")
        endif()
        message(STATUS "${HEADER_${name}} ${name}: ${found}")
    endforeach()
endif()

if(errors GREATER 0)
    message(FATAL_ERROR "${errors} record writer error(s): name the folder in the record's "
                        "\"// Written by:\" line, or write the record through a folder it lists")
endif()
