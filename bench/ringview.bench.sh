# ringview over 64 rings of 16384 entries of 64 bytes, default and -c, against xxd over the
# same bytes; then the same total in one ring, and half the entries, to show that the merge
# neither slows with the number of rings nor grows faster than the entries; and the JSON Lines
# and the UTF-8 listing of the 64 rings against -c and the code page 932 listing.
mkdir -p "$WORK/ringview/many" "$WORK/ringview/one" "$WORK/ringview/half" && cd "$WORK/ringview"
"$BIN/dumpgen" trace-bench many --seed 5 64 16384 64
"$BIN/dumpgen" trace-bench one --seed 5 1 1048576 64
"$BIN/dumpgen" trace-bench half --seed 5 64 8192 64
decoded=$(best_time sh -c "\"$BIN/ringview\" many/* > /dev/null")
hex=$(best_time sh -c "\"$BIN/ringview\" -c many/* > /dev/null")
dump=$(best_time sh -c "cat many/* | xxd > /dev/null")
single=$(best_time sh -c "\"$BIN/ringview\" -c one/* > /dev/null")
halved=$(best_time sh -c "\"$BIN/ringview\" -c half/* > /dev/null")
json=$(best_time sh -c "\"$BIN/ringview\" --json many/* > /dev/null")
utf8=$(best_time sh -c "\"$BIN/ringview\" --encoding=utf-8 many/* > /dev/null")
echo "ringview, 64 rings of 16384 entries: ${decoded}s, -c: ${hex}s, xxd: ${dump}s"
echo "  xxd / ringview -c: $(ratio "$dump" "$hex") (at least 4), xxd / ringview: $(ratio "$dump" "$decoded")"
echo "  64 rings / one ring of the same total (-c): $(ratio "$hex" "$single") (at most 1.5)"
echo "  16384 / 8192 entries a ring (-c): $(ratio "$hex" "$halved") (about 2: linear)"
echo "  --json / -c: $(ratio "$json" "$hex") (at most 2), --encoding=utf-8 / code page 932: $(ratio "$utf8" "$decoded") (at most 1.3)"
cd "$WORK"
