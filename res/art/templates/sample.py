"""The tiles of the sample scene's map."""
from kit import *


def ground(color):
    return polygon([(64, 63), (129, 96), (64, 129), (-1, 96)], color)


def fir():
    tiers = (polygon([(64, top), (64 + half, top + 42), (64 - half, top + 42)], "#3f9a58/#1d5c36", 2.5)
             for top, half in ((46, 30), (26, 24), (6, 17)))
    return ellipse(64, 100, 28, 10, "#000000", opacity=0.25) + rect(59, 84, 10, 16, "wood", 2, 2) + "".join(tiers)


@template
def sample_tiles():
    """Two grasses, a road and a fir, side by side in cells of 128."""
    cell = rect(0, 0, 128, 128, "#000000")
    tiles = (ground("#58a04a"), ground("#519743"), ground("#d3b985"), fir())
    return Picture((128 * len(tiles), 128), "".join(group(clipped(cell, tile), x=128 * i) for i, tile in enumerate(tiles)))
