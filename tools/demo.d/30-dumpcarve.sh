#!/usr/bin/env bash
# The splitter on a web dump: dumpcarve cuts the cache record into area files and message
# listings, ringview reads some of the trace rings, hardflag answers a batch script.
set -uo pipefail
mkdir -p web && cd web
"$BIN/dumpgen" web-dump . --seed 11
show "$BIN/dumpcarve" -w
show head -c 246 C0-MSG.TXT
if [ -x "$BIN/ringview" ]; then
  echo
  echo "\$ $BIN/ringview --encoding=utf-8 s1host.00 s1err.00 s1err.01 | head -40"
  "$BIN/ringview" --encoding=utf-8 s1host.00 s1err.00 s1err.01 2>&1 | head -40 || true
else
  echo "(ringview is not built: skipping the trace listing)"
fi
echo
echo "\$ $BIN/hardflag; echo \"exit code \$?\""
"$BIN/hardflag"
echo "exit code $?"
