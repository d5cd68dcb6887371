#!/usr/bin/env bash
# make demo: writes sample dumps into BUILD/demo, made afresh on each run, and runs the suite on
# them as an engineer would, with the commands as one can type them (the programs that print
# Japanese are asked for UTF-8). Each program's steps are one script in tools/demo.d/, run in
# name order.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
demo=$build/demo
rm -rf "$demo"
mkdir "$demo"
export BIN="$build/bin" DEMO="$demo"
# Shows a command and its output.
show() {
  echo
  echo "\$ $*"
  "$@" 2>&1 || true
}
export -f show
for step in "$here"/demo.d/*.sh; do
  [ -e "$step" ] || continue
  (cd "$demo" && bash "$step")
done
echo
echo "sample dumps in $demo"
