#!/usr/bin/env python3
"""Writes assets/scenes/Main.json, the main scene of Keyhole.

The engine's templates do not nest, so the scene is one document. This script lays out the game
flow's own objects (camera, managers, corridor, effects, menu, covers, dialogs) and copies in the
parts other folders keep as templates (the audio manager, the ad network, the inventory bar),
rewriting their references to scene paths.

    tools/scene/make_main_scene.py           # rewrite the scene
    tools/scene/make_main_scene.py --check   # exit 1 when the scene is not what it would write
"""
import json
import os
import sys

J = lambda v: json.dumps(v, ensure_ascii=False)
ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

def strip_comments(text):
    """JSON with // and /* */ comments (outside strings) -> plain JSON."""
    out, i, n, in_str = [], 0, len(text), False
    while i < n:
        c = text[i]
        if in_str:
            out.append(c)
            if c == "\\": out.append(text[i + 1]); i += 2; continue
            if c == '"': in_str = False
            i += 1
        elif c == '"':
            in_str = True; out.append(c); i += 1
        elif text.startswith("//", i):
            j = text.find("\n", i); i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2); i = n if j < 0 else j + 2
        else:
            out.append(c); i += 1
    return "".join(out)

def template(path):
    with open(os.path.join(ROOT, "assets", path), encoding="utf-8") as f:
        return json.loads(strip_comments(f.read()))

def rebase(value, prefix):
    """References of a template ("@Bar/Cell0:Cell", "@", "@:Type") made relative to the scene."""
    if isinstance(value, str) and value.startswith("@"):
        rest = value[1:]
        return "@" + prefix + (rest if rest == "" or rest.startswith(":") else "/" + rest)
    if isinstance(value, list):
        return [rebase(v, prefix) for v in value]
    if isinstance(value, dict):
        return {k: rebase(v, prefix) for k, v in value.items()}
    return value

def embed(path, prefix, **overrides):
    """A template's tree placed in the scene at `prefix` (its root's scene path)."""
    t = template(path)
    def walk(node):
        node = dict(node)
        if "components" in node:
            node["components"] = [rebase(c, prefix) for c in node["components"]]
        if "children" in node:
            node["children"] = [walk(k) for k in node["children"]]
        return node
    t = walk(t)
    t.update(overrides)
    return t


SOUNDS = ["Success","Wind","Button","WindShort","Error","Tap","Creak","Pip","Spell","Flip","Impulse",
"Rotate","Pull","Dig","ShelveOpen","OpenDoors","Hit","Electricity","Toggle","HitBox","Cleaning","WindUp",
"Water","String","Lever","DropKey","DragTable","DragMetal","DragHeavy","Cloth","Bell","WeldingTool","Time",
"Shot","Printer","PickItem","OpenLock","OpenDoor","LockOpen","LiftDoors","KeyboardButton","GlassBreak",
"Explosion","DropBox","CutBox","Cleaner","Bricks","Breathing","Ball","Applauds"]
POOL = 8
S = "sprites/common/"
GM = "@GameManager:GameManager"
INK = "#4A2E1A"      # text on the cream panels
LIGHT = "#FFF6E6"    # text on buttons and dark covers

def rect(size=None, pos=None, amin=None, amax=None, pivot=None):
    r = {"type": "RectTransform"}
    if amin is not None: r["anchorMin"] = amin
    if amax is not None: r["anchorMax"] = amax
    if pivot is not None: r["pivot"] = pivot
    if size is not None: r["sizeDelta"] = size
    if pos is not None: r["anchoredPosition"] = pos
    return r

STRETCH = dict(amin=[0, 0], amax=[1, 1], size=[0, 0])

def text(t="", size=30, color=INK, align="MiddleCenter", style=None, **extra):
    c = {"type": "Text", "text": t, "fontSize": size, "alignment": align, "color": color,
         "raycastTarget": False}
    if style: c["fontStyle"] = style
    c.update(extra)
    return c

def label(key):
    return {"type": "MultilangLabel", "translationKey": key}

def calls(*methods, target=GM):
    return [{"target": target, "method": m} for m in methods]

class W:
    """Writes objects one per line where they are small, with comments."""
    def __init__(self):
        self.lines = []
    def add(self, s, depth):
        self.lines.append("  " * depth + s)

WIDTH = 108

def pp(v, base, col=None):
    """JSON of v starting at column col on a line indented by base: one line when it fits,
    else an object with one key a line and arrays packed several items a line."""
    col = base if col is None else col
    one = J(v)
    if col + len(one) <= WIDTH or not isinstance(v, (dict, list)):
        return one
    inner = base + 2
    pad = " " * inner
    if isinstance(v, dict):
        # key-value pairs packed several a line, the first on the opening line
        pairs = [J(k) + ": " + pp(x, inner, inner + len(J(k)) + 2) for k, x in v.items()]
        lines, cur, start = [], "", col + 1
        for p in pairs:
            width = (start if not lines else inner) + len(cur) + 2 + len(p)
            if cur and ("\n" in p or width > WIDTH - 1):
                lines.append(cur); cur = p
            else:
                cur = p if not cur else cur + ", " + p
        lines.append(cur)
        return "{" + (",\n" + pad).join(lines) + "}"
    lines, cur = [], ""
    for x in v:
        t = pp(x, inner)
        if "\n" in t:
            if cur: lines.append(cur); cur = ""
            lines.append(t)
            continue
        if cur and inner + len(cur) + 2 + len(t) > WIDTH:
            lines.append(cur); cur = t
        else:
            cur = t if not cur else cur + ", " + t
    if cur: lines.append(cur)
    return "[\n" + ",\n".join(pad + l for l in lines) + "\n" + " " * base + "]"

def emit(obj, depth, out, last):
    head = {"name": obj["name"]}
    for k in ("tag", "layer", "active", "transform"):
        if k in obj: head[k] = obj[k]
    comps = obj.get("components", [])
    kids = obj.get("children", [])
    comment = obj.get("comment")
    if comment:
        for line in comment.split("\n"):
            out.add("// " + line, depth)
    end = "" if last else ","
    inner = J(head)[1:-1]
    ind = 2 * depth
    if not kids:
        whole = "{" + inner + (', "components": ' + J(comps) if comps else "") + "}"
        if ind + len(whole) <= WIDTH:
            out.add(whole + end, depth)
            return
    out.add("{" + inner + ",", depth)
    if comps and len(comps) == 1 and ind + 2 + len('"components": []') + len(J(comps[0])) + 1 <= WIDTH:
        out.add('"components": [' + J(comps[0]) + "]" + ("," if kids else ""), depth + 1)
    elif comps:
        out.add('"components": [', depth + 1)
        for i, c in enumerate(comps):
            out.add(pp(c, ind + 4) + ("," if i + 1 < len(comps) else ""), depth + 2)
        out.add("]" + ("," if kids else ""), depth + 1)
    if kids:
        out.add('"children": [', depth + 1)
        for i, k in enumerate(kids):
            emit(k, depth + 2, out, i + 1 == len(kids))
        out.add("]", depth + 1)
    out.add("}" + end, depth)

def ui(name, comps, kids=None, active=None, comment=None):
    o = {"name": name, "components": comps}
    if kids: o["children"] = kids
    if active is not None: o["active"] = active
    if comment: o["comment"] = comment
    return o

def button(name, pos, size, onclick, caption=None, key=None, sprite="ButtonWide.svg", sliced=True,
           textRef=False):
    comps = [rect(size=size, pos=pos),
             {"type": "Image", "sprite": S + sprite, **({"imageType": "Sliced"} if sliced else {})},
             {"type": "Button", "onClick": onclick}]
    kids = []
    if caption is not None or key is not None:
        tc = [rect(**STRETCH), text(caption or "", 30, LIGHT, style="Bold", bestFit=True,
                                    bestFitMinSize=16, bestFitMaxSize=30)]
        if key: tc.append(label(key))
        kids.append(ui("Text", tc))
    return ui(name, comps, kids or None)

def icon_button(name, pos, sprite, onclick, size=72):
    return ui(name, [rect(size=[size, size], pos=pos), {"type": "Image", "sprite": S + sprite},
                     {"type": "Button", "onClick": onclick}])

def dialog(name, height, kids, comment):
    # Hung from above its middle, so that a dialog resting at y 100 stays clear of the banner.
    return ui(name, [rect(size=[440, height], pos=[0, 800], pivot=[0.5, 0.65]),
                     {"type": "Image", "sprite": S + "DialogPanel.svg", "imageType": "Sliced"},
                     {"type": "Animator", "controller": "anim/DialogShow.json"}],
              kids, active=False, comment=comment)

def title(y, key=None):
    tc = [rect(**STRETCH), text("", 34, LIGHT, style="Bold", bestFit=True, bestFitMinSize=18,
                                bestFitMaxSize=34)]
    if key: tc.append(label(key))
    return ui("Title", [rect(size=[380, 84], pos=[0, y]),
                        {"type": "Image", "sprite": S + "Ribbon.svg", "imageType": "Sliced",
                         "raycastTarget": False}], [ui("Text", tc)])

def body(name, y, key, h=140):
    return ui(name, [rect(size=[380, h], pos=[0, y]),
                     text("", 28, INK, bestFit=True, bestFitMinSize=16, bestFitMaxSize=28),
                     label(key)])

def switch_row(name, y, sound, on_sprite, off_sprite):
    path = "@Interface/Dialogs/PauseDialog/" + name + "/Toggle"
    return ui(name, [rect(size=[360, 76], pos=[0, y])], [
        ui("Label", [rect(size=[240, 76], pos=[-60, 0]), text("", 30, INK, align="MiddleLeft")]),
        ui("Toggle", [rect(size=[72, 72], pos=[140, 0]),
                      {"type": "Image", "sprite": S + "ButtonRound.svg"},
                      {"type": "Toggle", "isOn": True, "clickMode": "Flip",
                       "onValueChanged": [{"target": path + ":Switcher", "method": "UpdateState"}]},
                      {"type": "Switcher", "stateOn": path + "/On", "stateOff": path + "/Off",
                       "soundControl": sound}],
           [ui("On", [rect(**STRETCH), {"type": "Image", "sprite": S + on_sprite, "raycastTarget": False}]),
            ui("Off", [rect(**STRETCH), {"type": "Image", "sprite": S + off_sprite, "raycastTarget": False}],
               active=False)])])

# --- The scene --------------------------------------------------------------------------------
D = "@Interface/Dialogs/"
roots = []

roots.append({"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
              "comment": "The playfield: 8 world units tall, centred on (0, 0), its width held to 0.6..1 of that.",
              "components": [{"type": "Camera", "orthographicSize": 4, "backgroundColor": "#140E0B"},
                             {"type": "Physics2DRaycaster"},
                             {"type": "StretchCamera", "_guiAspectFitter": "@Interface/Dialogs:AspectRatioFitter"}]})
roots.append({"name": "EventSystem",
              "comment": "Touches and the mouse (standing in for a finger on a desktop), filtered in help mode;\nthe drag threshold follows the screen's density.",
              "components": [{"type": "ExtendedInputModule", "m_ForceModuleActive": True},
                             {"type": "DragTresholdFixer"}]})
roots.append({"name": "Events", "comment": "The event bus: built before anything registers on it.",
              "components": [{"type": "EventsManager"}]})
roots.append({"name": "LevelsManager", "components": [{"type": "LevelsManager"}]})
roots.append(embed("templates/AudioManager.json", "AudioManager",
                   comment="All sound (from templates/AudioManager.json): the theme, the pool of effect sources and\nthe mixer with its \"Menu\" and \"Gameplay\" moods."))
roots.append(embed("templates/Ads.json", "Ads",
                   comment="The ad network and the adapter the game drives (from templates/Ads.json). Nothing here\nstarts before the player's consent: the game manager initialises it."))

roots.append(embed("templates/KeyboardWrapper.json", "KeyboardWrapper",
                   comment="The shared code keyboard every room's lock shows (from templates/KeyboardWrapper.json),\nfound by name; it rests out of view."))

# The world
roots.append({"name": "SceneHolder", "transform": {"position": [0, 1, 0]},
              "comment": "Levels are built at world (0, 1, 0) and placed here, so each rests at local (0, 0, 0)."})
roots.append({"name": "Corridor", "active": False, "transform": {"position": [0, 0.86, -0.5]},
              "comment": "Shown behind the opened door. A room's door (2 x 3.4 world units) stands at level-local\n(0, 0) at z -1, its open frame at z 0: the corridor fills the frame's doorway between them.",
              "components": [{"type": "SpriteRenderer", "sprite": S + "Corridor.svg"},
                             {"type": "BoxCollider2D", "size": [1.5, 3]},
                             {"type": "CorridorController", "arrow": "@Corridor/Arrow",
                              "braam": "@Corridor/Emblem", "bless": "@Corridor/Radiance:SpriteRenderer"}],
              "children": [
                  {"name": "Arrow", "transform": {"position": [0, -0.7, -0.1]},
                   "components": [{"type": "SpriteRenderer", "sprite": S + "CorridorArrow.svg"}]},
                  {"name": "Radiance", "active": False,
                   "transform": {"position": [0, 0.6, -15.5], "scale": [1.4, 1.4, 1]},
                   "components": [{"type": "SpriteRenderer", "sprite": S + "CorridorRadiance.svg",
                                   "color": "#FFFFFF00"}]},
                  {"name": "Emblem", "active": False, "transform": {"position": [0, 0.3, -0.1]},
                   "components": [{"type": "SpriteRenderer", "sprite": S + "CorridorEmblem.svg"}]}]})

def confetti(name, x, angle, color):
    return {"name": name, "transform": {"position": [x, -2.6, -20], "rotation": [0, 0, angle]},
            "components": [{"type": "ParticleSystem", "playOnAwake": False, "loop": False, "duration": 1,
                            "startLifetime": [1.4, 2.2], "startSpeed": [5, 8], "startSize": [0.12, 0.24],
                            "startRotation": [0, 360], "rotationSpeed": [-400, 400], "startColor": color,
                            "endColor": "#FFFFFF00", "gravityModifier": 0.45, "rateOverTime": 0,
                            "bursts": [{"time": 0, "count": 70}], "shape": "Cone", "angle": 20,
                            "radius": 0.25, "sprite": S + "ParticleConfetti.svg", "sortingOrder": 30}]}
roots.append({"name": "CompletionEffects", "comment": "Played together when a level is completed.",
              "children": [confetti("ConfettiLeft", -2.1, -28, "#FFD25E"),
                           confetti("ConfettiRight", 2.1, 28, "#FF8A6B")]})

# The interface
inventory = embed("templates/Interface/Inventory.json", "Interface/Inventory", active=False,
                  comment="The inventory bar (from templates/Interface/Inventory.json), shown during levels, with the\nlevel screen's pause and help buttons: the pause button sits at world (-2.08, -2.68).")
inventory["children"] = inventory["children"] + [
    icon_button("PauseButton", [-208, -268], "ButtonPause.svg", calls("ShowPauseDialog"), 64),
    icon_button("HelpButton", [208, -268], "ButtonHelp.svg", calls("ShowHelpDialog"), 64)]

master = ui("Master", [rect(**STRETCH),
                       {"type": "Master", "helpLabel": "@Interface/Master/Balloon/Label:Text",
                        "balloonImage": "@Interface/Master/Balloon:Image",
                        "viewImage": "@Interface/Master/View:Image"}], [
    ui("View", [rect(size=[140, 160], pos=[-150, -170]),
                {"type": "Image", "sprite": S + "HintOwl.svg", "raycastTarget": False}]),
    ui("Balloon", [rect(size=[260, 150], pos=[40, -60]),
                   {"type": "Image", "sprite": S + "SpeechBalloon.svg", "imageType": "Sliced"},
                   {"type": "Button", "onClick": calls("Hide", target="@Interface/Master:Master")}],
       [ui("Label", [rect(size=[220, 110], pos=[0, 8]),
                     text("", 24, INK, bestFit=True, bestFitMinSize=14, bestFitMaxSize=24)])])],
    comment="The hint character: off until a room asks it to speak; a tap on the balloon sends it away.")

tutorial = ui("Tutorial", [rect(**STRETCH),
                           {"type": "TutorialController", "contentGroup": "@Interface/Tutorial/Content:CanvasGroup",
                            "message": "@Interface/Tutorial/Content/Message:Text",
                            "continueButton": "@Interface/Tutorial/Content/ContinueButton/Text:Text"}], [
    ui("Content", [rect(size=[430, 250], pos=[0, -120]), {"type": "CanvasGroup", "alpha": 0},
                   {"type": "Image", "sprite": S + "DialogPanel.svg", "imageType": "Sliced"}], [
        ui("Message", [rect(size=[380, 140], pos=[0, 40]),
                       text("", 26, INK, bestFit=True, bestFitMinSize=14, bestFitMaxSize=26)]),
        button("ContinueButton", [0, -75], [220, 70],
               calls("HideMessage", target="@Interface/Tutorial:TutorialController"), caption="")],
       active=False)],
    comment="The tutorial messages of the first rooms and the corridor's farewell.")

splash = ui("Splash", [rect(**STRETCH),
                       {"type": "Animator", "controller": "anim/Splash.json"},
                       {"type": "SplashMessageController", "_label": "@Interface/Splash/Panel/Label:Text",
                        "_animator": "@Interface/Splash:Animator",
                        "_randomPhrases": ["Splash.Phrase%02d" % i for i in range(10)]}], [
    ui("Panel", [rect(size=[420, 110], pos=[0, 160]),
                 {"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
                 {"type": "Image", "sprite": S + "Ribbon.svg", "imageType": "Sliced", "raycastTarget": False}],
       [ui("Label", [rect(size=[320, 80], pos=[0, 6]),
                     text("", 40, LIGHT, style="Bold", bestFit=True, bestFitMinSize=20, bestFitMaxSize=40)])])],
    comment="The congratulation after every opened door; the end of its \"Show\" animation unlocks the corridor.")

help_layer = ui("Help", [rect(**STRETCH),
                         {"type": "HelpManager", "inputModule": "@EventSystem:ExtendedInputModule",
                          "helpContainer": "@Interface/Help/Container:RectTransform"}],
                [ui("Container", [rect(**STRETCH)])],
                comment="Help mode: the level's walkthrough is copied into the container.")

menu = embed("templates/Interface/MainMenu.json", "Interface/MainMenu",
             comment="The main menu and its level list (from templates/Interface/MainMenu.json), shown at start\nand whenever a level is left.")
achievements = embed("templates/Interface/AchievementsPanel.json", "Interface/AchievementsPanel",
                     comment="The achievements panel of the menu (from templates/Interface/AchievementsPanel.json).")
privacy = embed("templates/Interface/PrivacyDialog.json", "Interface/PrivacyDialog",
                comment="The privacy consent dialog (from templates/Interface/PrivacyDialog.json): advertising waits\nfor the player's agreement.")

black_hover = ui("BlackHover", [rect(**STRETCH), {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
                                {"type": "Image", "sprite": S + "Cover.svg", "color": "#120A06"},
                                {"type": "BlackHoverController", "pauseDialog": D + "PauseDialog",
                                 "helpDialog": D + "HelpDialog", "rateDialog": D + "RateUsDialog",
                                 "lastLevelDialog": D + "LastLevelDialog",
                                 "achievementDialog": "@Interface/AchievementsPanel/Panel"}],
                 comment="The menu cover, and the dim layer behind the dialogs: a tap on it closes the dialog in front.")

pause = dialog("PauseDialog", 600, [
    title(260),
    switch_row("Sounds", 170, True, "ButtonSoundOn.svg", "ButtonSoundOff.svg"),
    switch_row("Music", 90, False, "ButtonMusicOn.svg", "ButtonMusicOff.svg"),
    button("ContinueButton", [0, 0], [300, 72], calls("HidePauseDialog"), caption=""),
    button("SkipButton", [0, -82], [300, 72], calls("HidePauseDialog", "ShowRewardedConfirmDialog"),
           caption="", sprite="ButtonWideAlt.svg"),
    button("RestartButton", [0, -164], [300, 72], calls("HidePauseDialog", "RestartLevel"), caption="",
           sprite="ButtonWideAlt.svg"),
    button("MenuButton", [0, -246], [300, 72], calls("HidePauseDialog", "ShowMainMenu"), caption="",
           sprite="ButtonWideAlt.svg")],
    "The five dialogs rest at y 800 (off screen) and slide to y 100 over the dim cover.")
helpd = dialog("HelpDialog", 520, [
    title(220),
    ui("TabNoHelp", [rect(size=[400, 260], pos=[0, 40])], [body("Text", 0, "Help.NoHelp", 220)], active=False),
    ui("TabAds", [rect(size=[400, 260], pos=[0, 40])], [
        ui("Hint", [rect(size=[380, 150], pos=[0, 50]),
                    text("", 28, INK, bestFit=True, bestFitMinSize=16, bestFitMaxSize=28)]),
        button("WatchButton", [0, -80], [260, 72], calls("HideHelpDialog", "RestartLevelInHelpMode"),
               key="Help.Watch")], active=False),
    ui("TabNoAds", [rect(size=[400, 260], pos=[0, 40])], [body("Text", 0, "Help.NoAds", 220)], active=False),
    button("ContinueButton", [0, -190], [260, 72], calls("HideHelpDialog"), caption="",
           sprite="ButtonWideAlt.svg")], None)
stars = [ui("Star%d" % i, [rect(size=[56, 56], pos=[-128 + 64 * i, 0]),
                           {"type": "Image", "sprite": S + "RateStar.svg", "raycastTarget": False}])
         for i in range(5)]
rate = dialog("RateUsDialog", 500, [
    title(210, "Rate.Title"),
    ui("Stars", [rect(size=[340, 60], pos=[0, 120])], stars),
    body("Text", 20, "Rate.Text", 120),
    button("RateButton", [0, -100], [260, 72], calls("RateTheGame", "HideRateDialog"), key="Rate.Rate"),
    button("LaterButton", [0, -185], [260, 72], calls("RateLater", "HideRateDialog"), key="Rate.Later",
           sprite="ButtonWideAlt.svg")], None)
rewarded = dialog("RewardedDialog", 460, [
    title(190, "Skip.Title"),
    body("Text", 50, "Skip.Text", 150),
    button("WatchButton", [0, -90], [260, 72], calls("HideRewardedConfirmDialog", "SkipLevel"),
           key="Skip.Watch"),
    button("CancelButton", [0, -172], [260, 72], calls("HideRewardedConfirmDialog"), key="Skip.Cancel",
           sprite="ButtonWideAlt.svg")], None)
last = dialog("LastLevelDialog", 420, [
    title(170, "LastLevel.Title"),
    body("Text", 30, "LastLevel.Text", 160),
    button("OkButton", [0, -140], [240, 72], calls("HideLastDialog"), key="LastLevel.Ok")], None)
dialogs = ui("Dialogs", [rect(**STRETCH), {"type": "AspectRatioFitter", "aspectMode": "FitInParent",
                                           "aspectRatio": 0.6}],
             [pause, helpd, rate, rewarded, last],
             comment="The dialogs' area keeps the playfield's proportions (the camera fitting sets the ratio).")

between = ui("BetweenLevels", [rect(**STRETCH), {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
                               {"type": "Image", "sprite": S + "CoverBetweenLevels.svg"}],
             [ui("Loading", [rect(size=[400, 60], pos=[0, -200]), text("", 30, LIGHT)])],
             comment="The cover between two levels, over everything else of the game.")

roots.append(ui("Interface", [rect(), {"type": "Canvas", "sortingOrder": 10}, {"type": "GraphicRaycaster"}],
                [inventory, master, tutorial, splash, help_layer, menu, black_hover, dialogs, achievements,
                 privacy, between],
                comment="The interface: 800 units tall, one unit is 0.01 world unit, drawn in this order."))

gm = {"type": "GameManager",
      "inventoryController": "@Interface/Inventory:InventoryController",
      "_corridorController": "@Corridor:CorridorController",
      "sceneHolder": "@SceneHolder", "corridor": "@Corridor", "inventory": "@Interface/Inventory",
      "completeLevelSystems": ["@CompletionEffects/ConfettiLeft:ParticleSystem",
                               "@CompletionEffects/ConfettiRight:ParticleSystem"],
      "blackHover": "@Interface/BlackHover:CanvasGroup",
      "blackHoverBetweenLevels": "@Interface/BetweenLevels:CanvasGroup",
      "_cleverAdAdapter": "@Ads:CleverAdAdapter",
      "_privacyDialogController": "@Interface/PrivacyDialog:PrivacyPolicyDialogController",
      "pauseDialog": D + "PauseDialog", "helpDialog": D + "HelpDialog", "lastLevelDialog": D + "LastLevelDialog",
      "rateUsDialog": D + "RateUsDialog", "rewardedDialog": D + "RewardedDialog",
      "tabNoHelp": D + "HelpDialog/TabNoHelp", "tabAds": D + "HelpDialog/TabAds", "tabNoAds": D + "HelpDialog/TabNoAds",
      "pauseDialogTitleText": D + "PauseDialog/Title/Text:Text",
      "pauseDialogSoundsText": D + "PauseDialog/Sounds/Label:Text",
      "pauseDialogMusicText": D + "PauseDialog/Music/Label:Text",
      "pauseDialogContinueText": D + "PauseDialog/ContinueButton/Text:Text",
      "pauseDialogSkipText": D + "PauseDialog/SkipButton/Text:Text",
      "pauseDialogRestartText": D + "PauseDialog/RestartButton/Text:Text",
      "pauseDialogMenuText": D + "PauseDialog/MenuButton/Text:Text",
      "helpDialogTitleText": D + "HelpDialog/Title/Text:Text",
      "helpDialogHintText": D + "HelpDialog/TabAds/Hint:Text",
      "helpDialogContinueText": D + "HelpDialog/ContinueButton/Text:Text",
      "loadingText": "@Interface/BetweenLevels/Loading:Text"}
roots.append({"name": "GameManager", "components": [gm],
              "comment": "Last, so that what it starts up (the level list, the audio) is in place before its first frame."})


def render():
    out = W()
    out.add("// The main scene of Keyhole: managers, camera, the level holder and corridor, the completion", 0)
    out.add("// effects and the interface (inventory bar, hint character, tutorial, splash, help layer, main", 0)
    out.add("// menu, covers and dialogs). Written by tools/scene/make_main_scene.py: edit that, not this.", 0)
    out.add('{"objects": [', 0)
    for i, r in enumerate(roots):
        emit(r, 1, out, i + 1 == len(roots))
    out.add("]}", 0)
    return "\n".join(out.lines) + "\n"


def main():
    target = os.path.join(ROOT, "assets", "scenes", "Main.json")
    scene = render()
    if "--check" in sys.argv[1:]:
        with open(target, encoding="utf-8") as f:
            if f.read() != scene:
                print("assets/scenes/Main.json is out of date: run tools/scene/make_main_scene.py",
                      file=sys.stderr)
                return 1
        return 0
    with open(target, "w", encoding="utf-8") as f:
        f.write(scene)
    return 0


if __name__ == "__main__":
    sys.exit(main())
