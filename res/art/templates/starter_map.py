"""The marks of the starter map: its trail and the ground under its points."""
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
