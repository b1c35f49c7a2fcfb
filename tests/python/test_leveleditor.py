"""The Python module against levtool: the same bytes, JSON, findings and diff,
every field written back, values the file cannot hold refused unchanged."""
import json
import os
import subprocess

import pytest

import leveleditor as le

SOURCE = os.path.join(os.path.dirname(__file__), "..", "..")
LEVTOOL = os.environ["LEVTOOL"]
FIXTURES = [os.path.join(SOURCE, p) for p in (
    "docs/example.lev", "docs/examples/castle.lev", "docs/examples/castle-new.lev",
    "docs/difftool-old.lev", "docs/difftool-new.lev")]


def levtool(*args, check=True):
    r = subprocess.run([LEVTOOL, *args], capture_output=True)
    if check and r.returncode not in (0, 1):
        raise AssertionError(r.stderr.decode())
    return r


def levtool_roundtrip(path, tmp_path):
    js = tmp_path / "level.json"
    out = tmp_path / "levtool.lev"
    levtool("export", str(path), "-o", str(js))
    levtool("import", str(js), "-o", str(out))
    return out.read_bytes()


@pytest.mark.parametrize("path", FIXTURES)
def test_load_save_json_and_check_as_levtool(path, tmp_path):
    lv = le.Level.load(path)
    out = tmp_path / "saved.lev"
    lv.save(str(out))
    assert out.read_bytes() == levtool_roundtrip(path, tmp_path)
    assert lv.to_json() == levtool("export", path, "-o", "-").stdout.decode()
    assert le.Level.from_json(lv.to_json()).text() == lv.text()
    found = json.loads(levtool("check", "--format", "json", path).stdout)
    assert [tuple(f) for f in lv.check()] == [(f["rule"], f["line"], f["message"]) for f in found]


def test_check_of_a_changed_level_and_chosen_rules(tmp_path):
    lv = le.Level.load(FIXTURES[0])
    lv.objects[1].hp = 5000  # more than its maximum
    lv.objects[2].pos = (20000000, 0)
    out = tmp_path / "changed.lev"
    lv.save(str(out))
    found = json.loads(levtool("check", "--format", "json", str(out)).stdout)
    assert [tuple(f) for f in lv.check()] == [(f["rule"], f["line"], f["message"]) for f in found]
    assert {f.rule for f in lv.check()} >= {"object-hp", "object-position"}
    assert [f.rule for f in lv.check(["object-hp"])] == ["object-hp"]
    with pytest.raises(ValueError, match="no-such-rule"):
        lv.check(["no-such-rule"])


def test_diff_as_levtool():
    a, b = le.Level.load(FIXTURES[3]), le.Level.load(FIXTURES[4])
    lines = levtool("diff", FIXTURES[3], FIXTURES[4]).stdout.decode().splitlines(keepends=True)
    assert le.diff(a, b) == "".join(lines[2:])
    assert le.diff(a, a) == ""


def test_damaged_file_names_its_line(tmp_path):
    lines = open(FIXTURES[0], "rb").read().split(b"\n")
    lines[2] = b"0,1000,50000"  # the first object's values cut short
    bad = tmp_path / "bad.lev"
    bad.write_bytes(b"\n".join(lines))
    with pytest.raises(le.LevelError) as e:
        le.Level.load(str(bad))
    err = levtool("check", str(bad), check=False).stderr.decode().strip()
    assert str(bad) + ":3:" in str(e.value)
    assert err == str(e.value).replace(":3: ", ":3: error: ")


def test_failed_save_keeps_nothing_and_raises(tmp_path):
    with pytest.raises(le.LevelError, match="no-such-folder"):
        le.Level().save(str(tmp_path / "no-such-folder" / "x.lev"))


def records(lv):
    """One record of every kind, with its fields."""
    return [lv.objects[1], lv.unit_types[4], lv.teams[2], lv.triggers[0], lv.triggers[0].cause,
            lv.triggers[0].effects[1], lv.gamedate]


def test_every_field_written_back_unchanged():
    lv = le.Level.load(FIXTURES[1])
    before = lv.text()
    for rec in records(lv):
        for name, value in rec.to_dict().items():
            setattr(rec, name, value)
    for name in ("locationname", "distfromsun", "nextlevel", "missionname", "ss_location", "planetbk_num",
                 "planet_alliances"):
        setattr(lv, name, getattr(lv, name))
    assert lv.text() == before


# A new value for a field, and where levtool's JSON shows it.
CHANGES = [
    (lambda lv: lv.objects[1], "name", "Renamed", lambda j: j["objects"][1]["name"]),
    (lambda lv: lv.objects[1], "pos", (123, -456), lambda j: (j["objects"][1]["pos"]["x"], j["objects"][1]["pos"]["y"])),
    (lambda lv: lv.objects[1], "angle", 0.25, lambda j: j["objects"][1]["angle"]),
    (lambda lv: lv.objects[1], "weapons", [1, 2, 3], lambda j: j["objects"][1]["weapons"]),
    (lambda lv: lv.objects[1], "flag", True, lambda j: j["objects"][1]["flag"]),
    (lambda lv: lv.unit_types[4], "cost", 777, lambda j: j["unitdefs"][4]["cost"]),
    (lambda lv: lv.teams[2], "credits", 5000, lambda j: j["teams"][2]["credits"]),
    (lambda lv: lv.triggers[3], "singleuse", True, lambda j: j["triggers"][3]["singleuse"]),
    (lambda lv: lv.triggers[3].effects[2], "text", "Hello", lambda j: j["triggers"][3]["effects"][2]["text"]),
    (lambda lv: lv.triggers[3].cause, "param", [1, 2, 3, 4, 5], lambda j: j["triggers"][3]["cause"]["param"]),
    (lambda lv: lv.gamedate, "year", 2400, lambda j: j["gamedate"]["year"]),
    (lambda lv: lv, "nextlevel", "next.lev", lambda j: j["nextlevel"]),
    (lambda lv: lv, "planet_alliances", [[1, 2, 3]] * 10, lambda j: j["planet_alliances"]),
]


@pytest.mark.parametrize("rec,name,value,shown", CHANGES)
def test_a_field_written_reads_back_and_reaches_the_file(rec, name, value, shown, tmp_path):
    lv = le.Level.load(FIXTURES[0])
    setattr(rec(lv), name, value)
    assert getattr(rec(lv), name) == value
    out = tmp_path / "changed.lev"
    lv.save(str(out))
    assert shown(json.loads(levtool("export", str(out), "-o", "-").stdout)) == value


# Values no level file can hold, or that name no row of the game's tables.
REFUSED = [
    (lambda lv: lv.objects[1], "name", "a,b"),
    (lambda lv: lv.objects[1], "name", "x" * 32),
    (lambda lv: lv.objects[1], "name", 5),
    (lambda lv: lv.objects[1], "team", 12),
    (lambda lv: lv.objects[1], "team", -1),
    (lambda lv: lv.objects[1], "pic", -1),
    (lambda lv: lv.objects[1], "size", 1000000),
    (lambda lv: lv.objects[1], "hp", 1.5),
    (lambda lv: lv.objects[1], "crew", 2 ** 31),
    (lambda lv: lv.objects[1], "pos", (1, 2, 3)),
    (lambda lv: lv.objects[1], "pos", (0.5, 0)),
    (lambda lv: lv.objects[1], "angle", 1e-9),
    (lambda lv: lv.objects[1], "weapons", [1, 2]),
    (lambda lv: lv.objects[1], "weapons", [1, 2, 99]),
    (lambda lv: lv.objects[1], "builds", [0] * 9 + [100]),
    (lambda lv: lv.unit_types[4], "pic", 87),
    (lambda lv: lv.teams[2], "ai", 6),
    (lambda lv: lv.teams[2], "name", "line\nfeed"),
    (lambda lv: lv.triggers[0], "activated", 1),
    (lambda lv: lv.triggers[0].cause, "param", [1, 2, 3, 4, "5"]),
    (lambda lv: lv.gamedate, "sec", 0.5),
    (lambda lv: lv, "nextlevel", "n" * 64),
    (lambda lv: lv, "planet_alliances", [[1, 2]] * 10),
]


@pytest.mark.parametrize("rec,name,value", REFUSED)
def test_values_out_of_bounds_are_refused_unchanged(rec, name, value):
    lv = le.Level.load(FIXTURES[0])
    before = lv.text()
    with pytest.raises(ValueError, match=name):
        setattr(rec(lv), name, value)
    assert lv.text() == before


def test_place_and_delete_as_the_editor():
    lv = le.Level()
    assert all(o is None for o in lv.objects)
    a = lv.place(3, 2, 100, -200, heading=1.5)
    b = lv.place(4, 1, 0, 0)
    assert (a.index, b.index) == (0, 1)
    assert (a.name, a.team, a.pos, a.angle, a.pic) == (lv.unit_types[3].name, 2, (100, -200), 1.5, lv.unit_types[3].pic)
    assert a.hp == lv.unit_types[3].health and a.unit_type == 3
    del lv.objects[0]
    assert lv.objects[0] is None and lv.objects[1] == b
    with pytest.raises(IndexError):
        a.name
    assert lv.place(5, 0, 1, 1).index == 0  # the first free slot
    before = lv.text()
    for args in [(100, 0, 0, 0), (3, 12, 0, 0), (3, 0, 0.5, 0), (3, 0, 0, 0, 1e-9)]:
        with pytest.raises(ValueError):
            lv.place(*args)
    assert lv.text() == before
    for _ in range(498):
        lv.place(3, 0, 0, 0)
    with pytest.raises(le.LevelError, match="full"):
        lv.place(3, 0, 0, 0)


def test_saving_renumbers_trigger_units(tmp_path):
    lv = le.Level.load(FIXTURES[0])
    assert lv.triggers[0].cause.wording.startswith("Cause: If unit # 1 ")
    del lv.objects[0]
    out = tmp_path / "renumbered.lev"
    lv.save(str(out))
    assert lv.triggers[0].cause.wording.startswith("Cause: If unit # 1 ")  # the slot, as the editor holds it
    assert le.Level.load(str(out)).triggers[0].cause.wording.startswith("Cause: If unit # 0 ")


def test_trigger_wording_as_the_trigger_editor():
    t = le.Level.load(FIXTURES[0]).triggers[0]
    assert t.wording[0] == t.cause.wording == "Cause: If unit # 1 (W/S) dies"
    assert t.wording[1] == t.effects[0].wording == "Effect 0: Display Message (Y): The flagship is lost"
    assert len(t.wording) == 1 + le.NUM_EFFECTS


def test_a_view_keeps_its_level():
    o = le.Level.load(FIXTURES[0]).objects[0]
    assert o.name == "Generals Ship"


def test_help_documents_every_call():
    for cls in (le.Level, le.Object, le.UnitType, le.Team, le.Trigger, le.Event, le.Date, le.Objects):
        assert cls.__doc__
        for name, member in vars(cls).items():
            if not name.startswith("_"):
                assert member.__doc__, f"{cls.__name__}.{name}"
    for f in (le.diff, le.rules, le.LevelError, le.Finding):
        assert f.__doc__
