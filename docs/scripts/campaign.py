#!/usr/bin/env python3
"""A campaign report over a folder of levels: each level's number of check
findings, and whether the level it names next is in the folder.

    PYTHONPATH=build/python python3 docs/scripts/campaign.py levels/ report.txt
"""
import os
import sys

import leveleditor

folder = sys.argv[1]
lines = []
for name in sorted(os.listdir(folder)):
    if not name.endswith(".lev"):
        continue
    try:
        level = leveleditor.Level.load(os.path.join(folder, name))
    except leveleditor.LevelError as e:
        lines.append(f"{name}: cannot be read: {e}")
        continue
    nxt = level.nextlevel
    if not nxt:
        after = "no next level"
    elif os.path.isfile(os.path.join(folder, nxt)):
        after = f"next {nxt}"
    else:
        after = f"next {nxt} MISSING"
    lines.append(f"{name}: {len(level.check())} findings, {after}")
report = "\n".join(lines) + "\n"
if len(sys.argv) > 2:
    with open(sys.argv[2], "w") as f:
        f.write(report)
else:
    print(report, end="")
