"""Bubbles and the other pictures of the shared dialogs."""
from kit import *

PARCHMENT = "#fff6dc"


@template
def spinner(size=72, count=10):
    half = size / 2
    dots = (circle(*around(half, half, half * 0.76, 360 * i / count), size * (0.035 + 0.06 * i / count), "gold",
                   opacity=0.2 + 0.8 * (i + 1) / count) for i in range(count))
    return Picture(pair(size), "".join(dots))


@template
def pointing_bubble():
    """Its lower left corner is drawn out to a point; flipping the picture turns it to another corner."""
    shape = "M2 94L9 70V21Q9 9 21 9H75Q87 9 87 21V75Q87 87 75 87H26Z"
    return Picture((96, 96), path(shape, "none", 5) + path(shape, "night", 2, "gold"), (30, 24, 24, 30))


@template
def speech_bubble():
    return Picture((72, 44), rect(1.5, 1.5, 69, 41, PARCHMENT, 16, 3), (20, 20, 20, 20))


@template
def speech_tail():
    return Picture((24, 17), polygon([(2, 0), (22, 0), (22, 3), (12, 15), (2, 3)], PARCHMENT)
                   + path("M2 3.5L12 15L22 3.5", outline=3))
