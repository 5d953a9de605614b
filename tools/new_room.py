#!/usr/bin/env python3
"""Makes the skeleton of a new room: its two folders and nothing anywhere else.

    python3 tools/new_room.py 10                          # a room built from the kit alone
    python3 tools/new_room.py 10 --class Level010Safe     # ... with a component of its own
    python3 tools/new_room.py 10 --class Level010Lever:ShakeBehaviour --class Level010Safe

writes (see docs/rooms.md)

    game/Levels/Level010/Level010Safe.h, .cpp        one per --class (base: engine::Behaviour
                                                     unless given after a colon)
    game/Levels/Level010/tests/Level010.kh           the solution script
    game/Levels/Level010/tests/Level010Help.kh       the walkthrough script
    assets/Levels/Level010/Level010.json             the template (nests templates/RoomShell)
    assets/Levels/Level010/Level010Help.json         the walkthrough
    assets/Levels/Level010/text/en-US.json, ru.json  the room's own texts
    assets/Levels/Level010/sprites/                  the room's own pictures (docs/art.md)

The skeleton builds, loads and plays, and its two placeholder scripts fail (the door never
opens) until the room is made: the build finds the folders, CTest runs Level010 and Level010Help.
An existing room is never touched.
"""
import argparse
import os
import re
import subprocess
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

# Kit bases a room class may derive from: header, and the hook a room's start goes in.
BASES = {
    "engine::Behaviour": ("engine/core/Behaviour.h", "Start"),
    "UseEntityBehaviour": ("game/Interaction/UseEntityBehaviour.h", "OnStart"),
    "ShakeBehaviour": ("game/Interaction/ShakeBehaviour.h", "OnStart"),
    "TiltBehaviour": ("game/Interaction/TiltBehaviour.h", "OnStart"),
    "DragBehaviour": ("game/Interaction/DragBehaviour.h", "OnStart"),
    "Entity": ("game/Interaction/Entity.h", "OnStart"),
    "Extra::Behaviours::ExtraDragBehaviour": ("game/Extra/Behaviours/ExtraDragBehaviour.h", "OnStart"),
    "Extra::Behaviours::ExtraRotateBehaviour": ("game/Extra/Behaviours/ExtraRotateBehaviour.h",
                                                "OnStart"),
}
# What a room class must add so that it is not abstract.
REQUIRED = {
    "UseEntityBehaviour": "void OnEntityUsed() override;",
    "ShakeBehaviour": "void OnShakeComplete() override;",
}


def write(path, text):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)
    print("  " + path)


def header(room, name, base):
    include, hook = BASES[base]
    extra = REQUIRED.get(base)
    extra = "\n    " + extra if extra else ""
    return f"""// Room {room:03d}: what this object of the room does, in a line or two.
#pragma once

#include "{include}"

class {name} : public {base} {{
    KH_COMPONENT({name}, {base})

public:
    static constexpr int ROOM = {room};

protected:
    void {hook}() override;{extra}
}};
"""


def source(room, name, base):
    _, hook = BASES[base]
    body = f"""#include "game/Levels/Level{room:03d}/{name}.h"

#include "game/Core/Room.h"

KH_REGISTER({name}) {{}}

void {name}::{hook}() {{
    // The room's puzzle: Room::PlaySound, Room::AdvanceHelp, Room::Open (game/Core/Room.h).
}}
"""
    if base == "UseEntityBehaviour":
        body += f"""
void {name}::OnEntityUsed() {{
    Room::Open();
    Room::AdvanceHelp();
}}
"""
    if base == "ShakeBehaviour":
        body += f"""
void {name}::OnShakeComplete() {{
    SetEnabled(false);
    Room::AdvanceHelp();
}}
"""
    return body


def template(room, classes):
    L = f"Level{room:03d}"
    components = ", ".join(f'{{"type": "{c}"}}' for c, _ in classes)
    children = ""
    if classes:
        children = f""",
  "children": [
    {{
      "name": "Puzzle",
      "transform": {{"position": [1.55, 0.15, -3]}},
      "components": [{components}]
    }}
  ]"""
    return f"""// Room {room:03d}: what the player sees and does, in a line or two.
{{
  "name": "{L}",
  "template": "templates/RoomShell",
  "overrides": {{":LevelController": {{"helpController": "Levels/{L}/{L}Help.json"}}}}{children}
}}
"""


def walkthrough(room):
    L = f"Level{room:03d}"
    return f"""// Walkthrough of room {room:03d}: one frame per step of the solution, each with its touch points.
{{
  "name": "{L}Help",
  "components": [
    {{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {{"type": "HelpController", "frames": ["@Step:HelpFrame"]}}
  ],
  "children": [
    {{
      "name": "Step",
      "components": [
        {{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {{"type": "HelpFrame", "touchPoints": ["@Step/Point"], "view": "@Step/Hand"}}
      ],
      "children": [
        {{
          "name": "Point",
          "components": [{{"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [80, 80]}}]
        }},
        {{
          "name": "Hand",
          "components": [
            {{"type": "RectTransform", "sizeDelta": [112, 128]}},
            {{"type": "Image", "sprite": "sprites/common/HandPoint.svg", "raycastTarget": false}}
          ]
        }}
      ]
    }}
  ]
}}
"""


def solution(room):
    L = f"Level{room:03d}"
    return f"""# Room {room:03d} from its start to its open door. A placeholder: it fails until the room is made.
expect level {room}
wait until key LEVEL{room:03d}_STATE == 2 timeout 3
"""


def help_script(room):
    L = f"Level{room:03d}"
    return f"""# Room {room:03d} in help mode, followed frame by frame. A placeholder: it fails until the room is made.
expect level {room}
expect active /Interface/Help/Container/{L}Help/Step
tap /Interface/Help/Container/{L}Help/Step/Point
wait until key LEVEL{room:03d}_STATE == 2 timeout 3
wait 3                                    # the congratulation; then the corridor takes taps
"""


def main():
    parser = argparse.ArgumentParser(description="Make the skeleton of a new room.")
    parser.add_argument("room", type=int, help="the room's number, 1 to 100")
    parser.add_argument("--class", dest="classes", action="append", default=[],
                        metavar="NAME[:BASE]",
                        help="a component of the room, LevelNNN + its role (base: " +
                        ", ".join(sorted(BASES)) + ")")
    args = parser.parse_args()
    if not 1 <= args.room <= 100:
        sys.exit(f"new_room.py: {args.room} is not a room number 1..100")
    L = f"Level{args.room:03d}"
    classes = []
    for wanted in args.classes:
        name, _, base = wanted.partition(":")
        base = base or "engine::Behaviour"
        if base not in BASES and "Extra::Behaviours::" + base in BASES:
            base = "Extra::Behaviours::" + base
        if not re.fullmatch(L + r"[A-Z][A-Za-z0-9]*", name):
            sys.exit(f"new_room.py: a class of room {args.room:03d} is named {L} + its role "
                     f"({L}Safe), not '{name}'")
        if base not in BASES:
            sys.exit(f"new_room.py: unknown base '{base}' (one of: {', '.join(sorted(BASES))})")
        classes.append((name, base))
    code, assets = f"game/Levels/{L}", f"assets/Levels/{L}"
    for folder in (code, assets):
        if os.path.exists(os.path.join(ROOT, folder)):
            sys.exit(f"new_room.py: {folder} exists already; a skeleton is only made for a new room")

    print(f"room {args.room:03d}:")
    for name, base in classes:
        write(f"{code}/{name}.h", header(args.room, name, base))
        write(f"{code}/{name}.cpp", source(args.room, name, base))
    write(f"{code}/tests/{L}.kh", solution(args.room))
    write(f"{code}/tests/{L}Help.kh", help_script(args.room))
    write(f"{assets}/{L}.json", template(args.room, classes))
    write(f"{assets}/{L}Help.json", walkthrough(args.room))
    write(f"{assets}/text/en-US.json", "{}\n")
    write(f"{assets}/text/ru.json", "{}\n")
    os.makedirs(os.path.join(ROOT, assets, "sprites"), exist_ok=True)
    # The game's JSON is kept in one canonical form (CTest templates_canonical).
    subprocess.check_call([sys.executable, os.path.join(ROOT, "tools", "format_json.py"),
                           os.path.join(ROOT, assets)], stdout=subprocess.DEVNULL)
    print(f"next: build (the build finds the room), then ctest -R '^{L}' fails until the room is "
          f"made; docs/rooms.md has the recipe")


if __name__ == "__main__":
    main()
