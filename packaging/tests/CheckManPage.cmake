# cmake -DPROGRAM=FILE -DPAGE=FILE.1 [-DGROFF=groff] -P CheckManPage.cmake
# The manual page keeps up with the program's --help: every option it prints and every
# command it lists ("  profile create ...") is in the page. With groff the page must also
# format without a warning.
cmake_minimum_required(VERSION 3.25)
foreach(var PROGRAM PAGE)
    if(NOT ${var})
        message(FATAL_ERROR "${var} not given")
    endif()
endforeach()

execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR help STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} --help failed (${result})")
endif()

# The page as text a reader would search: roff escapes for hyphens and fonts removed.
file(READ ${PAGE} page)
string(REPLACE "\\-" "-" page "${page}")
string(REGEX REPLACE "\\\\f[BIRP]" "" page "${page}")

string(REGEX MATCHALL "--[a-z][a-z-]*" options "${help}")
set(wanted ${options})
string(REPLACE "\n" ";" lines "${help}")
foreach(line IN LISTS lines)
    # A command line of the usage: two blanks, then the command and its verbs.
    if(line MATCHES "^  exit codes:")
        continue()
    endif()
    if(line MATCHES "^  ([a-z]+( [a-z|]+)?)( |$)")
        list(APPEND wanted "${CMAKE_MATCH_1}")
    endif()
endforeach()
list(REMOVE_DUPLICATES wanted)

set(missing)
foreach(word IN LISTS wanted)
    string(FIND "${page}" "${word}" at)
    if(at EQUAL -1)
        list(APPEND missing "${word}")
    endif()
endforeach()
if(missing)
    list(JOIN missing ", " missing)
    message(FATAL_ERROR "${PAGE} lacks what --help names: ${missing}")
endif()

if(GROFF)
    execute_process(COMMAND ${GROFF} -man -Tutf8 -ww -z ${PAGE} ERROR_VARIABLE warnings RESULT_VARIABLE result)
    if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
        message(FATAL_ERROR "${PAGE} does not format cleanly:\n${warnings}")
    endif()
endif()
list(LENGTH wanted count)
message(STATUS "${PAGE}: all ${count} options and commands of --help are described")
