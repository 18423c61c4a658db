"""Panels, buttons, bars and the other furniture of screens. Most are nine-slices."""
from kit import *


def framed_box(width, height, color, radius, frame="gold", thickness=3, x=0, y=0):
    """A box in a metal frame, with the dark outline round it, filling the given area."""
    inner = 1.5 + thickness
    return (rect(x + 0.75, y + 0.75, width - 1.5, height - 1.5, frame, radius, 1.5)
            + rect(x + inner, y + inner, width - 2 * inner, height - 2 * inner, color, max(radius - thickness, 0)))


def framed_disc(x, y, radius, color, frame="gold"):
    return circle(x, y, radius - 1, frame, 1.5) + circle(x, y, radius - max(4, radius * 0.11), color)


def gloss(x, y, width, height, radius, opacity=0.3):
    return rect(x, y, width, height, "#ffffff", min(radius, height / 2), opacity=opacity)


def sunburst(x, y, radius, color, opacity, count=12):
    fade = define("radialGradient", tag("stop", stop_color=color, stop_opacity=opacity)
                  + tag("stop", offset=1, stop_color=color, stop_opacity=0),
                  gradientUnits="userSpaceOnUse", cx=x, cy=y, r=radius)
    step = 360 / count
    return "".join(polygon([(x, y), around(x, y, radius, i * step), around(x, y, radius, (i + 0.5) * step)], fade)
                   for i in range(count))


@template
def solid(color="#ffffff", size=8):
    return Picture(pair(size), rect(0, 0, *pair(size), color))


@template
def panel(color="navy", frame="gold", size=120, radius=18, thickness=3):
    return Picture(pair(size), framed_box(*pair(size), color, radius, frame, thickness), (radius + 3,) * 4)


@template
def plate(color="night", size=64, radius=12, edge=None, opacity=1):
    """A flat rounded box, with a thin edge if one is given."""
    width, height = pair(size)
    body = rect(1, 1, width - 2, height - 2, color, radius, 2 if edge else 0, edge or INK, fill_opacity=opacity)
    return Picture((width, height), body, (radius + 1, min(radius + 1, height / 2 - 1)) * 2)


@template
def outline(color="gold", size=96, radius=12, thickness=3, glow=0):
    """A frame with nothing in it: for laying over a picture, or marking a selection."""
    width, height = pair(size)
    edge = glow * 2 + thickness / 2 + 1.5
    box = (edge, edge, width - 2 * edge, height - 2 * edge, "none", radius)
    under = blurred(glow, rect(*box, thickness * 2, light(color))) if glow else rect(*box, thickness + 3)
    return Picture((width, height), under + rect(*box, thickness, color), (radius + edge + 2,) * 4)


@template
def button(color="amber", size=(120, 64)):
    width, height = size
    body = (rect(1, 8, width - 2, height - 9, INK, 15) + rect(1.5, 1.5, width - 3, height - 9, color, 14, 3)
            + gloss(8, 6, width - 16, height * 0.3, 10))
    return Picture(size, body, (20, 18, 20, 22))


@template
def ribbon(color="red", size=(200, 56)):
    width, height = size
    points = [(3, height / 2), (25, 3), (width - 25, 3), (width - 3, height / 2), (width - 25, height - 3),
              (25, height - 3)]
    return Picture(size, polygon(points, "none", 6) + polygon(points, color, 3, "gold"), (32, 0, 32, 0))


@template
def bar(color="green", size=(64, 20)):
    width, height = size
    body = rect(0, 0, width, height, color, height / 2) + gloss(height / 3, 2, width - height / 1.5, height * 0.3, 9, 0.22)
    return Picture(size, body, (height / 2, height / 2 - 1) * 2)


@template
def band(color="#000000", size=(400, 64), opacity=0.75):
    """A strip that fades out at both ends, to stand behind a line of text."""
    fade = linear((color, 0), (color, opacity, 0.25), (color, opacity, 0.75), (color, 0), across=True)
    return Picture(size, rect(0, 0, *size, fade))


SIGNS = {
    "close": "M-7-7L7 7M7-7L-7 7", "plus": "M-8 0H8M0-8V8", "minus": "M-8 0H8", "check": "M-8 0L-2 7L9-7",
    "back": "M9 0H-8M-1-8L-9 0L-1 8", "left": "M4-9L-5 0L4 9", "right": "M-4-9L5 0L-4 9", "up": "M-9 4L0-5L9 4",
    "down": "M-9-4L0 5L9-4", "pause": "M-5-8V8M5-8V8", "fast": "M-9-7L-2 0L-9 7M2-7L9 0L2 7",
    "menu": "M-8-8H8M-8 0H8M-8 8H8", "info": "M0-9V-8.9M0-1V9", "help": "M-5-6C-5-13 8-12 5-4L0 1M0 9V9.1",
}


def symbol(name, x, y, size, color="cream"):
    """One of the plain SIGNS, or any icon."""
    if name in SIGNS:
        return group(inked_line(SIGNS[name], 4.5, light(color)), x=x, y=y, scale=size / 28)
    return icon(name, x, y, size, color, max(1.5, size / 40)) if name else ""


@template
def sign(name, color="cream", size=40):
    return Picture(pair(size), symbol(name, size / 2, size / 2, size * 0.95, color))


@template
def round_button(name=None, color="azure", size=64, frame="gold"):
    half = size / 2
    return Picture(pair(size), framed_disc(half, half, half, color, frame) + symbol(name, half, half, size * 0.6))


@template
def square_button(name=None, color="azure", size=60):
    body = rect(1.5, 1.5, size - 3, size - 3, color, size / 4, 3) + gloss(size * 0.12, size * 0.1, size * 0.76, size * 0.26, 9, 0.25)
    return Picture(pair(size), body + symbol(name, size / 2, size / 2, size * 0.64))


@template
def check_box(checked=False, size=40):
    body = rect(3, 3, size - 6, size - 6, "night", 8, 2, "#5d74a6")
    return Picture(pair(size), body + (symbol("check", size / 2, size / 2, size * 0.95, "lime") if checked else ""))


@template
def star(color="amber", size=40):
    return Picture(pair(size), polygon(star_points(size / 2, size * 0.54, size * 0.47, size * 0.24), color, size / 20))


@template
def dot(color="#ff2d2d", size=22, edge="#ffffff"):
    return Picture(pair(size), circle(size / 2, size / 2, size / 2 - 1.5, color, 2, edge))


@template
def glow(color="#ffffff", size=128):
    return Picture(pair(size), halo(size / 2, size / 2, size / 2, color), scale=1)


@template
def rays(color="#ffe9a0", size=400):
    half = size / 2
    return Picture(pair(size), sunburst(half, half, half, color, 0.9) + halo(half, half, half / 2, color, 0.7), scale=1)


@template
def sparkle(color="#ffffff", size=48):
    half = size / 2
    return Picture(pair(size), halo(half, half, half * 0.7, color, 0.8) + polygon(star_points(half, half, half, half / 6, 4), color))


@template
def lettering(words, color="amber", size=(320, 80)):
    """A title as a picture."""
    width, height = size
    return Picture(size, text(words, width / 2, height / 2, height * 0.66, color, height / 16))


@template
def caption(words, color="cream", size=(260, 56)):
    """A few lines of words as a picture, such as a card's description; a slash breaks the line."""
    width, height = size
    lines = [line.strip() for line in words.split("/")]
    step = height / len(lines)
    font = step * 0.62
    return Picture(size, "".join(text(line, width / 2, step * (n + 0.5), font, color, font / 14)
                                 for n, line in enumerate(lines)))


@template
def backdrop(color="navy", size=(1280, 800)):
    """A quiet quilted wall, for screens that are all panels."""
    width, height = size
    quilt = "".join(polygon([(x, y - 40), (x + 40, y), (x, y + 40), (x - 40, y)], "#ffffff", opacity=0.025)
                    for x in range(0, width + 80, 80) for y in range(0, height + 80, 80))
    wall = radial(light(color), dark(color), mix(dark(color), "#000000", 0.5), cy=0.4, r=0.85)
    return Picture(size, rect(0, 0, width, height, wall) + quilt)
