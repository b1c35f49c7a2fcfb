#!/usr/bin/env python3
"""The Python module against levtool on a level of 500 objects: loading it,
changing one object and saving it, against levtool export and import of the
same level (what a script did before the module). Each is timed as a
modder runs it, a process of its own (python3 started and the module
imported, or the two levtool runs), and the module also within one process.
The medians of 20 runs; ends with status 1 when the module takes more than
1.5 times levtool's time.
    PYTHONPATH=build/python /usr/bin/python3 tests/bench/python_speed.py [build/bin/levtool]
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

import leveleditor as le

RUNS = 20
levtool = sys.argv[1] if len(sys.argv) > 1 else "build/bin/levtool"
tmp = tempfile.mkdtemp()
big = os.path.join(tmp, "big.lev")
lv = le.Level()
for i in range(le.MAX_OBJECTS):
    lv.place(i % 11, i % le.NUM_TEAMS, i * 100, -i * 50, heading=round(i / 100, 2))
lv.save(big)

SCRIPT = f"""
import leveleditor as le
lv = le.Level.load({big!r})
lv.objects[250].hp = 1
lv.save({os.path.join(tmp, 'py.lev')!r})
"""


def median_ms(run):
    times = []
    for _ in range(RUNS):
        t = time.perf_counter()
        run()
        times.append(time.perf_counter() - t)
    return statistics.median(times) * 1000


def levtool_roundtrip():
    subprocess.run([levtool, "export", big, "-o", os.path.join(tmp, "big.json")], check=True)
    subprocess.run([levtool, "import", os.path.join(tmp, "big.json"), "-o", os.path.join(tmp, "lt.lev")], check=True)


def module_in_process():
    one = le.Level.load(big)
    one.objects[250].hp = 1
    one.save(os.path.join(tmp, "py.lev"))


tool = median_ms(levtool_roundtrip)
script = median_ms(lambda: subprocess.run([sys.executable, "-c", SCRIPT], check=True))
inside = median_ms(module_in_process)
print(f"levtool export + import:                  {tool:7.2f} ms")
print(f"python3 script: load, change one, save:   {script:7.2f} ms ({script / tool:.2f} of levtool's)")
print(f"the same within one process:              {inside:7.2f} ms")
sys.exit(0 if script <= 1.5 * tool else 1)
