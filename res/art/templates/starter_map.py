"""The marks of the starter map: its trail and the ground under its points; and the skills that the guide shows."""
import math
from random import Random

from kit import *


@template
def trail(color="#f4d27a"):
    """Footprints along a road, left to right: a layout stretches and turns them between two points."""
    dots = [ellipse(10 + 20 * step, 8 + (3 if step % 2 else -3), 6, 4, color, 1.5) for step in range(6)]
    return Picture((124, 20), "".join(dots))


@template
def plinth(color="stone"):
    """The ground a point stands on."""
    return Picture((150, 70), ellipse(75, 42, 70, 24, INK, opacity=0.3) + ellipse(75, 34, 66, 24, color, 3)
                   + ellipse(75, 30, 50, 16, "none", 2, "#ffffff", opacity=0.4))


def _flame(x, y, height, degrees, color):
    """A tongue of fire standing on (x, y), leaning outwards by the angle."""
    tongue = path(f"M-9 0Q-12 {-height * 0.5:.1f} 0 {-height:.1f}Q12 {-height * 0.5:.1f} 9 0Z", color, 2)
    return group(tongue, x=x, y=y, rotate=degrees)


def _fire_ring(phase):
    pulse = 0.5 + 0.5 * math.sin(2 * math.pi * phase)
    body = halo(100, 100, 70 + 10 * pulse, "#ffae3a", 0.6)
    for k in range(12):
        degrees = 360 * k / 12 + 30 * phase
        x, y = around(100, 100, 58, degrees)
        height = 26 + 12 * math.sin(2 * math.pi * (2 * phase + k / 6))
        body += _flame(x, y, height, degrees, "fire")
    return body + circle(100, 100, 56, "none", 6, "#ffd24a") + icon("fire-ring", 100, 100, 60 + 6 * pulse, "amber")


def _mage(phase):
    swing = 8 * math.sin(2 * math.pi * phase)
    glow = 0.6 + 0.4 * math.sin(4 * math.pi * phase)
    sparks = "".join(polygon(star_points(*around(150, 58, 30, 360 * (phase + k / 5)), 7, 2.5, 4), "#ffffff")
                     for k in range(5))
    return (icon("wizard-face", 80, 128, 100, "violet")
            + group(icon("wizard-staff", 0, 0, 100, "wood"), x=140, y=115, rotate=swing)
            + halo(150, 58, 36 * glow, "#b69cff", 0.9) + sparks)


def _shock(phase):
    rings = ""
    for lag in (0, 0.5):
        grown = (phase + lag) % 1
        rings += circle(130, 130, 30 + 95 * grown, "none", 10 * (1 - grown) + 1, "#ffe08a", opacity=1 - grown)
    return rings


def _lightning(phase, seed):
    shake = Random(seed)
    foes = [(40, 150), (100, 60), (160, 140)]
    body = ""
    for (x0, y0), (x1, y1) in zip(foes, foes[1:]):
        steps = [(x0 + (x1 - x0) * s / 6 + shake.uniform(-9, 9), y0 + (y1 - y0) * s / 6 + shake.uniform(-9, 9))
                 for s in range(1, 6)]
        points = [(x0, y0), *steps, (x1, y1)]
        bolt = "M" + "L".join(f"{x:.1f} {y:.1f}" for x, y in points)
        body += inked_line(bolt, 5 + 2 * math.sin(2 * math.pi * phase * 3), "#bfe8ff")
    heads = "".join(icon("orc-head", x, y, 44, "lime") for x, y in foes)
    return halo(100, 100, 96, "#7fc8ff", 0.25 + 0.2 * math.sin(2 * math.pi * phase)) + body + heads


@template
def skill_reel(kind, count, first=0, digits=3):
    """The frames of an ultimate skill that the guide shows in a loop, by their numbers: a ring of fire, a mage at his
    spell, the shock waves behind him, or chain lightning leaping between three foes."""
    count, first, digits = int(count), int(first), int(digits)
    size = 260 if kind == "shock" else 200
    draw = {"fire_ring": _fire_ring, "mage": _mage, "shock": _shock,
            "lightning": lambda phase: _lightning(phase, round(phase * 1000))}[kind]
    return {f"{first + n:0{digits}d}": Picture((size, size), draw(n / count), scale=1) for n in range(count)}
