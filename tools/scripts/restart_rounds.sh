# The rounds that the restart checks share: start the driver, kill it at a chosen moment, and start it again on the same
# data folder. Sourced by a check after its `cd` to the repository; the check sets `round` in its loop, and reads the
# driver's output in "$work/play.log" and "$work/comeback.log".

drive=${DRIVE:-build/dev/bin/tarvo-drive}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"

# Writes the script on standard input to FILE, with PARTS standing for the journeys' parts.
write_script() {
  sed "s|PARTS|$PWD/tests/journeys/parts|" > "$1"
}

# Starts the driver on "$data" in the background, with OPTIONS... and SCRIPT last, and waits until MARKER stands in its
# output; `victim` is then its process. A driver that never prints the marker stops the check, saying WHAT.
start_until() { # MARKER WHAT OPTIONS... SCRIPT
  local marker=$1 what=$2
  shift 2
  stdbuf -oL "$drive" --data-dir "$data" "$@" > "$work/play.log" 2>&1 &
  victim=$!
  for _ in $(seq 600); do
    grep -q "$marker" "$work/play.log" && break
    kill -0 "$victim" 2>/dev/null || break
    sleep 0.1
  done
  if ! grep -q "$marker" "$work/play.log"; then
    kill -9 "$victim" 2>/dev/null || true
    cat "$work/play.log"
    echo "round $round: $what"
    exit 1
  fi
}

# Kills the driver SECONDS from now. A driver that ended before on its own must have ended well: one that crashed,
# failed a step or met a sanitizer stops the check, where the files it left would pass for those of a kill.
kill_after() {
  sleep "$1"
  kill -9 "$victim" 2>/dev/null || true
  local status=0
  wait "$victim" 2>/dev/null || status=$?
  if [ "$status" -ne 0 ] && [ "$status" -ne $((128 + 9)) ]; then
    cat "$work/play.log"
    echo "round $round: the client failed by itself before the kill, with status $status"
    exit 1
  fi
}

# Runs the driver again on "$data" with OPTIONS... and SCRIPT last, to its end; a driver that fails stops the check.
come_back() { # OPTIONS... SCRIPT
  if ! "$drive" --data-dir "$data" "$@" > "$work/comeback.log" 2>&1; then
    cat "$work/comeback.log"
    echo "round $round: the client did not come back"
    exit 1
  fi
}
