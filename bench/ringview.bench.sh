# ringview against `cat files | xxd` over the same files, side by side: -c over the hex set (64
# drive command rings of 16384 entries of 64 bytes), no option over the mixed set (the same
# sizes, the rings' kinds rotating over six kinds); then 64 rings against one ring of the same
# number of bytes.
mkdir -p "$WORK/ringview/hex" "$WORK/ringview/mixed" "$WORK/ringview/one" && cd "$WORK/ringview"
"$BIN/dumpgen" trace-bench hex --seed 5 hex 64 16384 64
"$BIN/dumpgen" trace-bench mixed --seed 5 mixed 64 16384 64
"$BIN/dumpgen" trace-bench one --seed 5 hex 1 1048576 64
view="'$BIN/ringview'"
read -r dump run <<<"$(side_by_side 'cat hex/* | xxd' "$view -c hex/*")"
echo "xxd / ringview -c, hex set: $(ratio "$dump" "$run") (goal: at least 9)"
read -r dump run <<<"$(side_by_side 'cat mixed/* | xxd' "$view mixed/*")"
echo "xxd / ringview, mixed set: $(ratio "$dump" "$run") (goal: at least 7.5)"
read -r many one <<<"$(side_by_side "$view -c hex/*" "$view -c one/*")"
echo "ringview -c, 64 rings / one ring of the same bytes: $(ratio "$many" "$one") (goal: at most 1.2)"
# The other forms of the same merge. JSON Lines against -c over the same rings: on the hex set
# both show every entry as hex rows, so the figure is the cost of the JSON itself; on the mixed
# set --json decodes the entries that -c shows as rows, so it is also set beside the decoded
# listing. Then the UTF-8 listing against the code page 932 listing.
read -r json hex <<<"$(side_by_side "$view --json hex/*" "$view -c hex/*")"
echo "ringview --json / ringview -c, hex set: $(ratio "$json" "$hex") (goal: at most 2)"
read -r json hex <<<"$(side_by_side "$view --json mixed/*" "$view -c mixed/*")"
echo "ringview --json / ringview -c, mixed set: $(ratio "$json" "$hex") (--json decodes, -c does not)"
read -r json listing <<<"$(side_by_side "$view --json mixed/*" "$view mixed/*")"
echo "ringview --json / ringview, mixed set: $(ratio "$json" "$listing") (both decode)"
read -r utf8 listing <<<"$(side_by_side "$view --encoding=utf-8 mixed/*" "$view mixed/*")"
echo "ringview --encoding=utf-8 / ringview, mixed set: $(ratio "$utf8" "$listing") (goal: at most 1.3)"
cd "$WORK"
