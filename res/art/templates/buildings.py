"""The buildings and landmarks of the home town, each standing on (0, 0)."""
from chrome import framed_disc
from figures import crystal
from kit import *
from props import banner, brazier, bush, gems, pillar, rock

LINE = 3
PLASTER = "#fff3d6/#dcc090"
LIT = "#fff0a0/#f0a830"


def door(x=0, width=30, height=46, color="wood"):
    half = width / 2
    return path(f"M{x - half} 0V{half - height}A{half} {half} 0 0 1 {x + half} {half - height}V0Z", color, 2.5) + path(f"M{x} 0V{-height}", outline=1.4, opacity=0.5)


def window(x, y, size=18):
    return rect(x - size / 2, y - size * 0.6, size, size * 1.2, LIT, size / 3, 2.2) + path(f"M{x} {y - size * 0.6}v{size * 1.2}M{x - size / 2} {y}h{size}", outline=1.4)


def masonry(width, height, color="stone"):
    bricks = "".join(path(f"M{x} {y}h13", outline=2, opacity=0.22) for y in range(-12, 6 - height, -17)
                     for x in range(6 - width // 2 + y % 2 * 14, width // 2 - 16, 31))
    return rect(-width / 2, -height, width, height, color, 3, LINE) + bricks


def house(width, height, roof, wall=PLASTER):
    """A gabled, timber-framed house with its side going back to the right."""
    half, peak, depth = width / 2, -height - width * 0.42, width * 0.36
    side = polygon([(half, 0), (half + depth, -16), (half + depth, -height - 16), (half, -height)], mix(dark(wall), INK, 0.2), LINE)
    slope = [(0, peak - 8), (depth, peak - 24), (half + depth + 14, -height - 10), (half + 14, -height + 6)]
    shingles = "".join(path(f"M{share * (half + 14)} {peak - 8 + share * (14 - height - peak)}l{depth} -16", outline=1.6, opacity=0.3) for share in (0.25, 0.5, 0.75))
    front = polygon([(-half, 0), (-half, -height), (0, peak), (half, -height), (half, 0)], wall, LINE)
    beams = path(f"M{-half} {-height}H{half}M{4 - half} -3V{-height}M{half - 4} -3V{-height}", outline=5, stroke="#7a4e24")
    eaves = inked_line(f"M{-half - 11} {3 - height}L0 {peak - 5}L{half + 11} {3 - height}", 9, light(roof), 2.6)
    return side + front + beams + polygon(slope, roof, LINE) + shingles + eaves


def tower(width, height, roof, color="stone", flag=None):
    half, tip = width / 2, -height - width * 1.1
    top = (path(f"M{-half - 10} {4 - height}Q{-half / 2} {-height - width / 2} 0 {tip}Q{half / 2} {-height - width / 2} {half + 10} {4 - height}Q0 {16 - height} {-half - 10} {4 - height}Z", roof, LINE)
           if roof else battlement(width + 12, -height, color))
    pennant = path(f"M0 {tip + 4}v-30", outline=3) + path(f"M1 {tip - 26}l30 8l-30 9Z", flag, 2.2) if flag else ""
    return pennant + masonry(width, height, color) + rect(half * 0.45, -height, half * 0.55, height, INK, opacity=0.13) + window(0, 36 - height, 14) + top


def battlement(width, y, color="stone"):
    count = max(2, round(width / 30))
    step = width / (2 * count - 1)
    return path(f"M{-width / 2} {y + 8}V{y - 18}" + f"h{step}v11h{step}v-11" * (count - 1) + f"h{step}V{y + 8}Z", color, LINE)


def sign(name, x, y, color="blue", radius=21):
    return framed_disc(x, y, radius, color) + icon(name, x, y, radius * 1.3, "cream", 1.1)


def crate(x, y=0, size=30):
    return rect(x, y - size, size, size, "wood", 2, 2.5) + path(f"M{x} {y}l{size} {-size}M{x} {y - size}l{size} {size}", outline=1.6, opacity=0.5)


def chimney(x, y):
    return "".join(circle(x + 10 + 9 * n, y - 16 - 17 * n, 9 + 3 * n, "#ffffff", opacity=0.7 - 0.2 * n) for n in range(3)) + rect(x, y, 20, 48, "stone", 2, LINE)


def steps(width, count=3, color="stone"):
    return "".join(rect(14 * n - width / 2, -12 * (n + 1), width - 28 * n, 13, color, 4, 2.5) for n in range(count))


def dome(radius, y, color):
    return path(f"M{-radius} {y}A{radius} {radius} 0 0 1 {radius} {y}Z", color, LINE) + ellipse(-radius * 0.4, y - radius * 0.55, radius * 0.2, radius * 0.12, "#ffffff", opacity=0.4)


def shop_of(roof, trade, color, *yard, wall=PLASTER, smoke=False):
    return group(chimney(34, -152) if smoke else "", house(116, 70, roof, wall), door(-20), window(26, -38), sign(trade, 0, -88, color), x=-18) + "".join(yard)


def castle():
    keep = group(masonry(150, 190), battlement(166, -190), window(-38, -150), window(38, -150), y=-30)
    gate = masonry(270, 104) + battlement(280, -104) + door(0, 70, 84) + sign("crown", 0, -122, "red", 26)
    return (group(tower(70, 250, "azure", flag="red"), y=-30) + keep + gate
            + "".join(group(tower(66, 160, "azure", flag="amber"), x=x, y=6) for x in (-150, 150)))


def mine():
    hill = polygon([(-112, 0), (-88, -84), (-36, -142), (34, -132), (92, -70), (114, 0)], "stone", LINE) + polygon([(34, -132), (92, -70), (114, 0), (56, 0)], INK, opacity=0.18)
    nuggets = "".join(polygon(star_points(x, y, 8, 6, 3), "yellow", 2) for x, y in [(-70, -66), (-14, -116), (62, -62), (44, -100)])
    return hill + nuggets + rect(-40, -74, 64, 74, "#1c1620") + inked_line("M-42-2V-76M26-2V-76M-52-78H36", 9, "#a87440", 2.5) + icon("mine-wagon", 62, -22, 62, "bronze", 2)


def log_pile(x):
    return "".join(circle(x + dx, dy, 12, "sand", 2.5) + circle(x + dx, dy, 5, "none", 1.3) for dx, dy in [(0, -10), (24, -10), (48, -10), (12, -31), (36, -31), (24, -52)])


def stall():
    awning = "".join(path(f"M{-84 + 28 * n}-128h28l{4 * n - 8} 46q-16 16-32 0Z", "red" if n % 2 else "cream", 2.5) for n in range(6))
    wares = "".join(icon(name, x, -56, 34, color, 1.5) for name, x, color in [("heart-bottle", -48, "red"), ("cut-diamond", 0, "ice"), ("scroll-unfurled", 48, "cream")])
    return rect(-80, -110, 160, 80, "#4a3018") + inked_line("M-82 0V-110M82 0V-110", 6, "#a87440", 2.5) + wares + rect(-90, -40, 180, 40, "wood", 4, LINE) + awning + sign("two-coins", 0, -142, "green")


def colosseum():
    arches = "".join(group(door(x, 24, 36, "#4a3018"), y=y) for y, xs in [(-8, range(-96, 97, 48)), (-62, range(-80, 81, 40))] for x in xs)
    return ("".join(group(banner(color), x=x, y=-70) for x, color in [(-96, "azure"), (80, "red")]) + masonry(216, 112, "sand") + masonry(244, 54, "sand")
            + battlement(224, -112, "sand") + arches + sign("crossed-swords", 0, -140, "red", 28))


def portal():
    swirl = halo(0, -98, 104, "#b468e8", 0.8) + ellipse(0, -98, 54, 70, radial("#ffffff", "#c88cff", "#5a20a8")) + icon("vortex", 0, -98, 96, "#ffffff", 0, None, opacity=0.45)
    stones = "".join(group(rect(-15, -13, 30, 26, "stone", 4, 2.5), x=66 * math.sin(math.radians(a)), y=-98 - 82 * math.cos(math.radians(a)), rotate=a) for a in range(-150, 151, 25))
    return swirl + stones + steps(190, 2)


DRAWINGS = {
    "zb": castle,
    "sjjt": lambda: group(pillar(), x=-74, y=-12, scale=0.9) + group(pillar(), x=74, y=-12, scale=0.9) + steps(200) + group(crystal("#b468e8")[1].body, y=-38, scale=1.45),
    "ck": lambda: group(house(140, 74, "bronze", "#e0b070/#a87440"), door(0, 62, 60), sign("locked-chest", 0, -98, "green"), x=-22) + crate(62, 6) + crate(-112, 6) + crate(-106, -24, 22),
    "fst": lambda: group(house(84, 54, "purple"), window(0, -28), x=36) + group(tower(72, 130, "purple", "steel"), door(), sign("spell-book", 0, -68, "purple", 17), halo(0, -214, 26, "#dc9cff"), x=-40, y=4),
    "jjc": lambda: ellipse(0, -14, 116, 34, "sand", LINE) + group(path("M-60 0L0-104L60 0Z", "cream", LINE), path("M-18 0L0-104L18 0Z", "red", 2.5), x=-40, y=-22)
                   + icon("target-dummy", 44, -48, 76, "sand", 2) + group(banner(), x=72, y=-16, scale=1.2) + icon("archery-target", -84, -18, 46, "red", 2),
    "mf": lambda: shop_of("teal", "scroll-unfurled", "teal", group(bush(), x=86, y=6)),
    "tjp": lambda: shop_of("slate", "anvil-impact", "red", icon("anvil", 80, -16, 50, "steel", 2), wall="stone", smoke=True),
    "lg": mine,
    "mgf": lambda: shop_of("green", "wood-axe", "green", log_pile(50), wall="#e0b070/#a87440"),
    "mbf": lambda: shop_of("amber", "bread", "orange", icon("flour", 82, -18, 44, "cream", 2), smoke=True),
    "sjgf": lambda: masonry(124, 62, "steel") + dome(66, -60, "ice") + door(0, 34, 50, "azure") + group(gems(), y=-118, scale=1.1) + group(gems("violet"), x=-80, y=4) + group(gems(), x=82, y=4, scale=0.8),
    "transfer_portal": portal,
    "shop": stall,
    "magic_house": lambda: group(house(132, 100, "red"), door(-28, 34, 52), window(28, -32), window(-28, -76), window(28, -76), sign("beer-stein", 0, -122, "orange", 23), x=-22) + icon("barrel", 88, -18, 46, "wood", 2),
    "union": lambda: "".join(group(tower(48, 104, None), x=x) for x in (-84, 84)) + masonry(130, 92) + polygon([(-78, -90), (0, -150), (78, -90)], "azure", LINE) + door(0, 46, 62) + sign("shaking-hands", 0, -106, "blue", 23),
    "herobattle": lambda: steps(170, 2) + group(masonry(92, 44), y=-24) + icon("winged-sword", 0, -138, 150, "gold", 2.6) + "".join(group(brazier(), x=x, y=4) for x in (-96, 96)),
    "horoscope": lambda: group(rect(-9, -96, 20, 90, "bronze", 3, 2.5), rect(-13, -104, 28, 14, "gold", 3, 2.5), x=8, y=-110, rotate=42) + masonry(112, 100, "steel") + dome(64, -98, "blue") + door() + sign("polar-star", 0, -74, "blue", 17),
    "portal": colosseum,
    "coach": lambda: icon("old-wagon", 0, -52, 130, "#fff3d6/#a87440", 2.5) + crate(-84, 4, 26) + group(rock(), x=78, y=6, scale=0.5),
}


def _ground_shadow(width):
    return ellipse(0, -2, width * 0.47, 22, "#000000", opacity=0.22)


@template
def town_building(name, height=None, shadow="yes"):
    """260 by 260 (the castle 420 by 430), standing 24 above the lower edge; or shrunk to a height. Without its shadow
    for a town that lays the shadow under it on its own."""
    width, full = (420, 430) if name == "zb" else (260, 260)
    scale = (height or full) / full
    body = group(_ground_shadow(width) if shadow == "yes" else "", DRAWINGS[name](), x=width / 2, y=full - 24)
    return Picture((round(width * scale), round(full * scale)), group(body, scale=scale), scale=1.6 if not height else None)


@template
def town_building_shadow(name):
    """The shadow of a town building alone, on a canvas of the building's, a little wider and softer than the one it
    carries, since it falls on the ground around the building's base plate."""
    width, full = (420, 430) if name == "zb" else (260, 260)
    shade = ellipse(0, -2, width * 0.5, 30, radial(("#000000", 0.4), ("#000000", 0.3), ("#000000", 0)))
    return Picture((width, full), group(shade, x=width / 2, y=full - 24), scale=1.6)


@template
def tile_base(size="1"):
    """A paved plate of the tile-map town, a diamond twice as wide as high filling its canvas: 1 a building's of five
    tiles a side, 2 the arena's of nine, with more and smaller flags."""
    across = 5 if size == "1" else 9
    width, height = 320, 160
    top, right, bottom, left = (width / 2, 2), (width - 2, height / 2), (width / 2, height - 2), (2, height / 2)
    plate = polygon([top, right, bottom, left], linear("#b8ab8c", "#7d7058"), 3, "#4a4030")
    joints = ""
    for step in range(1, across):
        share = step / across
        joints += path(f"M{left[0] + (top[0] - left[0]) * share:.1f} {left[1] + (top[1] - left[1]) * share:.1f}"
                       f"L{bottom[0] + (right[0] - bottom[0]) * share:.1f} {bottom[1] + (right[1] - bottom[1]) * share:.1f}",
                       outline=1.2, stroke="#5e5442", opacity=0.55)
        joints += path(f"M{top[0] + (right[0] - top[0]) * share:.1f} {top[1] + (right[1] - top[1]) * share:.1f}"
                       f"L{left[0] + (bottom[0] - left[0]) * share:.1f} {left[1] + (bottom[1] - left[1]) * share:.1f}",
                       outline=1.2, stroke="#5e5442", opacity=0.55)
    rim = polygon([(top[0], top[1] + 8), (right[0] - 16, right[1]), (bottom[0], bottom[1] - 8), (left[0] + 16, left[1])],
                  "none", 2, "#e6dcc0", opacity=0.35)
    return Picture((width, height), plate + joints + rim)
