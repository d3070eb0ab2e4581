"""Reads the level table (levels.json) and turns each row into the values the scene writer needs.

A row names the level, its tank groups (a formation of tanks sharing speed and stop-and-go ranges),
the field (its width, where the game-over line runs, how widely the tanks' target points spread),
the player's gun settings and the obstacles (balloons moored over the field, each at an altitude
above the ground with a diameter). Everything left out of a row takes the table's "defaults". A bad table is refused with
the row and the field that is wrong.
"""
import json

from looks import LOOKS as LOOK_SETTINGS

FORMATIONS = ("line", "stagger", "wedge", "column")
# "default", or a setting of looks.py.
LOOKS = ("default",) + tuple(LOOK_SETTINGS)
# The far edge of the top-down battle view on the ground: a tank starting further away would be out
# of sight.
FARTHEST_START = 36.0


class TableError(ValueError):
    pass


def _field(where, mapping, key):
    if not isinstance(mapping, dict) or key not in mapping:
        raise TableError(f"{where}.{key}: missing")
    return mapping[key]


def _merged(defaults, row):
    out = dict(defaults)
    for key, value in row.items():
        out[key] = _merged(defaults[key], value) if isinstance(value, dict) and isinstance(defaults.get(key), dict) \
            else value
    return out


def _number(where, value, low, high):
    if isinstance(value, bool) or not isinstance(value, (int, float)) or not low <= value <= high:
        raise TableError(f"{where}: {value!r} is not a number from {low} to {high}")
    return float(value)


def _range(where, value, low, high):
    if not (isinstance(value, list) and len(value) == 2):
        raise TableError(f"{where}: {value!r} is not a [min, max] pair")
    a, b = (_number(where, v, low, high) for v in value)
    if a > b:
        raise TableError(f"{where}: min {a} is above max {b}")
    return a, b


def formation_positions(shape, count, x, front, spacing, depth):
    """Ground positions (x, z) of `count` tanks: `front` is the z of the rank nearest the gun."""
    offsets = [(i - (count - 1) / 2.0) * spacing for i in range(count)]
    if shape == "line":
        return [(x + o, front) for o in offsets]
    if shape == "stagger":
        return [(x + o, front + (depth if i % 2 else 0.0)) for i, o in enumerate(offsets)]
    if shape == "wedge":
        # The point leads; each tank further out stands one rank further back.
        return [(x + o, front + abs(o) / spacing * depth if spacing else front) for o in offsets]
    return [(x, front + i * spacing) for i in range(count)]  # column


def _tanks(where, groups):
    if not isinstance(groups, list) or not groups:
        raise TableError(f"{where}.groups: a level needs at least one group of tanks")
    tanks = []
    for g, group in enumerate(groups):
        at = f"{where}.groups[{g}]"
        if not isinstance(group, dict):
            raise TableError(f"{at}: a group is an object")
        shape = group.get("formation", "line")
        if shape not in FORMATIONS:
            raise TableError(f"{at}.formation: {shape!r} is not one of {', '.join(FORMATIONS)}")
        count = group.get("count", 1)
        if isinstance(count, bool) or not isinstance(count, int) or not 1 <= count <= 12:
            raise TableError(f"{at}.count: {count!r} is not a whole number from 1 to 12")
        speed = _number(f"{at}.speed", group.get("speed"), 0.1, 10.0)
        move = _range(f"{at}.move", group.get("move"), 0.1, 30.0)
        stop = _range(f"{at}.stop", group.get("stop"), 0.0, 30.0)
        positions = formation_positions(shape, count, _number(f"{at}.x", group.get("x", 0), -60, 60),
                                        _number(f"{at}.front", group.get("front"), -10, 80),
                                        _number(f"{at}.spacing", group.get("spacing", 8), 0, 40),
                                        _number(f"{at}.depth", group.get("depth", 0), -20, 20))
        tanks.extend((x, z, speed, move, stop) for x, z in positions)
    return tanks


def _obstacles(where, rows):
    obstacles = []
    for i, row in enumerate(rows):
        at = f"{where}.obstacles[{i}]"
        if not isinstance(row, dict):
            raise TableError(f"{at}: an obstacle is an object")
        obstacles.append({"x": _number(f"{at}.x", row.get("x"), -60, 60), "z": _number(f"{at}.z", row.get("z"), -10, 80),
                          "altitude": _number(f"{at}.altitude", row.get("altitude"), 0, 40),
                          "diameter": _number(f"{at}.diameter", row.get("diameter"), 0.5, 20)})
    return obstacles


def read_table(path):
    """The table's loop start and its levels, each a dict ready for the scene writer."""
    with open(path, encoding="utf-8") as f:
        try:
            table = json.load(f)
        except json.JSONDecodeError as error:
            raise TableError(f"{path}: not a JSON table: {error}") from None
    defaults = _field(path, table, "defaults")
    rows = _field(path, table, "levels")
    if not isinstance(defaults, dict) or not isinstance(rows, list) or not rows:
        raise TableError(f"{path}: 'defaults' must be an object and 'levels' a list of at least one level")
    levels, scenes = [], set()
    for i, raw in enumerate(rows):
        if not isinstance(raw, dict):
            raise TableError(f"{path}: levels[{i}]: a level is an object")
        row = _merged(defaults, raw)
        where = f"{path}: levels[{i}] ({row.get('scene', '?')})"
        scene = row.get("scene")
        if not isinstance(scene, str) or not scene.isidentifier() or scene in scenes:
            raise TableError(f"{where}.scene: {scene!r} is missing, not a plain name or used twice")
        scenes.add(scene)
        name = row.get("name")
        if not isinstance(name, str) or not name.strip():
            raise TableError(f"{where}.name: a level needs a name to show on its label")
        if _field(where, row, "look") not in LOOKS:
            raise TableError(f"{where}.look: {row['look']!r} is not one of {', '.join(LOOKS)}")
        gun, field = _field(where, row, "gun"), _field(where, row, "field")
        level = {
            "scene": scene, "name": name, "look": row["look"], "boss": bool(row.get("boss", False)),
            "tanks": _tanks(where, row.get("groups")),
            "obstacles": _obstacles(where, row.get("obstacles") or []),
            "field_width": _number(f"{where}.field.width", _field(f"{where}.field", field, "width"), 20, 80),
            "line_z": _number(f"{where}.field.lineZ", _field(f"{where}.field", field, "lineZ"), -24, 0),
            "target_spread": _number(f"{where}.field.targetSpread", _field(f"{where}.field", field, "targetSpread"), 0.5, 12),
            "time_before_shot": _number(f"{where}.gun.timeBeforeShot", _field(f"{where}.gun", gun, "timeBeforeShot"), 0.2, 10),
            "time_reload": _number(f"{where}.gun.timeReload", _field(f"{where}.gun", gun, "timeReload"), 0.0, 10),
            "widest_scale": _number(f"{where}.gun.widestScale", _field(f"{where}.gun", gun, "widestScale"), 0.5, 20),
            "narrowest_scale": _number(f"{where}.gun.narrowestScale", _field(f"{where}.gun", gun, "narrowestScale"), 0.5, 20),
            "widening": _number(f"{where}.gun.widening", _field(f"{where}.gun", gun, "widening"), 0.01, 0.1),
            "tightening": _number(f"{where}.gun.tightening", _field(f"{where}.gun", gun, "tightening"), 0.001, 0.1),
        }
        if level["narrowest_scale"] > level["widest_scale"]:
            raise TableError(f"{where}.gun: narrowestScale is above widestScale")
        if any(abs(x) > level["field_width"] / 2 for x, *_ in level["tanks"]):
            raise TableError(f"{where}.groups: a tank starts outside the field's width")
        if any(z > FARTHEST_START for _, z, *_ in level["tanks"]):
            raise TableError(f"{where}.groups: a tank starts beyond z {FARTHEST_START}, past the far edge of the "
                             f"battle view")
        levels.append(level)
    loop = _field(path, table, "loopFirstLevelNumber")
    if isinstance(loop, bool) or not isinstance(loop, int) or not 1 <= loop <= len(levels):
        raise TableError(f"{path}: loopFirstLevelNumber {loop!r} is not a level number from 1 to {len(levels)}")
    return loop, levels
