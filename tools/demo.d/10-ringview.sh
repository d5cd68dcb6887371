#!/usr/bin/env bash
# Trace rings of both controllers as the dump splitter leaves them: ringview merges the host
# command, job, module, SSB and error rings of CTL 0 and CTL 1 into one decoded listing, then
# shows the drive command ring in hex code output mode for power-on 4 alone.
set -uo pipefail
mkdir -p traces && cd traces
"$BIN/dumpgen" traces . --seed 21
show ls -C
show "$BIN/ringview" --encoding=utf-8 s1host.00 s1host.01 s1job.00 s1module.00 s1ssb.01 s1err.00 s1err.01 s1fail.00
show "$BIN/ringview" --encoding=utf-8 -c -p4 s1drv.00 s1drv.01
show "$BIN/ringview" --encoding=utf-8 -t -s s1job.01
