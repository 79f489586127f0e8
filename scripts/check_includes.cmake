# Fails when a program folder includes a header of a folder that is not below it. The folders from
# low to high (folders of one level, if any, may not include each other): a lower folder reaches a
# higher one only through a hook that shell/install_hooks.cpp sets.
#   cmake -DSOURCE_DIR=<top of the tree> -P scripts/check_includes.cmake
set(KELDOR_LEVELS engine platform state resources ui products scenarios textreports printing graphs
    input pages workspace shell)

if(NOT SOURCE_DIR)
    get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()

set(level 0)
set(folders)
foreach(group IN LISTS KELDOR_LEVELS)
    string(REPLACE " " ";" names "${group}")
    foreach(name IN LISTS names)
        set(LEVEL_${name} ${level})
        list(APPEND folders ${name})
    endforeach()
    math(EXPR level "${level} + 1")
endforeach()

set(count 0)
foreach(folder IN LISTS folders)
    file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
    list(SORT files)
    foreach(file IN LISTS files)
        file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/")
        foreach(line IN LISTS lines)
            if(NOT line MATCHES "\"([A-Za-z0-9_]+)/([^\"]+)\"")
                continue()
            endif()
            set(included "${CMAKE_MATCH_1}")
            if(NOT DEFINED LEVEL_${included} OR included STREQUAL folder)
                continue()
            endif()
            if(NOT LEVEL_${included} LESS LEVEL_${folder})
                file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
                string(STRIP "${line}" line)
                message(SEND_ERROR "${shown}: ${line}: ${included}/ is not below ${folder}/")
                math(EXPR count "${count} + 1")
            endif()
        endforeach()
    endforeach()
endforeach()

if(count GREATER 0)
    list(JOIN KELDOR_LEVELS ", " order)
    message(FATAL_ERROR "${count} include(s) point up or sideways; the folders from low to high: "
                        "${order}")
endif()
