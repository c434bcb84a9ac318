#!/usr/bin/env python3
"""Writes the game's rigs to assets/skeletons/*.json.

Every figure is drawn from flat shapes on a handful of bones, so that the renderer can draw it
without textures: legs, body, head, arms and the weapon. Heroes face right and wear blue;
enemies are authored facing left and wear red. Every swing lasts FIGHT_TIME seconds at time
scale 1, the length of one fight round, so that the numbers and the pictures stay in step
(at 1.5, the boss fight's speed, a swing lasts 0.578 s).

Run from the repository root:  python3 tools/rigs/make_rigs.py
"""
import json
import math
import os

FIGHT_TIME = 0.867
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "skeletons")

SKIN = "#f1c27d"
BLUE = "#3a6fd8"
BLUE_DARK = "#23408a"
RED = "#c83a3a"
RED_DARK = "#7a1f1f"
STEEL = "#d9dde3"
WOOD = "#8a5a2b"
GOLD = "#e8c33a"
WHITE = "#ffffff"


def r3(v):
    return round(v, 4)


def rect(x0, y0, x1, y1):
    return [[r3(x0), r3(y0)], [r3(x1), r3(y0)], [r3(x1), r3(y1)], [r3(x0), r3(y1)]]


def poly(*pts):
    return [[r3(x), r3(y)] for x, y in pts]


def circle(x, y, r):
    return {"x": r3(x), "y": r3(y), "radius": r3(r)}


def ngon(cx, cy, r, n, start=0.0, ry=None):
    ry = r if ry is None else ry
    return [[r3(cx + r * math.cos(start + 2 * math.pi * i / n)),
             r3(cy + ry * math.sin(start + 2 * math.pi * i / n))] for i in range(n)]


def star(cx, cy, r_out, r_in, n):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.pi / 2 + math.pi * i / n
        pts.append([r3(cx + r * math.cos(a)), r3(cy + r * math.sin(a))])
    return pts


def shape(name, bone, color, polygon=None, circ=None):
    s = {"name": name, "bone": bone, "color": color}
    if polygon is not None:
        s["polygon"] = polygon
    else:
        s["circle"] = circ
    return s


def keys(*pairs):
    """Keys as [time, values...]; a time of None stands for the animation's end."""
    return [list(p) for p in pairs]


def anim(duration, bones=None, shapes=None):
    a = {"duration": duration}
    if bones:
        a["bones"] = bones
    if shapes:
        a["shapes"] = shapes
    return a


# ----------------------------------------------------------------------------------------------
# People (hero, enemies, ally, princess)
# ----------------------------------------------------------------------------------------------

# Blades and maces are held pointing forward and up; bows, spears and shields upright.
CHOP_WEAPONS = ("sword", "mace", "swordshield")
GRIP = {"sword": -70, "mace": -70, "swordshield": -70}


def person_bones(scale=1.0, weapon="none"):
    return [
        {"name": "root", "scaleX": scale, "scaleY": scale},
        {"name": "hip", "parent": "root", "y": 0.3},
        {"name": "leg_back", "parent": "hip", "x": -0.05},
        {"name": "leg_front", "parent": "hip", "x": 0.05},
        {"name": "body", "parent": "hip"},
        {"name": "head", "parent": "body", "y": 0.36},
        {"name": "arm_back", "parent": "body", "x": -0.1, "y": 0.27},
        {"name": "arm_front", "parent": "body", "x": 0.1, "y": 0.27},
        {"name": "weapon", "parent": "arm_front", "y": -0.22, "rotation": GRIP.get(weapon, 0)},
        {"name": "offhand", "parent": "arm_back", "y": -0.2},
    ]


def weapon_shapes(weapon):
    """Shapes held in the front hand (bone 'weapon') and, for a shield, in the back hand."""
    if weapon == "sword":
        return [shape("blade", "weapon", STEEL, rect(-0.025, 0.04, 0.025, 0.42)),
                shape("blade_tip", "weapon", STEEL, poly((-0.025, 0.42), (0.025, 0.42), (0, 0.48))),
                shape("guard", "weapon", GOLD, rect(-0.08, 0.02, 0.08, 0.05)),
                shape("grip", "weapon", WOOD, rect(-0.018, -0.06, 0.018, 0.02))]
    if weapon == "archery":
        arc = [(0.06 + 0.1 * math.sin(math.pi * i / 8), -0.3 + 0.6 * i / 8) for i in range(9)]
        inner = [(x - 0.03, y) for x, y in reversed(arc)]
        return [shape("bow", "weapon", WOOD, poly(*(arc + inner))),
                shape("string", "weapon", WHITE, rect(0.055, -0.3, 0.065, 0.3)),
                shape("arrow", "weapon", STEEL, rect(-0.2, -0.01, 0.12, 0.01))]
    if weapon == "spear":
        return [shape("shaft", "weapon", WOOD, rect(-0.015, -0.25, 0.015, 0.55)),
                shape("spear_tip", "weapon", STEEL, poly((-0.04, 0.55), (0.04, 0.55), (0, 0.68)))]
    if weapon == "mace":
        return [shape("handle", "weapon", WOOD, rect(-0.02, -0.05, 0.02, 0.3)),
                shape("mace_head", "weapon", STEEL, circ=circle(0, 0.34, 0.08)),
                shape("spikes", "weapon", STEEL, star(0, 0.34, 0.12, 0.07, 6))]
    if weapon == "shield":
        return [shape("shield", "weapon", STEEL,
                      poly((-0.1, 0.2), (0.12, 0.2), (0.12, -0.05), (0.01, -0.18), (-0.1, -0.05))),
                shape("shield_boss", "weapon", GOLD, circ=circle(0.01, 0.03, 0.04))]
    if weapon == "swordshield":
        sword = weapon_shapes("sword")
        shield = [shape("shield", "offhand", STEEL,
                        poly((-0.09, 0.16), (0.09, 0.16), (0.09, -0.04), (0, -0.15), (-0.09, -0.04))),
                  shape("shield_boss", "offhand", GOLD, circ=circle(0, 0.02, 0.035))]
        return sword + shield
    if weapon == "none":
        return []
    raise ValueError(weapon)


def person_shapes(cloth, cloth_dark, weapon, hat=None):
    s = [
        shape("leg_back", "leg_back", cloth_dark, rect(-0.035, -0.3, 0.035, 0.0)),
        shape("arm_back", "arm_back", SKIN, rect(-0.03, -0.22, 0.03, 0.0)),
    ]
    # A shield in the back hand is drawn behind the body.
    back = [x for x in weapon_shapes(weapon) if x["bone"] == "offhand"]
    front = [x for x in weapon_shapes(weapon) if x["bone"] != "offhand"]
    s += back
    s += [
        shape("torso", "body", cloth, poly((-0.13, 0.0), (0.13, 0.0), (0.11, 0.3), (-0.11, 0.3))),
        shape("belt", "body", cloth_dark, rect(-0.13, 0.02, 0.13, 0.06)),
        shape("head", "head", SKIN, circ=circle(0, 0.0, 0.12)),
        shape("eye", "head", "#222222", circ=circle(0.05, 0.02, 0.018)),
    ]
    if hat == "helmet":
        s.append(shape("helmet", "head", cloth_dark, poly((-0.13, 0.01), (0.13, 0.01), (0.1, 0.1),
                                                         (0, 0.14), (-0.1, 0.1))))
    elif hat == "crown":
        s.append(shape("crown", "head", GOLD, poly((-0.09, 0.08), (0.09, 0.08), (0.1, 0.18),
                                                  (0.05, 0.12), (0, 0.19), (-0.05, 0.12),
                                                  (-0.1, 0.18))))
    elif hat == "horns":
        s.append(shape("helmet", "head", cloth_dark, poly((-0.13, 0.01), (0.13, 0.01), (0.1, 0.1),
                                                         (0, 0.14), (-0.1, 0.1))))
        s.append(shape("horn_l", "head", WHITE, poly((-0.1, 0.08), (-0.05, 0.1), (-0.16, 0.22))))
        s.append(shape("horn_r", "head", WHITE, poly((0.1, 0.08), (0.05, 0.1), (0.16, 0.22))))
    s += [shape("leg_front", "leg_front", cloth_dark, rect(-0.035, -0.3, 0.035, 0.0)),
          shape("arm_front", "arm_front", SKIN, rect(-0.03, -0.22, 0.03, 0.0))]
    s += front
    return s


def attack_motion(weapon, d=FIGHT_TIME):
    """One swing: wind up, strike, recover; exactly d seconds."""
    windup, strike = round(d * 0.3, 3), round(d * 0.5, 3)
    if weapon == "archery":
        return {
            "arm_front": {"rotate": keys([0, 0], [windup, 90], [strike, 90], [d, 0])},
            "arm_back": {"rotate": keys([0, 0], [windup, 80], [strike, 70], [d, 0])},
            "weapon": {"rotate": keys([0, 0], [windup, -90], [strike, -90], [d, 0])},
            "body": {"rotate": keys([0, 0], [windup, 4], [strike, -3], [d, 0])},
        }
    if weapon == "spear":
        return {
            "arm_front": {"rotate": keys([0, 0], [windup, 70], [strike, 90], [d, 0]),
                          "translate": keys([0, 0, 0], [windup, -0.08, 0], [strike, 0.14, 0],
                                            [d, 0, 0])},
            "weapon": {"rotate": keys([0, 0], [windup, -90], [strike, -90], [d, 0])},
            "body": {"rotate": keys([0, 0], [windup, 6], [strike, -8], [d, 0])},
        }
    if weapon == "shield":
        return {
            "arm_front": {"rotate": keys([0, 0], [windup, 60], [strike, 80], [d, 0]),
                          "translate": keys([0, 0, 0], [windup, -0.05, 0], [strike, 0.1, 0],
                                            [d, 0, 0])},
            "hip": {"translate": keys([0, 0, 0], [windup, -0.04, 0], [strike, 0.08, 0], [d, 0, 0])},
        }
    # Sword, mace and sword with shield: an overhead chop. The weapon keys turn the blade from
    # pointing back over the head (wind-up) to pointing forward and down (strike).
    return {
        "arm_front": {"rotate": keys([0, 0], [windup, 150], [strike, 60], [d, 0])},
        "weapon": {"rotate": keys([0, 0], [windup, -20], [strike, -110], [d, 0])},
        "arm_back": {"rotate": keys([0, 0], [windup, -20], [strike, 30], [d, 0])},
        "body": {"rotate": keys([0, 0], [windup, 8], [strike, -10], [d, 0])},
        "head": {"rotate": keys([0, 0], [windup, 5], [strike, -8], [d, 0])},
    }


def idle_motion(d=1.2):
    h = d / 2
    return {
        "body": {"translate": keys([0, 0, 0], [h, 0, -0.012], [d, 0, 0]),
                 "scale": keys([0, 1, 1], [h, 1.02, 0.98], [d, 1, 1])},
        "head": {"rotate": keys([0, 0], [h, 3], [d, 0])},
        "arm_front": {"rotate": keys([0, 0], [h, 4], [d, 0])},
        "arm_back": {"rotate": keys([0, 0], [h, -4], [d, 0])},
    }


def move_motion(d=0.6):
    q = d / 4
    return {
        "leg_front": {"rotate": keys([0, 25], [2 * q, -25], [d, 25])},
        "leg_back": {"rotate": keys([0, -25], [2 * q, 25], [d, -25])},
        "arm_front": {"rotate": keys([0, -20], [2 * q, 20], [d, -20])},
        "arm_back": {"rotate": keys([0, 20], [2 * q, -20], [d, 20])},
        "hip": {"translate": keys([0, 0, 0], [q, 0, 0.025], [2 * q, 0, 0], [3 * q, 0, 0.025],
                                  [d, 0, 0])},
    }


def hit_motion(cloth, d=0.5):
    h = d / 2
    return anim(d, bones={
        "body": {"rotate": keys([0, 0], [0.1, 12], [d, 0])},
        "head": {"rotate": keys([0, 0], [0.1, 15], [d, 0])},
        "hip": {"translate": keys([0, 0, 0], [0.1, -0.05, 0], [d, 0, 0])},
    }, shapes={"torso": {"color": keys([0, cloth], [0.1, WHITE], [h, cloth], [d, cloth])}})


def victory_motion(weapon, d=1.0):
    h = d / 2
    up = 90 if weapon == "archery" else 160
    # Whatever the arm does, the weapon is raised to point at the sky (a bow stays upright).
    sky = (0 if weapon == "archery" else 10) - up - GRIP.get(weapon, 0)
    return {
        "arm_front": {"rotate": keys([0, up], [h, up - 15], [d, up])},
        "weapon": {"rotate": keys([0, sky], [d, sky])},
        "arm_back": {"rotate": keys([0, -30], [h, -45], [d, -30])},
        "hip": {"translate": keys([0, 0, 0], [h * 0.5, 0, 0.08], [h, 0, 0], [d, 0, 0])},
        "leg_front": {"rotate": keys([0, 0], [h * 0.5, 15], [h, 0], [d, 0])},
        "leg_back": {"rotate": keys([0, 0], [h * 0.5, -15], [h, 0], [d, 0])},
    }


def flipped(bones):
    """Enemies are authored facing left: the root is mirrored."""
    bones = [dict(b) for b in bones]
    bones[0]["scaleX"] = -bones[0].get("scaleX", 1)
    return bones


def hero(weapon):
    return {
        "name": "hero_" + weapon,
        "bones": person_bones(weapon=weapon),
        "shapes": person_shapes(BLUE, BLUE_DARK, weapon, "helmet"),
        "animations": {
            "blue_attack": anim(FIGHT_TIME, attack_motion(weapon)),
            "blue_idle": anim(1.2, idle_motion()),
            "blue_move": anim(0.6, move_motion()),
            "blue_hit": hit_motion(BLUE),
            "blue_victory": anim(1.0, victory_motion(weapon)),
            # The archer's victory pose goes by its own name in the game's data.
            "blue_victorry": anim(1.0, victory_motion(weapon)),
        },
    }


def enemy_animations(weapon, cloth):
    # A shield bearer strikes with "red_gethit"; every armed enemy has both swings.
    return {
        "red_attack": anim(FIGHT_TIME, attack_motion(weapon)),
        "red_gethit": anim(FIGHT_TIME, attack_motion("shield" if weapon in ("shield", "none")
                                                     else weapon)),
        "red_idle": anim(1.2, idle_motion()),
        "red_move": anim(0.6, move_motion()),
        "red_victory": anim(1.0, victory_motion(weapon)),
        "red_victorry": anim(1.0, victory_motion(weapon)),
        # When the boss falls, the other enemies cheer with the hero's victory poses.
        "blue_victory": anim(1.0, victory_motion(weapon)),
        "blue_victorry": anim(1.0, victory_motion(weapon)),
        "red_hit": hit_motion(cloth),
    }


def enemy(weapon):
    return {
        "name": "enemy_" + weapon,
        "bones": flipped(person_bones(weapon=weapon)),
        "shapes": person_shapes(RED, RED_DARK, weapon, "helmet"),
        "animations": enemy_animations(weapon, RED),
    }


def ally():
    green, green_dark = "#3fa34d", "#22602b"
    return {
        "name": "ally",
        "bones": flipped(person_bones()),
        "shapes": person_shapes(green, green_dark, "none"),
        "animations": enemy_animations("none", green),
    }


def princess():
    pink, pink_dark = "#f07ab8", "#b04a85"
    shapes = [
        shape("hair_back", "head", "#c8782a", circ=circle(-0.03, -0.02, 0.14)),
        shape("dress", "body", pink, poly((-0.2, -0.3), (0.2, -0.3), (0.09, 0.3), (-0.09, 0.3))),
        shape("arm_back", "arm_back", SKIN, rect(-0.028, -0.2, 0.028, 0.0)),
        shape("sash", "body", pink_dark, rect(-0.12, 0.08, 0.12, 0.12)),
        shape("head", "head", SKIN, circ=circle(0, 0.0, 0.11)),
        shape("eye", "head", "#222222", circ=circle(-0.045, 0.02, 0.016)),
        shape("crown", "head", GOLD, poly((-0.08, 0.08), (0.08, 0.08), (0.09, 0.17), (0.045, 0.11),
                                          (0, 0.18), (-0.045, 0.11), (-0.09, 0.17))),
        shape("arm_front", "arm_front", SKIN, rect(-0.028, -0.2, 0.028, 0.0)),
    ]
    wave = {"arm_front": {"rotate": keys([0, 150], [0.3, 120], [0.6, 150], [0.9, 120],
                                         [1.2, 150])},
            "hip": {"translate": keys([0, 0, 0], [0.3, 0, 0.06], [0.6, 0, 0], [0.9, 0, 0.06],
                                      [1.2, 0, 0])}}
    return {
        "name": "princess",
        "bones": flipped(person_bones()),
        "shapes": shapes,
        "animations": {
            "idle": anim(1.2, idle_motion()),
            "red_idle": anim(1.2, idle_motion()),
            "red_move": anim(0.6, move_motion()),
            "win": anim(1.2, wave),
            "blue_victory": anim(1.2, wave),
            "blue_victorry": anim(1.2, wave),
        },
    }


def boss_shapes():
    """The warlord: a person in black iron with a crimson cape, gold pauldrons, glowing eyes,
    a horned helm and a great spiked mace, so that he reads as the boss at a glance."""
    iron, iron_dark, cape, glow = "#3b3346", "#1f1a28", "#b3262e", "#ffd23f"
    s = person_shapes(iron, iron_dark, "mace", "horns")
    cape_shape = shape("cape", "body", cape,
                       poly((-0.16, 0.3), (0.12, 0.3), (0.2, -0.32), (-0.24, -0.36)))
    extra = [
        shape("pauldron_back", "body", GOLD, circ=circle(-0.12, 0.27, 0.075)),
        shape("pauldron_front", "body", GOLD, circ=circle(0.12, 0.27, 0.075)),
        shape("chest_plate", "body", "#5a5068", poly((-0.09, 0.08), (0.09, 0.08), (0.07, 0.24),
                                                   (-0.07, 0.24))),
        shape("eye_glow", "head", glow, circ=circle(0.05, 0.02, 0.026)),
        shape("big_spikes", "weapon", STEEL, star(0, 0.34, 0.17, 0.09, 8)),
        shape("big_head", "weapon", "#8a8a96", circ=circle(0, 0.34, 0.1)),
    ]
    # The cape hangs behind everything; the rest goes over the body in drawing order.
    return [cape_shape] + s + extra


def boss():
    return {
        "name": "boss",
        "bones": flipped(person_bones(scale=1.7, weapon="mace")),
        "shapes": boss_shapes(),
        "animations": {
            # The boss swings at time scale 1.5: 0.867 s of rig time is 0.578 s on screen.
            "attack": anim(FIGHT_TIME, attack_motion("mace")),
            "idle": anim(1.2, idle_motion()),
            "move": anim(0.6, move_motion()),
            "victory": anim(1.0, victory_motion("mace")),
            "red_idle": anim(1.2, idle_motion()),
        },
    }


# ----------------------------------------------------------------------------------------------
# Wolf
# ----------------------------------------------------------------------------------------------

def wolf():
    fur, fur_dark = "#8d8d99", "#55555f"
    bones = [
        {"name": "root", "scaleX": -1},
        {"name": "body", "parent": "root", "y": 0.28},
        {"name": "head", "parent": "body", "x": 0.26, "y": 0.08},
        {"name": "jaw", "parent": "head", "x": 0.08, "y": -0.04},
        {"name": "tail", "parent": "body", "x": -0.25, "y": 0.04},
        {"name": "leg_fb", "parent": "body", "x": 0.16, "y": -0.05},
        {"name": "leg_ff", "parent": "body", "x": 0.2, "y": -0.05},
        {"name": "leg_bb", "parent": "body", "x": -0.18, "y": -0.05},
        {"name": "leg_bf", "parent": "body", "x": -0.14, "y": -0.05},
    ]
    leg = rect(-0.025, -0.23, 0.025, 0.0)
    shapes = [
        shape("leg_fb", "leg_fb", fur_dark, leg),
        shape("leg_bb", "leg_bb", fur_dark, leg),
        shape("tail", "tail", fur, poly((0, 0.02), (0, -0.03), (-0.2, 0.08))),
        shape("body", "body", fur, ngon(0, 0, 0.28, 14, ry=0.13)),
        shape("head", "head", fur, poly((-0.08, -0.06), (0.14, -0.04), (0.16, 0.02), (0.02, 0.1),
                                        (-0.08, 0.08))),
        shape("ear", "head", fur_dark, poly((-0.04, 0.07), (0.03, 0.08), (-0.02, 0.17))),
        shape("eye", "head", "#ffd23a", circ=circle(0.05, 0.04, 0.018)),
        shape("jaw", "jaw", fur_dark, poly((-0.1, 0.0), (0.08, -0.01), (-0.08, -0.05))),
        shape("leg_ff", "leg_ff", fur, leg),
        shape("leg_bf", "leg_bf", fur, leg),
    ]
    d = FIGHT_TIME
    w, s = round(d * 0.3, 3), round(d * 0.5, 3)
    return {
        "name": "wolf",
        "bones": bones,
        "shapes": shapes,
        "animations": {
            "attack": anim(d, {
                "body": {"translate": keys([0, 0, 0], [w, -0.08, -0.02], [s, 0.18, 0.04],
                                           [d, 0, 0])},
                "head": {"rotate": keys([0, 0], [w, 10], [s, -15], [d, 0])},
                "jaw": {"rotate": keys([0, 0], [w, -30], [s, 0], [d, 0])},
            }),
            "move": anim(0.5, {
                "leg_ff": {"rotate": keys([0, 30], [0.25, -30], [0.5, 30])},
                "leg_fb": {"rotate": keys([0, -30], [0.25, 30], [0.5, -30])},
                "leg_bf": {"rotate": keys([0, -30], [0.25, 30], [0.5, -30])},
                "leg_bb": {"rotate": keys([0, 30], [0.25, -30], [0.5, 30])},
                "tail": {"rotate": keys([0, -10], [0.25, 10], [0.5, -10])},
            }),
            "idle": anim(1.4, {
                "tail": {"rotate": keys([0, 0], [0.7, 15], [1.4, 0])},
                "head": {"rotate": keys([0, 0], [0.7, -4], [1.4, 0])},
            }),
            "victory": anim(1.2, {
                "head": {"rotate": keys([0, 0], [0.3, 35], [0.9, 35], [1.2, 0])},
                "jaw": {"rotate": keys([0, 0], [0.3, -25], [0.9, -25], [1.2, 0])},
                "tail": {"rotate": keys([0, 0], [0.3, 25], [0.6, 10], [0.9, 25], [1.2, 0])},
            }),
        },
    }


# ----------------------------------------------------------------------------------------------
# Effects, traps and markers: one bone that grows, spins and fades.
# ----------------------------------------------------------------------------------------------

def fade(color, d, start=0.0):
    return keys([0, color + "ff"], [round(start, 3), color + "ff"], [d, color + "00"])


def burst(name, color, anim_name="animation", d=0.4):
    return {
        "name": name,
        "bones": [{"name": "root"}, {"name": "burst", "parent": "root", "scaleX": 0.2,
                                     "scaleY": 0.2}],
        "shapes": [shape("star", "burst", color + "ff", star(0, 0, 0.3, 0.12, 8)),
                   shape("core", "burst", WHITE + "ff", circ=circle(0, 0, 0.08))],
        "animations": {anim_name: anim(d, {
            "burst": {"scale": keys([0, 1, 1], [d * 0.5, 5, 5], [d, 6, 6]),
                      "rotate": keys([0, 0], [d, 45])},
        }, {"star": {"color": fade(color, d, d * 0.4)},
            "core": {"color": fade(WHITE, d, d * 0.3)}})},
    }


def level_up():
    d = 1.0
    return {
        "name": "fx_level_up",
        "bones": [{"name": "root"}, {"name": "arrow", "parent": "root"},
                  {"name": "ring", "parent": "root", "scaleY": 0.35}],
        "shapes": [shape("ring", "ring", GOLD + "ff", ngon(0, 0, 0.35, 16)),
                   shape("arrow", "arrow", "#5ee05eff",
                         poly((-0.06, 0), (0.06, 0), (0.06, 0.2), (0.14, 0.2), (0, 0.36),
                              (-0.14, 0.2), (-0.06, 0.2)))],
        "animations": {"animation": anim(d, {
            "arrow": {"translate": keys([0, 0, 0], [d, 0, 0.5])},
            "ring": {"scale": keys([0, 0.3, 0.3], [d * 0.5, 1.2, 1.2], [d, 1.4, 1.4])},
        }, {"ring": {"color": fade(GOLD, d, 0.4)}, "arrow": {"color": fade("#5ee05e", d, 0.6)}})},
    }


def merge():
    d = 0.8
    return {
        "name": "fx_merge",
        "bones": [{"name": "root"}, {"name": "swirl", "parent": "root"}],
        "shapes": [shape("swirl", "swirl", "#7fd4ffff", star(0, 0, 0.35, 0.18, 5)),
                   shape("glow", "swirl", "#ffffffff", circ=circle(0, 0, 0.12))],
        "animations": {"animation": anim(d, {
            "swirl": {"rotate": keys([0, 0], [d, 360]),
                      "scale": keys([0, 0.2, 0.2], [d * 0.4, 1.2, 1.2], [d, 0.6, 0.6])},
        }, {"swirl": {"color": fade("#7fd4ff", d, 0.5)}, "glow": {"color": fade(WHITE, d, 0.5)}})},
    }


def die():
    d = 1.0
    return {
        "name": "fx_die",
        "bones": [{"name": "root"}, {"name": "puff", "parent": "root", "y": 0.3},
                  {"name": "skull", "parent": "root", "y": 0.3}],
        "shapes": [shape("puff", "puff", "#ccccccff", ngon(0, 0, 0.3, 10)),
                   shape("skull", "skull", "#f5f5f5ff", circ=circle(0, 0, 0.12)),
                   shape("eyes", "skull", "#222222ff", rect(-0.06, 0.0, 0.06, 0.04))],
        "animations": {"die_enemy": anim(d, {
            "puff": {"scale": keys([0, 0.3, 0.3], [d * 0.4, 1.3, 1.3], [d, 1.6, 1.6])},
            "skull": {"translate": keys([0, 0, 0], [d, 0, 0.4])},
        }, {"puff": {"color": fade("#cccccc", d, 0.3)}, "skull": {"color": fade("#f5f5f5", d, 0.6)},
            "eyes": {"color": fade("#222222", d, 0.6)}})},
    }


def water_hit():
    d = 0.8
    drops = [shape("drop%d" % i, "splash", "#4fb3ffff",
                   poly((-0.03 + 0.12 * (i - 2), 0), (0.03 + 0.12 * (i - 2), 0),
                        (0.12 * (i - 2) * 1.4, 0.2 + 0.05 * (2 - abs(i - 2)))))
             for i in range(5)]
    return {
        "name": "fx_water_hit",
        "bones": [{"name": "root"}, {"name": "splash", "parent": "root"}],
        "shapes": drops,
        "animations": {"hit": anim(d, {
            "splash": {"scale": keys([0, 0.3, 0.2], [d * 0.4, 1.2, 1.4], [d, 1.4, 0.6])},
        }, {x["name"]: {"color": fade("#4fb3ff", d, 0.4)} for x in drops})},
    }


def focus():
    d = 1.0
    return {
        "name": "fx_focus",
        "bones": [{"name": "root", "scaleY": 0.45}, {"name": "ring", "parent": "root"}],
        "shapes": [shape("ring", "ring", "#ffe14dcc", ngon(0, 0, 0.42, 20)),
                   shape("inner", "ring", "#ffffff66", ngon(0, 0, 0.3, 20))],
        "animations": {"animation": anim(d, {
            "ring": {"scale": keys([0, 0.9, 0.9], [d / 2, 1.1, 1.1], [d, 0.9, 0.9])},
        })},
    }


def portal(name, color):
    d = 1.5
    return {
        "name": name,
        "bones": [{"name": "root", "scaleY": 0.5}, {"name": "spin", "parent": "root"}],
        "shapes": [shape("rim", "spin", color + "ff", star(0, 0, 0.42, 0.34, 12)),
                   shape("core", "spin", "#10102aff", ngon(0, 0, 0.3, 16))],
        "animations": {"animation": anim(d, {"spin": {"rotate": keys([0, 0], [d, -360])}})},
    }


def dark_icon():
    d = 1.2
    return {
        "name": "dark_icon",
        "bones": [{"name": "root"}, {"name": "mark", "parent": "root", "y": 0.3}],
        # A bright badge that reads on the night: gold rim, light face, a dark question mark.
        "shapes": [shape("rim", "mark", "#f2c14eff", ngon(0, 0, 0.27, 20)),
                   shape("face", "mark", "#f4f0ffff", ngon(0, 0, 0.22, 20)),
                   shape("hook", "mark", "#24204aff",
                         poly((-0.09, 0.06), (-0.09, 0.12), (-0.04, 0.16), (0.04, 0.16),
                              (0.09, 0.12), (0.09, 0.04), (0.03, -0.01), (0.03, -0.06),
                              (-0.03, -0.06), (-0.03, 0.02), (0.03, 0.06), (0.03, 0.1),
                              (-0.03, 0.1), (-0.03, 0.06))),
                   shape("dot", "mark", "#24204aff", circ=circle(0, -0.12, 0.035))],
        "animations": {"animation": anim(d, {
            "mark": {"translate": keys([0, 0, 0], [d / 2, 0, 0.05], [d, 0, 0])},
        })},
    }


def trap(kind):
    """Traps: "idle" (also "animation"), "attack" (one fight round) and "die"."""
    d = FIGHT_TIME
    bones = [{"name": "root"}, {"name": "piece", "parent": "root"}]
    if kind == "punji_stick":
        shapes = [shape("stake%d" % i, "piece", WOOD,
                        poly((-0.3 + 0.15 * i - 0.03, 0), (-0.3 + 0.15 * i + 0.03, 0),
                             (-0.3 + 0.15 * i, 0.25))) for i in range(5)]
        attack = {"piece": {"scale": keys([0, 1, 0.3], [d * 0.2, 1, 1.3], [d * 0.5, 1, 1],
                                          [d, 1, 1])}}
    elif kind == "stone":
        shapes = [shape("stone", "piece", "#7d7468", ngon(0, 0.18, 0.2, 7, 0.3)),
                  shape("crack", "piece", "#4a443c", rect(-0.02, 0.08, 0.02, 0.28))]
        attack = {"piece": {"translate": keys([0, 0, 0.8], [d * 0.4, 0, 0], [d * 0.5, 0, 0.05],
                                              [d, 0, 0])}}
    elif kind == "prickly_sphere":
        shapes = [shape("spikes", "piece", STEEL, star(0, 0.2, 0.24, 0.14, 10)),
                  shape("ball", "piece", "#5a5a66", circ=circle(0, 0.2, 0.15))]
        attack = {"piece": {"rotate": keys([0, 0], [d, -360]),
                            "translate": keys([0, -0.4, 0], [d * 0.5, 0, 0], [d, 0, 0])}}
    elif kind == "wall":
        shapes = [shape("wall", "piece", "#9a6b4a", rect(-0.3, 0, 0.3, 0.5)),
                  shape("mortar", "piece", "#6a4a33", rect(-0.3, 0.24, 0.3, 0.27))]
        attack = {"piece": {"translate": keys([0, 0, 0], [d * 0.2, 0.03, 0], [d * 0.4, -0.03, 0],
                                              [d, 0, 0])}}
    elif kind == "water_hole":
        bones[0]["scaleY"] = 0.45
        shapes = [shape("water", "piece", "#3c8ee0", ngon(0, 0, 0.4, 16)),
                  shape("steam", "piece", "#ffffff88", ngon(0, 0, 0.2, 12))]
        attack = {"piece": {"scale": keys([0, 1, 1], [d * 0.5, 1.15, 1.15], [d, 1, 1])}}
    else:
        raise ValueError(kind)
    idle = {"piece": {"scale": keys([0, 1, 1], [0.6, 1.03, 0.97], [1.2, 1, 1])}}
    die_anim = {"piece": {"scale": keys([0, 1, 1], [0.6, 0.0, 0.0])}}
    return {
        "name": "trap_" + kind,
        "bones": bones,
        "shapes": shapes,
        "animations": {
            "idle": anim(1.2, idle),
            "animation": anim(1.2, idle),
            "attack": anim(d, attack),
            "die": anim(0.6, die_anim),
        },
    }


WEAPONS = ["sword", "archery", "spear", "mace", "shield", "swordshield"]


def all_rigs():
    rigs = [hero(w) for w in WEAPONS] + [enemy(w) for w in WEAPONS]
    rigs += [ally(), princess(), boss(), wolf()]
    rigs += [burst("fx_hit_blue", "#6fb6ff"), burst("fx_hit_red", "#ff5a4a"), level_up(),
             merge(), die(), water_hit(), focus(), portal("teleport", "#9b6bff"), dark_icon()]
    rigs += [trap(k) for k in ["punji_stick", "stone", "prickly_sphere", "wall", "water_hole"]]
    return rigs


def dump(node, indent=0):
    """JSON where anything that fits in a line stays on one line, so that a rig reads like a
    table of bones, shapes and keys."""
    flat = json.dumps(node, separators=(", ", ": "))
    if len(flat) + indent <= 96 or not isinstance(node, (dict, list)) or not node:
        return flat
    pad = " " * (indent + 2)
    if isinstance(node, dict):
        items = ["%s%s: %s" % (pad, json.dumps(k), dump(v, indent + 2)) for k, v in node.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dump(v, indent + 2) for v in node]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def main():
    os.makedirs(OUT, exist_ok=True)
    for rig in all_rigs():
        path = os.path.join(OUT, rig["name"] + ".json")
        with open(path, "w") as f:
            f.write(dump(rig) + "\n")
    print("wrote %d rigs to %s" % (len(all_rigs()), os.path.normpath(OUT)))


if __name__ == "__main__":
    main()
