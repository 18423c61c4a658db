"""Paper dolls: the parts of each unit, and the portraits put together from them.

A figure faces right, with its feet at (0, 0) and y down, and stands about 80 tall.
"""
import zlib
from dataclasses import dataclass

from chrome import sunburst
from faces import HAIR, LINE, head, shaded
from kit import *
from weapons import KIND_OF, SHOOTS, shield, weapon

GUARDIAN, WARRIOR, ASSASSIN, MARKSMAN, MAGE, SUPPORT, BASE = 1, 2, 3, 4, 5, 6, 9
UNDEAD, CELESTIAL = 3, 4
RACE_COLORS = {1: "#c8702a/#4a1c10", 2: "#5a9ae6/#1a2c5c", 3: "#7a58b0/#1c1230", 4: "#6ad0d8/#1c4a70", 5: "#3cb09a/#10343c"}
# Creatures that are one icon from head to foot, and those of them that float.
WHOLE = {"slime", "giant-squid", "hydra", "evil-bat", "spectre", "floating-ghost"}
DRAGONS = {"dragon-head", "spiked-dragon-head", "sea-dragon"}
CRYSTALS = {"jitan": "#8fd8ff", "xinjidi_lan": "#4d93f0", "xinjidi_hong": "#e8483c"}
# The two camps' bases are dressings of the crystal unit, and play its clips.
CLIPS_OF = {"xinjidi_lan": "jitan", "xinjidi_hong": "jitan"}


@dataclass
class Look:
    res_name: str
    rig: str
    head: str
    skin: str
    cloth: str
    trim: str
    weapon: str = None
    race: int = 0
    role: int = 0
    female: bool = False

    @property
    def undead(self):
        return self.race == UNDEAD

    @property
    def hair(self):
        if self.head in ("old-king", "doctor-face") or self.race == CELESTIAL:
            return "#f4ecd8"
        return "#2a2230" if self.race in (1, UNDEAD) else HAIR[zlib.crc32(self.res_name.encode()) % 5]

    @property
    def shoots(self):
        return KIND_OF.get(self.weapon) in SHOOTS


@dataclass
class Part:
    """A piece that moves by itself, drawn round its pivot."""
    name: str
    pivot: tuple
    box: tuple  # x, y, width, height, from the pivot
    body: str


def looks():
    units = {unit["res_name"]: unit for unit in table("UnitInfoConfig").values()}
    for res_name, row in table("UnitLook").items():
        unit = units.get(res_name, {})
        yield Look(**row, race=unit.get("race", 0), role=unit.get("hero_type", 0), female=unit.get("mate") == 2)


def torso(look):
    cloth, trim = shaded(look.cloth), shaded(look.trim)
    if look.head == "mermaid":
        return path("M-10-24H10Q14-4 4 6L12 14L0 12L-10 17L-7 6Q-15-6-10-24Z", cloth, LINE) + path("M-10-17Q0-11 10-17", outline=3, stroke=look.trim)
    if look.role in (MAGE, SUPPORT) or look.role == BASE and look.female:
        return (path("M-10-25H10Q13-8 17 11Q0 16-17 11Q-13-8-10-25Z", cloth, LINE) + path("M0-23H5L7 13H-1Z", trim, 1)
                + path("M-15.5 8Q0 13 15.5 8", outline=2, stroke=look.trim) + path("M-12-9H12", outline=2.6))
    half = 15 if look.role == GUARDIAN else 11 if look.female else 13
    body = path(f"M{-half}-22Q0-29 {half}-22L{half - 1} 4Q0 7 {1 - half} 4Z", cloth, LINE)
    if look.role in (GUARDIAN, WARRIOR, BASE):
        body += path(f"M{4 - half}-22H{half - 3}V-12Q1-5 {4 - half}-12Z", "steel" if look.role == GUARDIAN else trim, 1.2)
    else:
        body += path(f"M{2 - half}-22L{half - 2}-6", outline=3, stroke="#6b4a2b")
    return body + rect(-half, -7, 2 * half, 4.5, "#4a3018", 1, 1) + rect(-1, -8, 6, 6.5, "gold", 1.2, 1)


def arm(look, hand, held=""):
    """From the shoulder to the hand, which closes over what it holds."""
    sleeve = inked_line(f"M0 0L{hand[0]} {hand[1]}", 5.5, mix(look.cloth, INK, 0.15), 1.5)
    pad = ellipse(0, -1, 6.5, 5.5, "steel" if look.role == GUARDIAN else shaded(look.trim), 1.4) if look.role in (GUARDIAN, WARRIOR, BASE) else ""
    return sleeve + pad + group(held, x=hand[0], y=hand[1]) + circle(*hand, 3.8, shaded(look.skin), 1.4)


def wing(color, feathered):
    if feathered:
        return path("M0 0Q-8-26-36-30Q-34-21-28-18Q-35-16-37-13Q-31-7-24-7Q-28-3-28 1Q-14 7 0 4Z", color, LINE)
    return path("M0 0L-12-34L-42-24Q-32-19-34-9Q-24-11-21-1Q-11-4 0 5Z", color, LINE) + path("M-12-34L-34-9M-12-34L-21-1", outline=1, opacity=0.5)


def wings(look, pivot, feathered):
    color = f"#ffffff/{look.trim}" if feathered else shaded(look.cloth)
    pair_of = group(wing(color, feathered), x=5, flip=True, scale=0.85) + group(wing(color, feathered), x=-3)
    return Part("wings", pivot, (-48, -38, 92, 48), pair_of)


def humanoid(look):
    parts = []
    if look.rig == "flier":
        parts += [] if look.head == "mermaid" else [wings(look, (0, -30), look.race == CELESTIAL)]
    elif look.role in (BASE, ASSASSIN) or look.race == CELESTIAL:
        cape = path("M-10 0Q-20 14-25 33Q-8 37 12 32L10 0Z", shaded(mix(look.cloth, INK, 0.3)), LINE)
        parts.append(Part("cape", (0, -39), (-28, -3, 44, 42), cape))
    if look.head != "mermaid":
        leg = inked_line("M0 0V9", 6, mix(look.cloth, INK, 0.55), 1.5) + path("M-4.5 8H3.5Q9 11 8.5 15H-4.5Z", "wood", 1.5)
        parts += [Part(name, (x, -16), (-7, -6, 18, 23), leg) for name, x in (("leg_far", 5), ("leg_near", -6))]
    guard = group(shield(look), x=-2, y=12) if look.role == GUARDIAN else ""
    return parts + [
        Part("body", (0, -16), (-20, -30, 40, 50), torso(look)),
        Part("head", (0, -41), (-36, -62, 72, 78), group(head(look), x=1, y=-16)),
        Part("hand", (-12, -35), (-19, -9, 34, 40), arm(look, (-4, 11)) + guard),
        Part("arm", (12, -35), (-10, -56, 62, 90), arm(look, (10, 9), weapon(look))),
    ]


def quadruped(look):
    skin, dragon, spider = shaded(look.skin), look.head in DRAGONS, look.head == "spider-face"
    far = mix(look.skin, INK, 0.35)

    def legs(color):
        if spider:
            return inked_line("M-6-4L-26-14L-36 16M-2 0L-14-6L-18 18M8 0L20-6L24 18M10-4L30-12L40 16", 3, color, 1.5)
        return inked_line("M-15-2L-18 8L-15 15H-12M14-2L15 15H19", 6, color, 1.5)

    tail = path("M2-5Q-14-2-26-20Q-24 8 2 7Z", skin, LINE) + (polygon([(-26, -28), (-20, -17), (-31, -16)], look.trim, 1.3) if dragon else "")
    body = ellipse(0, 0, 25, 18 if spider else 14, skin, LINE) + path("M-16 7Q0 14 18 6", outline=4, stroke=look.trim, opacity=0.7)
    face = (circle(0, -4, 16, skin, LINE) + path("M-3 9l2 9l3-8M6 9l3 8l2-10", "cream", 1.2)
            + "".join(circle(x, y, r, look.trim, 1) for x, y, r in [(0, -3, 4), (10, -3, 3.5), (-5, -11, 2), (5, -12, 2)])) if spider else head(look)
    return ([] if spider else [Part("cape", (-25, -28), (-34, -31, 40, 41), tail)]) + ([wings(look, (-6, -36), False)] if dragon else []) + [
        Part("leg_far", (0, -18), (-40, -18, 84, 40), legs(far)),
        Part("leg_near", (-5, -17), (-40, -18, 84, 40), legs(look.skin)),
        Part("body", (-3, -27), (-28, -21, 56, 42), body),
        Part("head", (15, -32), (-26, -44, 64, 60), group(face, x=6, y=-10)),
    ]


def dais(color, radius):
    return Part("ground", (0, 0), (-radius - 3, -radius / 2 - 3, 2 * radius + 6, radius + 12),
                ellipse(0, 5, radius, radius / 2.2, shaded(color), LINE) + ellipse(0, 0, radius * 0.9, radius / 2.5, "stone", LINE)
                + ellipse(0, 0, radius * 0.66, radius / 3.5, "none", 1.2, color))


def crystal(color):
    def shard(x, height, width, lean):
        outline = [(-width * 0.7, 0), (-width, -height * 0.78), (0, -height), (width, -height * 0.78), (width * 0.7, 0), (0, 4)]
        return group(polygon(outline, f"{mix(color, '#ffffff', 0.55)}/{mix(color, INK, 0.25)}", LINE),
                     polygon([(0, 4), (0, -height), *outline[3:5]], INK, opacity=0.22), x=x, rotate=lean)

    shards = shard(-14, 58, 10, -20) + shard(15, 64, 10, 19) + shard(0, 92, 14, 0) + shard(-18, 28, 7, -42) + shard(17, 32, 7, 38)
    return [dais(color, 50), Part("body", (0, 0), (-52, -100, 104, 110), halo(0, -46, 52, color, 0.6) + shards)]


def parts_of(look):
    """Back to front."""
    if look.res_name in CRYSTALS:
        return crystal(CRYSTALS[look.res_name])
    if look.rig in ("building", "spell") or look.head in WHOLE:
        whole = Part("body", (0, 0), (-42, -80, 84, 86), icon(look.head, 0, -37, 78, shaded(look.skin), 1.7))
        return [dais(look.cloth, 36), whole] if look.rig == "building" else [whole]
    if look.rig == "beast" or look.head in DRAGONS:
        return quadruped(look)
    return humanoid(look)


def figure(look):
    return "".join(group(part.body, x=part.pivot[0], y=part.pivot[1]) for part in parts_of(look))


def framed(look, x, y, scale):
    """The unit with its face at (x, y), or a spell's sign there."""
    if look.rig == "spell":
        return halo(x, y, 36 * scale, look.skin, 0.8) + icon(look.head, x, y + 4 * scale, 52 * scale, f"#ffffff/{look.skin}", 1.3 * scale)
    neck = next((part.pivot for part in parts_of(look) if part.name == "head"), None)
    if not neck:
        return group(figure(look), x=x, y=y + 32 * scale, scale=scale * (0.62 if look.res_name in CRYSTALS else 0.72))
    return group(figure(look), x=x - (neck[0] * 1.3 + 2) * scale, y=y - (neck[1] - 15) * scale, scale=scale)


def setting(look, width, height):
    color = RACE_COLORS.get(look.race) or f"{mix(look.skin, '#2c3a56', 0.55)}/#171f33"
    return rect(0, 0, width, height, color) + sunburst(width / 2, height * 0.42, max(width, height) * 0.7, "#ffffff", 0.35)


@template
def small_portraits():
    return {f"{look.res_name}_icon": Picture((96, 96), clipped(rect(0, 0, 96, 96, "#ffffff", 11), setting(look, 96, 96), framed(look, 47, 47, 1.42)))
            for look in looks()}


@template
def hero_portraits():
    """The head and shoulders on the backdrop of the unit's card, as a boss's warning shows it."""
    return {look.res_name: Picture((210, 210), clipped(rect(0, 0, 210, 210, "#ffffff", 22), setting(look, 210, 210), framed(look, 103, 108, 3.1)))
            for look in looks()}


@template
def big_portraits():
    """The whole figure, and the backdrop of its card. A spell's picture also goes by its bare name."""
    pictures = {}
    for look in looks():
        if look.rig == "spell":
            pictures[look.res_name] = whole = Picture((400, 440), framed(look, 200, 210, 5.4), scale=1, alone=True)
        else:
            shadow = ellipse(192, 414, 120, 20, INK, opacity=0.3)
            whole = Picture((400, 440), shadow + group(figure(look), x=192, y=410 - 30 * (look.rig == "building"), scale=3.5), scale=1.5, alone=True)
        pictures[f"{look.res_name}_big"] = whole
        pictures[f"{look.res_name}_bg"] = Picture((400, 440), setting(look, 400, 440), scale=0.4)
    return pictures


@template
def story_portraits():
    return {f"{look.res_name}_story": Picture((400, 380), framed(look, 180, 220, 4.6), scale=1.25, alone=True)
            for look in looks() if look.rig != "spell"}
