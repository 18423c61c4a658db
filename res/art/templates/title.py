"""The title picture, in layers that the login scene moves against each other."""
import random

import props
from buildings import castle
from figures import figure, looks
from kit import *
from scenery import HEIGHT, WIDTH, _ridge

HORIZON = "#ffc978"


def _figure(res_name):
    return figure(next(look for look in looks() if look.res_name == res_name))


@template
def title_sky():
    chance = random.Random(7)
    parts = [rect(0, 0, WIDTH, HEIGHT, linear(("#1a2c86", 1, 0), ("#6a3cc8", 1, 0.26), ("#ff6f86", 1, 0.48), (HORIZON, 1, 0.64)))]
    parts += [circle(chance.uniform(0, WIDTH), chance.uniform(0, 220), chance.uniform(0.6, 1.7), "#ffffff",
                     opacity=chance.uniform(0.2, 0.8)) for _ in range(80)]
    parts += [halo(640, 440, 520, "#ffe2a0", 0.95), circle(640, 440, 170, "#fff4d0")]
    parts += [blurred(3, ellipse(chance.uniform(0, WIDTH), chance.uniform(220, 420), chance.uniform(90, 230), 12, "#ffd0b0"),
                      opacity=0.4) for _ in range(12)]
    return Picture((WIDTH, HEIGHT), "".join(parts), scale=1, alone=True)


@template
def title_land():
    chance = random.Random(11)
    parts = [_ridge(chance, 540, 170, 110, "#8a5a9c", HORIZON), _ridge(chance, 590, 120, 150, "#4c4684", "#b87890")]
    parts += [path("M0 800V590Q330 570 470 528Q640 496 810 528Q950 570 1280 590V800Z", "#6aa84e/#1c4a2c", 3)]
    parts += [path("M618 526Q590 620 400 800H880Q690 620 662 526Z", "#e8c888/#8a6438", 2.5), group(castle(), x=640, y=534, scale=0.72)]
    trees = [(x + chance.uniform(-12, 12), 548 + abs(x - 640) / 11 + chance.uniform(0, 26)) for x in range(0, WIDTH + 1, 34) if abs(x - 640) > 170]
    parts += [group(props.pine(), x=x, y=y, scale=chance.uniform(0.6, 0.95)) for x, y in sorted(trees, key=lambda tree: tree[1])]
    parts += [group(props.tuft("#2c6a34"), x=x, y=chance.uniform(650, 790), scale=1.3) for x in range(10, WIDTH, 23) if abs(x - 640) > 240]
    parts += [group(props.brazier(), x=640 + side * reach, y=y, scale=scale) for side in (-1, 1) for reach, y, scale in [(62, 572, 0.6), (112, 636, 0.85)]]
    parts += [rect(0, 600, WIDTH, 200, linear(("#0c1020", 0), ("#0c1020", 0.6)))]
    return Picture((WIDTH, HEIGHT), "".join(parts), scale=1.5, alone=True)


@template
def army(color, first, second, third, fourth, champion, flip=False):
    """Five units under a banner, back to front, who face right."""
    ranks = [(first, 70, 270, 1.9), (second, 200, 262, 1.8), (third, 316, 318, 1.9), (fourth, 66, 412, 2.3), (champion, 226, 430, 2.7)]
    parts = [group(props.banner(color), x=130, y=250, scale=2.3)]
    parts += [group(props.shadow(26), _figure(name), x=x, y=y, scale=scale) for name, x, y, scale in ranks]
    return Picture((430, 460), group(*parts, x=430 if flip else 0, flip=bool(flip)), scale=1.5, alone=True)


@template
def doll(res_name, scale, flip=False):
    width, height = round(130 * scale), round(114 * scale)
    return Picture((width, height), group(_figure(res_name), x=width / 2, y=height - 6 * scale, scale=scale, flip=bool(flip)), scale=1.5, alone=True)


@template
def pedestal():
    return Picture((420, 150), ellipse(210, 88, 200, 56, "slate", 4) + ellipse(210, 64, 200, 56, "stone", 4)
                   + ellipse(210, 64, 160, 42, "none", 4, "gold") + ellipse(210, 66, 110, 24, INK, opacity=0.3))


@template
def trench():
    return Picture((127, 60), blurred(3, path("M-10 30L20 18L45 40L80 16L105 42L137 30", outline=12, stroke="#ff7020"))
                   + path("M0 26L20 18L45 40L80 16L105 42L127 26", outline=3, stroke="#ffe9a0"), alone=True)
