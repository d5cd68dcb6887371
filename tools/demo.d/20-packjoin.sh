#!/usr/bin/env bash
# A web dump that arrived cut into three pieces, each packed in an LHA archive: packjoin unpacks
# them into a new folder (answering the folder question with y) and joins the pieces into the
# whole dump, which dumpcarve then cuts into area files.
set -uo pipefail
mkdir -p packed && cd packed
"$BIN/dumpgen" archives . CACHE00 3 --seed 11
show ls -l
echo
echo "\$ echo y | $BIN/packjoin --encoding=utf-8 joined"
echo y | "$BIN/packjoin" --encoding=utf-8 joined 2>&1
echo "exit code ${PIPESTATUS[1]}"
show ls -l joined
if [ -x "$BIN/dumpcarve" ]; then
  cd joined
  echo
  echo "\$ $BIN/dumpcarve -w | head -12"
  "$BIN/dumpcarve" -w 2>&1 | head -12 || true
else
  echo "(dumpcarve is not built: the joined dump is left as it is)"
fi
