# ringweave over 32 early trace rings of 16384 entries against xxd over the same bytes.
"$BIN/dumpgen" early "$WORK" --seed 5 first --rings 32 --entries 16384
rings=$(echo c?-*.0?)
# shellcheck disable=SC2086
weave=$(best_time "$BIN/ringweave" $rings)
# shellcheck disable=SC2086
dump=$(best_time sh -c "cat $rings | xxd > /dev/null")
echo "ringweave, 32 rings of 16384 entries: ${weave}s, xxd: ${dump}s, ratio $(ratio "$weave" "$dump")"
# The other forms of the same merge: JSON Lines and the UTF-8 listing, against the listing.
# shellcheck disable=SC2086
json=$(best_time "$BIN/ringweave" --json $rings)
# shellcheck disable=SC2086
utf8=$(best_time "$BIN/ringweave" --encoding=utf-8 $rings)
echo "  --json: ${json}s, ratio $(ratio "$json" "$weave"); --encoding=utf-8: ${utf8}s, ratio $(ratio "$utf8" "$weave")"
