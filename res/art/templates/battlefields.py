"""The ground of a battle: the maps' lane of 8 by 20 isometric tiles, centred in a landscape."""
from dataclasses import dataclass
from random import Random

from kit import *
from props import *
from timelines import animation, sprite, track

WIDTH, HEIGHT = 1900, 1360
HALF_WIDTH, HALF_LENGTH = 4, 10  # of the lane, in tiles


@dataclass
class Landscape:
    ground: str
    paving: str
    props: list
    specks: list
    density: int = 260
    pools: str = None
    floats: bool = False  # the lane hangs in the air


def landscapes():
    grass = [tuft("#2f7a38"), tuft("#8ad060"), tuft("#2f7a38"), flower("#ffffff"), flower("#ffb3d1")]
    pebbles = [ellipse(0, 0, 7, 3.5, "#000000", opacity=0.18), path("M-14 0l9-3l7 4l11-3", outline=1.6, opacity=0.25)]
    return {
        "meadow": Landscape("#62b04c/#3a7e3a", "#c4a672", [pine(), pine(), oak(), bush(), rock()], grass, pools="#6db9f7"),
        "forest": Landscape("#3a8048/#1c4a34", "#b09868", [pine(), pine("#2f8a68/#0e3a30"), oak("#4fa850/#1a5030"), mushroom(), bush("green")], grass[:3], 420),
        "canyon": Landscape("#e0aa66/#b06c3c", "#c9b088", [spire(), rock("bronze"), rock("bronze"), cactus()], pebbles, 130),
        "fire": Landscape("#52383a/#281a20", "#94807a", [spire("black"), rock("black"), dead_tree(), brazier()], pebbles, 130, "#ff7a1a"),
        "mine": Landscape("#6a6470/#3a3644", "#b8a488", [rock("grey"), spire("grey"), gems(), gems("violet"), gems("yellow")], pebbles, 160),
        "arena": Landscape("#d8b878/#a07c48", "#b8ad98", [pillar(), banner(), banner("azure"), brazier(), rock()], pebbles, 70),
        "castle": Landscape("#6aa858/#3e7444", "#a8a9a8", [turret(), turret("red"), banner(), oak(), bush(), bush()], grass, 110),
        "clouds": Landscape("#9fd4ff/#4a8ae0", "#bfb8ac", [cloud(0.9), cloud(0.6)], [], 70, floats=True),
    }


def point(across, along):
    """Tiles from the lane's centre; `along` grows towards the enemy."""
    return WIDTH / 2 + 64 * (across + along), HEIGHT / 2 + 32 * (across - along)


def tiles_of(x, y):
    dx, dy = (x - WIDTH / 2) / 64, (y - HEIGHT / 2) / 32
    return (dx + dy) / 2, (dx - dy) / 2


def slab(left, near, right, far):
    return [point(left, near), point(right, near), point(right, far), point(left, far)]


def lane(land, random):
    rim = slab(-HALF_WIDTH - 0.25, -HALF_LENGTH - 0.25, HALF_WIDTH + 0.25, HALF_LENGTH + 0.25)
    depth = 70 if land.floats else 12
    side = polygon([*rim[:3], *((x, y + depth) for x, y in reversed(rim[:3]))], mix(land.paving, INK, 0.5), 3)
    paving = ""
    for along in range(-HALF_LENGTH, HALF_LENGTH):
        # Each side's end is tinted with its colour.
        tint = mix(land.paving, "#5a8ee0" if along < 0 else "#e0604a", max(0, abs(along + 0.5) - 4) * 0.04)
        for across in range(-HALF_WIDTH, HALF_WIDTH):
            stone = mix(tint, "#ffffff" if (across + along) % 2 else INK, random.uniform(0.01, 0.07))
            paving += polygon(slab(across, along, across + 1, along + 1), stone, 1.5, mix(tint, INK, 0.2))
    middle = polygon(slab(-HALF_WIDTH, -0.04, HALF_WIDTH, 0.04), "#ffffff", opacity=0.4)
    ring = ellipse(WIDTH / 2, HEIGHT / 2, 150, 75, "none", 5, "#ffffff", opacity=0.3)
    return side + polygon(rim, mix(land.paving, INK, 0.25), 3) + paving + middle + ring


def scatter(random, count, margin, spacing, height=0):
    """Places clear of the lane and of each other, back to front. Things of some height keep from hiding the lane."""
    def clear(x, y):
        across, along = tiles_of(x, y)
        return abs(across) > HALF_WIDTH + margin or abs(along) > HALF_LENGTH + margin

    places = []
    for _ in range(count):
        x, y = random.uniform(0, WIDTH), random.uniform(0, HEIGHT + height)
        if clear(x, y) and clear(x, y - height) and all((x - a) ** 2 + (y - b) ** 2 > spacing ** 2 for a, b in places):
            places.append((x, y))
    return sorted(places, key=lambda place: place[1])


def pool(x, y, color):
    return (halo(x, y, 190, color, 0.35) + ellipse(x, y, 128, 56, "#000000", opacity=0.25)
            + ellipse(x, y + 2, 120, 50, f"{mix(color, INK, 0.25)}/{mix(color, '#ffffff', 0.3)}", 3)
            + path(f"M{x - 60} {y}h40M{x + 10} {y + 18}h50", outline=3, stroke="#ffffff", opacity=0.5))


@template
def battlefield(style):
    land, random = landscapes()[style], Random(style)
    body = rect(0, 0, WIDTH, HEIGHT, radial(light(land.ground), dark(land.ground), r=0.75))
    body += "".join(ellipse(x, y, random.uniform(70, 190), random.uniform(30, 70), random.choice(["#ffffff", "#000000"]), opacity=0.04)
                    for x, y in scatter(random, 120, 0, 60))
    body += "".join(group(random.choice(land.specks), x=x, y=y) for x, y in scatter(random, 500, 0.6, 30) if land.specks)
    pools = [point(-8.5, 0), point(8.5, 3)] if land.pools else []
    body += "".join(pool(x, y, land.pools) for x, y in pools)
    props = "".join(group(random.choice(land.props), x=x, y=y, scale=random.uniform(0.85, 1.25), flip=random.random() < 0.5)
                    for x, y in scatter(random, land.density, 0.9, 62, 90)
                    if all(abs(x - a) > 150 or not -70 < y - b < 130 for a, b in pools))
    return Picture((WIDTH, HEIGHT), body + (props + lane(land, random) if land.floats else lane(land, random) + props))


@template
def battlefield_layers(style, motes="#ffffff"):
    """The backdrop, the shadows of clouds on the ground, the motes in the air, and the plinth of a base."""
    cloud_image, mote_image, frames, random = "map/cloud.png", "map/mote.png", 3600, Random(style)
    pictures = {cloud_image: Picture((260, 150), blurred(9, group(cloud(), x=125, y=95, scale=1.15)), scale=0.5),
                mote_image: Picture((16, 16), halo(8, 8, 8))}

    def drifters(image, count, drift, opacity, **style):
        nodes = "".join(sprite(f"n{n}", image, random.uniform(-800, 600), random.uniform(-480, 400), **style) for n in range(count))
        tracks = [track(f"n{n}", x=[(0, 0), (frames, drift * random.uniform(0.5, 1))], y=[(0, 0), (frames, drift * random.uniform(0, 0.4))],
                        opacity=[(0, 0), (random.uniform(60, 600), opacity), (random.uniform(2800, 3400), opacity), (frames, 0)])
                  for n in range(count)]
        return Layout(f"<Node>{nodes}{animation('action', frames, *tracks)}</Node>", pictures)

    def still(node):
        return Layout(f"<Node>{node}{animation('action', 60)}</Node>")

    return {"bg": still(sprite("Fight_Bg", f"map/{style}.png")), "base": still(sprite("plinth", "art_res/dolls/jitan_ground.png")),
            "ground": drifters(cloud_image, 4, 500, 22, tint="#000000", scale=2.6), "sky": drifters(mote_image, 24, 700, 170, tint=motes)}
