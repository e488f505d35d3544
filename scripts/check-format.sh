#!/usr/bin/env bash
# Checks that the tracked C++ files follow .clang-format, without changing them.
# scripts/check-format.sh [FILE...]: only those files. Exits non-zero and lists the
# differences when a file needs formatting.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh clang-format

if [ $# -gt 0 ]; then
    files=("$@")
else
    # Tracked files that a change in progress has deleted are left out.
    files=()
    while IFS= read -r file; do
        [ -f "$file" ] && files+=("$file")
    done < <(git ls-files '*.cpp' '*.h')
fi
clang-format --dry-run -Werror "${files[@]}"
