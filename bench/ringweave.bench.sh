# ringweave against `cat files | xxd` over the same files, side by side: -c over the hex set
# (32 first-generation drive command rings of 16384 entries of 64 bytes), no option over the
# mixed set (the same sizes, the rings' kinds rotating over six kinds).
mkdir -p "$WORK/ringweave/hex" "$WORK/ringweave/mixed" && cd "$WORK/ringweave"
"$BIN/dumpgen" trace-bench hex --seed 5 hex --early 32 16384 64
"$BIN/dumpgen" trace-bench mixed --seed 5 mixed --early 32 16384 64
weave="'$BIN/ringweave'"
read -r dump run <<<"$(side_by_side 'cat hex/* | xxd' "$weave -c hex/*")"
echo "xxd / ringweave -c, hex set: $(ratio "$dump" "$run") (goal: at least 8)"
read -r dump run <<<"$(side_by_side 'cat mixed/* | xxd' "$weave mixed/*")"
echo "xxd / ringweave, mixed set: $(ratio "$dump" "$run") (goal: at least 7)"
# The other forms of the same merge against the listing: JSON Lines and the UTF-8 listing.
read -r json run <<<"$(side_by_side "$weave --json mixed/*" "$weave mixed/*")"
echo "ringweave --json / ringweave, mixed set: $(ratio "$json" "$run")"
read -r utf8 run <<<"$(side_by_side "$weave --encoding=utf-8 mixed/*" "$weave mixed/*")"
echo "ringweave --encoding=utf-8 / ringweave, mixed set: $(ratio "$utf8" "$run") (goal: at most 1.3)"
cd "$WORK"
