#!/usr/bin/env python3
"""One patrol route for a fleet: every ship of a team that moves gets the
route's five waypoints, each ship's route shifted by its place in the fleet
so that they fly in line.

    PYTHONPATH=build/python python3 docs/scripts/patrol.py in.lev TEAM out.lev
"""
import sys

import leveleditor

ROUTE = [(0, 0), (20000, 0), (20000, 20000), (0, 20000), (0, 0)]
SPACING = 500

level = leveleditor.Level.load(sys.argv[1])
team = int(sys.argv[2])
fleet = [o for o in level.objects if o is not None and o.team == team and o.speed > 0]
for place, ship in enumerate(fleet):
    ship.waypoint = [(x + place * SPACING, y) for x, y in ROUTE]
level.save(sys.argv[3])
print(f"{sys.argv[3]}: {len(fleet)} ships of team {team} on patrol")
