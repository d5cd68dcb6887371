# Shared by the benchmarks. Every command runs with its output to /dev/null.

# Best wall time of a command over a few runs, in seconds.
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

# Wall time of one shell command line, in microseconds.
wall_time() {
  local start end
  start=$(date +%s%N)
  sh -c "$1" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# side_by_side A B: runs the command lines A and B in turn, RUNS times (7 unless set),
# so that both meet the same load of the machine; prints the median wall time of each, in
# microseconds.
side_by_side() {
  local runs=${RUNS:-7} a=() b=() i
  for ((i = 0; i < runs; i++)); do
    a+=("$(wall_time "$1")")
    b+=("$(wall_time "$2")")
  done
  echo "$(median "${a[@]}") $(median "${b[@]}")"
}

# ratio A B: A / B with two decimals.
ratio() { echo "scale=2; $1 / $2" | bc -l; }
