# autocarve on a generated web dump against cat of the same bytes.
mkdir -p "$WORK/autocarve" && cd "$WORK/autocarve"
"$BIN/dumpgen" web-dump . --seed 3
carve=$(best_time "$BIN/autocarve")
copy=$(best_time sh -c 'cat CACHE00.DMP > /dev/null')
echo "autocarve: ${carve}s, cat: ${copy}s, ratio $(ratio "$carve" "$copy")"
cd "$WORK"
