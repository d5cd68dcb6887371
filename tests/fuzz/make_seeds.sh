#!/bin/sh
# make_seeds.sh DUMPGEN CORPUS: seed inputs for every fuzz target, cut from generated dumps and
# opened with the control bytes that the target reads first.
set -eu
dumpgen=$1
corpus=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

gen() { mkdir -p "$work/$1"; "$dumpgen" "$2" "$work/$1" $3 >/dev/null; }
# seed TARGET NAME CONTROL-BYTES(octal escapes) [FILE SKIP COUNT]...: the control bytes, then
# COUNT bytes of each FILE from byte SKIP.
seed() {
  target=$1 name=$2 control=$3
  shift 3
  mkdir -p "$corpus/$target"
  out="$corpus/$target/$name"
  printf "$control" > "$out"
  while [ $# -ge 3 ]; do
    tail -c +$(($2 + 1)) "$1" | head -c "$3" >> "$out"
    shift 3
  done
}
# Two control bytes giving a length, low byte first, in printf's octal escapes.
length() { printf '\\%03o\\%03o' $(($1 % 256)) $(($1 / 256)); }

gen traces traces ""
gen traces-be traces big-endian
kind=0
for prefix in s1drv s1host s1inter s1module s1job s1ssb s1err s1fail s1down s1luc s1link svp s1fend \
              s1onope s1bobs s1blink s1bmodu s1fcint s1fcmodu s1premf s1gijif s1easyf s1preof s1beasyf s1share; do
  for file in "$work"/traces/$prefix.00 "$work"/traces-be/$prefix.01; do
    [ -f "$file" ] || continue
    code=$(printf '\\%03o' $kind)
    seed ringview_trace_fuzz "$(basename "$(dirname "$file")")-$prefix" "$code\\000" "$file" 0 8192
    seed ringview_trace_fuzz "$(basename "$(dirname "$file")")-$prefix-hex" "$code\\001" "$file" 0 8192
  done
  kind=$((kind + 1))
done

gen early-first early first
gen early-second early second
kind=0
for prefix in dcmd hcmd int modu job ssb err fail down luchg; do
  for file in "$work"/early-first/c0-$prefix.00 "$work"/early-second/c0-$prefix.00; do
    [ -f "$file" ] || continue
    code=$(printf '\\%03o' $kind)
    generation=$(basename "$(dirname "$file")")
    flags='\240'  # name slot 5, "c0-"
    [ "$generation" = early-second ] && flags='\242'
    seed ringweave_trace_fuzz "$generation-$prefix" "$code$flags" "$file" 0 8192
  done
  kind=$((kind + 1))
done

gen loops loops ""
gen loops-one loops one-path
# The fuzz target reads the area at offset 0; the dumps hold it at 0x46180.
area=$((0x46180))
seed loopdiag_area_fuzz vrs0 '\000' "$work/loops/VRS0.DMP" $area 16640
seed loopdiag_area_fuzz vrs-report '\034' "$work/loops/VRS" $area 16640
seed loopdiag_area_fuzz vrs-one-path '\005' "$work/loops-one/VRS" $area 16640

gen web web-dump ""
seed web_record_fuzz cache00 "" "$work/web/CACHE00.DMP" 0 4096
seed dumpcarve_image_fuzz web '\000' "$work/web/CACHE00.DMP" 0 65536
# The web dump's cache image starts after the first record's prefix and body: 5 + L bytes in,
# L the body length in bytes 2 and 3; the areas lie 13052160 and 23537920 bytes into the image.
image=$((5 + 0x$(head -c 4 "$work/web/CACHE00.DMP" | tail -c 2)))
seed autocarve_directory_fuzz web "\002\100$(length 470)" "$work/web/CACHE00.DMP" 0 64 \
  "$work/web/CACHE00.DMP" $((image + 13052160)) 470 "$work/web/CACHE00.DMP" $((image + 23537920)) 470

gen fd fd-dump ""
seed dumpcarve_image_fuzz fd "\001$(length 4096)$(length 4096)$(length 4096)$(length 4096)$(length 720)$(length 480)" \
  "$work/fd/TRC00.DMP" 0 4096 "$work/fd/TRC10.DMP" 0 4096 "$work/fd/GIJI0000.DMP" 0 4096 \
  "$work/fd/GIJI1000.DMP" 0 4096 "$work/fd/MSG0000.dmp" 0 720 "$work/fd/MSG1000.dmp" 0 480 \
  "$work/fd/LCD000.dmp" 0 1696
gen trac trac-dump ""
seed dumpcarve_image_fuzz trac "\002$(length 8192)" "$work/trac/TRAC0.DMP" 0 8192 "$work/trac/TRAC1.DMP" 0 8192

gen areas areas ""
# The inputs hold at most 1024 bytes (run_fuzz.sh): each area is cut to 480.
seed autocarve_directory_fuzz areas "\000$(length 480)" "$work/areas/ctlfdump.00" 0 480 \
  "$work/areas/ctlfdump.01" 0 480
seed autocarve_directory_fuzz second-area '\001' "$work/areas/ctlfdump.01" 0 1000
# Mode byte 0x81: both areas, padded to hold their whole directory copies.
seed autocarve_directory_fuzz areas-padded "\201$(length 480)" "$work/areas/ctlfdump.00" 0 480 \
  "$work/areas/ctlfdump.01" 0 480

mkdir -p "$corpus/packjoin_listing_fuzz"
printf 'cache0001.lzh\ncache0002.lzh\ncache0003.lzh\n' > "$corpus/packjoin_listing_fuzz/archives"
printf 'dump01.lzh\ndump01.dmp\ndump02.dmp\ndump.dmp\n' > "$corpus/packjoin_listing_fuzz/pieces"
