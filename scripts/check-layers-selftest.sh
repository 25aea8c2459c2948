#!/usr/bin/env bash
# Shows that check-layers.sh refuses each way of reaching across the layers: it copies the sources
# to a temporary folder, passes the clean copy, then breaks one copy per case and expects the check
# to fail naming the breach. Prints the check's output for every case.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
check="$repo/scripts/check-layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/clean"
(cd "$repo" && find link platform display config element_settings app tools tests bench fuzz \
  -type f \( -name '*.h' -o -name '*.cpp' -o -name CMakeLists.txt \) -print0 |
  xargs -0 cp --parents -t "$work/clean")

failures=0
if output=$(bash "$check" "$work/clean" 2>&1); then
  echo "clean tree: passes"
else
  echo "clean tree: FAILED, but it should pass:"
  echo "$output"
  failures=1
fi

# name | shell command run in the copy to break it | text the check must print
cases=(
  "link line reaching up|echo 'target_link_libraries(quillet_display PUBLIC quillet_config)' >>display/CMakeLists.txt|quillet_display (display/) must not link quillet_config"
  "the same link line written among config's files|echo 'target_link_libraries(quillet_display PUBLIC quillet_config)' >>config/CMakeLists.txt|quillet_display (display/) must not link quillet_config"
  "include through ..|sed -i '1i #include \"display/../config/ConfigMessages.h\"' display/StatusLine.cpp|display/StatusLine.cpp:1: include \"display/../config/ConfigMessages.h\" steps out"
  "include of bench/ from a library|sed -i '1i #include \"bench/PlainReceiver.h\"' link/DataSource.cpp|link/ must not include bench/"
  "include of bench/ from fuzz/|sed -i '1i #include \"bench/PlainReceiver.h\"' fuzz/CodecFuzz.cpp|fuzz/ must not include bench/"
  "include sideways|sed -i '1i #include \"element_settings/ColorPickerPage.h\"' config/SourceRow.cpp|config/ must not include element_settings/"
  "library linking a tool|echo 'target_link_libraries(quillet_link PUBLIC quillet_fake_instrument)' >>link/CMakeLists.txt|quillet_link (link/) must not link quillet_fake_instrument"
  "folder standing in for another|ln -s ../config display/config|display/config is a symbolic link"
)

for entry in "${cases[@]}"; do
  IFS='|' read -r name breach expected <<<"$entry"
  copy="$work/case"
  rm -rf "$copy"
  cp -a "$work/clean" "$copy"
  (cd "$copy" && eval "$breach")
  echo "--- $name: $breach"
  if output=$(bash "$check" "$copy" 2>&1); then
    echo "$output"
    echo "FAILED: the check passed"
    failures=1
  else
    echo "$output"
    if [[ "$output" != *"$expected"* ]]; then
      echo "FAILED: the check did not say: $expected"
      failures=1
    fi
  fi
done
exit "$failures"
