#!/bin/sh
# Command lines that cannot do what they ask are refused up front, and output
# that cannot be written fails the run: each with a message and a non-zero exit.
# usage: command_line_refusals.sh GREENHOLD SCENARIO
gh=$1
scenario=$2
fail=0
expect() {  # code pattern command...
    code=$1 pattern=$2
    shift 2
    out=$("$@" 2>&1)
    got=$?
    if [ "$got" -ne "$code" ] || ! printf '%s' "$out" | grep -q -- "$pattern"; then
        echo "FAILED: $* -> exit $got (wanted $code and '$pattern'):"
        printf '%s\n' "$out" | tail -n 3
        fail=1
    fi
}
expect 2 "needs a file name" "$gh" --headless --screenshot ''
expect 2 "'0' is not a whole number from 1 up" "$gh" --headless --screenshot x.png --at-frame 0
expect 2 "is after the last frame" "$gh" --headless --frames 10 --screenshot x.png --at-frame 11
expect 2 "'-1' is not a whole number from 0 up" "$gh" --headless --frames -1
if [ -w /dev/full ]; then
    expect 1 "screenshot could not be written" "$gh" --headless --frames 3 --screenshot /dev/full --at-frame 2
    expect 1 "recording could not be written" "$gh" --headless --frames 3 --record /dev/full
    expect 1 "report could not be written" sh -c "\"$gh\" sim \"$scenario\" > /dev/full"
fi
exit $fail
