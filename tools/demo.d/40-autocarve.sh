#!/usr/bin/env bash
# The automatic dumps of both controllers, taken out of the web dump of the earlier step (or a
# fresh one), then out of the two area dumps ctlfdump.00 and ctlfdump.01.
set -uo pipefail
mkdir -p auto areas
cd auto
if [ -e ../web/CACHE00.DMP ]; then
  ln -sf ../web/CACHE00.DMP CACHE00.DMP
else
  "$BIN/dumpgen" web-dump . --seed 11
fi
show "$BIN/autocarve"
show ls -l
show cat DMPSTAT0.TXT
show head -3 ERRLOG1.TXT
cd ../areas
"$BIN/dumpgen" areas . --seed 11
show "$BIN/autocarve"
show cat DMPSTAT1.TXT
