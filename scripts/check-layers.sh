#!/usr/bin/env bash
# The quick layer check: reads the sources as text, before anything is built, and fails when a
# folder names one that scripts/layers.txt does not let it use. Every library exports the root as
# its include folder, so the compiler lets any include through. What this text reading misses (an
# include through a macro, through "./" or an include folder added in CMake, a link written through
# a variable or a generator expression or outside the folders' CMakeLists.txt, other file kinds)
# check-build-layers.py reads from a build. Usage: check-layers.sh [root] (the repository by
# default).
#
# Read: the include lines of the *.h and *.cpp files, and the CMakeLists.txt files, of the folders
# in the table. A file belongs to the longest folder of the table that holds it (a room such as
# platform/controls, else its top-level folder); an include names the folder its path starts with
# in the same way. Refused:
# - an include of a folder (or room) that the including file's folder may not use;
# - a source file of a folder with rooms that lies in none of them;
# - an include with a ".." component or an absolute path: "display/../config/X.h" resolves to
#   config/ whatever folder it names first;
# - a CMake file that names a target of a folder its own folder may not use, and a
#   target_link_libraries line whose target's folder may not use a library it links;
# - a symbolic link among the sources, through which one folder could stand for another.
set -euo pipefail
table="$(cd "$(dirname "$0")" && pwd)/layers.txt"
root=${1:-"$(dirname "$0")/.."}
cd "$root"

declare -A uses=()
while IFS= read -r line; do
  line=${line%%#*}
  [[ $line == *:* ]] || continue
  read -r folder <<<"${line%%:*}"
  read -r -a used <<<"${line#*:}"
  uses[$folder]="${used[*]}"
done <"$table"
folders="${!uses[*]}"

found=0
refuse() {
  echo "check-layers: $*" >&2
  found=1
}

present=()
for folder in $folders; do
  [[ $folder == */* ]] && continue
  [ -d "$folder" ] && present+=("$folder")
done
rules=""
for folder in $folders; do rules+="$folder:${uses[$folder]};"; done

# Which folder of the table a path belongs to, and what a folder may use, for the awk programs
# below: a path belongs to the longest listed folder that holds it ("" for none); a folder may use
# itself, its rooms, and the folders its entry lists with their rooms.
layer_functions='
  function read_rules(rules,   n, i, entries, parts, parent) {
    n = split(rules, entries, ";")
    for (i = 1; i <= n; i++) {
      if (entries[i] == "") continue
      split(entries[i], parts, ":")
      known[parts[1]] = 1
      uselist[parts[1]] = parts[2]
      if (index(parts[1], "/") > 0) {
        parent = parts[1]; sub(/\/[^\/]*$/, "", parent)
        has_rooms[parent] = 1
      }
    }
  }
  function layer_of(path,   p) {
    p = path
    while (index(p, "/") > 0) {
      sub(/\/[^\/]*$/, "", p)
      if (p in known) return p
    }
    return ""
  }
  function may_use(folder, used,   n, i, list) {
    if (folder == used || index(used, folder "/") == 1) return 1
    n = split(uselist[folder], list, " ")
    for (i = 1; i <= n; i++) if (used == list[i] || index(used, list[i] "/") == 1) return 1
    return 0
  }'

# ---- Links among the sources ----
while IFS= read -r link; do
  refuse "$link is a symbolic link; a source folder holds real files only"
done < <(find "${present[@]}" -type l)

# ---- Sources outside the rooms ----
while IFS= read -r message; do
  refuse "$message"
done < <(find "${present[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) |
  awk -v rules="$rules" "$layer_functions"'
    BEGIN { read_rules(rules) }
    {
      folder = layer_of($0)
      if (folder in has_rooms) printf "%s lies in no room of %s/; scripts/layers.txt lists its rooms\n", $0, folder
    }')

# ---- Includes ----
# One awk pass over every include line ("file:line:text"), given each folder's uses.
while IFS= read -r message; do
  refuse "$message"
done < <(find "${present[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 |
  xargs -0 grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]*[">]' /dev/null |
  awk -v rules="$rules" "$layer_functions"'
    BEGIN { read_rules(rules) }
    {
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      line = rest; sub(/:.*/, "", line)
      path = substr(rest, length(line) + 2)
      sub(/^[^"<]*["<]/, "", path); sub(/[">].*/, "", path)
      folder = layer_of(file)
      if (path ~ /^\// || ("/" path "/") ~ /\/\.\.\//) {
        printf "%s:%s: include \"%s\" steps out of its folders; name the header from the root\n", file, line, path
        next
      }
      used = layer_of(path)
      if (used != "" && !may_use(folder, used))
        printf "%s:%s: %s/ must not include %s/ (\"%s\")\n", file, line, folder, used, path
    }')

# ---- CMake targets ----
# One awk run over every CMake file: it first learns which folder defines each target, then
# checks what each file names and links. A file is read without comments, as one text.
cmake_files=()
while IFS= read -r -d '' file; do cmake_files+=("$file"); done < <(
  find "${present[@]}" -name CMakeLists.txt -print0)
while IFS= read -r message; do
  refuse "$message"
done < <(awk -v rules="$rules" "$layer_functions"'
    BEGIN { read_rules(rules) }
    { sub(/#.*/, ""); text[FILENAME] = text[FILENAME] " " $0 }
    END {
      for (file in text) {
        folder = file; sub(/\/.*/, "", folder)
        t = text[file]
        while (match(t, /(add_library|add_executable|quillet_add_[a-z_]+)[ \t]*\([ \t]*[A-Za-z0-9_.+-]+/)) {
          name = substr(t, RSTART, RLENGTH); sub(/.*\([ \t]*/, "", name)
          owner[name] = folder
          t = substr(t, RSTART + RLENGTH)
        }
      }
      for (file in text) {
        folder = file; sub(/\/.*/, "", folder)
        # Any mention: a folder builds only with what it may use.
        m = split(text[file], tokens, /[^A-Za-z0-9_.+-]+/)
        for (j = 1; j <= m; j++) {
          if ((tokens[j] in owner) && !may_use(folder, owner[tokens[j]]))
            printf "%s: %s/ must not use %s of %s/\n", file, folder, tokens[j], owner[tokens[j]]
        }
        # A link line counts for its target, wherever it is written.
        t = text[file]
        while (match(t, /target_link_libraries[ \t]*\([^)]*\)/)) {
          call = substr(t, RSTART, RLENGTH)
          t = substr(t, RSTART + RLENGTH)
          sub(/^target_link_libraries[ \t]*\(/, "", call); sub(/\)$/, "", call)
          w = split(call, words, /[ \t]+/)
          k = 1
          while (k <= w && words[k] == "") k++
          target = words[k]
          target_folder = (target in owner) ? owner[target] : folder
          for (k++; k <= w; k++) {
            if ((words[k] in owner) && !may_use(target_folder, owner[words[k]]))
              printf "%s: %s (%s/) must not link %s of %s/\n", file, target, target_folder, words[k], owner[words[k]]
          }
        }
      }
    }' "${cmake_files[@]}")

exit "$found"
