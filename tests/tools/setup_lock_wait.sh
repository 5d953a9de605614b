#!/bin/sh
# tools/setup.sh against stand-ins for dpkg-query, apt-get, id and sleep: it waits while another
# install holds the package lock (and says so once), gives up after its bound with a message, and
# fails at once on any other apt error.
set -u
SETUP="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/bin"
cat >"$dir/bin/dpkg-query" <<'X'
#!/bin/sh
exit 1
X
cat >"$dir/bin/id" <<'X'
#!/bin/sh
echo 0
X
cat >"$dir/bin/sleep" <<'X'
#!/bin/sh
exit 0
X
# Fails with the lock message for the first $LOCKED calls, then with $THEN ("ok" or "broken").
cat >"$dir/bin/apt-get" <<'X'
#!/bin/sh
n=$(cat "$CALLS" 2>/dev/null || echo 0)
n=$((n + 1))
echo "$n" >"$CALLS"
if [ "$n" -le "$LOCKED" ]; then
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
  exit 100
fi
[ "$THEN" = ok ] && exit 0
echo "E: Unable to locate package nothing" >&2
exit 100
X
chmod +x "$dir/bin/"*
failures=0
run() {  # what locked then wait expected-status expected-calls expected-text
  rm -f "$dir/calls"
  out=$(PATH="$dir/bin:$PATH" CALLS="$dir/calls" LOCKED="$2" THEN="$3" KEYHOLE_APT_WAIT="$4" \
    KEYHOLE_APT_POLL=5 sh "$SETUP" 2>&1)
  status=$?
  calls=$(cat "$dir/calls")
  if [ "$status" -ne "$5" ] || [ "$calls" -ne "$6" ] || ! printf '%s' "$out" | grep -q "$7"; then
    echo "FAIL $1: status $status (expected $5), apt-get called $calls times (expected $6)"
    echo "$out"
    failures=$((failures + 1))
  fi
  told=$(printf '%s\n' "$out" | grep -c "waiting for it" || true)
  if [ "$2" -gt 0 ] && [ "$told" -ne 1 ]; then
    echo "FAIL $1: the wait is announced $told times, not once"
    failures=$((failures + 1))
  fi
}
# update is locked twice, then it and the install pass: 4 calls.
run "lock released in time" 2 ok 60 0 4 "holds the lock; waiting for it (at most 60 s)"
# still locked after 10 s of 5 s polls: three tries, then a message.
run "lock held too long" 99 ok 10 1 3 "still holds the lock after 10 s"
# anything else fails at once, with apt's own message.
run "another apt error" 0 broken 60 1 1 "Unable to locate package"
[ "$failures" -eq 0 ] && echo "setup.sh lock wait: all cases pass"
exit "$failures"
