#!/usr/bin/env bash
# Bounded fuzzing of outside input: fuzz/run.sh [SECONDS] (default 60), split between the targets:
# the codec and decoding (codec_fuzz) and the profile store over a real folder (profile_store_fuzz).
# Each replays its saved regression inputs first, then fuzzes from its kept corpus. A crash leaves
# its input in build-fuzz/artifacts; copy it into fuzz/regressions/<target> to keep it replayed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
dir=build-fuzz

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DQUILLET_LINK_ONLY=ON -DQUILLET_FUZZ=ON -DQUILLET_BENCH=OFF \
  -DQUILLET_SANITIZE=address,undefined -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
cmake --build "$dir" --target codec_fuzz profile_store_fuzz -j "$(nproc)"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$dir/artifacts"
shopt -s nullglob

# fuzz TARGET CORPUS SECONDS MAX_LEN
fuzz() {
  local target=$1 name=$2 time=$3 max_len=$4
  local regressions=(fuzz/regressions/"$name"/*)
  if ((${#regressions[@]})); then
    "$dir/fuzz/$target" -artifact_prefix="$dir/artifacts/" "${regressions[@]}"
  fi
  # New inputs go to the build's corpus; the kept seeds are read only.
  mkdir -p "$dir/corpus/$name"
  "$dir/fuzz/$target" -max_total_time="$time" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$dir/artifacts/" "$dir/corpus/$name" fuzz/corpus/"$name"
}

store_seconds=$((seconds / 2))
fuzz codec_fuzz codec $((seconds - store_seconds)) 70000
fuzz profile_store_fuzz store "$store_seconds" 40000
echo "fuzz: $seconds s without a crash"
