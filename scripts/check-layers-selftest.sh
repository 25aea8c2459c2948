#!/usr/bin/env bash
# Shows that the layer checks refuse each way of reaching across the layers. Every case breaks a
# fresh copy of the sources, runs the text check (check-layers.sh) on it and, where the case says
# what to build, reconfigures the copy's build folder, compiles the object it names and runs the
# build check (check-build-layers.py). It prints what caught each case: the text check, the build
# check, or the configure or the compile failing; a case fails when nothing caught it or when a
# check it expects did not say what it should. The copies are checked clean first.
#
# Building is what costs: each case reconfigures a build folder that its lane configured once, and
# compiles only objects of link/, which need nothing else built, or of platform/, which need only
# its own moc run (an object of a higher Qt library first needs the libraries below it and every
# moc run). Two lanes run the cases at once.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
text_check="$repo/scripts/check-layers.sh"
build_check="$repo/scripts/check-build-layers.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/clean"
cp -a "$repo/CMakeLists.txt" "$work/clean/"
for folder in $(sed -n 's/^\([a-z_]*\):.*/\1/p' "$repo/scripts/layers.txt"); do
  cp -a "$repo/$folder" "$work/clean/"
done
configure=(cmake -G Ninja -DCMAKE_BUILD_TYPE=)
if command -v ccache >/dev/null; then
  configure+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$work" CCACHE_NOHASHDIR=1
fi
object() { echo "link/CMakeFiles/quillet_link.dir/$1.o"; }
utf8=$(object Utf8.cpp)
elided_label=platform/CMakeFiles/quillet_platform.dir/controls/ElidedLabel.cpp.o

# name | what to build: an object, "configure" (the code model only) or "-" (no build) |
# what the text check must say ("-": nothing asked) | what the configure, the compile or the build
# check must say | the shell command that breaks the copy
cases=$(
  cat <<'EOF'
link line reaching up|configure|quillet_display (display/) must not link quillet_config|quillet_display (display/) depends on quillet_config of config/|echo 'target_link_libraries(quillet_display PUBLIC quillet_config)' >>display/CMakeLists.txt
the same link line written among config's files|configure|quillet_display (display/) must not link quillet_config|quillet_display (display/) depends on quillet_config of config/|echo 'target_link_libraries(quillet_display PUBLIC quillet_config)' >>config/CMakeLists.txt
include through ..|UTF8|link/Utf8.cpp:1: include "link/../config/ConfigTexts.h" steps out|opened config/ConfigTexts.h: link/ must not use config/|sed -i '1i #include "link/../config/ConfigTexts.h"' link/Utf8.cpp
include of bench/ from a library|UTF8|link/ must not include bench/|opened bench/PlainReceiver.h: link/ must not use bench/|sed -i '1i #include "bench/PlainReceiver.h"' link/Utf8.cpp
include of bench/ from fuzz/|-|fuzz/ must not include bench/|-|sed -i '1i #include "bench/PlainReceiver.h"' fuzz/CodecFuzz.cpp
include sideways|-|config/ must not include element_settings/|-|sed -i '1i #include "element_settings/ColorPickerPage.h"' config/SourceRow.cpp
library linking a tool|configure|quillet_link (link/) must not link quillet_fake_instrument|quillet_link (link/) depends on quillet_fake_instrument of tools/|echo 'target_link_libraries(quillet_link PUBLIC quillet_fake_instrument)' >>link/CMakeLists.txt
folder standing in for another|-|display/config is a symbolic link|-|ln -s ../config display/config
include through ./|UTF8|-|opened config/ConfigTexts.h: link/ must not use config/|sed -i '1i #include "./config/ConfigTexts.h"' link/Utf8.cpp
bare include through an added include folder|UTF8|-|opened config/ConfigTexts.h: link/ must not use config/|echo 'target_include_directories(quillet_link PRIVATE ${PROJECT_SOURCE_DIR}/config)' >>link/CMakeLists.txt && sed -i '1i #include "ConfigTexts.h"' link/Utf8.cpp
link line in the root CMakeLists.txt|configure|-|quillet_link (link/) depends on quillet_display of display/|echo 'target_link_libraries(quillet_link PUBLIC quillet_display)' >>CMakeLists.txt
link line in a .cmake file|configure|-|quillet_link (link/) depends on quillet_display of display/|echo 'target_link_libraries(quillet_link PUBLIC quillet_display)' >link/Upward.cmake && echo 'include(${CMAKE_CURRENT_SOURCE_DIR}/Upward.cmake)' >>link/CMakeLists.txt
BUILD_INTERFACE expression in another folder's CMakeLists.txt|configure|-|quillet_display (display/) depends on quillet_config of config/|echo 'target_link_libraries(quillet_display PUBLIC $<BUILD_INTERFACE:quillet_config>)' >>config/CMakeLists.txt
TARGET_NAME expression in another folder's CMakeLists.txt|configure|-|quillet_display (display/) depends on quillet_config of config/|echo 'target_link_libraries(quillet_display PUBLIC $<TARGET_NAME:quillet_config>)' >>config/CMakeLists.txt
linking target named by a variable|configure|-|quillet_display (display/) depends on quillet_config of config/|printf 'set(lower quillet_display)\ntarget_link_libraries(${lower} PUBLIC quillet_config)\n' >>config/CMakeLists.txt
linked library named by a variable|configure|-|quillet_display (display/) depends on quillet_config of config/|printf 'set(upper quillet_config)\ntarget_link_libraries(quillet_display PUBLIC ${upper})\n' >>config/CMakeLists.txt
target_sources reaching up|configure|-|quillet_display (display/) compiles config/SourceSnapshot.cpp: display/ must not use config/|echo 'target_sources(quillet_display PRIVATE ${PROJECT_SOURCE_DIR}/config/SourceSnapshot.cpp)' >>display/CMakeLists.txt
include in a .hpp file|UTF8|-|opened config/ConfigTexts.h: link/ must not use config/|printf '#pragma once\n#include "config/ConfigTexts.h"\n' >link/Texts.hpp && sed -i '1i #include "link/Texts.hpp"' link/Utf8.cpp
include in a .cc file|EXTRA_CC|-|opened config/ConfigTexts.h: link/ must not use config/|echo '#include "config/ConfigTexts.h"' >link/Extra.cc && echo 'target_sources(quillet_link PRIVATE Extra.cc)' >>link/CMakeLists.txt
include in a .inl file|UTF8|-|opened config/ConfigTexts.h: link/ must not use config/|echo '#include "config/ConfigTexts.h"' >link/Texts.inl && sed -i '1i #include "link/Texts.inl"' link/Utf8.cpp
header in a new top-level folder|UTF8|-|opened extra/Relay.h: extra/ is no layer folder|mkdir extra && printf '#pragma once\n#include "config/ConfigTexts.h"\n' >extra/Relay.h && sed -i '1i #include "extra/Relay.h"' link/Utf8.cpp
library in a new top-level folder|configure|-|target quillet_relay is defined in extra, which is no layer folder|mkdir extra && touch extra/Relay.cpp && echo 'add_library(quillet_relay STATIC Relay.cpp)' >extra/CMakeLists.txt && echo 'add_subdirectory(extra)' >>CMakeLists.txt && echo 'target_link_libraries(quillet_link PUBLIC quillet_relay)' >>link/CMakeLists.txt
include_next|UTF8|-|opened config/ConfigTexts.h: link/ must not use config/|sed -i '1i #include_next "config/ConfigTexts.h"' link/Utf8.cpp
include through a macro|UTF8|-|opened config/ConfigTexts.h: link/ must not use config/|sed -i '1i #define QUILLET_TEXTS "config/ConfigTexts.h"\n#include QUILLET_TEXTS' link/Utf8.cpp
include sideways among platform's rooms|ELIDED_LABEL|platform/controls/ must not include platform/navigation/|opened platform/navigation/Page.h: platform/controls/ must not use platform/navigation/|sed -i '1i #include "platform/navigation/Page.h"' platform/controls/ElidedLabel.cpp
include among platform's rooms through a macro|ELIDED_LABEL|-|opened platform/setup/AccessibleFactory.h: platform/controls/ must not use platform/setup/|sed -i '1i #define QUILLET_FACTORY "platform/setup/AccessibleFactory.h"\n#include QUILLET_FACTORY' platform/controls/ElidedLabel.cpp
include of display/ from a platform room|ELIDED_LABEL|platform/controls/ must not include display/|opened display/DisplayTexts.h: platform/controls/ must not use display/|sed -i '1i #include "display/DisplayTexts.h"' platform/controls/ElidedLabel.cpp
include of the test kit from a platform room|-|platform/accessibility/ must not include platform/testkit/|-|sed -i '1i #include "platform/testkit/Artifacts.h"' platform/accessibility/Notice.cpp
platform source outside the rooms|configure|platform/Loose.cpp lies in no room of platform/|compiles platform/Loose.cpp: it lies in no room of platform/|touch platform/Loose.cpp && echo 'target_sources(quillet_platform PRIVATE Loose.cpp)' >>platform/CMakeLists.txt
EOF
)
cases=${cases//|UTF8|/|$utf8|}
cases=${cases//|EXTRA_CC|/|$(object Extra.cc)|}
cases=${cases//|ELIDED_LABEL|/|$elided_label|}
mapfile -t cases <<<"$cases"
lanes=$(($(nproc) > 1 ? 2 : 1))

indent() { [ -z "$1" ] || sed 's/^/    /' <<<"$1"; }

# Checks one case in a lane's copy; writes its report to $work/case-N.
run_case() { # lane-folder case-index
  local lane=$1 index=$2 name build text_expect build_expect breach output caught=() failed=0
  IFS='|' read -r name build text_expect build_expect breach <<<"${cases[$index]}"
  rm -rf "$lane/src"
  cp -a "$work/clean" "$lane/src"
  {
    echo "--- $name: $breach"
    if ! output=$(cd "$lane/src" && eval "$breach" 2>&1); then
      echo "FAILED: the breach could not be made: $output"
      return 1
    fi
    if output=$(bash "$text_check" "$lane/src" 2>&1); then
      echo "  text check: passes"
    else
      echo "  text check: refuses"
      caught+=("the text check")
    fi
    indent "$output"
    if [ "$text_expect" != - ] && [[ $output != *"$text_expect"* ]]; then
      echo "FAILED: the text check did not say: $text_expect"
      failed=1
    fi
    if [ "$build" != - ]; then
      # The build check reads only this case's object: the compiler records of earlier cases go.
      rm -f "$lane/build/.ninja_deps" "$lane/build/.ninja_log"
      if ! output=$("${configure[@]}" -S "$lane/src" -B "$lane/build" 2>&1); then
        echo "  configure: fails"
        caught+=("the configure failing")
        output=$(grep -A8 'CMake Error' <<<"$output" | head -n 12)
      elif [ "$build" != configure ] && ! output=$(ninja -C "$lane/build" "$build" 2>&1); then
        echo "  compile: fails"
        caught+=("the compile failing")
        output=$(grep -E 'error|FAILED' <<<"$output" | head -n 12)
      elif output=$(python3 "$build_check" "$lane/build" 2>&1); then
        echo "  build check: passes"
      else
        echo "  build check: refuses"
        caught+=("the build check")
      fi
      indent "$output"
      if [[ $output != *"$build_expect"* ]]; then
        echo "FAILED: the build did not say: $build_expect"
        failed=1
      fi
    fi
    if ((${#caught[@]} == 0)); then
      echo "FAILED: nothing caught it"
      failed=1
    fi
    local list=nothing
    ((${#caught[@]} == 0)) || printf -v list '%s, ' "${caught[@]}"
    echo "$name: caught by ${list%, }" >"$work/verdict-$index"
    return "$failed"
  } >"$work/case-$index" 2>&1
}

# A lane configures a clean copy once, shows the build check passing it, then runs its cases.
run_lane() { # lane-number
  local lane="$work/lane-$1" index output status=0
  mkdir -p "$lane/build/.cmake/api/v1/query"
  : >"$lane/build/.cmake/api/v1/query/codemodel-v2"
  cp -a "$work/clean" "$lane/src"
  {
    if ! output=$("${configure[@]}" -S "$lane/src" -B "$lane/build" 2>&1) ||
      ! output=$(ninja -C "$lane/build" "$utf8" 2>&1) ||
      ! output=$(python3 "$build_check" "$lane/build" 2>&1); then
      echo "clean build of lane $1: FAILED, but it should pass:"
      echo "$output"
      return 1
    fi
    echo "clean build of lane $1 ($utf8): passes"
  } >"$work/lane-$1.log" 2>&1
  for ((index = $1; index < ${#cases[@]}; index += lanes)); do
    run_case "$lane" "$index" || status=1
  done
  return "$status"
}

failures=0
if output=$(bash "$text_check" "$work/clean" 2>&1); then
  echo "clean tree, text check: passes"
else
  echo "clean tree, text check: FAILED, but it should pass:"
  echo "$output"
  failures=1
fi
pids=()
for ((lane = 0; lane < lanes; lane++)); do
  run_lane "$lane" &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid" || failures=1
done
cat "$work"/lane-*.log
for ((index = 0; index < ${#cases[@]}; index++)); do
  cat "$work/case-$index" 2>/dev/null || true
done
echo "=== What caught each breach"
for ((index = 0; index < ${#cases[@]}; index++)); do
  cat "$work/verdict-$index" 2>/dev/null || echo "${cases[$index]%%|*}: not run"
done
exit "$failures"
