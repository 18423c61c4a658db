"""Battle effects: layouts with the animation `action`. What flies or points does so to the right."""
from functools import cache
from random import Random

from kit import *
from timelines import animation, joint, sprite, track

FLAT = 0.5  # a circle on the ground is half as high as wide


@cache
def shapes():
    """White pictures, which effects tint."""
    fade = linear(("#ffffff", 0), ("#ffffff", 0.9))
    return {
        "glow": Picture((96, 96), halo(48, 48, 48), scale=1),
        "spark": Picture((32, 32), polygon(star_points(16, 16, 16, 4.5, 4), "#ffffff")),
        "star": Picture((80, 80), polygon(star_points(40, 40, 40, 15, 8), "#ffffff")),
        "ring": Picture((128, 128), circle(64, 64, 62, radial(("#ffffff", 0), ("#ffffff", 0.12, 0.6), ("#ffffff", 0.6, 0.9), ("#ffffff", 1)))),
        "runes": Picture((128, 128), circle(64, 64, 61, "none", 3, "#ffffff") + circle(64, 64, 50, "none", 5, "#ffffff", stroke_dasharray="3 12.7")
                         + polygon(star_points(64, 64, 44, 25, 6), "none", 2, "#ffffff")),
        "slash": Picture((96, 96), path("M22 4Q104 48 22 92Q68 48 22 4Z", "#ffffff")),
        "claw": Picture((96, 96), "".join(path(f"M{x} 8Q{x + 34} 44 {x + 8} 88Q{x + 20} 46 {x} 8Z", "#ffffff") for x in (14, 32, 50))),
        "puff": Picture((64, 64), "".join(circle(*blob, "#ffffff/#c8c8c8") for blob in [(20, 38, 17), (44, 38, 17), (32, 24, 19)])),
        "column": Picture((64, 128), blurred(4, path("M16 0H48L54 112Q32 126 10 112Z", fade)), scale=1),
        "streak": Picture((128, 32), ellipse(64, 16, 64, 16, radial(("#ffffff", 1), ("#ffffff", 0), r=0.5)), scale=1),
        "bolt": Picture((256, 48), inked_line("M2 24L34 10L58 34L92 12L124 38L158 10L190 34L222 14L254 24", 4, "#ffffff", 0)),
    }


class Effect:
    def __init__(self, frames):
        self.frames, self.nodes, self.tracks, self.pictures = frames, [], [], {}
        self.random = Random(frames)

    def picture(self, name, color):
        """A white shape by its name, or else an icon in the colour. Gives the path and the tint that it needs."""
        if name in shapes():
            image, picture, tint = f"art_res/effects/{name}.png", shapes()[name], mix(light(color), dark(color), 0.25)
        else:
            image = f"art_res/effects/{name}_{color.replace('#', '').replace('/', '_')}.png"
            picture, tint = Picture((48, 48), icon(name, 24, 24, 43, color, 1.5)), None
        self.pictures[image] = picture
        return image, tint

    def add(self, name, color, size, x=0, y=0, flat=False, turn=None, add=False, **channels):
        """Shows a shape or icon, `size` wide. Keys lie at shares of the effect's length."""
        image, tint = self.picture(name, color)
        node_name = f"n{len(self.nodes)}"
        node = sprite(node_name, image, tint=tint, scale=size / self.pictures[image].size[0], rotation=turn, blend="add" if add else None)
        self.nodes.append(joint(None, node, x=x, y=y, scale=f"1,{FLAT}" if flat else None))
        moves = {channel.removeprefix("move_"): [(at * self.frames, *rest) for at, *rest in keys] for channel, keys in channels.items()}
        self.tracks += [track(node_name, **moves)] if moves else []
        return self

    def flash(self, color, size, start=0, y=0):
        return self.add("glow", color, size, y=y, scale=grow(start, 0.4), opacity=blink(start, start + 0.05, min(1, start + 0.55)))

    def ring(self, color, size, start=0):
        return self.add("ring", color, size, flat=True, scale=grow(start, 0.15), opacity=blink(start, start + 0.1, 1))

    def scatter(self, name, color, count, size, reach, start=0, lift=0):
        for n in range(count):
            x, y = around(0, 0, reach * self.random.uniform(0.6, 1), (n + self.random.random()) * 360 / count)
            self.add(name, color, size * self.random.uniform(0.7, 1.2), move_x=[(start, 0), (1, x, "out")],
                     move_y=[(start, 0), (1, y * (0.6 if lift else 1) + lift, "out")], rotation=[(0, 0), (1, self.random.uniform(-140, 140))],
                     opacity=[*blink(start, start + 0.04, 1)[:-1], ((start + 1) / 2, 255), (1, 0)])
        return self

    def layout(self):
        return Layout(f"<Node>{''.join(self.nodes)}\n{animation('action', self.frames, *self.tracks)}</Node>\n", self.pictures)


def grow(start, first):
    return [(start, first), (1, 1, "out")]


def blink(start, peak, end, opacity=255):
    return [(start, 0), (peak, opacity), (end, 0)]


def pulse(low, high):
    return [(0, low), (0.5, high, "in_out"), (1, low, "in_out")]


@template
def fx_hit(color="amber", shape="star", size=64):
    """A blow on a body. The shape is star, slash, claw, or an icon."""
    effect = Effect(20).flash(color, size * 1.6).add(shape, color, size, scale=grow(0, 0.5), opacity=blink(0, 0.1, 0.8))
    return effect.scatter("spark", color, 5, 15, size * 0.7).layout()


@template
def fx_burst(color="fire", debris="spark", size=260):
    """An explosion on the ground."""
    effect = Effect(38).ring(color, size).flash(color, size, y=24).add("star", color, size / 2, y=24, scale=grow(0, 0.3), opacity=blink(0, 0.06, 0.4))
    return effect.scatter(debris, color, 9, 30, size / 2, lift=36).layout()


@template
def fx_puff(color="steel", sign=None, size=110):
    """Smoke, and an icon rising out of it."""
    effect = Effect(44).scatter("puff", color, 7, size / 2.4, size / 2.4, lift=30)
    if sign:
        effect.add(sign, "ice", 44, move_y=[(0, 30), (1, 120, "out")], opacity=blink(0.1, 0.35, 1, 220))
    return effect.layout()


@template
def fx_pillar(color="gold", size=110, sign=None):
    """A column of light on a circle of runes: arrivals, summons and blinks."""
    effect = Effect(42).add("runes", color, size * 1.2, flat=True, rotation=[(0, 0), (1, 70)], scale=grow(0, 0.6), opacity=blink(0, 0.2, 1))
    effect.add("column", color, size, y=size * 0.82, scale_x=[(0, 0.2), (0.25, 1, "out"), (1, 0.1, "in")], opacity=blink(0, 0.15, 1))
    if sign:
        effect.add(sign, color, size / 2, move_y=[(0, 30), (1, size, "out")], opacity=blink(0, 0.25, 1))
    return effect.scatter("spark", color, 6, 18, size / 2, lift=size).layout()


@template
def fx_rise(sign="health-normal", color="lime", count=5, spread=34, size=20):
    """Signs floating upward: healing once, or burning in a loop."""
    effect = Effect(54).add("glow", color, spread * 3, opacity=blink(0, 0.3, 1, 150))
    for n in range(count):
        start = 0.45 * n / count
        effect.add(sign, color, size, x=spread * ((n * 0.618) % 1 * 2 - 1), move_y=[(start, -22), (start + 0.55, 40, "out")],
                   opacity=[(start, 0), (start + 0.1, 255), (start + 0.4, 255), (start + 0.55, 0)])
    return effect.layout()


@template
def fx_rain(sign, color, count=10, size=300, drop=40, turn=0, fall=0.22, spread=0.5):
    """Things falling on an area over `spread` of the effect, each taking `fall` of it to come down. One large one is a
    meteor. A spell that strikes once, as the effect starts, has them land at once."""
    effect = Effect(60).add("ring", color, size, flat=True, opacity=blink(0, 0.15, 1, 200))
    for n in range(count):
        start = spread * n / count
        x, y = around(0, 0, size * 0.42 * (n / count) ** 0.5, n * 137.5)
        land = start + fall
        effect.add(sign, color, drop, x=x, y=y * FLAT + drop / 3, turn=turn or None, move_x=[(start, -110), (land, 0, "in")],
                   move_y=[(start, 300), (land, 0, "in")], opacity=[(start, 0), (start + min(0.05, fall / 2), 255), (land + 0.02, 255), (land + 0.1, 0)])
        effect.add("star", color, drop * 1.4, x=x, y=y * FLAT, scale=grow(max(start, land - 0.02), 0.5), opacity=blink(max(start, land - 0.02), land + 0.02, land + 0.28))
    return (effect.scatter("spark", color, 10, 30, size / 2, fall, 30) if count == 1 else effect).layout()


@template
def fx_sweep(color="steel", direction="right", shape="slash", size=130):
    """A wave going out in front of a unit: right, up_right or down_left."""
    x, y, turn = {"right": (1, 0, 0), "up_right": (0.9, 0.45, -27), "down_left": (-0.9, -0.45, 153)}[direction]
    effect = Effect(30)
    for n in range(3):
        start = 0.12 * n
        effect.add(shape, color, size * (1 - 0.2 * n), y=30, turn=turn, move_x=[(start, 0), (1, x * size * 1.6, "out")],
                   move_y=[(start, 0), (1, y * size * 1.6, "out")], scale=grow(start, 0.5), opacity=blink(start, start + 0.15, 1))
    return effect.layout()


@template
def fx_mark(sign, color="amber", size=30):
    """An icon that bobs over a head."""
    return Effect(60).add(sign, color, size, move_y=pulse(0, 6), scale=pulse(1, 1.1)).layout()


@template
def fx_orbit(sign="round-star", color="yellow", count=3, radius=24, size=18):
    """Icons that circle: a stun, or guarding orbs."""
    effect = Effect(54)
    for n in range(count):
        points = [around(0, 0, radius, 30 * step + 360 * n / count) for step in range(13)]
        effect.add(sign, color, size, move_x=[(step / 12, x) for step, (x, _) in enumerate(points)],
                   move_y=[(step / 12, y * 0.35) for step, (_, y) in enumerate(points)])
    return effect.layout()


@template
def fx_bubble(color="azure", size=104, sign=None):
    """A shield round a body."""
    effect = Effect(70).add("ring", color, size, scale=pulse(0.96, 1.03), opacity=pulse(170, 230))
    return (effect.add(sign, color, size * 0.7, opacity=pulse(110, 160)) if sign else effect).layout()


@template
def fx_aura(color="gold", size=100):
    """A circle of runes turning on the ground."""
    effect = Effect(120).add("glow", color, size * 1.3, flat=True, opacity=pulse(120, 200))
    return effect.add("runes", color, size, flat=True, rotation=[(0, 0), (1, 60)]).layout()


@template
def fx_shot(color="fire", sign=None, size=30, turn=0, spin=False):
    """A missile with a short tail: a ball of light, or an icon turned by `turn` to point right."""
    effect = Effect(24).add("streak", color, size * 2.6, x=-size * 0.7, opacity=pulse(170, 255))
    if sign:
        return effect.add(sign, color, size, turn=turn or None, **({"rotation": [(0, 0), (1, 360)]} if spin else {})).layout()
    return effect.add("glow", color, size * 2, scale=pulse(0.9, 1.15)).add("star", "white", size * 0.7, rotation=[(0, 0), (1, 90)]).layout()


@template
def fx_beam(color="ice", jagged=False, frames=12):
    """A beam 256 long, from the origin to the right. The node `chain` tells its size."""
    effect = Effect(frames).add("streak", color, 280, x=128, scale_y=pulse(0.5, 0.7))
    effect.nodes.append(joint("chain", x=128, size="256,48"))
    if jagged:
        return effect.add("bolt", "white", 256, x=128, scale_y=[(0, 1), (0.49, 1), (0.5, -1), (1, -1)]).layout()
    return effect.add("streak", "white", 270, x=128, scale_y=pulse(0.16, 0.24)).layout()


@template
def fx_words(words, color="amber", seconds=1):
    """Words stamped on the screen one after another."""
    words, frames = words.split(), round(60 * seconds)
    pictures = {f"art_res/effects/word_{word.strip('!')}.png": Picture((90 * len(word) + 30, 150), text(word, 45 * len(word) + 15, 75, 120, color, 9), scale=1)
                for word in words}
    nodes = "".join(sprite(f"n{n}", image) for n, image in enumerate(pictures))
    tracks = [track(f"n{n}", scale=[(n * frames, 2.2), (n * frames + 10, 1, "back_out")],
                    opacity=[(n * frames, 0), (n * frames + 6, 255), ((n + 0.75) * frames, 255), ((n + 1) * frames, 0)]) for n in range(len(words))]
    return Layout(f"<Node>{nodes}{animation('action', frames * len(words), *tracks)}</Node>", pictures)
