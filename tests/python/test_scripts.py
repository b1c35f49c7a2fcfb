"""The example scripts of docs/scripts run on fixtures, their levels read
back by levtool."""
import json
import os
import shutil
import subprocess
import sys

import leveleditor as le

SOURCE = os.path.join(os.path.dirname(__file__), "..", "..")
SCRIPTS = os.path.join(SOURCE, "docs", "scripts")
LEVTOOL = os.environ["LEVTOOL"]
EXAMPLE = os.path.join(SOURCE, "docs", "example.lev")


def run_script(name, *args):
    r = subprocess.run([sys.executable, os.path.join(SCRIPTS, name), *map(str, args)], capture_output=True, text=True)
    assert r.returncode == 0, r.stderr
    return r.stdout


def exported(path):
    r = subprocess.run([LEVTOOL, "export", str(path), "-o", "-"], capture_output=True, check=True)
    return json.loads(r.stdout)


def findings(path):
    r = subprocess.run([LEVTOOL, "check", "--format", "json", str(path)], capture_output=True)
    return json.loads(r.stdout)


def test_belt_is_a_station_and_300_rocks_on_an_ellipse(tmp_path):
    out = tmp_path / "belt.lev"
    run_script("belt.py", out)
    assert findings(out) == []
    objects = exported(out)["objects"]
    assert [o["name"] for o in objects] == ["Living Station"] + ["Asteroid"] * 300
    for o in objects[1:]:
        x, y = o["pos"]["x"], o["pos"]["y"]
        assert abs((x / 30000) ** 2 + (y / 18000) ** 2 - 1) < 0.01


def test_patrol_gives_each_moving_ship_of_the_team_the_route(tmp_path):
    out = tmp_path / "patrol.lev"
    run_script("patrol.py", EXAMPLE, 0, out)
    before, after = exported(EXAMPLE)["objects"], exported(out)["objects"]
    fleet = [i for i, o in enumerate(before) if o["team"] == 0 and o["speed"] > 0]
    assert len(fleet) == 3
    route = [(0, 0), (20000, 0), (20000, 20000), (0, 20000), (0, 0)]
    for place, i in enumerate(fleet):
        assert [(w["x"], w["y"]) for w in after[i]["waypoint"]] == [(x + place * 500, y) for x, y in route]
    for i, o in enumerate(before):
        if i not in fleet:
            assert after[i] == o


def test_campaign_report_counts_findings_and_finds_next_levels(tmp_path):
    folder = tmp_path / "campaign"
    folder.mkdir()
    for name, nxt in [("one.lev", "two.lev"), ("two.lev", "three.lev"), ("last.lev", "")]:
        lv = le.Level.load(EXAMPLE)
        lv.nextlevel = nxt
        if name == "two.lev":
            lv.objects[1].hp = 5000  # a finding of the check
        lv.save(str(folder / name))
    shutil.copy(os.path.join(SOURCE, "docs", "examples", "castle.lev"), folder / "castle.lev")
    (folder / "broken.lev").write_text("not a level\n")
    report = tmp_path / "report.txt"
    run_script("campaign.py", folder, report)
    lines = report.read_text().splitlines()
    count = {n: len(findings(folder / n)) for n in ("castle.lev", "last.lev", "one.lev", "two.lev")}
    assert count["two.lev"] > 0 and count["castle.lev"] > 0
    assert lines[0].startswith("broken.lev: cannot be read: ")
    assert lines[1:] == [
        f"castle.lev: {count['castle.lev']} findings, no next level",
        f"last.lev: {count['last.lev']} findings, no next level",
        f"one.lev: {count['one.lev']} findings, next two.lev",
        f"two.lev: {count['two.lev']} findings, next three.lev MISSING",
    ]


def test_readme_shows_the_belt_script_as_it_is():
    readme = open(os.path.join(SOURCE, "README.md")).read()
    lines = readme[readme.index("    #!/usr/bin/env python3"):].split("\n")
    shown = []
    for line in lines:
        if line and not line.startswith("    "):
            break
        shown.append(line[4:])
    assert "\n".join(shown).strip() + "\n" == open(os.path.join(SCRIPTS, "belt.py")).read()
