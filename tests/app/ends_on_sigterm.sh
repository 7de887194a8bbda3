#!/bin/sh
# The program, started as a user starts it, ends with status 0 on SIGTERM and on SIGINT.
set -u
program=$1
for signal in TERM INT; do
  QT_QPA_PLATFORM=offscreen "$program" &
  pid=$!
  # Wait until the program catches the signal (SigCgt bit 15 for TERM, bit 2 for INT).
  bit=$([ "$signal" = TERM ] && echo 16384 || echo 2)
  i=0
  while [ $i -lt 300 ]; do
    mask=$(awk '/^SigCgt:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
    [ -n "$mask" ] && [ $((0x$mask & bit)) -ne 0 ] && break
    i=$((i + 1))
    sleep 0.1
  done
  kill -"$signal" "$pid"
  wait "$pid"
  status=$?
  if [ "$status" -ne 0 ]; then
    echo "SIG$signal: exit status $status"
    exit 1
  fi
done
echo "ok"
