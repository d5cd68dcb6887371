#!/bin/sh
# run_fuzz.sh FUZZ_BUILD DUMPGEN: runs every fuzz target of FUZZ_BUILD/fuzz/bin, one after the
# other, as FUZZ_JOBS processes sharing one corpus, each for FUZZ_SECONDS seconds (or, when
# FUZZ_RUNS is set, until together they have run FUZZ_RUNS inputs). Prints the executions and
# the coverage of each target and fails when any target left a finding in
# FUZZ_BUILD/fuzz/findings/. Runs on different FUZZ_TARGETS may share the build at once.
set -u
build=$(cd "$1" && pwd)
dumpgen=$2
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-6}
runs=${FUZZ_RUNS:-}
here=$(cd "$(dirname "$0")" && pwd)

# Largest input per target: a trace entry is at most 2050 bytes, the error area 16640; the
# directory of an automatic-dump area gets about thirty entries in 1024 bytes.
max_len() {
  case $1 in
    loopdiag_area_fuzz) echo 17000 ;;
    autocarve_directory_fuzz | packjoin_listing_fuzz) echo 1024 ;;
    *) echo 4096 ;;
  esac
}

# Inputs run by the processes whose logs are named.
executed() {
  cat "$@" | sed -n 's/^stat::number_of_executed_units: *//p' | awk '{n += $1} END {print n + 0}'
}

# The coverage a process reached, from the last status line of its log: code edges (cov) and
# features (ft), the most that one of the processes whose logs are named saw.
coverage() {
  for log in "$@"; do grep -a '^#[0-9]' "$log" | tail -1; done |
    awk '{for (i = 1; i < NF; ++i) {if ($i == "cov:" && $(i + 1) > c) c = $(i + 1); if ($i == "ft:" && $(i + 1) > f) f = $(i + 1)}}
         END {printf "cov %d ft %d", c, f}'
}

seeds=$(mktemp -d)
trap 'rm -rf "$seeds"' EXIT
sh "$here/make_seeds.sh" "$dumpgen" "$seeds" || exit 1
failed=0
for program in "$build"/fuzz/bin/*_fuzz; do
  target=$(basename "$program")
  case " ${FUZZ_TARGETS:-$target} " in *" $target "*) ;; *) continue ;; esac
  corpus=$build/fuzz/corpus/$target
  findings=$build/fuzz/findings/$target
  logs=$build/fuzz/logs/$target
  mkdir -p "$corpus" "$findings" "$logs"
  [ -d "$seeds/$target" ] && cp "$seeds/$target"/* "$corpus"/
  limit="-max_total_time=$seconds"
  dict=
  [ -f "$here/dict/$target.dict" ] && dict="-dict=$here/dict/$target.dict"
  [ -n "$runs" ] && limit="-runs=$(( (runs + jobs - 1) / jobs ))"
  run=$(date +%Y%m%d%H%M%S)
  job=1
  pids=
  while [ $job -le "$jobs" ]; do
    "$program" "$corpus" $limit $dict -max_len="$(max_len "$target")" -timeout=10 -rss_limit_mb=2048 \
      -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$findings/" >"$logs/$run-$job.log" 2>&1 &
    pids="$pids $!"
    job=$((job + 1))
  done
  status=0
  for pid in $pids; do
    wait "$pid" || status=1
    rm -rf /dev/shm/suite-fuzz-"$pid"-* /tmp/suite-fuzz-"$pid"-*
  done
  executions=$(executed "$logs"/$run-*.log)
  found=$(find "$findings" -type f | wc -l)
  printf '%-26s %12s executions, %s, %s findings (%s executions in all runs kept in %s)\n' "$target" \
    "$executions" "$(coverage "$logs"/$run-*.log)" "$found" "$(executed "$logs"/*.log)" "$logs"
  if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
    failed=1
    find "$findings" -type f -exec echo "  finding: {}" \;
  fi
done
exit $failed
