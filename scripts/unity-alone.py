#!/usr/bin/env python3
"""Lists, per target, the sources that must be compiled on their own in unity builds.

A unity build compiles a target's sources in batches; the anonymous namespaces of a batch are one
namespace. Sources whose file-local names (anonymous namespace or static, at file level) are
shared with another source of the same target belong in the ALONE list of plendor_unity in
src/CMakeLists.txt or in plendor_unity_alone in tests/CMakeLists.txt. The scan is textual and errs
on the safe side (it ignores the enclosing named namespace).
    scripts/unity-alone.py          (from the repository root)
"""
import collections
import glob
import re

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


for target, sources in sorted(targets().items()):
    where = collections.defaultdict(set)
    for f in sources:
        for n in file_local_names(f):
            if n not in MACROS and not n.isdigit():
                where[n].add(f)
    alone = sorted({f for fs in where.values() if len(fs) > 1 for f in fs})
    if alone:
        print(target + ":")
        for f in alone:
            shared = sorted(n for n, fs in where.items() if f in fs and len(fs) > 1)
            print("    %s  (%s)" % (f.split("/", 1)[1], ", ".join(shared)))
