#!/usr/bin/env python3
"""Writes the character skeletons of assets/Skeletons as JSON.

Characters are designed facing +x in a "design frame": each bone is given by its absolute start
point and angle, and converted here to parent-relative values. Characters that face left in the
game get a root bone with scaleX -1. Poses are rotation/translation offsets from the setup pose;
a pose lists only the bones it moves, every other animated bone is neutral at that key.

Run from assets/Skeletons:  python3 tools/generate.py
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.dirname(HERE)

WEAPONS = ["0", "Knife", "Spear", "Blade", "Axe", "Katana"]


# ----------------------------------------------------------------------------------------------
# Rig building

class Rig:
    def __init__(self, name):
        self.name = name
        self.bones = []      # (name, parent, absx, absy, absrot, length, extra)
        self.abs = {}
        self.slots = []
        self.skins = {"default": {"palette": {}, "attachments": {}}}
        self.events = []
        self.animations = {}

    def bone(self, name, parent, x, y, rot, length=0.0, scale_x=1.0):
        self.bones.append((name, parent, x, y, rot, length, scale_x))
        self.abs[name] = (x, y, rot, length)

    def end(self, name):
        x, y, r, l = self.abs[name]
        return (x + math.cos(math.radians(r)) * l, y + math.sin(math.radians(r)) * l)

    def slot(self, name, bone, attachment=None, shade=0.0):
        self.slots.append({"name": name, "bone": bone, "attachment": attachment or name, "shade": shade})

    def attach(self, slot, name, shapes, skin="default"):
        self.skins.setdefault(skin, {"palette": {}, "attachments": {}})
        self.skins[skin]["attachments"].setdefault(slot, {})[name] = shapes

    def palette(self, skin, colours):
        self.skins.setdefault(skin, {"palette": {}, "attachments": {}})
        self.skins[skin]["palette"].update(colours)

    def to_json(self):
        bones = []
        for (name, parent, x, y, rot, length, scale_x) in self.bones:
            b = {"name": name}
            if parent:
                px, py, pr, _ = self.abs[parent]
                dx, dy = x - px, y - py
                c, s = math.cos(math.radians(-pr)), math.sin(math.radians(-pr))
                b["parent"] = parent
                b["x"] = round(c * dx - s * dy, 4)
                b["y"] = round(s * dx + c * dy, 4)
                b["rotation"] = round(rot - pr, 3)
            else:
                b["x"], b["y"], b["rotation"] = x, y, rot
            if length:
                b["length"] = length
            if scale_x != 1.0:
                b["scaleX"] = scale_x
            bones.append(b)
        return {
            "name": self.name,
            "bones": bones,
            "slots": self.slots,
            "skins": self.skins,
            "events": self.events,
            "animations": self.animations,
        }

    # Animation from a list of (time, pose) keys; pose: {"bone": deg, "bone@": (x, y), "bone%": (sx, sy)}
    def resolve(self, pose):
        """Turns "bone=" keys (absolute design-frame angles) into rotation offsets from the setup pose."""
        if not any(k.endswith("=") for k in pose):
            return pose
        out = {k: v for k, v in pose.items() if not k.endswith("=")}
        total = {}
        for (name, parent, _x, _y, rot, _l, _sx) in self.bones:
            inherited = total.get(parent, 0.0) if parent else 0.0
            if name + "=" in pose:
                out[name] = pose[name + "="] - rot - inherited
            total[name] = inherited + out.get(name, 0.0)
        return out

    def anim(self, name, keys, events=(), duration=None, slots=None, loop=False, curve="inout"):
        keys = [(t, self.resolve(pose)) for t, pose in keys]
        bones = {}
        moved = {}
        for _, pose in keys:
            for k in pose:
                moved[k] = True
        for key in moved:
            kind = "rotate"
            bone = key
            if key.endswith("@"):
                kind, bone = "translate", key[:-1]
            elif key.endswith("%"):
                kind, bone = "scale", key[:-1]
            if bone not in self.abs:
                raise SystemExit(f"{self.name}.{name}: unknown bone {bone}")
            lst = []
            for t, pose in keys:
                v = pose.get(key)
                if kind == "rotate":
                    lst.append([round(t, 4), round(v if v is not None else 0.0, 2), curve])
                elif kind == "translate":
                    vx, vy = v if v is not None else (0.0, 0.0)
                    lst.append([round(t, 4), round(vx, 3), round(vy, 3), curve])
                else:
                    sx, sy = v if v is not None else (1.0, 1.0)
                    lst.append([round(t, 4), round(sx, 3), round(sy, 3), curve])
            bones.setdefault(bone, {})[kind] = lst
        a = {"bones": bones}
        if slots:
            a["slots"] = slots
        if events:
            for _, e in events:
                if e not in self.events:
                    self.events.append(e)
            a["events"] = [[round(t, 4), e] for t, e in events]
        a["duration"] = round(duration if duration is not None else keys[-1][0], 4)
        self.animations[name] = a


def write(rig):
    path = os.path.join(OUT, rig.name + ".json")
    with open(path, "w") as f:
        json.dump(rig.to_json(), f, indent=1, sort_keys=False)
        f.write("\n")


# ----------------------------------------------------------------------------------------------
# Shapes

def cap(a, b, r, r2=None, fill="skin", ow=0.045, outline="auto"):
    s = {"capsule": [list(a), list(b)], "r": r, "fill": fill, "ow": ow}
    if r2 is not None:
        s["r2"] = r2
    if outline != "auto":
        s["outline"] = outline
    return s


def poly(points, fill, ow=0.045, outline="auto"):
    s = {"poly": [[round(x, 4), round(y, 4)] for x, y in points], "fill": fill, "ow": ow}
    if outline != "auto":
        s["outline"] = outline
    return s


def circ(c, r, fill, ow=0.045, outline="auto"):
    s = {"circle": list(c), "r": r, "fill": fill, "ow": ow}
    if outline != "auto":
        s["outline"] = outline
    return s


def ellipse(cx, cy, rx, ry, fill, n=14, ow=0.045, rot=0.0, outline="auto"):
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        x, y = math.cos(a) * rx, math.sin(a) * ry
        c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
        pts.append((cx + c * x - s * y, cy + s * x + c * y))
    return poly(pts, fill, ow, outline)


# ----------------------------------------------------------------------------------------------
# The humanoid: proportions are parameters, so enemies and bosses get their own silhouettes.

def humanoid(rig, p, flip=False):
    """Builds bones for a standing figure facing +x. p: proportions dict."""
    s = p.get("scale", 1.0)
    hip_y = p["hip"] * s
    rig.bone("root", None, 0, 0, 0, 0, -1.0 if flip else 1.0)
    rig.bone("body", "root", 0, hip_y, 90 + p.get("lean", 0), 0.3 * s)
    torso_rot = 90 + p.get("lean", 0) - p.get("torso_lean", 6)
    rig.bone("torso", "body", 0, hip_y + 0.05 * s, torso_rot, p["torso"] * s)
    sx, sy = rig.end("torso")
    rig.bone("head", "torso", sx, sy, torso_rot + p.get("head_tilt", 4), p["head"] * s)
    # Shoulders sit a little below the top of the torso.
    tr = math.radians(torso_rot)
    shx = sx - math.cos(tr) * p["shoulder_drop"] * s
    shy = sy - math.sin(tr) * p["shoulder_drop"] * s
    for side, dx, up, lo in (("back", -0.06, p["arm_back"][0], p["arm_back"][1]),
                             ("front", 0.06, p["arm_front"][0], p["arm_front"][1])):
        rig.bone(f"arm_{side}_upper", "torso", shx + dx * s, shy, up, p["upper_arm"] * s)
        ex, ey = rig.end(f"arm_{side}_upper")
        rig.bone(f"arm_{side}_lower", f"arm_{side}_upper", ex, ey, lo, p["lower_arm"] * s)
        wx, wy = rig.end(f"arm_{side}_lower")
        rig.bone(f"hand_{side}", f"arm_{side}_lower", wx, wy, lo, 0.12 * s)
    for side, dx, up, lo in (("back", -0.1, p["leg_back"][0], p["leg_back"][1]),
                             ("front", 0.1, p["leg_front"][0], p["leg_front"][1])):
        rig.bone(f"leg_{side}_upper", "body", dx * s, hip_y - 0.04 * s, up, p["thigh"] * s)
        kx, ky = rig.end(f"leg_{side}_upper")
        rig.bone(f"leg_{side}_lower", f"leg_{side}_upper", kx, ky, lo, p["shin"] * s)
        ax, ay = rig.end(f"leg_{side}_lower")
        rig.bone(f"foot_{side}", f"leg_{side}_lower", ax, ay, 0, 0.26 * s)


def limb_attachments(rig, p, upper_fill="shirt", lower_fill="skin", leg_fill="pants", shoe="shoes"):
    s = p.get("scale", 1.0)
    w = p.get("girth", 1.0) * s
    for side in ("back", "front"):
        L = p["upper_arm"] * s
        rig.attach(f"arm_{side}_upper", f"arm_{side}_upper", [cap((0, 0), (L, 0), 0.125 * w, 0.105 * w, upper_fill)])
        L = p["lower_arm"] * s
        rig.attach(f"arm_{side}_lower", f"arm_{side}_lower", [cap((0, 0), (L, 0), 0.1 * w, 0.085 * w, lower_fill)])
        rig.attach(f"hand_{side}", f"hand_{side}", [circ((0.07 * s, 0), 0.115 * w, p.get("hand_fill", "skin"))])
        L = p["thigh"] * s
        rig.attach(f"leg_{side}_upper", f"leg_{side}_upper", [cap((0, 0), (L, 0), 0.17 * w * p.get("leg_girth", 1), 0.14 * w * p.get("leg_girth", 1), leg_fill)])
        L = p["shin"] * s
        rig.attach(f"leg_{side}_lower", f"leg_{side}_lower", [cap((0, 0), (L, 0), 0.135 * w * p.get("leg_girth", 1), 0.105 * w * p.get("leg_girth", 1), leg_fill)])
        rig.attach(f"foot_{side}", f"foot_{side}", [poly([(-0.1 * s, -0.02 * s), (-0.08 * s, 0.12 * s), (0.1 * s, 0.1 * s),
                                                          (0.3 * s, 0.02 * s), (0.3 * s, -0.06 * s), (-0.1 * s, -0.06 * s)], shoe)])


def standard_slots(rig, extra_front=(), extra_back=(), weapon_slot=True, between_torso_head=()):
    sh = 0.3
    for n in ("arm_back_upper", "arm_back_lower"):
        rig.slot(n, n, shade=sh)
    for n in extra_back:
        rig.slot(*n)
    rig.slot("hand_back", "hand_back", shade=sh)
    for n in ("leg_back_upper", "leg_back_lower", "foot_back"):
        rig.slot(n, n, shade=sh)
    for n in ("leg_front_upper", "leg_front_lower", "foot_front"):
        rig.slot(n, n)
    rig.slot("body", "body")
    rig.slot("torso", "torso")
    for n in between_torso_head:
        rig.slot(*n)
    rig.slot("head", "head")
    rig.slot("face", "head")
    rig.slot("headgear", "head")
    if weapon_slot:
        rig.slot("weapon", "weapon")
    for n in ("arm_front_upper", "arm_front_lower", "hand_front"):
        rig.slot(n, n)
    for n in extra_front:
        rig.slot(*n)


# ----------------------------------------------------------------------------------------------
# Shared motion

def idle_anim(rig, name, period=1.4, breathe=0.035, sway=3.0, extra=None):
    k0 = {"body@": (0, 0), "torso": 0, "head": 0, "arm_front_upper": 0, "arm_back_upper": 0}
    k1 = {"body@": (0, -breathe), "torso": -sway * 0.5, "head": sway * 0.6, "arm_front_upper": sway,
          "arm_back_upper": -sway, "leg_front_upper": 2.5, "leg_front_lower": -4, "leg_back_upper": 2.5,
          "leg_back_lower": -4}
    if extra:
        k1.update(extra)
    rig.anim(name, [(0, k0), (period / 2, k1), (period, k0)], loop=True)


def run_anim(rig, name, period, stride=32, lean=-12, bounce=0.12, arms=40, extra=None):
    """A run cycle: each leg swings forward with a high bent knee and pushes back nearly straight;
    the hips dip as the legs spread. The two legs are half a cycle apart."""
    leg_len = rig.abs["leg_front_upper"][3] + rig.abs["leg_front_lower"][3]
    drop = leg_len * (1 - math.cos(math.radians(stride)))

    def leg(phase):
        upper = stride * math.sin(phase)
        recovering = max(0.0, math.cos(phase))  # swinging forward off the ground
        lower = -10 - 70 * recovering
        foot = 18 * recovering - 8
        return upper, lower, foot

    def pose(p):
        ph = p * 2 * math.pi
        fu, fl, ff = leg(ph)
        bu, bl, bf = leg(ph + math.pi)
        pose = {
            "body@": (0, -drop * abs(math.sin(ph)) + bounce * 0.3),
            "torso": lean + 2 * math.sin(2 * ph),
            "head": -lean * 0.5,
            "leg_front_upper": fu, "leg_front_lower": fl, "foot_front": ff,
            "leg_back_upper": bu, "leg_back_lower": bl, "foot_back": bf,
            "arm_front_upper": -arms * math.sin(ph),
            "arm_back_upper": arms * math.sin(ph),
            "arm_front_lower": 25,
            "arm_back_lower": 25,
        }
        if extra:
            pose.update(extra)
        return pose
    keys = [(period * i / 8, pose(i / 8)) for i in range(9)]
    rig.anim(name, keys, loop=True, curve="linear")


def fall_back(rig, name, length=1.0, extra=None, events=()):
    """Knocked onto the back; the hips drop and the figure lies facing up."""
    e = extra or {}
    k = (rig.abs["body"][1] * (1 - 0.3 / 1.55)) / 1.25  # bigger figures fall further
    keys = [
        (0, {}),
        (0.12, {"body@": (-0.25 * k, 0.05 * k), "torso": 25, "head": 20, "arm_front_upper": 60, "arm_back_upper": 70, **e.get("a", {})}),
        (0.45, {"body@": (-0.9 * k, -0.7 * k), "body": 55, "torso": 20, "head": 15, "arm_front_upper": 110, "arm_back_upper": 120,
                "leg_front_upper": 10, "leg_back_upper": -5, "leg_front_lower": -30, **e.get("b", {})}),
        (length, {"body@": (-1.3 * k, -1.25 * k), "body": 85, "torso": 5, "head": 5, "arm_front_upper": 150, "arm_back_upper": 140,
                  "arm_front_lower": -10, "leg_front_upper": -8, "leg_back_upper": -18, "leg_front_lower": -12,
                  "leg_back_lower": 4, "foot_front": 10, **e.get("c", {})}),
    ]
    rig.anim(name, keys, events=events, curve="out")


def fall_forward(rig, name, length=1.0, extra=None):
    """Buckles at the knees and falls face down."""
    e = extra or {}
    k = (rig.abs["body"][1] * (1 - 0.3 / 1.55)) / 1.25  # bigger figures fall further
    keys = [
        (0, {}),
        (0.15, {"body@": (0.1 * k, -0.2 * k), "torso": -25, "head": -15, "leg_front_lower": -40, "leg_back_lower": -50,
                "leg_front_upper": 20, "leg_back_upper": 25, "arm_front_upper": -20, **e.get("a", {})}),
        (0.5, {"body@": (0.5 * k, -0.85 * k), "body": -35, "torso": -30, "head": -10, "leg_front_upper": 40, "leg_back_upper": 35,
               "leg_front_lower": -80, "leg_back_lower": -85, "arm_front_upper": 40, "arm_back_upper": 50, **e.get("b", {})}),
        (length, {"body@": (0.9 * k, -1.3 * k), "body": -80, "torso": -8, "head": 8, "leg_front_upper": 10, "leg_back_upper": 5,
                  "leg_front_lower": -15, "leg_back_lower": -10, "arm_front_upper": 100, "arm_back_upper": 110,
                  "arm_front_lower": 10, **e.get("c", {})}),
    ]
    rig.anim(name, keys, curve="in")


# ----------------------------------------------------------------------------------------------
# The fighter

FIGHTER = {
    "hip": 1.55, "torso": 0.92, "head": 0.56, "shoulder_drop": 0.14, "upper_arm": 0.5, "lower_arm": 0.46,
    "thigh": 0.76, "shin": 0.74, "lean": 0, "torso_lean": 5,
    # Guard stance: fists up in front of the chest.
    "arm_front": (-55, 62), "arm_back": (-100, 70),
    "leg_front": (-76, -97), "leg_back": (-112, -84),
}

# Per weapon: tip distance along the weapon bone, and how it strikes.
WEAPON_STYLE = {
    "0": {"tip": 1.0, "style": "swing", "speed": 1.0},
    "Knife": {"tip": 0.72, "style": "stab", "speed": 0.85},
    "Spear": {"tip": 2.05, "style": "thrust", "speed": 1.1},
    "Blade": {"tip": 1.42, "style": "swing", "speed": 1.05},
    "Axe": {"tip": 1.05, "style": "heavy", "speed": 1.2},
    "Katana": {"tip": 1.5, "style": "slash", "speed": 0.95},
}


def weapon_shapes(w):
    wood, steel, dark, gold = "#7a5230", "#d8dde4", "#2b2b31", "#d9a520"
    if w == "0":
        return [cap((-0.12, 0), (1.0, 0), 0.055, 0.07, wood), cap((-0.12, 0), (0.18, 0), 0.065, 0.065, dark, ow=0.03)]
    if w == "Knife":
        return [cap((-0.1, 0), (0.16, 0), 0.05, 0.05, dark, ow=0.03),
                poly([(0.15, -0.075), (0.2, -0.075), (0.2, 0.075), (0.15, 0.075)], "#8a8f98", ow=0.025),
                poly([(0.2, -0.045), (0.58, -0.03), (0.72, 0.015), (0.2, 0.05)], steel, ow=0.03)]
    if w == "Spear":
        return [cap((-0.7, 0), (1.72, 0), 0.042, 0.042, wood, ow=0.03),
                poly([(1.68, -0.09), (1.8, -0.1), (2.05, 0), (1.8, 0.1), (1.68, 0.09)], steel, ow=0.03),
                poly([(1.62, -0.06), (1.7, -0.06), (1.7, 0.06), (1.62, 0.06)], "#b02a2a", ow=0.02)]
    if w == "Blade":
        return [cap((-0.18, 0), (0.08, 0), 0.048, 0.048, dark, ow=0.03), circ((-0.2, 0), 0.06, gold, ow=0.025),
                poly([(0.07, -0.17), (0.13, -0.17), (0.13, 0.17), (0.07, 0.17)], gold, ow=0.025),
                poly([(0.13, -0.075), (1.25, -0.06), (1.42, 0), (1.25, 0.06), (0.13, 0.075)], steel, ow=0.035)]
    if w == "Axe":
        return [cap((-0.15, 0), (1.0, 0), 0.05, 0.055, wood, ow=0.03),
                poly([(0.72, 0.04), (0.72, -0.05), (0.8, -0.34), (1.05, -0.38), (1.02, 0.02), (0.9, 0.06)], steel, ow=0.035),
                circ((0.95, 0.0), 0.05, dark, ow=0.02)]
    if w == "Katana":
        return [cap((-0.28, 0), (0.05, 0), 0.042, 0.042, "#3a2a5a", ow=0.03),
                ellipse(0.07, 0, 0.035, 0.11, gold, n=10, ow=0.02),
                poly([(0.1, -0.04), (1.3, -0.045), (1.5, 0.02), (1.32, 0.03), (0.1, 0.035)], steel, ow=0.03)]
    raise SystemExit(w)


def fighter_head(rig):
    hl = FIGHTER["head"]
    # Bone x runs up the head; local -y is the face side (facing +x).
    rig.attach("head", "head", [
        cap((0.08, 0.0), (0.1, 0.0), 0.11, 0.11, "skin", ow=0.04),  # neck
        ellipse(0.32, 0.0, 0.27, 0.245, "skin", ow=0.05),
        poly([(0.18, -0.2), (0.26, -0.3), (0.34, -0.27), (0.3, -0.18)], "skin", ow=0.035),  # nose
    ])
    rig.attach("face", "face", [
        circ((0.37, -0.16), 0.042, "#1b1b22", outline="none"),
        poly([(0.46, -0.22), (0.47, -0.09), (0.44, -0.09), (0.43, -0.2)], "hair", ow=0.0, outline="none"),  # brow
        poly([(0.2, -0.19), (0.22, -0.12), (0.2, -0.1)], "#7a3b2e", ow=0.0, outline="none"),  # mouth
    ])
    rig.slots[[s["name"] for s in rig.slots].index("face")]["attachment"] = "face"


def build_fighter():
    r = Rig("Fighter")
    humanoid(r, FIGHTER, flip=True)
    # The weapon sits in the front fist, pointing up and a little forward.
    hx, hy = r.end("hand_front")
    r.bone("weapon", "hand_front", hx, hy, 78, 0.3)
    for w in WEAPONS:
        wx, wy, wr, _ = r.abs["weapon"]
        t = WEAPON_STYLE[w]["tip"]
        r.bone(f"tip_{w}", "weapon", wx + math.cos(math.radians(wr)) * t, wy + math.sin(math.radians(wr)) * t, wr)
    standard_slots(r, between_torso_head=(("belt", "body", "belt"),))
    # Hair is its own slot above the head so caps and hoods can replace it.
    names = [s["name"] for s in r.slots]
    r.slots.insert(names.index("headgear"), {"name": "hair", "bone": "head", "attachment": "hair", "shade": 0})
    limb_attachments(r, FIGHTER)
    r.attach("body", "body", [cap((-0.06, 0), (0.22, 0), 0.25, 0.25, "pants")])
    r.attach("belt", "belt", [poly([(0.16, -0.27), (0.28, -0.28), (0.28, 0.28), (0.16, 0.27)], "belt", ow=0.03),
                              poly([(0.17, -0.09), (0.27, -0.09), (0.27, 0.03), (0.17, 0.03)], "buckle", ow=0.02)])
    r.attach("torso", "torso", [
        cap((0.12, 0.0), (0.74, 0.0), 0.26, 0.34, "shirt", ow=0.05),
        poly([(0.55, -0.2), (0.78, -0.08), (0.78, 0.02), (0.6, -0.02)], "trim", ow=0.0, outline="none"),  # collar
        poly([(0.2, -0.04), (0.62, -0.1), (0.62, -0.06), (0.2, 0.0)], "trim", ow=0.0, outline="none"),  # seam
    ])
    fighter_head(r)
    r.attach("hair", "hair", [
        poly([(0.36, 0.26), (0.56, 0.22), (0.64, 0.04), (0.6, -0.16), (0.52, -0.24), (0.5, -0.08), (0.4, 0.06), (0.26, 0.25)], "hair", ow=0.04),
    ])
    for w in WEAPONS:
        r.attach("weapon", w, weapon_shapes(w))
    r.slots[[s["name"] for s in r.slots].index("weapon")]["attachment"] = "0"
    r.slots[[s["name"] for s in r.slots].index("headgear")]["attachment"] = "headgear"

    r.palette("default", {"skin": "#e8b48a", "shirt": "#f4f4f2", "trim": "#c9c9c4", "pants": "#2f3e66",
                          "belt": "#1e1e22", "buckle": "#c9c9c4", "shoes": "#26262b", "hair": "#2a1f1a"})
    r.palette("red", {"shirt": "#c9302c", "trim": "#8e1d1a", "pants": "#2b2b30", "belt": "#f0c419", "buckle": "#2b2b30",
                      "hair": "#111111", "shoes": "#8e1d1a"})
    r.palette("ninja", {"shirt": "#23232b", "trim": "#5a1e7a", "pants": "#23232b", "belt": "#5a1e7a", "buckle": "#9b59b6",
                        "shoes": "#17171c", "hair": "#17171c", "mask": "#1b1b22"})
    r.palette("gold", {"shirt": "#f6d36b", "trim": "#b8860b", "pants": "#7a5a12", "belt": "#3b2a06", "buckle": "#fff2b0",
                       "shoes": "#3b2a06", "hair": "#e9e2d0", "band": "#b8860b"})
    r.palette("street", {"shirt": "#3aa17e", "trim": "#1f6b51", "pants": "#4b4b55", "belt": "#2b2b30", "buckle": "#9aa0a6",
                         "shoes": "#e9e9e9", "hair": "#5b3a29", "skin": "#c68642", "cap": "#e0533d"})
    # Skin-only drawings.
    r.attach("headgear", "headgear", [
        poly([(0.3, 0.3), (0.62, 0.22), (0.7, 0.0), (0.62, -0.25), (0.28, -0.3), (0.2, 0.0)], "mask", ow=0.04),
        poly([(0.33, -0.28), (0.42, -0.28), (0.42, -0.06), (0.33, -0.06)], "skin", ow=0.02),
        circ((0.37, -0.16), 0.04, "#f4f4f2", outline="none"),
        poly([(0.52, 0.24), (0.58, 0.3), (0.3, 0.62), (0.26, 0.56)], "trim", ow=0.02),
    ], skin="ninja")
    r.attach("headgear", "headgear", [
        poly([(0.46, 0.29), (0.53, 0.27), (0.53, -0.27), (0.46, -0.29)], "band", ow=0.025),
        poly([(0.45, 0.26), (0.52, 0.28), (0.35, 0.55), (0.3, 0.5)], "band", ow=0.02),
        circ((0.5, -0.22), 0.04, "#fff2b0", ow=0.015),
    ], skin="gold")
    r.attach("headgear", "headgear", [
        poly([(0.45, 0.28), (0.62, 0.22), (0.68, 0.0), (0.62, -0.24), (0.46, -0.28)], "cap", ow=0.04),
        poly([(0.46, -0.28), (0.52, -0.28), (0.5, -0.5), (0.44, -0.5)], "cap", ow=0.03),
    ], skin="street")

    for w in WEAPONS:
        build_weapon_set(r, w)
    run_anim(r, "run", 0.5, arms=30, extra={"arm_front_lower": 20})
    idle_anim(r, "pose", period=2.0, extra={"arm_front_upper": 20, "arm_front_lower": -10})
    fall_back(r, "dead_up", 1.0, extra={"a": {"head": 35}})
    fall_forward(r, "dead_down", 1.0)
    r.anim("dead_side", [
        (0, {}),
        (0.2, {"body@": (-0.4, -0.1), "body": 20, "torso": 30, "head": 30, "arm_front_upper": 80, "arm_back_upper": 90}),
        (0.7, {"body@": (-1.0, -1.0), "body": 90, "torso": 10, "head": 10, "arm_front_upper": 140, "arm_back_upper": 150,
               "leg_front_upper": 0, "leg_back_upper": -25, "leg_front_lower": -30}),
        (1.0, {"body@": (-1.1, -1.25), "body": 92, "torso": 0, "head": 0, "arm_front_upper": 150, "arm_back_upper": 150,
               "leg_front_upper": -6, "leg_back_upper": -30, "leg_front_lower": -10}),
    ], curve="out")
    write(r)
    return r


def weapon_key(w):
    return {"weapon": {"attachment": [[0, w]]}}


def build_weapon_set(r, w):
    st = WEAPON_STYLE[w]
    slots = weapon_key(w)
    sp = st["speed"]
    style = st["style"]
    # Idle: the guard, weapon held ready; a spear is held level, a heavy axe rests on the shoulder.
    idle_extra = {}
    if style == "thrust":
        idle_extra = {"weapon=": 12}
    if style == "heavy":
        idle_extra = {"arm_front_upper=": -75, "arm_front_lower=": 95, "weapon=": 140}  # on the shoulder
    k0 = {"body@": (0, 0), **idle_extra}
    k1 = {"body@": (0, -0.04), "torso": -2, "head": 2, "arm_back_upper": -3,
          "leg_front_upper": 3, "leg_front_lower": -5, "leg_back_upper": 3, "leg_back_lower": -5,
          **{k: v + 3 for k, v in idle_extra.items()}}
    r.anim(f"{w}/idle", [(0, k0), (0.7, k1), (1.4, k0)], slots=slots, loop=True)

    def strike(name, windup, impact, follow, total, hit_frac=0.45, events=None):
        # Absolute angles hold whatever the rest of the pose does, so each key stands alone.
        t_w = total * 0.3
        t_hit = total * hit_frac
        keys = [(0, dict(idle_extra)), (t_w, windup), (t_hit, impact), (total * 0.75, follow), (total, dict(idle_extra))]
        ev = events if events is not None else [(round(t_hit, 3), "hit")]
        r.anim(name, keys, events=ev, slots=slots)

    lunge = {"swing": 0.35, "stab": 0.45, "thrust": 0.6, "heavy": 0.25, "slash": 0.5}[style]
    T = 0.4 * sp
    A = "arm_front_upper="
    L = "arm_front_lower="
    W = "weapon="
    legs_lunge = {"leg_front_upper": 24, "leg_front_lower": -10, "leg_back_upper": -20}
    if style in ("swing", "heavy", "slash"):
        # attack_1: overhead chop; attack_2: rising backhand sweep; attack_3: flat cut at chest height.
        strike(f"{w}/attack_1",
               {A: 115, L: 160, W: 175, "torso": 10, "head": 4, "body@": (-0.05, 0.05), "arm_back_upper": -20},
               {A: -10, L: -20, W: -35, "torso": -16, "head": -6, "body@": (lunge, -0.08), "arm_back_upper": -40, **legs_lunge},
               {A: -35, L: -50, W: -70, "torso": -12, "body@": (lunge * 0.9, -0.1), "arm_back_upper": -35, **legs_lunge},
               T)
        strike(f"{w}/attack_2",
               {A: -120, L: -150, W: -165, "torso": 14, "body@": (-0.08, -0.05), "arm_back_upper": 20},
               {A: 15, L: 25, W: 20, "torso": -14, "body@": (lunge, -0.04), "arm_back_upper": 25, **legs_lunge},
               {A: 60, L: 90, W: 110, "torso": -8, "body@": (lunge * 0.9, -0.02), **legs_lunge},
               T * 1.05)
        strike(f"{w}/attack_3",
               {A: 70, L: 130, W: 160, "torso": 18, "body": 6, "body@": (-0.1, 0.05)},
               {A: -5, L: 0, W: -5, "torso": -20, "body": -6, "body@": (lunge * 1.1, -0.12),
                "leg_front_upper": 30, "leg_front_lower": -25, "leg_back_upper": -25},
               {A: -30, L: -45, W: -60, "torso": -14, "body@": (lunge, -0.12), "leg_front_upper": 25, "leg_back_upper": -20},
               T * 1.1)
    else:
        # Stabs and thrusts: the fist is drawn back to the hip and driven straight forward.
        strike(f"{w}/attack_1",
               {A: -115, L: 5, W: 0, "torso": 8, "body@": (-0.1, 0), "arm_back_upper": 20},
               {A: 0, L: 0, W: 0, "torso": -14, "body@": (lunge, -0.05), "arm_back_upper": -25, **legs_lunge},
               {A: -5, L: -5, W: -5, "torso": -10, "body@": (lunge * 0.9, -0.05), **legs_lunge},
               T)
        strike(f"{w}/attack_2",
               {A: -105, L: -15, W: -15, "torso": 10, "body@": (-0.1, -0.1), "leg_front_lower": -20},
               {A: -20, L: -20, W: -20, "torso": -18, "body@": (lunge, -0.28),
                "leg_front_upper": 35, "leg_front_lower": -40, "leg_back_upper": -25, "leg_back_lower": -10},
               {A: -22, L: -22, W: -22, "torso": -14, "body@": (lunge * 0.9, -0.25), "leg_front_upper": 30, "leg_front_lower": -35},
               T * 1.05)
        strike(f"{w}/attack_3",
               {A: 130, L: 60, W: 10, "torso": 12, "body@": (-0.05, 0.1)},
               {A: 25, L: -5, W: -30, "torso": -18, "body@": (lunge, -0.1), **legs_lunge},
               {A: 15, L: -15, W: -35, "torso": -12, "body@": (lunge * 0.9, -0.1), **legs_lunge},
               T * 1.1)
    # The up-strike rises from a crouch; the down-strike that always follows it comes from above.
    strike(f"{w}/attack_up",
           {A: -85, L: -120, W: -150, "torso": -10, "body@": (0, -0.3),
            "leg_front_upper": 30, "leg_front_lower": -45, "leg_back_upper": 15, "leg_back_lower": -40},
           {A: 115, L: 105, W: 95, "torso": 10, "body@": (lunge * 0.8, 0.35), "leg_front_upper": 10, "leg_back_upper": -25,
            "foot_back": -20},
           {A: 125, L: 120, W: 110, "torso": 8, "body@": (lunge * 0.8, 0.3)},
           T)
    strike(f"{w}/attack_down",
           {A: 120, L: 150, W: 170, "torso": 12, "body@": (0, 0.25)},
           {A: -30, L: -45, W: -60, "torso": -22, "body@": (lunge, -0.35),
            "leg_front_upper": 35, "leg_front_lower": -50, "leg_back_upper": -10, "leg_back_lower": -30},
           {A: -45, L: -60, W: -80, "torso": -18, "body@": (lunge * 0.9, -0.3), "leg_front_upper": 30, "leg_front_lower": -45},
           T)
    # Boss fight: bigger, slower strikes; the third is a double cut with two impacts.
    BT = 0.6 * sp
    strike(f"{w}/boss_attack_1",
           {A: 120, L: 165, W: 180, "torso": 12, "body@": (-0.1, 0.1)},
           {A: -10, L: -25, W: -40, "torso": -20, "body@": (0.9, -0.12), **legs_lunge},
           {A: -35, L: -50, W: -70, "torso": -14, "body@": (0.7, -0.1), **legs_lunge},
           BT)
    strike(f"{w}/boss_attack_2",
           {A: -120, L: -150, W: -165, "torso": 15, "body@": (-0.15, 0)},
           {A: 15, L: 25, W: 20, "torso": -16, "body@": (1.0, 0.0), **legs_lunge},
           {A: 60, L: 95, W: 115, "torso": -10, "body@": (0.8, 0.0), **legs_lunge},
           BT)
    BT3 = 0.9 * sp
    keys = [
        (0, dict(idle_extra)),
        (BT3 * 0.15, {A: 120, L: 160, W: 175, "torso": 10, "body@": (0, 0.1)}),
        (BT3 * 0.3, {A: -10, L: -25, W: -40, "torso": -18, "body@": (0.8, -0.1), **legs_lunge}),
        (BT3 * 0.45, {A: -115, L: -145, W: -160, "torso": 10, "body@": (0.8, 0)}),
        (BT3 * 0.6, {A: 15, L: 25, W: 20, "torso": -18, "body@": (1.1, -0.05), **legs_lunge}),
        (BT3 * 0.8, {A: 60, L: 90, W: 110, "torso": -10, "body@": (0.9, 0)}),
        (BT3, dict(idle_extra)),
    ]
    r.anim(f"{w}/boss_attack_3", keys, events=[(round(BT3 * 0.3, 3), "hit"), (round(BT3 * 0.6, 3), "hit")], slots=slots)
    r.anim(f"{w}/boss_hit", [
        (0, dict(idle_extra)),
        (0.08, {"body@": (-0.35, 0.02), "torso": 22, "head": 25, "arm_front_upper": 30, "arm_back_upper": 40, "weapon": 20}),
        (0.25, {"body@": (-0.45, -0.05), "torso": 14, "head": 12, "arm_front_upper": 20, "arm_back_upper": 25, "weapon": 10,
                "leg_front_upper": 10}),
        (0.5, dict(idle_extra)),
    ], slots=slots, curve="out")
    fall_back(r, f"{w}/dead_1", 1.0)
    r.animations[f"{w}/dead_1"]["slots"] = slots
    fall_forward(r, f"{w}/dead_2", 1.0)
    r.animations[f"{w}/dead_2"]["slots"] = slots


# ----------------------------------------------------------------------------------------------
# Enemies

RUNNER = {
    "hip": 1.62, "torso": 0.9, "head": 0.5, "shoulder_drop": 0.12, "upper_arm": 0.55, "lower_arm": 0.5,
    "thigh": 0.82, "shin": 0.8, "lean": -4, "torso_lean": 10, "girth": 0.78, "leg_girth": 0.9,
    "arm_front": (-60, 40), "arm_back": (-110, 30), "leg_front": (-78, -96), "leg_back": (-108, -86),
}
BRUTE = {
    "hip": 1.3, "torso": 1.05, "head": 0.46, "shoulder_drop": 0.18, "upper_arm": 0.52, "lower_arm": 0.46,
    "thigh": 0.64, "shin": 0.62, "lean": 0, "torso_lean": 4, "girth": 1.45, "leg_girth": 1.15,
    "arm_front": (-70, 40), "arm_back": (-60, 40), "leg_front": (-72, -98), "leg_back": (-114, -82),
}
THROWER = {
    "hip": 1.55, "torso": 0.9, "head": 0.52, "shoulder_drop": 0.14, "upper_arm": 0.5, "lower_arm": 0.46,
    "thigh": 0.76, "shin": 0.74, "lean": 0, "torso_lean": 12, "girth": 0.9,
    "arm_front": (-40, 60), "arm_back": (-120, 10), "leg_front": (-74, -98), "leg_back": (-112, -84),
}


def enemy_common_anims(r, attack_1, attack_2, run_lean=-14, run_stride=40):
    idle_anim(r, "idle", period=1.2)
    run_anim(r, "run", 0.56, stride=run_stride, lean=run_lean, arms=38)
    run_anim(r, "run_fast", 0.42, stride=run_stride + 6, lean=run_lean - 8, arms=48, bounce=0.16)
    r.anim("attack_1", attack_1[0], events=attack_1[1])
    r.anim("attack_2", attack_2[0], events=attack_2[1])
    r.anim("hit", [
        (0, {}),
        (0.07, {"body@": (-0.3, 0.05), "torso": 28, "head": 30, "arm_front_upper": 40, "arm_back_upper": 50}),
        (0.3, {"body@": (-0.4, -0.05), "torso": 18, "head": 14, "arm_front_upper": 25, "arm_back_upper": 30,
               "leg_front_upper": 12, "leg_front_lower": -10}),
        (0.5, {}),
    ], curve="out")
    fall_back(r, "dead_1", 0.9)
    fall_forward(r, "dead_2", 0.9)


def punch(front=True, lunge=0.4, t=0.36):
    arm = "arm_front" if front else "arm_back"
    return ([
        (0, {}),
        (t * 0.35, {f"{arm}_upper=": -115, f"{arm}_lower=": 45, "torso": 10, "body@": (-0.1, 0)}),
        (t * 0.55, {f"{arm}_upper=": 0, f"{arm}_lower=": 0, "torso": -18, "body@": (lunge, -0.05),
                    "leg_front_upper": 22, "leg_back_upper": -18}),
        (t * 0.8, {f"{arm}_upper=": -5, f"{arm}_lower=": -5, "torso": -14, "body@": (lunge, -0.05)}),
        (t, {}),
    ], [(round(t * 0.55, 3), "hit")])


def build_runner():
    r = Rig("Runner")
    humanoid(r, RUNNER)
    standard_slots(r, weapon_slot=False)
    limb_attachments(r, RUNNER, upper_fill="skin", lower_fill="skin", leg_fill="pants", shoe="shoes")
    r.attach("body", "body", [cap((-0.04, 0), (0.2, 0), 0.19, 0.19, "pants")])
    r.attach("torso", "torso", [
        poly([(0.0, -0.16), (0.8, -0.24), (0.86, 0.0), (0.8, 0.22), (0.0, 0.15)], "shirt", ow=0.045),  # vest
        poly([(0.55, -0.2), (0.84, -0.1), (0.84, 0.08), (0.55, 0.18)], "skin", ow=0.0, outline="none"),  # bare shoulders
        poly([(0.05, -0.17), (0.55, -0.21), (0.55, -0.15), (0.05, -0.11)], "stripe", ow=0.0, outline="none"),
    ])
    r.attach("head", "head", [
        cap((0.05, 0), (0.1, 0), 0.09, 0.09, "skin", ow=0.04),
        ellipse(0.3, -0.01, 0.25, 0.205, "skin", ow=0.05),
        poly([(0.16, -0.16), (0.22, -0.26), (0.3, -0.24), (0.28, -0.16)], "skin", ow=0.03),
    ])
    r.attach("face", "face", [
        circ((0.34, -0.13), 0.036, "#111111", outline="none"),
        poly([(0.42, -0.2), (0.43, -0.06), (0.4, -0.07), (0.37, -0.18)], "#111111", ow=0, outline="none"),
    ])
    # Bandana with long tails: reads as "fast" even when still.
    r.attach("headgear", "headgear", [
        poly([(0.38, 0.22), (0.5, 0.2), (0.54, -0.2), (0.42, -0.22)], "band", ow=0.03),
        poly([(0.43, 0.2), (0.5, 0.2), (0.3, 0.55), (0.24, 0.5)], "band", ow=0.025),
        poly([(0.4, 0.2), (0.46, 0.21), (0.16, 0.44), (0.12, 0.38)], "band", ow=0.025),
        poly([(0.5, 0.18), (0.56, 0.0), (0.5, -0.2), (0.55, -0.02)], "hair", ow=0.02),
    ])
    r.palette("default", {"skin": "#c98a5b", "shirt": "#3f8f4a", "stripe": "#f0e6c8", "pants": "#3a3a40",
                          "shoes": "#e4e4e4", "band": "#d63a2f", "hair": "#1a1a1a"})
    enemy_common_anims(r, punch(True, 0.5), (
        [(0, {}),
         (0.12, {"leg_front_upper": -30, "leg_front_lower": -40, "torso": 14, "body@": (-0.05, 0.05)}),
         (0.22, {"leg_front_upper": 85, "leg_front_lower": 10, "torso": 22, "body@": (0.35, 0.1), "arm_front_upper": -30,
                 "arm_back_upper": 40}),
         (0.32, {"leg_front_upper": 70, "leg_front_lower": -5, "torso": 18, "body@": (0.3, 0.05)}),
         (0.45, {})],
        [(0.22, "hit")]), run_lean=-18, run_stride=36)
    write(r)


def build_brute():
    r = Rig("Brute")
    humanoid(r, BRUTE)
    hx, hy = r.end("hand_front")
    r.bone("club", "hand_front", hx, hy, 70, 0.9)
    bx, by = r.end("arm_back_lower")
    r.bone("shield", "arm_back_lower", bx, by, 0, 0.1)
    r.bone("weapon", "club", hx, hy, 70)  # keeps the shared slot list happy; the club draws on it
    standard_slots(r, extra_front=(("shield", "shield", "shield"),))
    limb_attachments(r, BRUTE, upper_fill="skin", lower_fill="skin", leg_fill="pants", shoe="shoes")
    r.attach("body", "body", [cap((-0.05, 0), (0.22, 0), 0.34, 0.34, "pants")])
    r.attach("torso", "torso", [
        cap((0.15, 0), (0.78, 0), 0.42, 0.52, "skin", ow=0.055),
        poly([(0.1, -0.4), (0.75, -0.5), (0.8, 0.0), (0.75, 0.48), (0.1, 0.38)], "vest", ow=0.045),
        poly([(0.2, -0.02), (0.72, -0.08), (0.72, 0.0), (0.2, 0.05)], "strap", ow=0.0, outline="none"),
    ])
    r.attach("head", "head", [
        cap((0.02, 0), (0.1, 0), 0.18, 0.16, "skin", ow=0.05),  # thick neck
        ellipse(0.26, 0.0, 0.22, 0.22, "skin", ow=0.05),
        poly([(0.1, -0.2), (0.2, -0.25), (0.28, -0.22), (0.14, -0.12)], "beard", ow=0.03),
    ])
    r.attach("face", "face", [
        circ((0.3, -0.12), 0.034, "#111111", outline="none"),
        poly([(0.37, -0.2), (0.38, -0.04), (0.35, -0.05), (0.33, -0.19)], "#111111", ow=0, outline="none"),
        poly([(0.03, -0.16), (0.2, -0.24), (0.24, 0.06), (0.05, 0.1)], "beard", ow=0.03),
    ])
    r.attach("headgear", "headgear", [
        poly([(0.3, 0.24), (0.46, 0.2), (0.5, 0.0), (0.46, -0.2), (0.32, -0.24), (0.36, 0.0)], "helmet", ow=0.04),
        poly([(0.45, 0.04), (0.62, 0.0), (0.45, -0.04)], "helmet", ow=0.03),
    ])
    r.attach("weapon", "weapon", [
        cap((-0.1, 0), (0.95, 0), 0.07, 0.13, "wood", ow=0.04),
        circ((0.72, 0.12), 0.04, "#9aa0a6", ow=0.02), circ((0.88, -0.12), 0.04, "#9aa0a6", ow=0.02),
    ])
    r.attach("shield", "shield", [
        circ((0.0, 0.0), 0.55, "shield_rim", ow=0.05),
        circ((0.0, 0.0), 0.45, "shield", ow=0.0, outline="none"),
        poly([(-0.42, -0.06), (0.42, -0.06), (0.42, 0.06), (-0.42, 0.06)], "shield_rim", ow=0, outline="none"),
        poly([(-0.06, -0.42), (0.06, -0.42), (0.06, 0.42), (-0.06, 0.42)], "shield_rim", ow=0, outline="none"),
        circ((0.0, 0.0), 0.11, "#c9c9c4", ow=0.03),
    ])
    r.slots[[s["name"] for s in r.slots].index("weapon")]["attachment"] = "weapon"
    r.palette("default", {"skin": "#b97a56", "vest": "#6b4226", "strap": "#3a2414", "pants": "#4a4f5a", "shoes": "#2b2118",
                          "beard": "#2a1a10", "helmet": "#8a8f98", "wood": "#6b4a2b", "shield": "#8e2b22",
                          "shield_rim": "#5b5f66"})
    enemy_common_anims(r, (
        [(0, {}),
         (0.18, {"arm_front_upper=": 115, "arm_front_lower=": 160, "club=": 170, "torso": 10, "body@": (-0.1, 0.05)}),
         (0.3, {"arm_front_upper=": -10, "arm_front_lower=": -20, "club=": -30, "torso": -16, "body@": (0.45, -0.1),
                "leg_front_upper": 20, "leg_back_upper": -15}),
         (0.42, {"arm_front_upper=": -25, "arm_front_lower=": -40, "club=": -55, "torso": -12, "body@": (0.4, -0.1)}),
         (0.55, {})],
        [(0.3, "hit")]), (
        # Shield bash.
        [(0, {}),
         (0.15, {"arm_back_upper": -30, "arm_back_lower": 20, "torso": 12, "body@": (-0.15, 0)}),
         (0.26, {"arm_back_upper": 70, "arm_back_lower": -20, "torso": -16, "body@": (0.5, 0), "leg_front_upper": 20,
                 "leg_back_upper": -18}),
         (0.4, {"arm_back_upper": 60, "arm_back_lower": -10, "torso": -10, "body@": (0.45, 0)}),
         (0.5, {})],
        [(0.26, "hit")]), run_lean=-8, run_stride=26)
    # The brute's hit: knocked back behind the shield, a longer stagger.
    r.anim("hit", [
        (0, {}),
        (0.06, {"body@": (-0.4, 0.1), "torso": 20, "head": 22, "arm_back_upper": 60, "arm_back_lower": -20,
                "arm_front_upper": 40}),
        (0.3, {"body@": (-0.5, -0.1), "torso": 12, "head": 10, "arm_back_upper": 50, "arm_front_upper": 20,
               "leg_front_upper": 15, "leg_front_lower": -20, "leg_back_lower": -15}),
        (0.5, {}),
    ], curve="out")
    write(r)


def build_thrower():
    r = Rig("Thrower")
    humanoid(r, THROWER)
    hx, hy = r.end("hand_front")
    r.bone("knife", "hand_front", hx, hy, 100, 0.4)
    r.bone("weapon", "knife", hx, hy, 100)
    standard_slots(r, extra_back=(("cloak", "torso", "cloak", 0.15),))
    limb_attachments(r, THROWER, upper_fill="robe", lower_fill="robe", leg_fill="pants", shoe="shoes")
    r.attach("cloak", "cloak", [poly([(0.85, 0.12), (0.9, 0.35), (-0.6, 0.55), (-0.75, 0.3), (-0.7, 0.0)], "cloak", ow=0.04)])
    r.attach("body", "body", [cap((-0.05, 0), (0.2, 0), 0.22, 0.22, "pants")])
    r.attach("torso", "torso", [
        cap((0.1, 0), (0.76, 0), 0.25, 0.3, "robe", ow=0.05),
        poly([(0.1, -0.28), (0.2, -0.3), (0.72, 0.26), (0.62, 0.3)], "sash", ow=0.0, outline="none"),
    ])
    # A pointed hood: the face is a shadow with two glowing eyes.
    r.attach("head", "head", [
        ellipse(0.3, 0.0, 0.27, 0.25, "hood", ow=0.05),
        poly([(0.4, 0.24), (0.62, 0.32), (0.9, 0.45), (0.52, 0.02)], "hood", ow=0.045),
    ])
    r.attach("face", "face", [
        ellipse(0.28, -0.13, 0.17, 0.12, "#141418", ow=0.0, outline="none"),
        circ((0.32, -0.19), 0.028, "eyes", outline="none"), circ((0.32, -0.09), 0.022, "eyes", outline="none"),
        poly([(0.08, -0.2), (0.2, -0.26), (0.22, -0.02), (0.1, 0.02)], "mask", ow=0.02),
    ])
    r.attach("headgear", "headgear", [])
    r.attach("weapon", "weapon", [
        cap((-0.08, 0), (0.12, 0), 0.04, 0.04, "#2b2b31", ow=0.025),
        poly([(0.12, -0.04), (0.48, -0.01), (0.56, 0.02), (0.12, 0.04)], "#d8dde4", ow=0.025),
    ])
    r.slots[[s["name"] for s in r.slots].index("weapon")]["attachment"] = "weapon"
    r.palette("default", {"skin": "#d9a47a", "robe": "#3b3f6b", "cloak": "#2a2d4f", "sash": "#c08a2e", "pants": "#2a2a33",
                          "shoes": "#1c1c22", "hood": "#4a4f86", "eyes": "#ffd34d", "mask": "#2a2d4f"})
    throw = ([
        (0, {}),
        (0.14, {"arm_front_upper=": 120, "arm_front_lower=": 160, "knife=": 170, "torso": 14, "body@": (-0.1, 0)}),
        (0.24, {"arm_front_upper=": 20, "arm_front_lower=": 10, "knife=": 0, "torso": -16, "body@": (0.2, 0),
                "leg_front_upper": 18, "leg_back_upper": -14}),
        (0.4, {"arm_front_upper=": 0, "arm_front_lower=": -10, "knife=": -20, "torso": -8, "body@": (0.15, 0)}),
        (0.5, {}),
    ], [(0.24, "hit")])
    slash = ([
        (0, {}),
        (0.12, {"arm_front_upper=": -110, "arm_front_lower=": 40, "knife=": 60, "torso": 10, "body@": (-0.1, 0)}),
        (0.22, {"arm_front_upper=": 10, "arm_front_lower=": 0, "knife=": -10, "torso": -18, "body@": (0.55, -0.05),
                "leg_front_upper": 25, "leg_back_upper": -20}),
        (0.36, {"arm_front_upper=": 30, "arm_front_lower=": 20, "knife=": 10, "torso": -12, "body@": (0.5, -0.05)}),
        (0.46, {}),
    ], [(0.22, "hit")])
    enemy_common_anims(r, slash, throw, run_lean=-16, run_stride=32)
    # Appear: a flip over the fighter and a landing crouch, then the knife throw at 0.45 s.
    r.anim("appear", [
        (0, {"body@": (-1.2, 1.2), "body": 160, "torso": -20, "leg_front_upper": 60, "leg_back_upper": 60,
             "leg_front_lower": -90, "leg_back_lower": -90, "arm_front_upper": 90, "arm_back_upper": 90}),
        (0.18, {"body@": (-0.3, 0.6), "body": 300, "torso": -20, "leg_front_upper": 60, "leg_back_upper": 60,
                "leg_front_lower": -90, "leg_back_lower": -90, "arm_front_upper": 90, "arm_back_upper": 90}),
        (0.3, {"body@": (0, -0.35), "body": 360, "torso": -15, "leg_front_upper": 45, "leg_back_upper": 10,
               "leg_front_lower": -70, "leg_back_lower": -60, "arm_front_upper=": 125, "arm_front_lower=": 160, "knife=": 170}),
        (0.45, {"body@": (0.15, -0.2), "body": 360, "torso": -18, "leg_front_upper": 35, "leg_back_upper": 5,
                "leg_front_lower": -50, "leg_back_lower": -40, "arm_front_upper=": 20, "arm_front_lower=": 10, "knife=": 0}),
        (0.6, {"body@": (0.1, 0), "body": 360, "arm_front_upper": 20, "arm_front_lower": -20}),
        (0.75, {"body": 360}),
    ], events=[(0.45, "throw")], curve="linear")
    write(r)


# ----------------------------------------------------------------------------------------------
# Bosses

BOSS1 = {
    "scale": 1.45, "hip": 1.3, "torso": 1.05, "head": 0.42, "shoulder_drop": 0.2, "upper_arm": 0.56, "lower_arm": 0.5,
    "thigh": 0.64, "shin": 0.62, "lean": 0, "torso_lean": 10, "girth": 1.5, "leg_girth": 1.2,
    "arm_front": (-60, 30), "arm_back": (-80, 20), "leg_front": (-70, -98), "leg_back": (-115, -82),
}
BOSS2 = {
    "scale": 1.35, "hip": 1.6, "torso": 0.95, "head": 0.5, "shoulder_drop": 0.14, "upper_arm": 0.55, "lower_arm": 0.5,
    "thigh": 0.8, "shin": 0.78, "lean": 0, "torso_lean": 6, "girth": 0.95,
    "arm_front": (-50, 50), "arm_back": (-120, -20), "leg_front": (-75, -97), "leg_back": (-112, -84),
}


def boss_anims(r, weapon_bone):
    idle_anim(r, "standing", period=1.6, breathe=0.06, sway=3)
    # Entrance: drops in from above, lands heavily, rises and roars; "appear" marks the landing.
    r.anim("appear", [
        (0, {"body@": (0, 6), "leg_front_upper": 40, "leg_back_upper": -30, "arm_front_upper": 100, "arm_back_upper": 90}),
        (0.35, {"body@": (0, 0.2), "leg_front_upper": 30, "leg_back_upper": -20, "arm_front_upper": 80, "arm_back_upper": 80}),
        (0.45, {"body@": (0, -0.55), "torso": -25, "head": -10, "leg_front_upper": 50, "leg_front_lower": -70,
                "leg_back_upper": 25, "leg_back_lower": -70, "arm_front_upper": 20, "arm_back_upper": 30}),
        (0.8, {"body@": (0, -0.45), "torso": -20, "head": -5, "leg_front_upper": 45, "leg_front_lower": -65,
               "leg_back_upper": 20, "leg_back_lower": -65, "arm_front_upper": 25, "arm_back_upper": 30}),
        (1.1, {"body@": (0, 0.05), "torso": 15, "head": 25, "arm_front_upper": 120, "arm_back_upper": 130,
               "arm_front_lower": 30, "arm_back_lower": 30}),
        (1.5, {"body@": (0, 0.05), "torso": 12, "head": 20, "arm_front_upper": 115, "arm_back_upper": 125,
               "arm_front_lower": 30, "arm_back_lower": 30}),
        (1.8, {}),
    ], events=[(0.45, "appear")], curve="inout")
    A, L, W = "arm_front_upper=", "arm_front_lower=", weapon_bone + "="
    r.anim("attack_1", [
        (0, {}),
        (0.3, {A: 115, L: 160, W: 175, "torso": 14, "body@": (-0.2, 0.1)}),
        (0.45, {A: -10, L: -25, W: -40, "torso": -20, "body@": (1.2, -0.2), "leg_front_upper": 25, "leg_back_upper": -20}),
        (0.7, {A: -30, L: -45, W: -65, "torso": -15, "body@": (1.0, -0.2)}),
        (1.0, {}),
    ], events=[(0.45, "hit")])
    r.anim("attack_2", [
        (0, {}),
        (0.25, {A: -120, L: -150, W: -165, "torso": 18, "body@": (-0.3, 0)}),
        (0.4, {A: 15, L: 20, W: 15, "torso": -18, "body@": (1.4, 0), "leg_front_upper": 25, "leg_back_upper": -20}),
        (0.65, {A: 60, L: 95, W: 115, "torso": -12, "body@": (1.2, 0)}),
        (0.95, {}),
    ], events=[(0.4, "hit")])
    # attack_3: a lunge with the free hand (a shove or a claw).
    r.anim("attack_3", [
        (0, {}),
        (0.25, {"arm_back_upper=": -120, "arm_back_lower=": -40, "torso": 15, "body@": (-0.3, 0.05)}),
        (0.4, {"arm_back_upper=": 0, "arm_back_lower=": 5, "torso": -22, "body@": (1.6, -0.1), "leg_front_upper": 30,
               "leg_back_upper": -25}),
        (0.7, {"arm_back_upper=": -5, "arm_back_lower=": 0, "torso": -15, "body@": (1.3, -0.1)}),
        (1.0, {}),
    ], events=[(0.4, "hit")])
    # The finisher: a long wind-up, a leap and a crushing blow; "kill" at the impact.
    up = {A: 150, L: 170, W: 178, "arm_back_upper=": 140, "arm_back_lower=": 165}
    down = {A: -20, L: -35, W: -50, "arm_back_upper=": -15, "arm_back_lower=": -30}
    r.anim("end_attack", [
        (0, {}),
        (0.4, {**up, "torso": 20, "head": 15, "body@": (-0.4, -0.3), "leg_front_upper": 30, "leg_front_lower": -50,
               "leg_back_upper": 20, "leg_back_lower": -50}),
        (0.75, {**up, "torso": 10, "body@": (1.5, 2.2), "leg_front_upper": 50, "leg_front_lower": -80, "leg_back_upper": -20,
                "leg_back_lower": -60}),
        (0.95, {**down, "torso": -30, "head": -10, "body@": (3.0, -0.5), "leg_front_upper": 45, "leg_front_lower": -70,
                "leg_back_upper": 10, "leg_back_lower": -60}),
        (1.4, {**down, "torso": -25, "body@": (3.0, -0.45), "leg_front_upper": 40, "leg_front_lower": -65, "leg_back_lower": -55}),
        (1.8, {}),
    ], events=[(0.95, "kill")])
    r.anim("hit", [
        (0, {}),
        (0.08, {"body@": (-0.35, 0.05), "torso": 20, "head": 25, "arm_front_upper": 35, "arm_back_upper": 45}),
        (0.3, {"body@": (-0.4, -0.05), "torso": 12, "head": 12, "arm_front_upper": 20, "arm_back_upper": 25}),
        (0.55, {}),
    ], curve="out")
    fall_back(r, "dead_1", 1.3)
    fall_forward(r, "dead_2", 1.3)


def build_boss1():
    r = Rig("Boss01")
    humanoid(r, BOSS1, flip=True)
    hx, hy = r.end("hand_front")
    r.bone("weapon", "hand_front", hx, hy, 75, 1.6)
    standard_slots(r)
    limb_attachments(r, BOSS1, upper_fill="skin", lower_fill="skin", leg_fill="pants", shoe="shoes")
    S = BOSS1["scale"]
    r.attach("body", "body", [cap((-0.05 * S, 0), (0.22 * S, 0), 0.38 * S, 0.38 * S, "pants")])
    r.attach("torso", "torso", [
        cap((0.15 * S, 0), (0.8 * S, 0), 0.46 * S, 0.6 * S, "skin", ow=0.06),
        poly([(0.05 * S, -0.42 * S), (0.3 * S, -0.46 * S), (0.95 * S, 0.5 * S), (0.75 * S, 0.56 * S)], "strap", ow=0.04),
        circ((0.6 * S, 0.2 * S), 0.09 * S, "metal", ow=0.03),
        poly([(0.62 * S, -0.55 * S), (0.95 * S, -0.4 * S), (1.0 * S, 0.0), (0.95 * S, 0.4 * S), (0.62 * S, 0.58 * S)],
             "fur", ow=0.05),
    ])
    r.attach("head", "head", [
        cap((0.0, 0), (0.1 * S, 0), 0.2 * S, 0.18 * S, "skin", ow=0.05),
        ellipse(0.24 * S, 0, 0.22 * S, 0.23 * S, "skin", ow=0.05),
    ])
    # An iron mask with a slit and a crest of spikes.
    r.attach("face", "face", [
        poly([(0.06 * S, -0.24 * S), (0.44 * S, -0.22 * S), (0.48 * S, 0.05 * S), (0.1 * S, 0.08 * S)], "metal", ow=0.05),
        poly([(0.28 * S, -0.24 * S), (0.33 * S, -0.24 * S), (0.33 * S, -0.02 * S), (0.28 * S, -0.02 * S)], "#ff4a2a",
             ow=0, outline="none"),
    ])
    r.attach("headgear", "headgear", [
        poly([(0.42 * S, 0.1 * S), (0.62 * S, 0.05 * S), (0.46 * S, -0.04 * S)], "metal", ow=0.03),
        poly([(0.38 * S, 0.2 * S), (0.56 * S, 0.24 * S), (0.44 * S, 0.06 * S)], "metal", ow=0.03),
        poly([(0.4 * S, -0.14 * S), (0.58 * S, -0.16 * S), (0.44 * S, -0.02 * S)], "metal", ow=0.03),
    ])
    r.attach("weapon", "weapon", [
        cap((-0.2, 0), (1.2 * S, 0), 0.09 * S, 0.2 * S, "wood", ow=0.06),
        poly([(0.9 * S, 0.15 * S), (1.0 * S, 0.36 * S), (1.05 * S, 0.15 * S)], "metal", ow=0.03),
        poly([(1.1 * S, -0.17 * S), (1.2 * S, -0.4 * S), (1.22 * S, -0.15 * S)], "metal", ow=0.03),
        poly([(1.2 * S, 0.08 * S), (1.44 * S, 0.0), (1.2 * S, -0.08 * S)], "metal", ow=0.03),
        circ((-0.2, 0), 0.1, "metal", ow=0.03),
    ])
    r.slots[[s["name"] for s in r.slots].index("weapon")]["attachment"] = "weapon"
    r.palette("default", {"skin": "#8c5a3c", "pants": "#3d2f25", "shoes": "#1e1713", "strap": "#2a1d14", "metal": "#7d838c",
                          "fur": "#a3895f", "wood": "#4d3220"})
    boss_anims(r, "weapon")
    write(r)


def build_boss2():
    r = Rig("Boss02")
    humanoid(r, BOSS2, flip=True)
    hx, hy = r.end("hand_front")
    r.bone("weapon", "hand_front", hx, hy, 60, 1.8)
    standard_slots(r, extra_back=(("coat", "body", "coat", 0.2),))
    limb_attachments(r, BOSS2, upper_fill="coat", lower_fill="coat", leg_fill="pants", shoe="shoes")
    S = BOSS2["scale"]
    # The long coat hangs from the hips behind the legs and splits at the front.
    r.attach("coat", "coat", [poly([(0.3 * S, -0.3 * S), (-1.3 * S, -0.45 * S), (-1.4 * S, 0.55 * S), (0.3 * S, 0.32 * S)], "coat", ow=0.05)])
    r.attach("body", "body", [cap((-0.05 * S, 0), (0.22 * S, 0), 0.24 * S, 0.24 * S, "coat")])
    r.attach("torso", "torso", [
        cap((0.1 * S, 0), (0.75 * S, 0), 0.27 * S, 0.34 * S, "coat", ow=0.055),
        poly([(0.05 * S, -0.06 * S), (0.78 * S, -0.2 * S), (0.8 * S, -0.1 * S), (0.05 * S, 0.02 * S)], "trim", ow=0, outline="none"),
        poly([(0.15 * S, -0.28 * S), (0.25 * S, -0.3 * S), (0.25 * S, 0.3 * S), (0.15 * S, 0.28 * S)], "sash", ow=0.03),
    ])
    r.attach("head", "head", [
        cap((0.0, 0), (0.1 * S, 0), 0.11 * S, 0.11 * S, "skin", ow=0.04),
        ellipse(0.3 * S, 0, 0.25 * S, 0.23 * S, "skin", ow=0.05),
    ])
    r.attach("face", "face", [
        poly([(0.2 * S, -0.24 * S), (0.5 * S, -0.2 * S), (0.46 * S, 0.04 * S), (0.22 * S, 0.02 * S)], "mask", ow=0.04),
        circ((0.36 * S, -0.14 * S), 0.035 * S, "#ff3030", outline="none"),
        poly([(0.08 * S, -0.18 * S), (0.2 * S, -0.26 * S), (0.16 * S, -0.05 * S)], "#f2f2f2", ow=0.02),  # fang grin
    ])
    r.attach("headgear", "headgear", [
        poly([(0.4 * S, 0.2 * S), (0.5 * S, 0.08 * S), (0.95 * S, 0.3 * S), (0.75 * S, 0.3 * S)], "horn", ow=0.03),
        poly([(0.44 * S, -0.12 * S), (0.52 * S, 0.0), (0.95 * S, -0.05 * S), (0.8 * S, -0.14 * S)], "horn", ow=0.03),
        poly([(0.5 * S, 0.22 * S), (0.6 * S, 0.12 * S), (0.3 * S, 0.6 * S), (0.22 * S, 0.52 * S)], "hair", ow=0.03),
        poly([(0.4 * S, 0.24 * S), (0.5 * S, 0.2 * S), (0.05 * S, 0.62 * S), (0.0, 0.55 * S)], "hair", ow=0.03),
    ])
    r.attach("weapon", "weapon", [
        cap((-0.35 * S, 0), (0.05, 0), 0.05 * S, 0.05 * S, "#2b1a3a", ow=0.03),
        ellipse(0.08, 0, 0.05 * S, 0.14 * S, "sash", n=10, ow=0.025),
        poly([(0.15, -0.06 * S), (1.55 * S, -0.07 * S), (1.8 * S, 0.04 * S), (1.55 * S, 0.06 * S), (0.15, 0.05 * S)],
             "steel", ow=0.035),
    ])
    r.slots[[s["name"] for s in r.slots].index("weapon")]["attachment"] = "weapon"
    r.palette("default", {"skin": "#d8c3a5", "coat": "#5b1f2e", "trim": "#c9a227", "sash": "#c9a227", "pants": "#1f1a24",
                          "shoes": "#141018", "mask": "#e9e4d8", "horn": "#3a2f2a", "hair": "#ececec", "steel": "#cfd6de"})
    boss_anims(r, "weapon")
    write(r)


# ----------------------------------------------------------------------------------------------
# The intro banner (UI): two bands sweep in from opposite sides, a flash bursts, they sweep out.

def build_banner():
    r = Rig("IntroBanner")
    r.bone("root", None, 0, 0, 0)
    r.bone("band_top", "root", 0, 0.55, 0, 8)
    r.bone("band_bottom", "root", 0, -0.55, 0, 8)
    r.bone("flash", "root", 0, 0, 0)
    r.bone("glow", "root", 0, 0, 0)
    r.slot("glow", "glow")
    r.slot("band_top", "band_top")
    r.slot("band_bottom", "band_bottom")
    r.slot("flash", "flash")
    r.attach("glow", "glow", [ellipse(0, 0, 8.5, 1.6, "#000000aa", n=24, ow=0, outline="none")])
    r.attach("band_top", "band_top", [
        poly([(-8, -0.42), (8.4, -0.42), (7.8, 0.42), (-8.6, 0.42)], "#f2b632", ow=0.08, outline="#7a4f00"),
        poly([(-7.6, 0.18), (7.9, 0.18), (7.8, 0.3), (-7.7, 0.3)], "#ffe08a", ow=0, outline="none"),
    ])
    r.attach("band_bottom", "band_bottom", [
        poly([(-8.4, -0.42), (8, -0.42), (8.6, 0.42), (-7.8, 0.42)], "#d6452f", ow=0.08, outline="#5e1409"),
        poly([(-7.9, -0.3), (7.6, -0.3), (7.7, -0.18), (-7.8, -0.18)], "#f08a6e", ow=0, outline="none"),
    ])
    star = []
    for i in range(16):
        a = 2 * math.pi * i / 16
        rr = 1.5 if i % 2 == 0 else 0.6
        star.append((math.cos(a) * rr, math.sin(a) * rr * 0.7))
    r.attach("flash", "flash", [
        poly(star[0:3] + [(0, 0)], "#fff6c8", ow=0, outline="none"),
        poly(star[4:7] + [(0, 0)], "#fff6c8", ow=0, outline="none"),
        poly(star[8:11] + [(0, 0)], "#fff6c8", ow=0, outline="none"),
        poly(star[12:15] + [(0, 0)], "#fff6c8", ow=0, outline="none"),
        circ((0, 0), 0.7, "#ffffff", ow=0, outline="none"),
    ])
    hidden = "#ffffff00"
    r.anim("ready", [
        (0, {"band_top@": (-20, 0), "band_bottom@": (20, 0), "flash%": (0.01, 0.01), "glow%": (0.2, 1)}),
        (0.25, {"band_top@": (0.6, 0), "band_bottom@": (-0.6, 0), "flash%": (0.01, 0.01), "glow%": (1, 1)}),
        (0.35, {"band_top@": (0, 0), "band_bottom@": (0, 0), "flash%": (1.4, 1.4), "glow%": (1, 1)}),
        (0.6, {"band_top@": (0, 0), "band_bottom@": (0, 0), "flash%": (0.6, 0.6), "flash": 40, "glow%": (1, 1)}),
        (1.45, {"band_top@": (0.3, 0), "band_bottom@": (-0.3, 0), "flash%": (0.5, 0.5), "flash": 120, "glow%": (1, 1)}),
        (1.7, {"band_top@": (20, 0), "band_bottom@": (-20, 0), "flash%": (0.01, 0.01), "flash": 160, "glow%": (0.2, 1)}),
    ], slots={"glow": {"color": [[0, hidden], [0.25, "#ffffffff"], [1.45, "#ffffffff"], [1.7, hidden]]},
              "flash": {"color": [[0, "#ffffffff"], [1.5, "#ffffffcc"], [1.7, hidden]]}}, curve="inout")
    r.anim("idle", [(0, {}), (1.0, {})], slots={"glow": {"color": [[0, hidden]]}, "band_top": {"color": [[0, hidden]]},
                                                   "band_bottom": {"color": [[0, hidden]]}, "flash": {"color": [[0, hidden]]}})
    write(r)


if __name__ == "__main__":
    build_fighter()
    build_runner()
    build_brute()
    build_thrower()
    build_boss1()
    build_boss2()
    build_banner()
    print("wrote", ", ".join(sorted(f for f in os.listdir(OUT) if f.endswith(".json"))))
