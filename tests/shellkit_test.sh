#!/usr/bin/env bash
# The shell kit's wait: a command that never succeeds is given the whole time asked for (whole
# seconds or not), wherever in the shell's own second the wait begins, and the wait then fails
# once; one that succeeds ends the wait at once, with no failure.
set -uo pipefail
. "$(dirname "$0")/support/shellkit.sh"

now() { echo "${EPOCHREALTIME//[!0-9]/}"; }

# waited <timeout>: "<status> <failures> <microseconds taken>" of a wait for false, in a
# subshell of its own so that its failure is not this script's.
waited() {
    (
        failures=0
        start=$(now)
        waitfor "nothing" "$1" false >/dev/null
        status=$?
        echo "$status $failures $(($(now) - start))"
    )
}

# Just after the shell's second turns, and late in it: a wait counted in whole seconds ends
# early at the next turn.
for late in 0 0.9; do
    for c in 1:1000000 0.5:500000 1.25:1250000; do
        timeout=${c%:*} wanted=${c#*:}
        current="a wait of $timeout s begun $late s into a second"
        turn=$SECONDS
        while [ $SECONDS = "$turn" ]; do sleep 0.01; done
        sleep "$late"
        read -r status failed took <<<"$(waited "$timeout")"
        if [ "$status" != 1 ] || [ "$failed" != 1 ]; then
            fail "status $status and $failed failures, not 1 and 1"
        elif [ "$took" -lt "$wanted" ]; then
            fail "gave up after $took µs of $wanted"
        else
            pass
        fi
    done
done

current="a command that succeeds"
read -r status failed <<<"$(failures=0; waitfor "true" 5 true; echo "$? $failures")"
[ "$status" = 0 ] && [ "$failed" = 0 ] && pass || fail "status $status and $failed failures"

[ $failures = 0 ] && echo "all shell kit checks passed" || echo "$failures shell kit check(s) failed"
[ $failures = 0 ]
