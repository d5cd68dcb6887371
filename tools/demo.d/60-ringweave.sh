# Early trace merger: the host command, interrupt, module and job rings of both controllers of
# a first-generation array, to the console and to a report file; then a second-generation set,
# whose ".00" files carry the dump prefix.
set -euo pipefail
mkdir -p early-first early-second
"$BIN/dumpgen" early early-first --seed 11 first --rings 8 --entries 6
"$BIN/dumpgen" early early-second --seed 12 second --rings 16 --entries 5
cd early-first
show "$BIN/ringweave" --encoding=utf-8 c0-hcmd.00 c1-hcmd.01 c0-int.00 c1-int.01 c0-modu.00 c1-modu.01 c0-job.00 c1-job.01
show "$BIN/ringweave" --encoding=utf-8 -p2 -o report.txt c0-hcmd.00 c1-hcmd.01 c0-job.00
show cat report.txt
cd ../early-second
show "$BIN/ringweave" --encoding=utf-8 -qz220 c0-hcmd.00 c1-hcmd.01 c0-err.00 c1-fail.01 c0-dcmd.00
show "$BIN/ringweave" --encoding=utf-8 -qz220 -t -o report.txt c0-int.00 c1-int.01 c0-modu.00 c1-job.01
show cat report.txt
