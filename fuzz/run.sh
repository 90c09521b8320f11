#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan), runs each for a set time and
# prints what each ran: inputs, seconds, inputs a second.
#   fuzz/run.sh [--smoke] [--build DIR] [target...]
# FUZZTIME: seconds per target (default 180; --smoke: 10). Every run first replays the kept
# inputs of fuzz/regressions/<target>/, then fuzzes from the seeds of fuzz/corpus/<target>/;
# what it learns stays in DIR/corpus/<target>/, a crashing input lands in DIR/artifacts/.
# Exits 77 when clang is not there (a skip for ctest), 1 when a target failed.
set -uo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$repo/build-fuzz
fuzztime=${FUZZTIME:-180}
targets=()
while [ $# -gt 0 ]; do
    case $1 in
        --smoke) fuzztime=${FUZZTIME_SMOKE:-10} ;;
        --build) build=$2; shift ;;
        -*) echo "fuzz/run.sh: unknown option $1" >&2; exit 2 ;;
        *) targets+=("$1") ;;
    esac
    shift
done
[ ${#targets[@]} -gt 0 ] || targets=(wordfile termkeys termreplies getfield show)
case $build in /*) ;; *) build=$PWD/$build ;; esac
mkdir -p "$build"

if ! command -v clang++ >/dev/null || ! command -v clang >/dev/null; then
    echo "SKIP: clang is not installed (package clang)"
    exit 77
fi
probe='extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }'
if ! printf '%s\n' "$probe" | clang++ -fsanitize=fuzzer,address,undefined -x c++ - -o "$build/probe" 2>/dev/null; then
    echo "SKIP: clang cannot link libFuzzer (package libclang-rt-14-dev)"
    exit 77
fi
rm -f "$build/probe"

# The build tools run under ASan while the tree builds; their leaks are not the fuzzers' concern.
export ASAN_OPTIONS=detect_leaks=0
sanitize="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer"
if ! CC=clang CXX=clang++ cmake -S "$repo" -B "$build" -DWORDSHOW_FUZZ=ON -DWORDSHOW_BENCH=OFF \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_C_FLAGS=$sanitize" "-DCMAKE_CXX_FLAGS=$sanitize" \
        >"$build/configure.log" 2>&1; then
    cat "$build/configure.log"; exit 1
fi
if ! cmake --build "$build" -j "${JOBS:-4}" --target fuzzers >"$build/fuzzers.build.log" 2>&1; then
    tail -40 "$build/fuzzers.build.log"; exit 1
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=0
summary=()
for t in "${targets[@]}"; do
    fuzzer=$build/fuzz/${t}_fuzz
    [ -x "$fuzzer" ] || { echo "fuzz: no target $t"; failed=1; continue; }
    log=$build/fuzz/$t.log
    mkdir -p "$build/corpus/$t" "$build/artifacts"

    kept=("$repo"/fuzz/regressions/"$t"/*)
    if [ -e "${kept[0]}" ]; then
        if ! "$fuzzer" "${kept[@]}" >"$log.replay" 2>&1; then
            echo "fuzz: $t fails on a kept regression input"; tail -30 "$log.replay"; failed=1; continue
        fi
    fi

    seeds=()
    [ -d "$repo/fuzz/corpus/$t" ] && seeds=("$repo/fuzz/corpus/$t")
    "$fuzzer" -max_total_time="$fuzztime" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$t-" "$build/corpus/$t" "${seeds[@]}" >"$log" 2>&1
    status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    secs=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    if [ $status -ne 0 ]; then
        echo "fuzz: $t FAILED (status $status); the input is in $build/artifacts/"
        grep -m1 -E '^(==[0-9]+==ERROR|SUMMARY|[a-z ]+: )' "$log"
        tail -30 "$log"
        failed=1
    fi
    summary+=("$(printf '%-11s %10s runs in %4s s %7s exec/s  %s' "$t" "${runs:-?}" "${secs:-?}" "${rate:-?}" \
        "$([ $status = 0 ] && echo ok || echo FAILED)")")
done
printf '%s\n' "${summary[@]}"
exit $failed
