"""The looks of the levels: one entry per setting (colours, light, sky, fog, props). A level of the table
(levels.json) names its setting in its "look"; "default" takes the settings in DEFAULT_ORDER by the
level's number. make_levels.py asks `look_of(...)` and builds the scenery with `scenery(...)`.

Everything here is for the eye only: the scenery has no colliders, and it stays off the tanks' paths
(the field's width, from the tanks' start to the line) so nothing seems to block a tank.
"""
import math
import random

# Settings. Colours are linear RGB(A) in 0..1.
LOOKS = {
    "meadow": {
        "ground": (0.34, 0.52, 0.24), "outskirts": (0.30, 0.47, 0.22), "patch": (0.37, 0.54, 0.25),
        "hill": (0.29, 0.45, 0.21), "rock": (0.58, 0.57, 0.54), "tree": "RoundTree", "tree_colour": (0.30, 0.58, 0.22),
        "fence": (0.62, 0.46, 0.30), "sandbags": (0.76, 0.68, 0.50), "crater": (0.36, 0.32, 0.24),
        "pad": (0.50, 0.42, 0.30), "gun": (0.36, 0.42, 0.30), "enemy": (0.70, 0.25, 0.20),
        "dust": (0.62, 0.55, 0.42, 0.55), "tracks": (0.22, 0.26, 0.14, 0.45),
        "zenith": (0.30, 0.55, 0.88), "horizon": (0.76, 0.87, 0.96), "fog": (0.72, 0.84, 0.92), "fog_range": (110, 320),
        "sun": (1.0, 0.96, 0.86), "sun_intensity": 1.0, "sun_rotation": (55, -35, 0),
        "ambient_sky": (0.50, 0.56, 0.64), "ambient_ground": (0.32, 0.30, 0.22),
        "trees": 26, "rocks": 14, "fences": 6, "hills": 16, "tank_lights": False,
    },
    "desert": {
        "ground": (0.72, 0.60, 0.40), "outskirts": (0.67, 0.55, 0.35), "patch": (0.72, 0.62, 0.44),
        "hill": (0.71, 0.55, 0.35), "rock": (0.72, 0.52, 0.36), "tree": "RoundTree", "tree_colour": (0.50, 0.56, 0.28),
        "fence": (0.55, 0.42, 0.30), "sandbags": (0.80, 0.70, 0.50), "crater": (0.56, 0.44, 0.30),
        "pad": (0.70, 0.56, 0.38), "gun": (0.62, 0.56, 0.40), "enemy": (0.42, 0.46, 0.30),
        "dust": (0.86, 0.74, 0.52, 0.65), "tracks": (0.58, 0.46, 0.30, 0.5),
        "zenith": (0.34, 0.58, 0.90), "horizon": (0.92, 0.86, 0.74), "fog": (0.92, 0.84, 0.70), "fog_range": (100, 300),
        "sun": (1.0, 0.93, 0.78), "sun_intensity": 0.9, "sun_rotation": (62, 40, 0),
        "ambient_sky": (0.56, 0.56, 0.58), "ambient_ground": (0.46, 0.38, 0.26),
        "trees": 5, "rocks": 22, "fences": 3, "hills": 22, "tank_lights": False,
    },
    "snow": {
        "ground": (0.76, 0.78, 0.81), "outskirts": (0.72, 0.76, 0.80), "patch": (0.70, 0.74, 0.80),
        "hill": (0.77, 0.79, 0.82), "rock": (0.46, 0.48, 0.52), "tree": "PineTree", "tree_colour": (0.22, 0.40, 0.32),
        "fence": (0.42, 0.34, 0.28), "sandbags": (0.62, 0.60, 0.52), "crater": (0.40, 0.40, 0.42),
        "pad": (0.64, 0.66, 0.70), "gun": (0.92, 0.93, 0.95), "enemy": (0.62, 0.22, 0.20),
        "dust": (0.96, 0.97, 1.0, 0.7), "tracks": (0.62, 0.66, 0.74, 0.5),
        "zenith": (0.40, 0.58, 0.82), "horizon": (0.84, 0.89, 0.95), "fog": (0.85, 0.89, 0.94), "fog_range": (80, 260),
        "sun": (0.95, 0.97, 1.0), "sun_intensity": 0.85, "sun_rotation": (40, -50, 0),
        "ambient_sky": (0.60, 0.66, 0.76), "ambient_ground": (0.50, 0.52, 0.56),
        "trees": 30, "rocks": 10, "fences": 4, "hills": 16, "tank_lights": False,
    },
    "autumn": {
        "ground": (0.47, 0.44, 0.22), "outskirts": (0.42, 0.37, 0.18), "patch": (0.53, 0.35, 0.16),
        "hill": (0.42, 0.39, 0.20), "rock": (0.54, 0.50, 0.46), "tree": "RoundTree", "tree_colour": (0.90, 0.46, 0.14),
        "fence": (0.50, 0.36, 0.24), "sandbags": (0.72, 0.62, 0.44), "crater": (0.34, 0.28, 0.18),
        "pad": (0.46, 0.36, 0.24), "gun": (0.36, 0.40, 0.30), "enemy": (0.42, 0.44, 0.48),
        "dust": (0.60, 0.50, 0.34, 0.55), "tracks": (0.28, 0.24, 0.12, 0.5),
        "zenith": (0.38, 0.54, 0.78), "horizon": (0.88, 0.82, 0.70), "fog": (0.84, 0.78, 0.66), "fog_range": (90, 280),
        "sun": (1.0, 0.86, 0.66), "sun_intensity": 0.95, "sun_rotation": (45, 60, 0),
        "ambient_sky": (0.52, 0.52, 0.56), "ambient_ground": (0.38, 0.30, 0.20),
        "trees": 30, "rocks": 12, "fences": 7, "hills": 16, "tank_lights": False,
    },
    "dusk": {
        "ground": (0.46, 0.52, 0.30), "outskirts": (0.32, 0.35, 0.22), "patch": (0.40, 0.43, 0.26),
        "hill": (0.30, 0.32, 0.22), "rock": (0.54, 0.48, 0.46), "tree": "PineTree", "tree_colour": (0.24, 0.40, 0.24),
        "fence": (0.50, 0.38, 0.28), "sandbags": (0.74, 0.64, 0.48), "crater": (0.30, 0.26, 0.20),
        "pad": (0.46, 0.38, 0.28), "gun": (0.36, 0.40, 0.30), "enemy": (0.72, 0.26, 0.22),
        "dust": (0.70, 0.56, 0.44, 0.5), "tracks": (0.22, 0.22, 0.14, 0.45),
        "zenith": (0.24, 0.24, 0.48), "horizon": (0.98, 0.60, 0.38), "fog": (0.78, 0.52, 0.42), "fog_range": (90, 280),
        "sun": (1.0, 0.66, 0.40), "sun_intensity": 1.3, "sun_rotation": (22, -60, 0),
        "ambient_sky": (0.46, 0.40, 0.56), "ambient_ground": (0.34, 0.24, 0.20),
        "trees": 22, "rocks": 14, "fences": 5, "hills": 18, "tank_lights": False,
    },
    "night": {
        "ground": (0.29, 0.35, 0.29), "outskirts": (0.24, 0.29, 0.25), "patch": (0.24, 0.30, 0.26),
        "hill": (0.22, 0.27, 0.25), "rock": (0.46, 0.48, 0.52), "tree": "PineTree", "tree_colour": (0.22, 0.34, 0.28),
        "fence": (0.42, 0.36, 0.30), "sandbags": (0.60, 0.56, 0.48), "crater": (0.22, 0.22, 0.20),
        "pad": (0.36, 0.34, 0.30), "gun": (0.40, 0.44, 0.38), "enemy": (0.78, 0.30, 0.24),
        "dust": (0.52, 0.54, 0.58, 0.45), "tracks": (0.16, 0.18, 0.16, 0.5),
        "zenith": (0.03, 0.05, 0.14), "horizon": (0.14, 0.20, 0.34), "fog": (0.10, 0.14, 0.24), "fog_range": (80, 240),
        "sun": (0.62, 0.72, 1.0), "sun_intensity": 0.55, "sun_rotation": (58, 30, 0),
        "ambient_sky": (0.26, 0.32, 0.46), "ambient_ground": (0.14, 0.15, 0.18),
        "trees": 24, "rocks": 12, "fences": 4, "hills": 16, "tank_lights": True,
    },
}

DEFAULT_ORDER = ("meadow", "desert", "snow", "autumn", "dusk", "night")

# Props keep this far beyond the field's half width in x while they are level with the battle; beyond the
# tanks' starting rows (z > CLEAR_FAR_Z) and behind the gun they may stand anywhere but on the gun.
PATH_MARGIN = 4.0
CLEAR_FAR_Z = 46.0
CLEAR_NEAR_Z = -32.0
# The outskirts are tiles of this size (a little below the field's top), each smaller than the field so
# the field stays the widest ground and so the shadow region.
OUTSKIRT_TILE = 70.0
OUTSKIRT_REACH = 3


def look_of(name, number):
    """The settings `name` ("default": by the level's `number`, counted from 1)."""
    if name == "default":
        name = DEFAULT_ORDER[(number - 1) % len(DEFAULT_ORDER)]
    return LOOKS[name]


def rgba(colour, alpha=1.0):
    return list(colour) + ([] if len(colour) == 4 else [alpha])


def off_the_paths(x, z, path_half_width):
    if abs(x) < 9.0 and z < CLEAR_NEAR_Z:  # the gun and the camera behind it
        return False
    return abs(x) >= path_half_width or z >= CLEAR_FAR_Z or z <= CLEAR_NEAR_Z - 4.0


def environment(look):
    return {"type": "Environment", "SkyZenith": list(look["zenith"]), "SkyHorizon": list(look["horizon"]),
            "FogColor": list(look["fog"]), "FogStart": float(look["fog_range"][0]),
            "FogEnd": float(look["fog_range"][1]), "AmbientSky": list(look["ambient_sky"]),
            "AmbientGround": list(look["ambient_ground"])}


def scenery(ids, obj, mesh, level, look, ground_top, field_half_width):
    """Render-only objects around the battle: outskirts, ground patches, hills, rocks, trees, fences and
    craters, placed by a generator seeded with the level's name so a level always looks the same. Props
    stand beyond `field_half_width` (where the tanks drive and the aim reaches) by PATH_MARGIN."""
    rng = random.Random(level)
    path_half_width = field_half_width + PATH_MARGIN
    objects = []

    def flat(name, kind, colour, x, z, size, turn=0.0, lift=0.0):
        return obj(ids, name, [mesh(kind, rgba(colour), CastShadows=False)], position=(x, ground_top + lift, z),
                   rotation=(0, turn, 0), scale=(size, 1, size))

    tiles = []
    for i in range(-OUTSKIRT_REACH, OUTSKIRT_REACH + 1):
        for j in range(-OUTSKIRT_REACH, OUTSKIRT_REACH + 1):
            x, z = i * OUTSKIRT_TILE, 5.0 + j * OUTSKIRT_TILE
            if i == 0 and j == 0:
                continue  # wholly under the field
            tiles.append(obj(ids, f"Tile{len(tiles) + 1}", [mesh("Box", rgba(look["outskirts"]), CastShadows=False)],
                             position=(x, ground_top - 0.52, z), scale=(OUTSKIRT_TILE, 1, OUTSKIRT_TILE)))
    objects.append(obj(ids, "Outskirts", [], children=tiles))

    patches = [flat(f"Patch{i + 1}", "GroundPatch", look["patch"], rng.uniform(-70, 70), rng.uniform(-38, 48),
                    rng.uniform(6, 16), rng.uniform(0, 360), 0.01) for i in range(18)]
    objects.append(obj(ids, "Patches", [], children=patches))

    def spot(extra=2.0, max_x=72.0):
        while True:
            x, z = rng.uniform(-max_x, max_x), rng.uniform(-46, 80)
            if abs(x) >= path_half_width + extra or z >= CLEAR_FAR_Z + 6:
                if off_the_paths(x, z, path_half_width):
                    return x, z

    hills = []
    for i in range(look["hills"]):
        side = -1 if i % 2 else 1
        x = side * rng.uniform(58, 110) if i % 3 else rng.uniform(-100, 100)
        z = rng.uniform(-30, 90) if i % 3 else rng.uniform(70, 120)
        size = rng.uniform(22, 46)
        hills.append(obj(ids, f"Hill{i + 1}", [mesh("Hill", rgba(look["hill"]))], position=(x, ground_top - 0.3, z),
                         rotation=(0, rng.uniform(0, 360), 0), scale=(size, rng.uniform(4, 10), size * rng.uniform(0.7, 1.2))))
    objects.append(obj(ids, "Hills", [], children=hills))

    rocks = []
    for i in range(look["rocks"]):
        x, z = spot()
        s = rng.uniform(1.2, 3.2)
        rocks.append(obj(ids, f"Rock{i + 1}", [mesh("Rock", rgba(look["rock"]))], position=(x, ground_top, z),
                         rotation=(0, rng.uniform(0, 360), 0), scale=(s * rng.uniform(0.8, 1.3), s, s)))
    objects.append(obj(ids, "Rocks", [], children=rocks))

    trees = []
    for i in range(look["trees"]):
        x, z = spot(6.0)
        s = rng.uniform(1.6, 2.6)
        shade = rng.uniform(0.85, 1.05)
        colour = tuple(min(1.0, c * shade) for c in look["tree_colour"])
        trees.append(obj(ids, f"Tree{i + 1}", [mesh(look["tree"], rgba(colour))], position=(x, ground_top, z),
                         rotation=(0, rng.uniform(0, 360), 0), scale=(s, s * rng.uniform(0.9, 1.2), s)))
    objects.append(obj(ids, "Trees", [], children=trees))

    fences = []
    for i in range(look["fences"]):
        side = -1 if i % 2 else 1
        x0, z0 = side * rng.uniform(path_half_width + 4, path_half_width + 22), rng.uniform(-10, 40)
        turn = rng.uniform(-20, 20) + (90 if i % 3 == 0 else 0)
        for k in range(3):
            dx, dz = math.cos(math.radians(turn)) * 4.2 * k, -math.sin(math.radians(turn)) * 4.2 * k
            fences.append(obj(ids, f"Fence{len(fences) + 1}", [mesh("Fence", rgba(look["fence"]))],
                              position=(x0 + dx, ground_top, z0 + dz), rotation=(0, turn + rng.uniform(-4, 4), 0),
                              scale=(1.2, 1.2, 1.2)))
    objects.append(obj(ids, "Fences", [], children=fences))

    craters = []
    for i in range(7):
        x, z = spot()
        craters.append(flat(f"Crater{i + 1}", "Crater", look["crater"], x, z, rng.uniform(4, 8), rng.uniform(0, 360), 0.02))
    objects.append(obj(ids, "Craters", [], children=craters))
    return objects
