#!/usr/bin/env bash
# make demo: writes sample dumps into BUILD/demo, made afresh on each run, and runs the suite on
# them as an engineer would, showing the code page 932 output as UTF-8. Each program's steps are
# one script in tools/demo.d/, run in name order.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
demo=$build/demo
rm -rf "$demo"
mkdir "$demo"
export BIN="$build/bin" DEMO="$demo"
# Shows a command and its output converted from code page 932.
show() {
  echo
  echo "\$ $*"
  "$@" 2>&1 | iconv -f CP932 -t UTF-8 || true
}
export -f show
for step in "$here"/demo.d/*.sh; do
  [ -e "$step" ] || continue
  (cd "$demo" && bash "$step")
done
echo
echo "sample dumps in $demo"
