#!/usr/bin/env python3
"""Writes the shipped level scenes, the boot scene and the templates into assets/.

The levels share one layout (field, artillery, aim, cameras, effects, HUD) and differ in what the
level table (levels.json beside this file) gives each of them: tanks, field, gun and obstacles. Run it
after changing the layout or the table:
    python3 tools/levelgen/make_levels.py [--out DIR] [--table FILE]
DIR defaults to the shipped assets folder, FILE to levels.json; the files it writes into the shipped
assets folder are the shipped data.
"""
import argparse
import json
import math
import os
import sys

import looks
from level_table import TableError, read_table

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "..", "assets")
TABLE = os.path.join(HERE, "levels.json")

LAYER_LAND, LAYER_ENEMY, LAYER_GAME_OVER = 6, 7, 8
GROUND_TOP = 7.55   # shells end their flight at height 7.6, just above the field
TANK_HEIGHT = 8.0   # tanks stand (and are aimed) at height 8
TANK_SCALE = 1.6    # tanks are drawn (and hit) a little larger than life, to read well from above
AIM_HEIGHT = 9.4    # the ring floats above the tanks so it stays visible over them; only its x and z aim
# The shot measures the ring by a mesh collider and spreads shells over 0.95 of its width: the gauge is the
# ring mesh at half the drawn size (its width is the drawn ring's radius), so shells land inside the drawn
# ring. It hangs below the field, where no shell's hit test reaches, so it never absorbs a shell.
RING_GAUGE_SCALE = 0.5
RING_GAUGE_HEIGHT = 0.0
ARTILLERY_Z = -26.0
TANK_COLLIDER = (2.4, 1.6, 3.4)
# Tanks drive anywhere between their start and the artillery, so obstacles float above them: a balloon's
# underside stays this high above the ground, clear of a tank's top (and of the aim ring) with room to
# spare, while shells still come down through the balloons' height at the end of their flight.
OBSTACLE_CLEARANCE = 3.5
# The game-over line reaches this far beyond the field's width on each side, so a tank on the field's
# edge still meets it.
LINE_OVERHANG = 9.0
# The HUD's docked sizes (reference pixels) and the bands they take along the window's top and bottom, one
# safe margin (16) either side: the framed views keep their points out of these bands.
HUD_CORNER_SIZE = (460, 64)
HUD_HINT_SIZE = (620, 64)
HUD_AIMING_HINT_SIZE = (620, 56)
HUD_MARGIN = 16
# While aiming, the first battle's hint stacks above the aim HUD; in the opening view its hint is alone.
# The top row wraps into two in an upright window (the sound button goes below the restart button).
TOP_BAND = 2 * HUD_CORNER_SIZE[1] + 3 * HUD_MARGIN
AIMING_INSETS = (TOP_BAND, 12, HUD_HINT_SIZE[1] + HUD_AIMING_HINT_SIZE[1] + 3 * HUD_MARGIN, 12)
OPENING_INSETS = (TOP_BAND, 12, HUD_HINT_SIZE[1] + 2 * HUD_MARGIN, 12)
UPDOWN_PITCH = 72   # looking down, tilted so the tanks and the gun read as 3D
FOLLOW_PITCH = 16   # behind the gun, looking out over the field
AIM_CLAMP_Z = 40.0
TANK_REACH = 2.8    # half the tank's footprint at TANK_SCALE, with its barrel


def box_corners(centre, half):
    return [(centre[0] + sx * half[0], centre[1] + sy * half[1], centre[2] + sz * half[2])
            for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]


def gun_points():
    # The gun on its carriage, from the wheels on the ground and the trail's spades to the muzzle.
    return box_corners((0, GROUND_TOP + 1.45, ARTILLERY_Z - 0.5), (3.2, 1.45, 3.5))


def aim_points(clamp_x):
    # The aim's reachable rectangle, at the ring's height and on the ground below it.
    return [(x, y, z) for x in (-clamp_x, clamp_x) for z in (-AIM_CLAMP_Z, AIM_CLAMP_Z)
            for y in (GROUND_TOP, AIM_HEIGHT)]


def tank_points(x, z):
    return box_corners((x, TANK_HEIGHT, z), (TANK_REACH, 1.4, TANK_REACH))


def tank_path_points(x, z, line_z, target_spread):
    # A tank drives straight at points within two artillery widths of the gun, so its path from its start
    # to the line stays between its start and that stretch of the line.
    reach = 2 * target_spread
    line = [(x, line_z), (-reach, line_z), (reach, line_z)]
    return tank_points(x, z) + [p for lx, lz in line for p in tank_points(lx, lz)]


class Ids:
    def __init__(self):
        self.next = 1

    def take(self):
        value = self.next
        self.next += 1
        return value


def obj(ids, name, components=(), children=(), position=(0, 0, 0), rotation=(0, 0, 0), scale=(1, 1, 1),
        layer=0, active=True, tag=None, id_=None):
    o = {"id": id_ if id_ is not None else ids.take(), "name": name}
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if not active:
        o["active"] = False
    o["transform"] = {"position": list(position), "rotation": list(rotation), "scale": list(scale)}
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def mesh(kind, color, **extra):
    c = {"type": "MeshRenderer", "Mesh": kind, "Color": list(color)}
    c.update(extra)
    return c


def box(size, center=(0, 0, 0), trigger=False):
    return {"type": "BoxCollider", "Size": list(size), "Center": list(center), "IsTrigger": trigger}


def particles(duration, lifetime, speed, size, colors, burst, shape="Sphere", radius=0.5, gravity=0.0,
              loop=False, rate=0.0, end_color=None, size_end=1.0, max_particles=500, palette=False, per_metre=0.0,
              on_awake=False, box=None, angle=25.0, renderer=None):
    start_color = {"palette": [list(c) for c in colors]} if palette else {"min": list(colors[0]), "max": list(colors[-1])}
    main = {"duration": duration, "looping": loop, "startLifetime": {"min": lifetime[0], "max": lifetime[1]},
            "startSpeed": {"min": speed[0], "max": speed[1]}, "startSize": {"min": size[0], "max": size[1]},
            "startColor": start_color, "gravityModifier": gravity, "maxParticles": max_particles}
    if on_awake:
        main["playOnAwake"] = True
    emission = {"rateOverTime": rate, "bursts": [{"time": 0.0, "count": burst}] if burst else []}
    if per_metre:
        emission["rateOverDistance"] = per_metre
    c = {"type": "ParticleSystem", "Main": main, "Emission": emission,
         "Shape": {"shape": shape, "radius": radius, "angle": angle},
         "ColorOverLifetime": {"enabled": True, "start": [1, 1, 1, 1],
                               "end": list(end_color if end_color else (1, 1, 1, 0))},
         "SizeOverLifetime": {"enabled": True, "start": 1.0, "end": size_end}}
    if box:
        c["Shape"]["size"] = list(box)
    if renderer:
        c["Renderer"] = renderer
    return c


ADDITIVE = {"blend": "Additive"}
ON_GROUND = {"alignment": "Ground"}


def blast(ids, name, position, main, scale=1.0, scorch=True, extra=(), extra_children=()):
    """An explosion: `main` with a flash of light, a fireball, smoke and, if asked, a scorch mark left on
    the ground, all played together (a system plays with its children)."""
    k = scale
    children = [
        obj(ids, "Flash", [particles(0.1, (0.08, 0.14), (0, 0), (5 * k, 7 * k), [(1, 0.95, 0.8, 1)], 2, radius=0.1,
                                     size_end=1.6, renderer=ADDITIVE)]),
        obj(ids, "Fireball", [particles(0.3, (0.25, 0.55), (1.5 * k, 4 * k), (1.2 * k, 2.4 * k),
                                        [(1, 0.78, 0.3, 1), (1, 0.42, 0.1, 1)], 26, radius=0.5 * k, gravity=-0.15,
                                        end_color=(0.6, 0.1, 0.0, 0), size_end=1.8, renderer=ADDITIVE)]),
        obj(ids, "Smoke", [particles(0.6, (1.2, 2.2), (0.8 * k, 2.5 * k), (1.4 * k, 2.6 * k),
                                     [(0.34, 0.32, 0.3, 0.75), (0.56, 0.54, 0.51, 0.6)], 18, shape="Hemisphere",
                                     radius=0.6 * k, gravity=-0.08, end_color=(0.5, 0.5, 0.5, 0), size_end=2.6)],
            rotation=(-90, 0, 0)),
    ]
    if scorch:
        children.append(obj(ids, "Scorch", [particles(0.1, (40, 40), (0, 0), (2.0 * k, 2.6 * k),
                                                      [(0.08, 0.07, 0.05, 0.7)], 1, radius=0.0,
                                                      end_color=(1, 1, 1, 0), renderer=ON_GROUND)],
                            position=(0, 0.0, 0)))
    return obj(ids, name, [main] + list(extra), children=children + list(extra_children), position=position)



def effect_object(ids, name, position, system, marker=None, extra=(), rotation=(0, 0, 0)):
    comps = [system]
    if marker:
        comps.append({"type": "EffectNameMarker", "Name": marker})
    comps.extend(extra)
    return obj(ids, name, comps, position=position, rotation=rotation)


# Paper confetti of six colours, falling from a sheet above the field through the aiming view.
CONFETTI = particles(3.0, (4.0, 6.0), (1.5, 4.0), (0.35, 0.55),
                     [(0.95, 0.2, 0.3, 1), (1.0, 0.8, 0.15, 1), (0.2, 0.75, 0.35, 1), (0.2, 0.55, 0.95, 1),
                      (0.7, 0.3, 0.9, 1), (1.0, 0.5, 0.15, 1)], 260, shape="Box", box=(56, 36, 2), angle=20,
                     gravity=0.1, rate=180, end_color=(1, 1, 1, 0.6), max_particles=1400, palette=True,
                     renderer={"look": "Paper", "spin": {"min": -420, "max": 420}})


def tank_objects(ids, index, x, z, speed, move, stop, look):
    target_id = ids.take()
    # The models stand on their tracks: lift them so the tracks meet the ground under the tank's root.
    model_lift = (TANK_HEIGHT - GROUND_TOP) / TANK_SCALE - 0.6
    ground = (GROUND_TOP - TANK_HEIGHT) / TANK_SCALE + 0.03
    body_parts = [obj(ids, "Model", [mesh("Tank", looks.rgba(look["enemy"]))], position=(0, model_lift, 0))]
    if look["tank_lights"]:
        body_parts.append(obj(ids, "Headlight", [{"type": "Light", "Type": "Point", "Color": [1.0, 0.86, 0.62],
                                                  "Intensity": 2.4, "Range": 11.0}], position=(0, 0.5, 3.0)))
        body_parts += [obj(ids, f"Lamp{i + 1}", [mesh("Sphere", (1.0, 0.9, 0.65, 1), Emissive=2.0, CastShadows=False)],
                           position=(side * 0.6, model_lift + 0.55, 1.55), scale=(0.22, 0.22, 0.22))
                       for i, side in enumerate((-1, 1))]
    body = obj(ids, "Body", [{"type": "ChineseTankView"}], children=body_parts)
    smoke = particles(2.0, (2.5, 4.0), (0.8, 1.6), (0.9, 1.6), [(0.14, 0.13, 0.12, 0.8), (0.3, 0.29, 0.28, 0.7)], 0,
                      shape="Cone", radius=0.4, angle=12, gravity=-0.05, loop=True, rate=9, end_color=(0.6, 0.6, 0.6, 0),
                      size_end=3.5, on_awake=True, max_particles=60)
    embers = particles(1.0, (0.3, 0.7), (0.4, 1.2), (0.3, 0.6), [(1, 0.6, 0.2, 1), (1, 0.35, 0.05, 1)], 0,
                       shape="Cone", radius=0.5, angle=20, gravity=-0.1, loop=True, rate=14,
                       end_color=(0.6, 0.1, 0, 0), size_end=0.3, on_awake=True, max_particles=30, renderer=ADDITIVE)
    scorch = particles(0.1, (600, 600), (0, 0), (3.4, 3.4), [(0.05, 0.045, 0.04, 0.85)], 1, radius=0.0,
                       end_color=(1, 1, 1, 0.6), on_awake=True, renderer=ON_GROUND)
    wreck = obj(ids, "Wreck", [{"type": "DestroyTankView"},
                               {"type": "Rigidbody", "Mass": 2.5, "IsKinematic": True, "UseGravity": True},
                               box((2.0, 0.9, 3.0))], active=False, children=[
        obj(ids, "Model", [mesh("TankWreck", (1, 1, 1, 1))], position=(0, model_lift, 0)),
        obj(ids, "Smoke", [smoke], position=(0.2, 0.5, -0.3), rotation=(-90, 0, 0)),
        obj(ids, "Embers", [embers], position=(0.2, 0.3, -0.3), rotation=(-90, 0, 0)),
        obj(ids, "Scorch", [scorch], position=(0, ground, 0)),
    ])
    hit = blast(ids, "HitEffect", (0, 0.5, 0), particles(0.3, (0.25, 0.5), (5, 11), (0.2, 0.4),
                                                         [(1.0, 0.9, 0.5, 1), (1.0, 0.5, 0.15, 1)], 36, radius=0.3,
                                                         gravity=0.8, end_color=(0.6, 0.15, 0.0, 0), size_end=0.3,
                                                         renderer=ADDITIVE),
                scale=1.7, scorch=False, extra=[{"type": "TankHitEffectView"}])
    burn = obj(ids, "DestroyEffect", [particles(1.5, (1.6, 2.8), (1.5, 3.5), (1.2, 2.2),
                                                [(0.16, 0.14, 0.13, 0.9), (0.36, 0.33, 0.3, 0.8)], 50,
                                                shape="Cone", radius=0.8, gravity=-0.12,
                                                end_color=(0.5, 0.5, 0.5, 0), size_end=3.0),
                                      {"type": "TankDestroyEffectView"}], position=(0, 0.6, 0), rotation=(-90, 0, 0))
    # Render-only: dust and track marks left while the tank drives (emitted per metre travelled).
    dust = obj(ids, "Dust", [particles(1.0, (0.9, 1.6), (0.3, 1.0), (0.9, 1.5), [look["dust"]], 0, shape="Cone",
                                       radius=0.6, angle=40, gravity=-0.02, loop=True, per_metre=1.5,
                                       end_color=(1, 1, 1, 0), size_end=2.6, on_awake=True, max_particles=80)],
               position=(0, ground + 0.25, -1.8), rotation=(-90, 0, 0))
    marks = [obj(ids, f"TrackMark{i + 1}", [particles(1.0, (6, 6), (0, 0), (0.8, 0.8), [look["tracks"]], 0, radius=0.0,
                                                      loop=True, per_metre=1.4, end_color=(1, 1, 1, 0), on_awake=True,
                                                      max_particles=60, renderer=ON_GROUND)],
                 position=(side * 0.8, ground, -1.0)) for i, side in enumerate((-1, 1))]
    tank = obj(ids, f"Tank{index}", [
        {"type": "TankSettings", "MoveDuration": {"min": move[0], "max": move[1]},
         "StopDuration": {"min": stop[0], "max": stop[1]}, "SpeedMove": speed, "TargetMove": {"ref": target_id}},
        box(TANK_COLLIDER, trigger=True)],
        children=[body, wreck, hit, burn, dust] + marks, position=(x, TANK_HEIGHT, z), rotation=(0, 180, 0),
        scale=(TANK_SCALE, TANK_SCALE, TANK_SCALE), layer=LAYER_ENEMY)
    target = obj(ids, f"Tank{index}Target", [], position=(x, TANK_HEIGHT, ARTILLERY_Z), id_=target_id)
    return tank, target


def camera(ids, name, position, rotation, fov, follow=None, look_at=None, framing=None, extra=()):
    """framing: (points, insets, anchor) of a CameraFraming, or None for a view that stays where it is."""
    vc = {"type": "VirtualCamera", "FieldOfView": fov, "NearClip": 0.3, "FarClip": 300.0}
    if follow:
        vc["Follow"] = {"ref": follow}
    if look_at:
        vc["LookAt"] = {"ref": look_at}
    comps = [vc, {"type": "CameraNameMarker", "Name": name}]
    if framing:
        points, insets, anchor = framing
        unique = list(dict.fromkeys(tuple(round(v, 3) for v in p) for p in points))
        comps.append({"type": "CameraFraming", "Points": [list(p) for p in unique],
                      "ScreenInsets": list(insets), "Anchor": list(anchor)})
    comps.extend(extra)
    return obj(ids, f"VCam {name}", comps, position=position, rotation=rotation)


def hud_rect(anchor, size, offset=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "HudRect", "Anchor": list(anchor), "Offset": list(offset), "Size": list(size), "Pivot": list(pivot)}


def docked(dock, size, hide_under_modal=False):
    """A HUD element placed by its dock in the window's safe area, clear of the other docked ones."""
    rect = {"type": "HudRect", "Dock": dock, "Size": list(size)}
    if hide_under_modal:
        rect["HideUnderModal"] = True
    return rect


def hud_text(text, size, color=(1, 1, 1, 1), bold=False, align="Center"):
    return {"type": "HudText", "Text": text, "FontSize": size, "Color": list(color), "Bold": bold, "Align": align}


def button(ids, name, label, anchor, offset, color):
    return obj(ids, name, [hud_rect(anchor, (300, 84), offset), {"type": "HudPanel", "Color": list(color),
                                                                  "CornerRadius": 18}, {"type": "Button"},
                           hud_text(label, 34, bold=True)])


RESULT_PANEL_SIZE = (600, 300)


def result_screen(ids, name, dock, color, title, title_color, message, button_name, label, button_color):
    """A result panel: shown over the game screen, it hides the aim hint and the restart button."""
    return obj(ids, name, [{"type": name}, docked(dock, RESULT_PANEL_SIZE), {"type": "HudModal"}], active=False, children=[
        obj(ids, "Panel", [hud_rect((0.5, 0.5), RESULT_PANEL_SIZE), {"type": "HudPanel", "Color": list(color),
                                                                     "CornerRadius": 28}]),
        obj(ids, "Title", [hud_rect((0.5, 0.5), (560, 90), (0, -80)), hud_text(title, 72, title_color, True)]),
        obj(ids, "Message", [hud_rect((0.5, 0.5), (560, 50), (0, -10)), hud_text(message, 30)]),
        button(ids, button_name, label, (0.5, 0.5), (0, 80), button_color),
    ])


def hud(ids, level):
    # No rectangle of its own: its label and button dock at the window's corners whatever its shape.
    game = obj(ids, "GameScreen", [{"type": "GameScreen"}], children=[
        obj(ids, "LevelLabel", [docked("TopLeft", HUD_CORNER_SIZE),
                                {"type": "HudPanel", "Color": [0.05, 0.07, 0.1, 0.55], "CornerRadius": 14},
                                hud_text("Level 1: " + level["name"], 30, bold=True),
                                {"type": "LevelNumberLabel", "Format": "Level {0}: {1}", "Name": level["name"]}]),
        obj(ids, "RestartButton", [docked("TopRight", (200, HUD_CORNER_SIZE[1]), hide_under_modal=True),
                                   {"type": "HudPanel", "Color": [0.05, 0.07, 0.1, 0.55], "CornerRadius": 14},
                                   {"type": "Button"}, hud_text("Restart (R)", 28)]),
        # After the restart button: the game screen's button is the first one under it.
        obj(ids, "SoundButton", [docked("TopRight", (220, HUD_CORNER_SIZE[1])),
                                 {"type": "HudPanel", "Color": [0.05, 0.07, 0.1, 0.55], "CornerRadius": 14},
                                 {"type": "Button"}, hud_text("Sound (M)", 28), {"type": "SoundToggle"}]),
    ])
    # The panels keep clear of what they announce: a kill lies beyond the line, so the victory panel docks at
    # the bottom; the tank that reached the line lies low, so the defeat panel docks at the top.
    victory = result_screen(ids, "VictoryScreen", "Bottom", (0.05, 0.12, 0.07, 0.82), "Victory!", (1, 0.9, 0.35, 1),
                            "Every tank destroyed", "NextButton", "Next level", (0.2, 0.62, 0.3, 1))
    defeat = result_screen(ids, "DefeatScreen", "Top", (0.16, 0.05, 0.05, 0.82), "Defeat", (1, 0.45, 0.4, 1),
                           "A tank reached the line", "RetryButton", "Try again", (0.72, 0.25, 0.2, 1))
    return obj(ids, "HUD", [{"type": "ScreenService"}], children=[game, victory, defeat])


def sandbag_wall(ids, look, half_width, y):
    """The game-over line as the player's sandbag wall, drawn only: the line's collider decides."""
    segment = 4.0 * 1.3
    count = int(2 * half_width / segment)
    return [obj(ids, f"Sandbags{i + 1}", [mesh("Sandbags", looks.rgba(look["sandbags"]))],
                position=(-half_width + segment * (i + 0.5), y, 0.4 * math.sin(i * 1.7)),
                rotation=(0, 3 * math.sin(i * 2.3), 0), scale=(1.3, 1.3, 1.3)) for i in range(count)]


def battle_hud(ids, aim_id):
    """The aim HUD (shown with the aiming view): the shot gauge, whose arc fills while the gun reloads and
    drains while a hold runs out, its label, and the first battle's hint above it; the opening view's
    hint; and the feedback object that drives them, the ring's colour and the sounds."""
    gauge_id, label_id, aiming_hint_id, opening_hint_id = (ids.take() for _ in range(4))
    panel = {"type": "HudPanel", "Color": [0.05, 0.07, 0.1, 0.5], "CornerRadius": 14}
    aim_hud = obj(ids, "AimHUD", [{"type": "AimHUDView"}, docked("Bottom", HUD_HINT_SIZE, hide_under_modal=True),
                                  panel], active=False, children=[
        obj(ids, "Gauge", [hud_rect((0, 0.5), (48, 48), (40, 0)),
                           {"type": "HudRing", "Radius": 20, "Thickness": 7, "Color": [1, 0.85, 0.2, 1]}],
            id_=gauge_id),
        obj(ids, "GaugeLabel", [hud_rect((0, 0.5), (520, 50), (80, 0), (0, 0.5)),
                                hud_text("Hold, then lift to fire", 28, align="Left")], id_=label_id),
    ])
    # Docked after the aim HUD, so it stacks just above it; the feedback shows it until the first shot.
    aiming_hint = obj(ids, "AimingHint", [docked("Bottom", HUD_AIMING_HINT_SIZE, hide_under_modal=True), panel,
                                          hud_text("Hold, drag the ring, lift to fire", 28, (1, 0.92, 0.6, 1))],
                      active=False, id_=aiming_hint_id)
    opening_hint = obj(ids, "OpeningHint", [docked("Bottom", HUD_HINT_SIZE, hide_under_modal=True), panel,
                                            hud_text("Drag to turn the gun, tap to start", 30, (1, 0.92, 0.6, 1))],
                       id_=opening_hint_id)
    feedback = obj(ids, "Feedback", [{
        "type": "BattleFeedback", "Ring": {"ref": aim_id},
        "OpeningHint": {"ref": opening_hint_id}, "AimingHint": {"ref": aiming_hint_id},
        "Gauge": {"ref": gauge_id}, "GaugeLabel": {"ref": label_id},
        "ArmedColor": [1.0, 0.85, 0.2, 1], "ReloadingColor": [0.32, 0.35, 0.4, 1], "HoldOverColor": [0.3, 0.04, 0.04, 1]}])
    return aim_hud, aiming_hint, opening_hint, feedback


def obstacle_objects(ids, obstacles):
    balloons = []
    for i, o in enumerate(obstacles, start=1):
        d = o["diameter"]
        balloons.append(obj(ids, f"Obstacle{i}", [mesh("Sphere", (0.80, 0.78, 0.72, 1)),
                                                  {"type": "SphereCollider", "Radius": 0.5}],
                            position=(o["x"], GROUND_TOP + o["altitude"], o["z"]), scale=(d, d, d)))
    return obj(ids, "Obstacles", [], children=balloons)


def check_obstacles(level):
    """Refuses a level whose balloon hangs low enough to touch a tank driving under it."""
    for i, o in enumerate(level["obstacles"], start=1):
        if o["altitude"] - o["diameter"] / 2 < OBSTACLE_CLEARANCE:
            sys.exit(f"make_levels: {level['scene']}: Obstacle{i} comes down to "
                     f"{o['altitude'] - o['diameter'] / 2} above the ground, below {OBSTACLE_CLEARANCE}: tanks drive "
                     f"into it")


def level_scene(level, number):
    check_obstacles(level)
    look = looks.look_of(level["look"], number)
    ids = Ids()
    gun_id, launch_id, aim_id, hero_id, line_id = (ids.take() for _ in range(5))
    field = obj(ids, "Field", [mesh("Box", looks.rgba(look["ground"]), CastShadows=False), box((1, 1, 1))],
                position=(0, GROUND_TOP - 0.5, 5), scale=(150, 1, 90), layer=LAYER_LAND)
    scenery = looks.scenery(ids, obj, mesh, level["scene"], look, GROUND_TOP, level["field_width"] / 2)
    line_half_width = level["field_width"] / 2 + LINE_OVERHANG
    line = obj(ids, "GameOverLine", [box((2 * line_half_width, 2, 1))],
               children=sandbag_wall(ids, look, line_half_width + 8.0, GROUND_TOP - TANK_HEIGHT),
               position=(0, TANK_HEIGHT, level["line_z"]), layer=LAYER_GAME_OVER, id_=line_id)
    # The carriage turns with the gun; the barrel recoils on each shot (the shell's KickRecoilOnStart).
    muzzle = obj(ids, "MuzzleFlash", [particles(0.1, (0.06, 0.12), (0, 0), (2.4, 3.2), [(1, 0.9, 0.6, 1)], 3,
                                                radius=0.1, size_end=1.5, renderer=ADDITIVE)],
                 position=(0, 0, 2.9), children=[
        obj(ids, "MuzzleSmoke", [particles(0.2, (0.8, 1.4), (1.0, 3.0), (0.8, 1.4), [(0.8, 0.78, 0.75, 0.6)], 14,
                                           shape="Cone", radius=0.2, angle=30, gravity=-0.05,
                                           end_color=(1, 1, 1, 0), size_end=2.5)]),
    ])
    gun = obj(ids, "Gun", [{"type": "GunMarker"}], position=(0, 1.2, 0), id_=gun_id, children=[
        obj(ids, "Carriage", [mesh("GunCarriage", looks.rgba(look["gun"]))], position=(0, GROUND_TOP - TANK_HEIGHT - 1.2, 0),
            scale=(1.15, 1.15, 1.15)),
        obj(ids, "Barrel", [mesh("GunBarrel", looks.rgba(look["gun"])), {"type": "Recoil", "Distance": 0.7}],
            position=(0, 0.3, 0), children=[muzzle]),
        obj(ids, "LaunchPoint", [{"type": "BombLaunchPointMarker"}], position=(0, 0.3, 2.6), id_=launch_id),
    ])
    artillery = obj(ids, "Artillery", [
        {"type": "HeroSettings", "SpeedMove": 30.0, "DefaultScaleAim": level["widest_scale"],
         "MinScaleAim": level["narrowest_scale"], "TimeBeforeShot": level["time_before_shot"],
         "TimeReload": level["time_reload"], "Bomb": "Templates/Shell", "GameOverCollider": {"ref": line_id}},
        box((level["target_spread"], 2, 3))], position=(0, TANK_HEIGHT, ARTILLERY_Z), id_=hero_id, children=[
        obj(ids, "Pad", [mesh("GroundPatch", looks.rgba(look["pad"]), CastShadows=False)],
            position=(0, GROUND_TOP - TANK_HEIGHT + 0.02, 0), scale=(10, 1, 10)),
        gun,
    ])
    aim = obj(ids, "Aim", [{"type": "AimMarker", "ClampPosX": level["field_width"] / 2, "ClampPosZ": AIM_CLAMP_Z,
                            "SpeedIncreaseAim": level["widening"], "SpeedDecreaseAim": level["tightening"]},
                           mesh("Ring", (0.95, 0.15, 0.12, 1), Emissive=0.8, CastShadows=False)],
              position=(0, AIM_HEIGHT, 6), scale=(2.5, 1, 2.5), id_=aim_id, children=[
        obj(ids, "RingGauge", [{"type": "MeshCollider", "Mesh": "Ring", "IsTrigger": True}],
            position=(0, RING_GAUGE_HEIGHT - AIM_HEIGHT, 0), scale=(RING_GAUGE_SCALE, 1, RING_GAUGE_SCALE)),
    ])
    markers = [
        obj(ids, "HeightPoint", [{"type": "HeightPointMarker"}], position=(0, 34, -6)),
        obj(ids, "FinishPoint", [{"type": "FinishPointMarker"}], position=(0, 7.6, 6)),
    ]
    tank_roots, targets = [], []
    for i, (x, z, speed, move, stop) in enumerate(level["tanks"], start=1):
        t, tg = tank_objects(ids, i, x, z, speed, move, stop, look)
        tank_roots.append(t)
        targets.append(tg)
    tanks_root = obj(ids, "Tanks", [], children=tank_roots)
    targets_root = obj(ids, "Targets", [], children=targets)
    # The aiming views keep the gun, the aim's whole reachable rectangle and every tank's path clear of the
    # HUD's bands at any window shape; the opening view keeps the gun near and the tanks far.
    paths = [p for t in level["tanks"] for p in tank_path_points(t[0], t[1], level["line_z"], level["target_spread"])]
    aiming = (gun_points() + aim_points(level["field_width"] / 2) + paths, AIMING_INSETS, (0.5, 0.5))
    # Where the window is taller than the view needs, the gun stays at the bottom with the sky above.
    opening = (gun_points() + [p for t in level["tanks"] for p in tank_points(t[0], t[1])], OPENING_INSETS, (0.5, 1.0))
    cameras = obj(ids, "Cameras", [], children=[
        camera(ids, "Follow", (0, 15, ARTILLERY_Z - 13), (FOLLOW_PITCH, 0, 0), 50, framing=opening),
        camera(ids, "Dive", (0, 30, ARTILLERY_Z - 8), (50, 0, 0), 60),
        camera(ids, "UpDown", (0, 56, -26), (UPDOWN_PITCH, 0, 0), 45, framing=aiming),
        camera(ids, "UpDownShake", (0, 56, -26), (UPDOWN_PITCH, 0, 0), 45, framing=aiming,
               extra=[{"type": "CameraShake", "Amplitude": 0.45, "Frequency": 22.0}]),
    ])
    effects = obj(ids, "Effects", [], children=[
        effect_object(ids, "Confetti", (0, 36, -12), CONFETTI, "Confetti", rotation=(90, 0, 0)),
        effect_object(ids, "SpeedLanes", (0, 12, 0), particles(1.0, (0.5, 1.0), (10, 20), (0.1, 0.2),
                                                               [(1, 1, 1, 0.6)], 0), "SpeedLanes"),
        effect_object(ids, "GroundHit", (0, 8, 0), particles(0.5, (0.3, 0.6), (3, 7), (0.3, 0.6),
                                                             [(0.6, 0.5, 0.35, 1)], 30), "GroundHit"),
        effect_object(ids, "TankDestroy", (0, 8, 0), particles(1.0, (0.6, 1.2), (2, 5), (0.5, 1.0),
                                                               [(0.3, 0.3, 0.3, 1)], 40), "TankDestroy"),
        effect_object(ids, "TankHit", (0, 8, 0), particles(0.4, (0.2, 0.4), (5, 9), (0.3, 0.5),
                                                           [(1, 0.7, 0.2, 1)], 30), "TankHit"),
    ])
    aim_hud, aiming_hint, opening_hint, feedback = battle_hud(ids, aim_id)
    sun = obj(ids, "Sun", [{"type": "Light", "Type": "Directional", "Color": list(look["sun"]),
                            "Intensity": look["sun_intensity"]}, looks.environment(look)],
              rotation=look["sun_rotation"])
    services = [
        obj(ids, "LevelEntryPoint", [{"type": "LevelEntryPoint"}]),
        obj(ids, "LifeTimeService", [{"type": "LifeTimeService"}]),
    ]
    obstacles = [obstacle_objects(ids, level["obstacles"])] if level["obstacles"] else []
    objects = services + [sun, field] + scenery + [line, artillery, aim] + markers + obstacles + [
        tanks_root, targets_root, cameras, effects, hud(ids, level), aim_hud, aiming_hint, opening_hint, feedback]
    return {"format": 1, "objects": objects}


def boot_scene():
    ids = Ids()
    return {"format": 1, "objects": [
        obj(ids, "LevelService", [{"type": "LevelService"}]),
        obj(ids, "Camera", [{"type": "VirtualCamera", "FieldOfView": 50}], position=(0, 10, -10), rotation=(30, 0, 0)),
        obj(ids, "Loading", [hud_rect((0.5, 0.5), (500, 80)), hud_text("Barrage", 64, (1, 0.9, 0.5, 1), True)]),
    ]}


def shell_template():
    ids = Ids()
    trail = particles(1.0, (0.35, 0.6), (0.0, 0.3), (1.1, 1.4), [(1.0, 0.9, 0.6, 0.9), (1.0, 0.75, 0.4, 0.8)], 0,
                      radius=0.1, loop=True, per_metre=5.0, end_color=(0.5, 0.5, 0.5, 0), size_end=0.2,
                      on_awake=True, max_particles=120)
    # The ground hit must stay the shell's first particle system (the shot takes the first one it finds),
    # so the trail hangs below it: it plays from the start and a ground hit's Play leaves it be.
    ground_hit = blast(ids, "GroundHit", (0, 0, 0),
                       particles(0.5, (0.5, 1.0), (4, 10), (0.3, 0.7), [(0.36, 0.3, 0.22, 1), (0.52, 0.44, 0.32, 1)],
                                 40, radius=0.4, gravity=1.4, end_color=(0.4, 0.35, 0.3, 0), size_end=0.8),
                       scale=1.8, extra_children=[obj(ids, "Trail", [trail])])
    return {"format": 1, "objects": [obj(ids, "Shell", [mesh("Sphere", (1.0, 0.82, 0.45, 1), Emissive=1.2),
                                                        {"type": "KickRecoilOnStart"}], scale=(0.6, 0.6, 0.6),
                                         children=[
        ground_hit,
        obj(ids, "Light", [{"type": "Light", "Type": "Point", "Color": [1.0, 0.7, 0.35], "Intensity": 2.0,
                            "Range": 8.0}]),
    ])]}


def level_service_template():
    ids = Ids()
    return {"format": 1, "objects": [obj(ids, "LevelService", [{"type": "LevelService"}])]}


def write(root, relative, data):
    path = os.path.join(root, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    parser = argparse.ArgumentParser(description="Writes the level scenes, the boot scene and the templates.")
    parser.add_argument("--out", default=ASSETS, help="assets folder to write into (default: the shipped one)")
    parser.add_argument("--table", default=TABLE, help="level table to read (default: levels.json beside this tool)")
    args = parser.parse_args()
    root = args.out
    try:
        loop, levels = read_table(args.table)
    except (TableError, OSError, ValueError, KeyError) as error:
        sys.exit(f"make_levels: {error}")
    level_keys = [f"Scenes/{level['scene']}" for level in levels]
    # Every scene is built before any is written, so a refused level leaves the folder as it was.
    scenes = [(level["scene"], level_scene(level, number)) for number, level in enumerate(levels, start=1)]
    for scene, data in scenes:
        write(root, f"Scenes/{scene}.json", data)
    write(root, "Scenes/Boot.json", boot_scene())
    write(root, "Templates/Shell.json", shell_template())
    write(root, "LevelService.json", level_service_template())
    write(root, "SceneList.json", {"scenes": ["Scenes/Boot"] + level_keys})
    write(root, "BuildSettings.json", {"format": 1, "type": "BuildSettings",
                                       "fields": {"levelLoopFirstLevelNumber": loop, "Scenes": level_keys}})
    write(root, "NamesSettings.json", {"format": 1, "type": "NamesSettings", "fields": {
        "_camerasNames": ["Follow", "Dive", "UpDown", "UpDownShake"],
        "_effectsNames": ["Confetti", "SpeedLanes", "GroundHit", "TankDestroy", "TankHit"]}})
    write(root, "Layers.json", {"layers": {"0": "Default", "1": "TransparentFX", "2": "Ignore Raycast", "3": "Water",
                                     "4": "UI", "6": "Land", "7": "Enemy", "8": "GameOverLine"}})


if __name__ == "__main__":
    main()
