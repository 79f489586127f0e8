# What the tests of the build checks share: a scratch folder, expect(), which runs the check
# (`checker`, set by the including file) on a tree and holds its outcome and output, and
# copy_program_tree(), a copy of the program folders to plant in.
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

# The program folders of the real tree copied into <dir>.
function(copy_program_tree dir)
    foreach(folder engine platform state resources ui products scenarios textreports printing
                   graphs input pages workspace shell)
        file(COPY "${SOURCE_DIR}/${folder}" DESTINATION "${dir}")
    endforeach()
endfunction()
