#!/usr/bin/env bash
# The manual pages render without a warning from man or groff, fit 80 columns, and name every
# value the built program accepts for its settings (as the program itself lists them).
# Needs WORDSHOW_BIN and WORDSHOW_SOURCE. Skips (77) without man and groff.
set -uo pipefail

command -v man >/dev/null && command -v groff >/dev/null || { echo "SKIP: man-db and groff-base are needed"; exit 77; }
bin=${WORDSHOW_BIN:?}
src=${WORDSHOW_SOURCE:?}
failures=0
fail() { echo "FAIL [$page]: $*"; failures=$((failures + 1)); }

for page in wordshow.6 oddword.6; do
    file=$src/man/$page
    [ -f "$file" ] || { fail "missing"; continue; }
    warnings=$(MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man warns: $warnings"
    warnings=$(groff -man -ww -z "$file" 2>&1)
    [ -z "$warnings" ] || fail "groff warns: $warnings"
    rendered=$(MANWIDTH=80 man -l "$file" 2>/dev/null)
    long=$(printf '%s\n' "$rendered" | awk 'length > 80' | head -3)
    [ -z "$long" ] || fail "lines over 80 columns: $long"
    for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" EXAMPLES; do
        grep -q "^$section" <<<"$rendered" || fail "no $section section"
    done
done

# The values wordshow accepts, from its own refusal of a value it does not know.
page=wordshow.6
rendered=$(MANWIDTH=80 man -l "$src/man/$page" 2>/dev/null | tr -s ' \n' ' ')
for setting in WORDSHOW_ADAPTER WORDSHOW_DISPLAY WORDSHOW_PIXELS; do
    refusal=$(cd "${TMPDIR:-/tmp}" && env WORDSHOW_DISPLAY=headless "$setting=no-such-value" "$bin/wordshow" 2>&1 >/dev/null)
    values=$(printf '%s\n' "$refusal" | sed -n 's/.*accepted values: //p' | tr -d ',')
    [ -n "$values" ] || { fail "$setting: the program did not list its values ($refusal)"; continue; }
    for v in $values; do
        grep -qw -- "$v" <<<"$rendered" || fail "$setting value $v is not in the page"
    done
    grep -q "$setting" <<<"$rendered" || fail "$setting is not described"
done
grep -q WORDSHOW_KEYS <<<"$rendered" || fail "WORDSHOW_KEYS is not described"
grep -q WORDSHOW_RECORD <<<"$rendered" || fail "WORDSHOW_RECORD is not described"

# Every option a program lists in its own usage is described in its page.
for page in wordshow.6 oddword.6; do
    rendered=$(MANWIDTH=80 man -l "$src/man/$page" 2>/dev/null | sed -n '/^OPTIONS/,/^[A-Z]/p')
    options=$("$bin/${page%.6}" --help | grep -oE -- '--[a-z-]+')
    [ -n "$options" ] || { fail "the program listed no options"; continue; }
    for o in $options; do
        grep -qF -- "$o" <<<"$rendered" || fail "option $o is not in OPTIONS"
    done
done

[ $failures = 0 ] && echo "manual pages ok"
[ $failures = 0 ]
