# The triage of a folder that mixes several dumps: what dumptriage recognises, the steps it
# runs, the opening of its summary, and where its report lies. The dump folder itself is never
# written.
set -uo pipefail
mkdir -p triage-sample
"$BIN/dumpgen" triage-folder triage-sample mixed --seed 3
echo
echo "\$ $BIN/dumptriage triage-sample"
"$BIN/dumptriage" triage-sample
echo "exit code $?"
show head -40 triage-sample-triage/summary.txt
echo
echo "report: $DEMO/triage-sample-triage/report.html"
