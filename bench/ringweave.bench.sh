# ringweave over 32 early trace rings of 16384 entries against xxd over the same bytes.
"$BIN/dumpgen" early "$WORK" --seed 5 first --rings 32 --entries 16384
rings=$(echo c?-*.0?)
# shellcheck disable=SC2086
weave=$(best_time "$BIN/ringweave" $rings)
# shellcheck disable=SC2086
dump=$(best_time sh -c "cat $rings | xxd > /dev/null")
echo "ringweave, 32 rings of 16384 entries: ${weave}s, xxd: ${dump}s, ratio $(ratio "$weave" "$dump")"
