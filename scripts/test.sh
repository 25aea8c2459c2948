#!/usr/bin/env bash
# Checks the layers, builds Quillet and runs every test: a plain build, the whole suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, the link tests under ThreadSanitizer, and a
# bounded fuzzing run.
# QUILLET_QUICK=1 runs only the plain build and its tests.
set -euo pipefail
cd "$(dirname "$0")/.."
# Before anything is built, the quick text check: a folder that names one it must not use fails the
# run at once. After the plain build, check-build-layers.py reads what was really compiled and
# linked. The suite's check_layers_selftest shows both refusing each kind of breach.
bash scripts/check-layers.sh
bash scripts/install-deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
summary=()
total_passed=0
total_failed=0
status=0 # a failing suite fails the run, but the later stages still run and report

runner=() # a command that ctest runs under (set for ThreadSanitizer)

run_suite() { # name build-dir ctest-args...
  local name=$1 dir=$2
  shift 2
  local log="$dir/ctest.log" rc=0
  "${runner[@]}" ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300 "$@" 2>&1 |
    tee "$log" || rc=$?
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
  # The summary is what a truncated CI log still shows, so it names each failed test.
  local failed_test
  while IFS= read -r failed_test; do
    summary+=("  $name failed: $failed_test")
  done < <(sed -n '/^The following tests FAILED:/,/^[^[:space:]]/{s/^[[:space:]]\+[0-9]\+ - //p}' "$log")
  return "$rc"
}

configure_and_build() { # dir cmake-args...
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
if python3 scripts/check-build-layers.py build; then
  summary+=("layers of the build: pass")
else
  summary+=("layers of the build: FAILED")
  status=1
fi
run_suite plain build || status=1

if [ "${QUILLET_QUICK:-0}" != 1 ]; then
  configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DQUILLET_SANITIZE=address,undefined
  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp" \
    UBSAN_OPTIONS=print_stacktrace=1 run_suite asan-ubsan build-asan || status=1

  configure_and_build build-tsan -DCMAKE_BUILD_TYPE=Debug -DQUILLET_LINK_ONLY=ON \
    -DQUILLET_SANITIZE=thread
  # Recent kernels randomise mappings more than ThreadSanitizer's fixed layout allows ("unexpected
  # memory mapping"); running without address randomisation avoids that. Where the personality
  # cannot be changed (some containers), fewer random bits do the same.
  tsan_probe=build-tsan/tests/link/link_tests
  if setarch "$(uname -m)" -R true 2>/dev/null; then
    runner=(setarch "$(uname -m)" -R)
  fi
  if [ -x "$tsan_probe" ] && ! "${runner[@]}" "$tsan_probe" --gtest_list_tests >/dev/null 2>&1; then
    echo "ThreadSanitizer does not start; lowering vm.mmap_rnd_bits to 28"
    sysctl -w vm.mmap_rnd_bits=28 >/dev/null 2>&1 || sudo -n sysctl -w vm.mmap_rnd_bits=28 >/dev/null 2>&1 || true
  fi
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" run_suite tsan build-tsan -L link || status=1
  runner=()

  if [ -f fuzz/run.sh ]; then
    if bash fuzz/run.sh "${QUILLET_FUZZ_SECONDS:-60}"; then
      summary+=("fuzz: no crash")
    else
      summary+=("fuzz: FAILED (input kept in build-fuzz/artifacts)")
      status=1
    fi
  fi
fi

printf '%s\n' "${summary[@]}"
echo "all suites: $total_passed passed, $total_failed failed"
echo "elapsed: $((SECONDS / 60)) min $((SECONDS % 60)) s"
exit "$status"
