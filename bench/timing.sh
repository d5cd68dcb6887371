# Shared by the benchmarks: best wall time of a command over a few runs, in seconds.
best_time() {
  local runs=${RUNS:-3} best="" t
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s.%N)
    t=$(echo "$end - $start" | bc -l)
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc -l)" -eq 1 ]; then best=$t; fi
  done
  echo "$best"
}
# ratio A B: A / B with two decimals.
ratio() { echo "scale=2; $1 / $2" | bc -l; }
