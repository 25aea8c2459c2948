#!/usr/bin/env bash
# Fails when a folder includes a header of a folder above it. The layers, lowest first:
# link/ and platform/ (neither includes the other), display/, config/ and element_settings/
# (neither includes the other), app/. A lower layer reaches a higher one only through an
# interface it declares itself (link/DisplayHost.h, display/PageOpener.h).
set -euo pipefail
cd "$(dirname "$0")/.."

# folder: the folders whose headers it must not include
rules=(
  "link:platform display config element_settings app"
  "platform:link display config element_settings app"
  "display:config element_settings app"
  "config:element_settings app"
  "element_settings:config app"
)

found=0
for rule in "${rules[@]}"; do
  folder=${rule%%:*}
  pattern=$(tr ' ' '|' <<<"${rule#*:}")
  if grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<](\.\./)*($pattern)/" "$folder" \
    --include='*.h' --include='*.cpp'; then
    echo "check-layers: $folder/ must not include ${rule#*:} (see the lines above)" >&2
    found=1
  fi
done
exit "$found"
