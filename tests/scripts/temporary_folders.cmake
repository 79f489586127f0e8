# What the test programs leave in the temporary directory: a passing test removes whatever it made
# there. Each CTest entry runs with TMPDIR set to a folder of its own under ROOT; this script
# empties those folders before the entries run and names what is left in them afterwards.
#
#   cmake -DMODE=prepare -DROOT=<dir> -DENTRIES=<entry,entry,...> -P temporary_folders.cmake
#       ROOT holds one empty folder per entry and nothing else.
#   cmake -DMODE=check -DROOT=<dir> -P temporary_folders.cmake
#       Fails naming each entry whose folder is not empty, with what it holds.
#   cmake -DMODE=by-hand -DROOT=<dir> -DPROGRAM=<test program> [-DFILTER=<gtest filter>]
#         -P temporary_folders.cmake
#       Runs the test program as a developer starts it by hand (no KELDOR_DRIVE, XDG_RUNTIME_DIR
#       or CUPS_SERVER: it makes its own in the temporary directory; no sanitizer options: it
#       carries its own) with TMPDIR an empty folder ROOT, and fails when it fails or when ROOT is
#       not empty afterwards.

# The paths under <folder> (folders and files, hidden ones too), relative to it; at most 20.
function(left_behind folder out)
    file(GLOB_RECURSE found LIST_DIRECTORIES true RELATIVE "${folder}" "${folder}/*")
    list(SORT found)
    list(LENGTH found count)
    if(count GREATER 20)
        list(SUBLIST found 0 20 found)
        list(APPEND found "... (${count} in all)")
    endif()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

if(NOT ROOT)
    message(FATAL_ERROR "ROOT is not set")
endif()

if(MODE STREQUAL "prepare")
    string(REPLACE "," ";" entries "${ENTRIES}")
    file(REMOVE_RECURSE "${ROOT}")
    foreach(entry IN LISTS entries)
        file(MAKE_DIRECTORY "${ROOT}/${entry}")
    endforeach()

elseif(MODE STREQUAL "check")
    if(NOT IS_DIRECTORY "${ROOT}")
        message(FATAL_ERROR "${ROOT} is missing: the temporary folders were never prepared")
    endif()
    file(GLOB entries LIST_DIRECTORIES true RELATIVE "${ROOT}" "${ROOT}/*")
    list(SORT entries)
    set(failures "")
    foreach(entry IN LISTS entries)
        left_behind("${ROOT}/${entry}" found)
        if(found)
            list(JOIN found "\n    " lines)
            string(APPEND failures
                   "${entry} left in its temporary folder ${ROOT}/${entry}:\n    ${lines}\n")
        endif()
    endforeach()
    if(failures)
        string(STRIP "${failures}" failures)
        message(FATAL_ERROR "Test programs left files behind in the temporary directory (a test "
                            "that failed may have left its own; a passing test leaves none):\n"
                            "${failures}")
    endif()
    list(LENGTH entries count)
    message(STATUS "${count} temporary folders, all empty")

elseif(MODE STREQUAL "by-hand")
    file(REMOVE_RECURSE "${ROOT}")
    file(MAKE_DIRECTORY "${ROOT}")
    unset(ENV{KELDOR_DRIVE})
    unset(ENV{XDG_RUNTIME_DIR})
    unset(ENV{CUPS_SERVER})
    unset(ENV{ASAN_OPTIONS})
    unset(ENV{UBSAN_OPTIONS})
    unset(ENV{LSAN_OPTIONS})
    set(ENV{TMPDIR} "${ROOT}")
    set(args --gtest_brief=1)
    if(FILTER)
        list(APPEND args "--gtest_filter=${FILTER}")
    endif()
    execute_process(COMMAND "${PROGRAM}" ${args} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${PROGRAM} failed (${rc})")
    endif()
    left_behind("${ROOT}" found)
    if(found)
        list(JOIN found "\n    " lines)
        message(FATAL_ERROR "${PROGRAM}, started by hand, left in the temporary folder it was "
                            "given, ${ROOT}:\n    ${lines}")
    endif()
    file(REMOVE_RECURSE "${ROOT}")

else()
    message(FATAL_ERROR "MODE must be prepare, check or by-hand, not '${MODE}'")
endif()
