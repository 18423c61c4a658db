"""The small pictures that go with a figure in battle."""
from kit import *


@template
def ground_ring(color="#4aa8ff"):
    """A circle on the ground, under a unit's feet."""
    return Picture((72, 38), ellipse(36, 19, 33, 16, color, fill_opacity=0.25) + ellipse(36, 19, 33, 16, "none", 3.5, color))


@template
def gauge_fill(color="azure"):
    """A plain fill with a shine, which may be stretched to any length."""
    return Picture((16, 12), rect(0, 0, 16, 12, color) + rect(0, 1, 16, 3, "#ffffff", fill_opacity=0.3))
