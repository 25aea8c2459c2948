#!/usr/bin/env bash
# Bounded fuzzing of the link's codec and decoding: fuzz/run.sh [SECONDS] (default 60).
# Replays every saved regression input first, then fuzzes from the kept corpus. A crash leaves
# its input in build-fuzz/artifacts; copy it into fuzz/regressions/codec to keep it replayed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
dir=build-fuzz

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DQUILLET_LINK_ONLY=ON -DQUILLET_FUZZ=ON -DQUILLET_BENCH=OFF \
  -DQUILLET_SANITIZE=address,undefined -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
cmake --build "$dir" --target codec_fuzz -j "$(nproc)"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$dir/artifacts" "$dir/corpus"

shopt -s nullglob
regressions=(fuzz/regressions/codec/*)
if ((${#regressions[@]})); then
  "$dir/fuzz/codec_fuzz" -artifact_prefix="$dir/artifacts/" "${regressions[@]}"
fi

# New inputs go to the build's corpus; the kept seeds are read only.
"$dir/fuzz/codec_fuzz" -max_total_time="$seconds" -max_len=70000 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$dir/artifacts/" "$dir/corpus" fuzz/corpus/codec
echo "fuzz: $seconds s without a crash"
