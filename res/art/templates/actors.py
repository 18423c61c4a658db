"""The small pictures that go with a figure in battle."""
from kit import *


@template
def ground_ring(color="#4aa8ff", rims="1"):
    """A circle on the ground, under a unit's feet; a foe's has two rims, so that it differs by more than its colour."""
    ring = ellipse(36, 19, 33, 16, color, fill_opacity=0.3) + ellipse(36, 19, 33, 16, "none", 3.5, color)
    if rims == "2":
        ring += ellipse(36, 19, 26, 12, "none", 2, color)
    return Picture((72, 38), ring)


@template
def gauge_fill(color="azure"):
    """A plain fill with a shine, which may be stretched to any length."""
    return Picture((16, 12), rect(0, 0, 16, 12, color) + rect(0, 1, 16, 3, "#ffffff", fill_opacity=0.3))
