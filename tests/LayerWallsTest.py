#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Holds the build's walls between the folders of src/ to the table in HACKING.md.

For every folder, each compiler command of its sources (from compile_commands.json) must reach
what the folder's row allows and fail to find everything else, Qt included. So a target that
gains a library its row does not list, or a row that promises what the build refuses, fails.
    LayerWallsTest.py SOURCE BUILD
"""

import concurrent.futures
import json
import os
import pathlib
import re
import shlex
import subprocess
import sys
import tempfile

QT = "Qt"
QT_PROBES = ["<QtGlobal>", "<QtCore/QtGlobal>"]  # with or without the module's own folder


def read_rows(hacking, src):
    """{folder: set of what it may include} from the table under "Where things live"."""
    rows = {}
    for line in hacking.read_text(encoding="utf-8").splitlines():
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        match = re.fullmatch(r"`src/([a-z]+)`", cells[0]) if len(cells) == 3 else None
        if not match:
            continue
        # What stands in brackets is a remark, not an entry.
        allowed = set(re.findall(r"`([^`]+)`", re.sub(r"\([^)]*\)", "", cells[2])))
        for name in allowed:
            if name != QT and not (src / name).exists():
                sys.exit(f"HACKING.md: src/{match[1]} may include `{name}`, which src/ lacks")
        rows[match[1]] = allowed
    return rows


def compile_flags(build, src):
    """{folder: [flags]}: one flag set per target that compiles sources of src/<folder>."""
    flags = {}
    for entry in json.loads((build / "compile_commands.json").read_text()):
        source = pathlib.Path(entry["file"])
        args = shlex.split(entry["command"])
        output = pathlib.Path(entry["directory"], args[args.index("-o") + 1])
        # A test that compiles a source of src/ itself does so with its own include paths.
        if src not in source.parents or build / "src" not in output.parents:
            continue
        kept, skip = [], False
        for arg in args:
            if skip:
                skip = False
            elif arg in ("-o", "-c", "-MF", "-MT"):
                skip = True
            elif arg != "-MD":
                kept.append(arg)
        folder = source.relative_to(src).parts[0]
        if kept not in flags.setdefault(folder, []):
            flags[folder].append(kept)
    return flags


def headers_of(src, name):
    """The headers an entry of a row stands for: a header itself, or a folder's own headers."""
    path = src / name
    if path.is_file():
        return [name]
    return sorted(f"{name}/{header.name}" for header in path.glob("*.h"))


def compile_probe(flags, lines, work):
    """(whether a source of those lines compiles with flags, the compiler's complaint)."""
    probe = tempfile.NamedTemporaryFile("w", suffix=".cpp", dir=work, delete=False)
    with probe:
        probe.writelines(line + "\n" for line in lines)
    result = subprocess.run(flags + ["-fsyntax-only", probe.name], cwd=work,
                            capture_output=True, text=True)
    return result.returncode == 0, result.stderr


def row_of(folder, allowed, src, folders, built):
    """What the folder's row lets it include, entry by entry, and every header (and Qt) it
    refuses. What a build leaves out (the windows, without DATELARK_GUI) cannot be reached, so
    only its walls are checked."""
    reached = [(QT, [QT_PROBES[0]])] if QT in allowed else []
    refused = [] if QT in allowed else list(QT_PROBES)
    for other in folders:
        if other == folder:
            continue
        entries = sorted(name for name in allowed if name == other or name.startswith(other + "/"))
        mine = [header for name in entries for header in headers_of(src, name)]
        if mine and other in built:
            reached.append((", ".join(entries), [f'"{header}"' for header in mine]))
        refused += [f'"{header}"' for header in headers_of(src, other) if header not in mine]
    return reached, refused


def reach_errors(folder, flag_sets, what, includes, work):
    """Whether some target of the folder compiles the headers of one entry of its row."""
    lines = [f"#include {include}" for include in includes]
    results = [compile_probe(flags, lines, work) for flags in flag_sets]
    if any(ok for ok, _ in results):
        return []
    return [f"src/{folder} may include {what}, but does not compile with it:\n{results[0][1]}"]


def wall_errors(folder, flags, refused, work):
    """Whether a target of the folder finds any header its row refuses, all asked at once."""
    lines = [f"#if __has_include({i})\n#error reaches {i}\n#endif" for i in refused]
    ok, complaint = compile_probe(flags, lines, work)
    reached = re.findall(r"error: #error reaches (.+)$", complaint, re.M)
    if not ok and not reached:
        return [f"src/{folder}: the probe of its walls fails:\n{complaint}"]
    return [f"src/{folder} reaches {include}, which its row in HACKING.md does not allow"
            for include in reached]


def relative_includes(src):
    """Sources that climb out of their folder, past every include root."""
    pattern = re.compile(r'^\s*#\s*include\s*"\.\./', re.M)
    return [str(path.relative_to(src)) for path in sorted(src.rglob("*"))
            if path.suffix in (".h", ".cpp") and pattern.search(path.read_text(errors="replace"))]


def main():
    source, build = pathlib.Path(sys.argv[1]).resolve(), pathlib.Path(sys.argv[2]).resolve()
    src = source / "src"
    rows = read_rows(source / "HACKING.md", src)
    folders = sorted(p.name for p in src.iterdir() if p.is_dir())
    errors = [f"src/{folder} has no row in HACKING.md's table" for folder in folders
              if folder not in rows]
    errors += [f"{path} includes a path with '../'" for path in relative_includes(src)]
    errors += [f"HACKING.md has a row for src/{folder}, which is not there" for folder in rows
               if folder not in folders]
    flags = compile_flags(build, src)
    with tempfile.TemporaryDirectory() as work, concurrent.futures.ThreadPoolExecutor(
            max_workers=min(8, os.cpu_count() or 1)) as pool:
        jobs = []
        for folder in sorted(set(rows) & set(flags)):
            reached, refused = row_of(folder, rows[folder], src, folders, flags)
            jobs += [pool.submit(reach_errors, folder, flags[folder], what, includes, work)
                     for what, includes in reached]
            jobs += [pool.submit(wall_errors, folder, f, refused, work) for f in flags[folder]]
        errors += [error for job in jobs for error in job.result()]
    errors = list(dict.fromkeys(errors))  # a folder of several targets may say one thing twice
    if errors:
        print("\n".join(errors), file=sys.stderr)
        return 1
    print(f"the {len(flags)} folders built reach what their rows allow and nothing else")
    return 0


if __name__ == "__main__":
    sys.exit(main())
