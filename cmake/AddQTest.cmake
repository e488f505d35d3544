include_guard(GLOBAL)

# add_qtest(name SOURCES ... LIBS ... [ENV VAR=VALUE ...])
# One Qt Test executable registered with CTest and run offscreen. Each test runs with its
# own HOME and XDG config, data, cache and runtime directories under testenv/<name>/ of the
# build tree, emptied before every run, and with TMPDIR in testenv/tmp/: no test sees another
# test's or the user's settings, and a test run writes nothing outside the build tree.
# Temporary files share one short directory because socket paths under a QTemporaryDir must
# stay within the 107 bytes of a local socket address.
set(ORV_QTEST_ROOT ${CMAKE_BINARY_DIR}/testenv)
set(ORV_QTEST_RUNNER ${CMAKE_BINARY_DIR}/run-qtest.sh)
file(WRITE ${ORV_QTEST_RUNNER} [=[#!/bin/sh
# run-qtest.sh TESTENV/NAME PROGRAM [ARGUMENTS...], written by cmake/AddQTest.cmake.
dir=$1
tmp=${dir%/*}/tmp
shift
rm -rf "$dir" || exit 1
mkdir -p "$dir/home" "$dir/config" "$dir/data" "$dir/cache" "$tmp" || exit 1
mkdir -m 700 "$dir/runtime" || exit 1
export HOME="$dir/home" XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" \
    XDG_CACHE_HOME="$dir/cache" XDG_RUNTIME_DIR="$dir/runtime" TMPDIR="$tmp"
exec "$@"
]=])

function(add_qtest name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS;ENV" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
    target_compile_definitions(${name} PRIVATE
        ORV_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/../shared/fixtures"
        ORV_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        ORV_BINARY_DIR="${PROJECT_BINARY_DIR}")
    add_test(NAME ${name} COMMAND /bin/sh ${ORV_QTEST_RUNNER} ${ORV_QTEST_ROOT}/${name} $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;${T_ENV}"
        TIMEOUT 300)
endfunction()
