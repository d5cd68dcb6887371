# dumptriage against the same steps run one by one as separate programs, each writing the
# files the triage writes (the step outputs, the listing in UTF-8 and the JSON Lines): on the
# generated web dump (dumpcarve -w, autocarve, three forms of the merge, hardflag) and on the
# 64-ring trace set (copies of the rings, three forms of the merge). Goal: at most 1.5.
mkdir -p "$WORK/triage/web" "$WORK/triage/rings" && cd "$WORK/triage"
"$BIN/dumpgen" web-dump web --seed 3 >/dev/null
"$BIN/dumpgen" trace-bench rings --seed 5 mixed 64 16384 64 >/dev/null
# The three forms of the merge of the trace areas in the current folder.
merge="files=\$(ls s1* | grep -v -e hard -e detach) &&
  '$BIN/ringview' \$files >listing.txt && '$BIN/ringview' --encoding=utf-8 \$files >trace.txt &&
  '$BIN/ringview' --json \$files >trace.jsonl"
web_steps="rm -rf steps && mkdir steps && cp web/* steps/ && cd steps && '$BIN/dumpcarve' -w >carve.txt &&
  '$BIN/autocarve' >auto.txt && $merge && '$BIN/hardflag'"
rings_steps="rm -rf steps && mkdir steps && cp rings/* steps/ && cd steps && $merge"
for set in web rings; do
  steps=${set}_steps
  read -r triage separate <<<"$(RUNS=${RUNS:-3} side_by_side "rm -rf report && '$BIN/dumptriage' -q -o report $set" "${!steps}")"
  echo "dumptriage / the same steps one by one, $set: $(ratio "$triage" "$separate") (goal: at most 1.5;" \
    "$((triage / 1000)) ms against $((separate / 1000)) ms)"
done
# Memory: the triage holds no listing, so its peak stays near that of the merge alone.
if [ -x /usr/bin/time ]; then
  rm -rf report steps && mkdir steps && cp rings/* steps/
  triage_kb=$(/usr/bin/time -f %M "$BIN/dumptriage" -q -o report rings 2>&1 >/dev/null | tail -1)
  merge_kb=$(cd steps && /usr/bin/time -f %M "$BIN/ringview" --json $(ls s1* | grep -v -e hard -e detach) 2>&1 >/dev/null | tail -1)
  echo "peak memory on the 64 rings: dumptriage $((triage_kb / 1024)) MB, ringview --json alone $((merge_kb / 1024)) MB"
fi
rm -rf report steps
cd "$WORK"
