# Back-end loop diagnosis: the counter listing, the weighting tables and the isolation result
# of a two-path dump, then the isolation of a one-path, twelve-drive dump.
set -euo pipefail
mkdir -p loops loops-one-path
"$BIN/dumpgen" loops loops --seed 7
"$BIN/dumpgen" loops loops-one-path --seed 7 one-path
cd loops
show "$BIN/loopdiag" -c1 -C0 -P0 -L1
show "$BIN/loopdiag" -c2 -C1 -P1 -L0
show "$BIN/loopdiag" -a1 -C0 -P0 -L1
show "$BIN/loopdiag"
cd ../loops-one-path
show "$BIN/loopdiag2" -a1 -C0 -L0
show "$BIN/loopdiag2"
