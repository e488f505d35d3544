#!/usr/bin/env bash
# Sets up, builds and runs the tests. Without an argument it runs every stage, as CI does:
#   default  the tests of the default build (build/)
#   asan     the tests of the folders without a display under AddressSanitizer and UBSan
#            (build-asan/)
#   package  the .deb made from build/ (cpack), unpacked into a scratch root and run from there
#            (scripts/check-package.sh); no second build
#   fuzz     every fuzzer for ORV_FUZZ_SECONDS (30) on its checked-in seeds (build-fuzz/)
# One stage alone: scripts/test.sh default|package|asan|fuzz. Each stage's minutes are printed.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
timings=()

timed()
{
    local label=$1 start=$SECONDS
    shift
    "$@"
    local took=$((SECONDS - start))
    timings+=("$(printf '%-14s %3dm %02ds' "$label" $((took / 60)) $((took % 60)))")
    echo "== $label took $((took / 60))m $((took % 60))s" >&2
}

# What each fuzzer reached: libFuzzer's closing line ("#runs DONE cov: … ft: … corp: …").
fuzz_summary()
{
    awk '/^[0-9]+\/[0-9]+ Test: / { name = $3 } /DONE +cov:/ { print "   ", name, $0 }' \
        build-fuzz/Testing/Temporary/LastTest.log >&2
}

run_stage()
{
    local preset=$1
    if [ "$preset" = package ]; then
        # Alone, the stage first brings build/ up to date (nothing to do after the default stage).
        [ "${#stages[@]}" -gt 1 ] || timed "default build" scripts/setup.sh default
        timed "package check" scripts/check-package.sh build
        return
    fi
    timed "$preset build" scripts/setup.sh "$preset"
    timed "$preset tests" ctest --preset "$preset" -j"$jobs"
    [ "$preset" != fuzz ] || fuzz_summary
}

case "${1:-all}" in
all) stages=(default package asan fuzz) ;;
default | package | asan | fuzz) stages=("$1") ;;
*)
    echo "usage: scripts/test.sh [default|package|asan|fuzz]" >&2
    exit 2
    ;;
esac
for stage in "${stages[@]}"; do
    run_stage "$stage"
done
printf '%s\n' "${timings[@]}" >&2
