"""Pictures made of an icon: bare, or on a tile, a medal or a shield."""
from chrome import framed_box, framed_disc, sunburst
from kit import *


def corner_mark(mark, width, height):
    """A second, small icon in the lower right corner."""
    side = min(width, height) * 0.42
    return icon(mark, width - side * 0.62, height - side * 0.62, side, "amber", 2) if mark else ""


@template
def glyph(name, color="cream", size=80, mark=None, glow=None, holes=True, rotate=0, flip=False):
    """An outlined icon on nothing: items, currencies, menu entries."""
    width, height = pair(size)
    side = min(width, height)
    behind = halo(width / 2, height / 2, side / 2, light(glow), 0.9) if glow else ""
    shape = icon(name, width / 2, height / 2, side * 0.88, color, max(1.3, side / 44), INK if holes else None, rotate, flip)
    return Picture((width, height), behind + shape + corner_mark(mark, width, height))


@template
def tile(name=None, color="blue", size=96, ink="cream", frame="gold", mark=None):
    """An icon on a framed, lit tile: skills, portraits. Without an icon it is an empty slot."""
    width, height = pair(size)
    side = min(width, height)
    body = framed_box(width, height, color, 13, frame, 2.5)
    if not name:
        return Picture((width, height), body, (16,) * 4)
    body += sunburst(width / 2, height / 2, side * 0.47, "#ffffff", 0.4)
    body += icon(name, width / 2, height / 2, side * 0.74, ink, max(1.3, side / 56))
    return Picture((width, height), body + corner_mark(mark, width, height))


@template
def medal(name=None, color="purple", size=88, ink="cream", frame="gold", label=None):
    """An icon, or a number, on a framed disc."""
    half = size / 2
    body = framed_disc(half, half, half, color, frame)
    body += icon(name, half, half, size * 0.62, ink, max(1.2, size / 56)) if name else ""
    return Picture(pair(size), body + (text(label, half, half, size * 0.5, ink, size / 24) if label is not None else ""))


@template
def crest(name=None, color="red", size=96, ink="cream", frame="gold", label=None):
    """An icon, or a number, on a shield: ranks, unions."""
    shield = "M50 5C62 12 76 14 89 13C91 55 82 80 50 95C18 80 9 55 11 13C24 14 38 12 50 5Z"
    body = path(shield, "none", 8) + path(shield, color, 4, frame)
    body += icon(name, 50, 47, 54, ink, 1.8) if name else ""
    body += text(label, 50, 47, 44, ink, 3.5) if label is not None else ""
    return Picture(pair(size), group(body, scale=size / 100))


@template
def skill_icons():
    """The icons of the skills that scripts write, but for the blessings."""
    blessings = {row["skill_id"] for row in table("FightForeverRandomEventConfig").values()}
    return {f"skill_{look['id']}": tile(look["icon"], look["color"], 88) for look in table("SkillLook").values() if look["id"] not in blessings}


@template
def blessing_icons():
    looks = table("SkillLook")
    return {row["res_name"]: medal(looks[str(row["skill_id"])]["icon"], "teal", 120) for row in table("FightForeverRandomEventConfig").values()}
