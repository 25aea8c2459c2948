#!/usr/bin/env bash
# Builds Quillet and runs every test: a plain build, the whole suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, the link tests under ThreadSanitizer, and a bounded fuzzing run.
# QUILLET_QUICK=1 runs only the plain build and its tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
summary=()
total_passed=0
total_failed=0

run_suite() { # name build-dir ctest-args...
  local name=$1 dir=$2
  shift 2
  local log="$dir/ctest.log" rc=0
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300 "$@" 2>&1 | tee "$log" || rc=$?
  local line passed failed
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1 || true)
  if [ -n "$line" ]; then
    failed=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
    local all
    all=$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$line")
    passed=$((all - failed))
    total_passed=$((total_passed + passed))
    total_failed=$((total_failed + failed))
    summary+=("$name: $passed passed, $failed failed")
  fi
  return "$rc"
}

configure_and_build() { # dir cmake-args...
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_suite plain build

if [ "${QUILLET_QUICK:-0}" != 1 ]; then
  configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DQUILLET_SANITIZE=address,undefined
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_suite asan-ubsan build-asan

  configure_and_build build-tsan -DCMAKE_BUILD_TYPE=Debug -DQUILLET_LINK_ONLY=ON \
    -DQUILLET_SANITIZE=thread
  # Debian's kernels map memory where ThreadSanitizer cannot cope unless address randomisation is off.
  TSAN_OPTIONS=halt_on_error=1 setarch "$(uname -m)" -R \
    ctest --test-dir build-tsan --output-on-failure -j "$jobs" --timeout 300 -L link \
    2>&1 | tee build-tsan/ctest.log
  tsan_line=$(grep -E 'tests passed, [0-9]+ tests? failed out of' build-tsan/ctest.log | tail -n 1)
  summary+=("tsan: $tsan_line")

  if [ -f fuzz/run.sh ]; then
    bash fuzz/run.sh "${QUILLET_FUZZ_SECONDS:-60}"
    summary+=("fuzz: no crash")
  fi
fi

printf '%s\n' "${summary[@]}"
echo "all suites: $total_passed passed, $total_failed failed"
