# Fails when a program file writes a shared record that its folder may not write. Every mutable
# record declared extern in a header of engine/, state/, graphs/ or scenarios/ carries the folders
# that write it in a comment line above its declaration:
#     // Written by: engine scenarios input
#     // Written by: engine/, scenarios/ (recalc), input/ (water form)
# (folder names, with or without "/" and ","; text in parentheses is a note; a long list goes on in
# the comment lines right below; "// Written by: (only the tests set it)" names no folder). The
# list covers the extern declarations below it up to the next blank line or the next "Written by"
# line. A record without such a line fails the check, and so does a write from a folder the line
# does not name.
#   cmake -DSOURCE_DIR=<top of the tree> -P scripts/check_record_writers.cmake
#   (-DREPORT=ON prints each record's writing folders as this script finds them.)
#
# A write, as seen here (comments left out): an assignment, compound assignment, ++ or -- on the
# name, one of its elements or members; the destination of memcpy, memmove, memset, strcpy, strncpy,
# strcat, snprintf, sprintf, std::copy, std::fill and of the program's copiers that take the
# destination first (CopyText, SetField, SetFilter, CopyProductSet, the workspace item table's add
# and addf, which reading a workspace fills); an argument of GetDlgItemTextA, GetWindowTextA,
# LoadStringA, ReadFile, fread or std::swap; a clearing or growing member call
# (clear, push_back, resize, ...); a non-const reference or pointer bound to it (also in a range
# for); its address, or an element's or member's, passed in an argument list or a brace list.
# Not seen: an array passed as a plain argument to another function that fills it, a call whose
# destination stands on a later line than the call's name, a write through a pointer or reference
# obtained elsewhere (a function returning one, a pointer passed on), a write through a macro, index
# expressions with nested brackets, and names built by the preprocessor; the lists in the headers
# name those writers too. Putting records back to their start values (StartValues) and the writes
# of tests/, bench/ and fuzz/ are not counted.
cmake_minimum_required(VERSION 3.20)
set(KELDOR_RECORD_FOLDERS engine state graphs scenarios)
set(KELDOR_PROGRAM_FOLDERS engine platform state resources ui products scenarios textreports
    printing graphs input pages workspace shell)

if(NOT SOURCE_DIR)
    get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()

set(errors 0)
set(records)

# --- The records and their lists ------------------------------------------------------------------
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
        set(have_writers FALSE)
        set(number 0)
        set(continues FALSE)
        foreach(line IN LISTS lines)
            math(EXPR number "${number} + 1")
            set(is_list FALSE)
            if(line MATCHES "^[ \t]*//[ \t]*Written by:(.*)$")
                set(list_text "${CMAKE_MATCH_1}")
                set(writers)
                set(is_list TRUE)
            elseif(continues AND line MATCHES "^[ \t]*//([a-z /,\t]+)$")
                # A list too long for one line goes on in the next comment lines.
                set(list_text "${CMAKE_MATCH_1}")
                set(is_list TRUE)
            endif()
            set(continues FALSE)
            if(is_list)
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
                if(NOT have_writers AND NOT REPORT)
                    message(SEND_ERROR "${shown}:${number}: ${name} has no \"// Written by:\" line")
                    math(EXPR errors "${errors} + 1")
                endif()
                list(APPEND records ${name})
                set(RECORD_${name} "${writers}")
                set(HEADER_${name} "${shown}")
                set(FOUND_${name})
            endforeach()
        endforeach()
    endforeach()
endforeach()

# --- The writes ---------------------------------------------------------------------------------
# What may follow the name: indices and members, then the operator of a write.
set(path "([ \t]*\\[[^]\n]*\\])*([ \t]*(\\.|->)[ \t]*[A-Za-z_][A-Za-z0-9_]*([ \t]*\\[[^]\n]*\\])*)*")
set(assign "[ \t]*(=([^=]|$)|[-+*/%|&^]=|<<=|>>=|\\+\\+|--)")
set(call "[ \t]*\\.[ \t]*(clear|push_back|emplace_back|pop_back|assign|resize|insert|erase|append|reset|swap|fill)[ \t]*\\(")
set(copier "(memcpy|memmove|memset|strcpy|strncpy|strcat|strncat|snprintf|sprintf|std::fill|std::fill_n|CopyText|SetField|SetFilter|CopyProductSet|add|addf)")
# Calls that fill an argument other than the first.
set(filler "(^|[^A-Za-z0-9_])(GetDlgItemTextA|GetWindowTextA|LoadStringA|ReadFile|fread|std::swap)")
set(binder "(^|[\n@{}(])[ \t]*[A-Za-z_][A-Za-z0-9_:<>]*[ \t]*[&*][ \t]*[A-Za-z_][A-Za-z0-9_]*[ \t]*[={][ \t]*&?[ \t]*")
set(ranged "for[ \t]*\\([ \t]*[A-Za-z_][A-Za-z0-9_:<>]*[ \t]*&[ \t]*[A-Za-z_][A-Za-z0-9_]*[ \t]*:[ \t]*")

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
        string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*" words "${text}")
        list(REMOVE_DUPLICATES words)
        string(REPLACE "\n" ";" lines "${text}")
        foreach(name IN LISTS words)
            if(NOT DEFINED HEADER_${name})
                continue()
            endif()
            # Only the lines that hold the name: a statement seldom spans lines.
            set(text ${lines})
            list(FILTER text INCLUDE REGEX "${name}")
            list(JOIN text "\n" text)
            set(before "(^|[^A-Za-z0-9_ \t.>:*&]|[^:]:)[ \t]*")
            if(text MATCHES "${before}${name}${path}${assign}"
               OR text MATCHES "(^|[^+-])(\\+\\+|--)[ \t]*${name}[^A-Za-z0-9_]"
               OR text MATCHES "${before}${name}${path}${call}"
               OR text MATCHES "(^|[^A-Za-z0-9_])${copier}[ \t]*\\([ \t]*(std::begin[ \t]*\\([ \t]*)?&?[ \t]*${name}[^A-Za-z0-9_]"
               OR text MATCHES "std::copy(_n)?[ \t]*\\([^@\n]*,[ \t]*(std::begin[ \t]*\\([ \t]*)?&?[ \t]*${name}${path}[ \t]*\\)?[ \t]*\\)"
               OR text MATCHES "${filler}[ \t]*\\([^@\n]*,[ \t]*&?[ \t]*${name}${path}[ \t]*[,)]"
               OR text MATCHES "${binder}${name}[^A-Za-z0-9_]"
               OR text MATCHES "${ranged}${name}[^A-Za-z0-9_]"
               OR text MATCHES "[{(,][ \t]*&[ \t]*${name}${path}[ \t]*[,)}]")
                file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
                list(APPEND FOUND_${name} ${folder})
                if(NOT folder IN_LIST RECORD_${name} AND NOT REPORT)
                    message(SEND_ERROR "${shown} writes ${name}, but ${HEADER_${name}} does not "
                                       "list ${folder}/ among its writers")
                    math(EXPR errors "${errors} + 1")
                endif()
            endif()
        endforeach()
    endforeach()
endforeach()

if(REPORT)
    foreach(name IN LISTS records)
        set(found ${FOUND_${name}})
        if(found)
            list(REMOVE_DUPLICATES found)
        endif()
        list(JOIN found " " found)
        message(STATUS "${HEADER_${name}} ${name}: ${found}")
    endforeach()
endif()

if(errors GREATER 0)
    message(FATAL_ERROR "${errors} record writer error(s): name the folder in the record's "
                        "\"// Written by:\" line, or write the record through a folder it lists")
endif()
