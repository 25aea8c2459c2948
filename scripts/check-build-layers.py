#!/usr/bin/env python3
"""The layer check of a build: reads what a configured Ninja build folder compiles and links, and
fails when a folder uses one that scripts/layers.txt does not let it use. Where check-layers.sh
reads the sources as text, this reads what the compiler and CMake did, so a breach counts however
it is written. Usage: check-build-layers.py BUILD (configured, and built as far as it should be
checked: only objects that were compiled have headers to read). A build folder that never asked
CMake for its code model is configured again once, asking.

A file belongs to the longest folder of the table that holds it: a room such as platform/controls,
else its top-level folder. An object belongs to the folder of the source it compiles (a generated
source, such as the moc's, to its target's folder).

Refused:
- a header (or source) that an object file opened, by the compiler's dependency record
  (`ninja -t deps`), lying in a folder that the object's folder may not use, in a top-level
  folder of the repository that is no layer, or in a folder with rooms but in none of them;
  headers outside the repository and those CMake generates in the build folder are not the
  layers' business;
- a target depending on a target of a folder it may not use, by CMake's file API code model
  (every link, written however, and every add_dependencies), named where it is refused first and
  not again in each target that inherits it;
- a target compiling a source file of a folder it may not use, or of a folder with rooms but in
  none of them;
- a target defined outside the layer folders.
A target belongs to the top-level folder whose CMakeLists.txt defines it.
"""
import glob
import json
import os
import re
import subprocess
import sys


def read_table():
    uses = {}
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "layers.txt")) as table:
        for line in table:
            line = line.split("#", 1)[0]
            if ":" in line:
                folder, used = line.split(":", 1)
                uses[folder.strip()] = set(used.split())
    return uses


def read_code_model(build):
    """The code model's reply, asking CMake for it first if this build folder never did."""
    query = os.path.join(build, ".cmake", "api", "v1", "query", "codemodel-v2")
    if not os.path.exists(query):
        os.makedirs(os.path.dirname(query), exist_ok=True)
        open(query, "w").close()
        subprocess.run(["cmake", build], check=True, stdout=subprocess.DEVNULL)
    reply = os.path.join(build, ".cmake", "api", "v1", "reply")
    with open(max(glob.glob(os.path.join(reply, "index-*.json")))) as f:
        index = json.load(f)
    with open(os.path.join(reply, index["reply"]["codemodel-v2"]["jsonFile"])) as f:
        model = json.load(f)
    targets = []
    for entry in model["configurations"][0]["targets"]:
        with open(os.path.join(reply, entry["jsonFile"])) as f:
            targets.append(json.load(f))
    return model["paths"]["source"], targets


def main():
    build = os.path.realpath(sys.argv[1])
    uses = read_table()
    source, targets = read_code_model(build)
    root = os.path.realpath(source)
    problems = []

    # A folder with rooms: the part before the last slash of a listed room.
    has_rooms = {folder.rsplit("/", 1)[0] for folder in uses if "/" in folder}

    def may_use(folder, used):
        """A folder may use itself, its rooms, and the folders its entry lists with their rooms."""
        return any(used == allowed or used.startswith(allowed + "/")
                   for allowed in [folder, *uses.get(folder, ())])

    folder_cache = {}

    def folder_of(path):
        """The folder of the table a file lies in: None outside the repository and for generated
        files, else the longest listed folder that holds it, or its first component under the root
        (no layer) when none does."""
        if path not in folder_cache:
            real = os.path.realpath(os.path.join(build, path))
            relative = os.path.relpath(real, root)
            if relative.startswith("..") or real == build or real.startswith(build + os.sep):
                folder_cache[path] = None
            else:
                parts = relative.split(os.sep)[:-1]
                folder = next((f for f in ("/".join(parts[:n]) for n in range(len(parts), 0, -1))
                               if f in uses), parts[0] if parts else relative)
                folder_cache[path] = folder
        return folder_cache[path]

    def outside_rooms(path):
        """Why a file of a folder with rooms lies in none of them, or None."""
        folder = folder_of(path)
        if folder in has_rooms:
            return "it lies in no room of %s/" % folder
        return None

    def where(target, backtrace):
        if backtrace is None:
            return ""
        graph = target["backtraceGraph"]
        node = graph["nodes"][backtrace]
        return " (%s:%s)" % (graph["files"][node["file"]], node.get("line", "?"))

    def rule(folder, used):
        if used not in uses:
            return "%s/ is no layer folder" % used
        return "%s/ must not use %s/" % (folder, used)

    by_id = {t["id"]: t for t in targets}
    by_name = {t["name"]: t for t in targets}
    home = {t["name"]: t["paths"]["source"].split("/", 1)[0] for t in targets}

    depends = {t["id"]: {d["id"] for d in t.get("dependencies", [])} for t in targets}

    def refused_through(target, used_id):
        """Whether the target has the dependency through another that is refused it already: an
        executable depends on everything its libraries link."""
        used = home[by_id[used_id]["name"]]
        return any(used_id in depends[other] and not may_use(home[by_id[other]["name"]], used)
                   for other in depends[target["id"]] if other != used_id)

    for target in targets:
        name, folder = target["name"], home[target["name"]]
        if folder not in uses:
            problems.append("target %s is defined in %s, which is no layer folder%s"
                            % (name, target["paths"]["source"], where(target, target.get("backtrace"))))
            continue
        for dependency in target.get("dependencies", []):
            used_target = by_id[dependency["id"]]
            used = home[used_target["name"]]
            if not may_use(folder, used) and not refused_through(target, dependency["id"]):
                problems.append("%s (%s/) depends on %s of %s/: %s%s" % (
                    name, folder, used_target["name"], used, rule(folder, used),
                    where(target, dependency.get("backtrace"))))
        for file in target.get("sources", []):
            if file.get("isGenerated"):
                continue
            path = os.path.join(root, file["path"])
            used = folder_of(path)
            if used is None:
                continue
            why = rule(folder, used) if not may_use(folder, used) else outside_rooms(path)
            if why:
                problems.append("%s (%s/) compiles %s: %s%s" % (
                    name, folder, file["path"], why, where(target, file.get("backtrace"))))

    # Every file each object opened, as the compiler reported it. Records of outputs the build no
    # longer has are dropped first.
    subprocess.run(["ninja", "-t", "recompact"], cwd=build, check=True, stdout=subprocess.DEVNULL)
    deps = subprocess.run(["ninja", "-t", "deps"], cwd=build, check=True, capture_output=True,
                          text=True).stdout
    # The first file of an object's record is the source it compiles, which gives its folder.
    target = folder = None
    for line in deps.splitlines():
        if line and not line[0].isspace():
            output = line.split(": #deps", 1)[0]
            found = re.search(r"(?:^|/)CMakeFiles/([^/]+)\.dir/", output)
            target = by_name.get(found.group(1)) if found else None
            folder = None
            if target is None:
                problems.append("%s: no target of this build compiled it" % output)
            continue
        path = line.strip()
        if not path or target is None:
            continue
        used = folder_of(path)
        if folder is None:
            folder = used if used is not None else home[target["name"]]
        if used is None:
            continue
        why = rule(folder, used) if not may_use(folder, used) else outside_rooms(path)
        if why:
            problems.append("%s (%s, %s/) opened %s: %s" % (
                output, target["name"], folder, os.path.relpath(os.path.realpath(os.path.join(
                    build, path)), root), why))

    for problem in sorted(set(problems)):
        print("check-build-layers: " + problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
