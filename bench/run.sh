#!/usr/bin/env bash
# make bench: times the suite's programs on generated dumps against plain tools over the same
# bytes and prints the ratios. Each program's benchmark is one script bench/*.bench.sh.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/dump-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
export BIN="$build/bin" WORK="$work"
# The figures mean something only for an optimised build (the default, RelWithDebInfo, is -O2).
level=$(grep -m1 -o -- ' -O[0-3s]' "$build/build.ninja" 2>/dev/null || echo " unoptimised")
echo "build: $build,$level; medians of ${RUNS:-7} runs side by side, output to /dev/null"
source "$here/timing.sh"
for b in "$here"/*.bench.sh; do
  [ -e "$b" ] || continue
  (cd "$work" && source "$here/timing.sh" && source "$b")
done
