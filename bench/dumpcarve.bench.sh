# dumpcarve -w on a generated web dump against cat of the same bytes.
"$BIN/dumpgen" web-dump "$WORK" --seed 3
carve=$(best_time "$BIN/dumpcarve" -w)
copy=$(best_time sh -c 'cat CACHE00.DMP > /dev/null')
echo "dumpcarve -w: ${carve}s, cat: ${copy}s, ratio $(ratio "$carve" "$copy")"
