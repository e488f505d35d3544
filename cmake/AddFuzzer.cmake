# add_fuzzer(name SOURCES ... LIBS ...): a libFuzzer program, built only with -DORV_FUZZ=ON
# and clang, and part of the target `fuzzers`. Never part of the test run of other builds.
#
# Beside the fuzzer's CMakeLists.txt: its seeds in corpus/<name>/ (required), and when
# needed a dictionary <name>.dict and leak suppressions <name>.supp for system libraries
# that never free what they keep. Each fuzzer is also a CTest test of the fuzz build (label
# "fuzz") that fuzzes for ORV_FUZZ_SECONDS from its seeds, in the same private home and
# temporary directories as the Qt tests; what it finds goes to corpus/ and artifacts/ in
# the build tree, never into the source tree.
include(AddQTest)

if(ORV_FUZZ)
    set(ORV_FUZZ_SECONDS 30 CACHE STRING "How long each fuzzer runs as a CTest test")
    add_custom_target(fuzzers)
    # Only the fuzzers are tests of a fuzz build, so testing is enabled here and not with
    # BUILD_TESTING (this file is included by the top-level CMakeLists.txt).
    enable_testing()
endif()

function(add_fuzzer name)
    if(NOT ORV_FUZZ)
        return()
    endif()
    cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${F_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    add_dependencies(fuzzers ${name})

    set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
    if(NOT IS_DIRECTORY ${seeds})
        message(FATAL_ERROR "${name} has no seed corpus in ${seeds}")
    endif()
    set(found ${CMAKE_CURRENT_BINARY_DIR}/corpus/${name})
    set(artifacts ${CMAKE_CURRENT_BINARY_DIR}/artifacts)
    file(MAKE_DIRECTORY ${found} ${artifacts})
    set(options -max_total_time=${ORV_FUZZ_SECONDS} -timeout=25 -rss_limit_mb=2560
                -print_final_stats=1 -artifact_prefix=${artifacts}/${name}-)
    set(dictionary ${CMAKE_CURRENT_SOURCE_DIR}/${name}.dict)
    if(EXISTS ${dictionary})
        list(APPEND options -dict=${dictionary})
    endif()
    # libFuzzer adds what it finds to the first directory and only reads the others.
    add_test(NAME ${name}
             COMMAND /bin/sh ${ORV_QTEST_RUNNER} ${ORV_QTEST_ROOT}/${name}
                     $<TARGET_FILE:${name}> ${options} ${found} ${seeds})
    set(environment QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8)
    set(suppressions ${CMAKE_CURRENT_SOURCE_DIR}/${name}.supp)
    if(EXISTS ${suppressions})
        list(APPEND environment LSAN_OPTIONS=suppressions=${suppressions})
    endif()
    math(EXPR timeout "${ORV_FUZZ_SECONDS} + 120")
    set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT ${timeout} ENVIRONMENT "${environment}")
endfunction()
