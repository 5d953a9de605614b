#!/usr/bin/env python3
"""The room workbench while it runs: keyhole --headless --level 1 --watch plays a script on a copy
of the assets, and this driver edits the copy's room template on disk underneath it, first
breaking it (the error shows and the last good room stays), then changing it (the room reloads
with the change). The script takes a screenshot at each step; the run passes when the script does.

    watch_room.py KEYHOLE_PROGRAM SOURCE_DIR WORK_DIR
"""
import os
import shutil
import subprocess
import sys
import time

keyhole, source, work = sys.argv[1:4]
shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
assets = os.path.join(work, "assets")
shutil.copytree(os.path.join(source, "assets"), assets)
room = os.path.join(assets, "Levels", "Level001", "Level001.json")
with open(room, encoding="utf-8") as f:
    good = f.read()

script = os.path.join(work, "watch.kh")
with open(script, "w", encoding="utf-8") as f:
    f.write("""# The driver edits the room underneath this run; each screenshot tells it the step is done.
expect level 1
expect active /SceneHolder/Level001/BellButton
screenshot before.png
wait until text contains "did not reload" shown timeout 30
expect active /SceneHolder/Level001/BellButton     # the last good room stays
screenshot broken.png
wait until active /SceneHolder/Level001/Owl timeout 30
wait until level 1 timeout 5
expect inactive /Workbench/Error
wait 1.2                                           # the cover fades off the reloaded room
screenshot after.png
""")

env = dict(os.environ, KEYHOLE_ASSETS=assets)
run = subprocess.Popen([keyhole, "--headless", "--level", "1", "--watch", "--script", script],
                       cwd=work, env=env)


def wait_for(name):
    path = os.path.join(work, name)
    deadline = time.time() + 60
    while not os.path.exists(path):
        if run.poll() is not None or time.time() > deadline:
            run.kill()
            sys.exit(f"watch_room: the run ended or stalled before {name} (status {run.poll()})")
        time.sleep(0.05)
    time.sleep(0.3)  # written whole


def write_room(text):
    with open(room, "w", encoding="utf-8") as f:
        f.write(text)
    # A clock that ticks coarsely must still see the edit as new.
    later = time.time() + 2
    os.utime(room, (later, later))


wait_for("before.png")
write_room(good[: len(good) // 2])  # cut in half: not JSON any more
wait_for("broken.png")
owl = ('{"name": "Owl", "transform": {"position": [-1.6, -1.2, -3]}, "components": '
       '[{"type": "SpriteRenderer", "sprite": "sprites/common/HintOwl.svg"}]},\n    {\n      "name": "Lamp"')
changed = good.replace('{\n      "name": "Lamp"', owl, 1)
assert changed != good, "the room template no longer has its lamp where this test looks for it"
write_room(changed)
try:
    status = run.wait(timeout=90)
except subprocess.TimeoutExpired:
    run.kill()
    sys.exit("watch_room: the run did not finish")
for name in ("before.png", "broken.png", "after.png"):
    print("watch_room: wrote", os.path.join(work, name))
sys.exit(status)
