#!/usr/bin/env python3
"""An asteroid belt around a station: 300 rocks along an ellipse, in a new level.

    PYTHONPATH=build/python python3 docs/scripts/belt.py belt.lev
"""
import math
import sys

import leveleditor


def unit_type(level, name):
    """The row of the unit type of that name."""
    return next(u.index for u in level.unit_types if u.name == name)


out = sys.argv[1] if len(sys.argv) > 1 else "belt.lev"
level = leveleditor.Level()
level.locationname = "The Belt"
level.place(unit_type(level, "Living Station"), team=0, x=0, y=0)
rock = unit_type(level, "Asteroid")
for i in range(300):
    a = 2 * math.pi * i / 300
    level.place(rock, team=0, x=round(30000 * math.cos(a)), y=round(18000 * math.sin(a)), heading=round(a, 3))
for f in level.check():
    print(f"{out}:{f.line}: {f.message} [{f.rule}]")
level.save(out)
print(f"{out}: a station and 300 asteroids")
