"""Landscapes that fill the screen, and the game's logo."""
import random

from kit import INK, Picture, blurred, circle, dark, ellipse, group, halo, icon, light, linear, mix, path, polygon, rect, template, text

WIDTH, HEIGHT = 1280, 800


def _ridge(chance, base, rise, step, color, haze):
    """A chain of peaks whose feet vanish in the haze."""
    peaks = [(x + chance.uniform(-0.3, 0.3) * step, base - rise * chance.uniform(0.55, 1) if i % 2 else base - rise * chance.uniform(0.1, 0.4))
             for i, x in enumerate(range(-step, WIDTH + 2 * step, step))]
    lit = "".join(polygon([left, top, (top[0] - step * 0.15, base)], "#ffffff", opacity=0.07)
                  for left, top in zip(peaks[::2], peaks[1::2]))
    return polygon([(-step, HEIGHT), *peaks, (WIDTH + step, HEIGHT)], linear(color, mix(color, haze, 0.7), haze)) + lit


def _pine(x, y, height, color):
    return "".join(polygon([(x, y - height * (1 - tier / 4)), (x + height * (0.14 + tier * 0.06), y - height * (0.52 - tier / 4)),
                            (x - height * (0.14 + tier * 0.06), y - height * (0.52 - tier / 4))], color) for tier in range(3))


def _tower(x, width, height, color):
    half = width / 2
    top = -height - width * 1.15
    return (rect(x - half, -height, width, height, color)
            + polygon([(x - half - 7, -height), (x, top), (x + half + 7, -height)], color)
            + path(f"M{x} {top + 4}v-26l22 6l-22 7", color, outline=2, stroke=color)
            + rect(x - 4, 16 - height, 8, 17, "#ffd98a", radius=4))


def _castle(color):
    """Stands on the origin."""
    battlements = "".join(rect(x, -82, 12, 14, color) for x in range(-130, 130, 22))
    towers = "".join(_tower(*tower, color) for tower in [(-135, 38, 112), (-58, 34, 150), (0, 54, 176), (62, 34, 136), (135, 38, 112)])
    return rect(-135, -70, 270, 110, color) + battlements + towers + path("M-17 4v-34a17 17 0 0 1 34 0v34z", "#ffd98a")


@template
def scenery(sky, glow, left, right, flier, loose=False):
    """Two champions, as icons, before a castle at dusk. `sky` is the colour overhead, `glow` that of the horizon."""
    chance = random.Random(sky + glow)
    night, haze = mix(dark(sky), "#000000", 0.35), mix(light(glow), dark(glow), 0.35)
    far, middle, near = (mix(haze, night, share) for share in (0.45, 0.72, 0.93))
    parts = [rect(0, 0, WIDTH, HEIGHT, linear((night, 1, 0), (mix(light(sky), night, 0.35), 1, 0.32), (haze, 1, 0.62)))]
    parts += [circle(chance.uniform(0, WIDTH), chance.uniform(0, 260), chance.uniform(0.6, 1.8), "#ffffff",
                     opacity=chance.uniform(0.2, 0.8)) for _ in range(90)]
    parts += [halo(640, 440, 440, light(glow), 0.9), circle(640, 440, 150, mix(light(glow), "#ffffff", 0.6))]
    parts += [blurred(4, ellipse(chance.uniform(0, WIDTH), chance.uniform(230, 400), chance.uniform(90, 220), 11, light(glow)),
                      opacity=0.3) for _ in range(9)]
    parts += [icon(flier, x, y, size, middle, outline=0, holes=None) for x, y, size in [(860, 300, 74), (930, 262, 40), (410, 310, 46)]]
    parts += [_ridge(chance, 580, 190, 110, far, haze), _ridge(chance, 640, 130, 150, middle, far)]
    parts += [group(_castle(near), x=640, y=580), path("M180 800Q420 585 640 578Q860 585 1100 800Z", near)]
    parts += [_pine(x, 700 - abs(x - 640) / 14, chance.uniform(70, 150), near) for x in range(0, WIDTH, 26) if abs(x - 640) > 220]
    parts += [path("M0 800V610Q250 590 470 690Q640 720 810 690Q1030 590 1280 610V800Z", mix(near, "#000000", 0.45))]
    for name, x, color in [(left, 215, "steel"), (right, WIDTH - 215, "gold")]:
        parts += [halo(x, 470, 250, light(glow), 0.35), icon(name, x, 475, 320, color, outline=5, flip=x > 640)]
    return Picture((WIDTH, HEIGHT), "".join(parts), scale=1, alone=True, loose=bool(loose))


@template
def logo(words):
    shield = "M200 14h120v70q0 62 -60 92q-60 -30 -60 -92z"
    return Picture((520, 200), icon("crossed-swords", 260, 100, 190, "steel", outline=3) + path(shield, "crimson", outline=10)
                   + path(shield, outline=4, stroke="gold") + text(words, 260, 101, 108, INK, 8) + text(words, 260, 94, 108, "gold", 6))
