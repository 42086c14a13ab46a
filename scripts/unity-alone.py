#!/usr/bin/env python3
"""Lists, per target, the sources that must be compiled on their own in unity builds.

A unity build compiles a target's sources in batches; the anonymous namespaces of a batch are one
namespace. Sources whose file-local names (anonymous namespace or static, at file level) are
shared with another source of the same target belong in the ALONE list of plendor_unity in
src/CMakeLists.txt or in plendor_unity_alone in tests/CMakeLists.txt. The scan is textual and errs
on the safe side (it ignores the enclosing named namespace).
    scripts/unity-alone.py          (from the repository root)
    scripts/unity-alone.py --check  (exits 1 naming every such source the lists miss)
"""
import collections
import glob
import os
import re
import sys

# gtest's macros, and PrintTo: printers of different types are meant to be overloads.
MACROS = {"TEST", "TEST_F", "TEST_P", "INSTANTIATE_TEST_SUITE_P", "PrintTo", "int"}


def file_local_names(path):
    names = set()
    anon_depth = None
    depth = 0
    for line in open(path, encoding="utf-8", errors="replace"):
        code = re.sub(r'"(\\.|[^"\\])*"', '""', re.sub(r"//.*", "", line.rstrip("\n")))
        if re.match(r"^\s*namespace\s*\{", code):
            anon_depth = depth
        top = anon_depth is not None and depth == anon_depth + 1
        # using-declarations of one entity may repeat, so they are left out
        if code and not code[0].isspace() and not code.startswith(("}", "#")) and (
                top or (anon_depth is None and code.startswith("static "))) and not re.match(
                    r"^using\s+(namespace\s+)?[\w:]+::", code):
            m = (re.match(r"^(?:template\s*<.*>\s*)?(?:struct|class|enum class|enum|union)\s+(\w+)", code)
                 or re.match(r"^using\s+(\w+)\s*=", code)
                 or re.match(r"^[^=(]*?\b(\w+)\s*\(", code)
                 or re.match(r"^[^=(]*?\b(\w+)\s*(?:=|\{|\[|;)", code))
            if m and m.group(1) not in ("if", "for", "while", "switch", "return"):
                names.add(m.group(1))
        depth += code.count("{") - code.count("}")
        if anon_depth is not None and depth <= anon_depth:
            anon_depth = None
    return names


def targets():
    t = collections.defaultdict(list)
    for f in glob.glob("src/*/*.cpp"):
        if not f.startswith("src/app/"):
            t["plendor_core (src/CMakeLists.txt)"].append(f)
    t["plendor_gui (src/CMakeLists.txt)"] = glob.glob("src/*/ui/*.cpp")
    for f in glob.glob("tests/*/*.cpp") + glob.glob("tests/*/ui/*.cpp"):
        t[f.rsplit("/", 1)[0] + " (tests/CMakeLists.txt)"].append(f)
    return t


def listed(cmake_file):
    """Sources named in the ALONE lists of a CMake file, relative to its folder."""
    text = re.sub(r"#.*", "", open(cmake_file, encoding="utf-8").read())
    names = set()
    for block in re.findall(r"plendor_unity\(\w+\s+ALONE([^)]*)\)", text):
        names.update(block.split())
    for block in re.findall(r"set\(plendor_unity_alone([^)]*)\)", text):
        names.update(block.split())
    return names


def needed():
    result = {}
    for target, sources in sorted(targets().items()):
        where = collections.defaultdict(set)
        for f in sources:
            for n in file_local_names(f):
                if n not in MACROS and not n.isdigit():
                    where[n].add(f)
        alone = sorted({f for fs in where.values() if len(fs) > 1 for f in fs})
        if alone:
            result[target] = [(f, sorted(n for n, fs in where.items() if f in fs and len(fs) > 1))
                              for f in alone]
    return result


def main():
    os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    check = "--check" in sys.argv[1:]
    lists = {"src": listed("src/CMakeLists.txt"), "tests": listed("tests/CMakeLists.txt")}
    missing = 0
    for target, entries in needed().items():
        if not check:
            print(target + ":")
        for f, shared in entries:
            top, rel = f.split("/", 1)
            if not check:
                print("    %s  (%s)" % (rel, ", ".join(shared)))
            elif rel not in lists[top]:
                missing += 1
                print("%s shares file-local names with another source of %s (%s); list it in the"
                      " ALONE sources of %s/CMakeLists.txt or rename them"
                      % (f, target.split()[0], ", ".join(shared), top))
    return 1 if missing else 0


sys.exit(main())
