"""The campaign map's land, and the clouds over the areas not yet explored."""
import math
from random import Random

from kit import *
from props import bush, oak, pine, rock, tuft
from town_views import strewn


@template
def world_land(size=(2900, 1500)):
    """A wide realm of meadows between a sea, with hills and woods strewn over it."""
    (width, height), random = size, Random(11)
    shore = []
    for n in range(90):
        a = n * math.tau / 90
        swell = 1 + 0.05 * math.sin(5 * a) + random.uniform(-0.02, 0.02)
        shore.append((width / 2 + (width / 2 - 40) * swell * math.copysign(abs(math.cos(a)) ** 0.3, math.cos(a)),
                      height / 2 + (height / 2 - 50) * swell * math.copysign(abs(math.sin(a)) ** 0.3, math.sin(a))))
    body = rect(0, 0, width, height, "#4d9fdc/#2462ad") + polygon(shore, "none", 70, "#bfe9ff", opacity=0.4)
    body += polygon(shore, "sand", 34, "sand") + polygon(shore, "#8fd061/#4f9a3f", 3, "#2c6a30")
    body += strewn([tuft("#3f8a3c"), tuft("#9ade6a")], 420, (120, 110, width - 240, height - 220), random)
    woods = [pine(), pine(), oak(), bush(), rock()]
    body += strewn(woods, 150, (140, 120, width - 280, height - 240), random, (0.45, 0.8))
    return Picture(size, body)


@template
def map_cloud(size=(420, 340)):
    """A bank of white cloud, puffed at its edge."""
    (width, height), random = size, Random(3)
    puffs = ""
    for n in range(16):
        a = n * math.tau / 16
        puffs += circle(width / 2 + (width / 2 - 70) * math.cos(a), height / 2 + (height / 2 - 60) * math.sin(a),
                        random.uniform(55, 75), "#ffffff/#d6e2ee", 3, "#9fb3c8")
    core = ellipse(width / 2, height / 2, width / 2 - 60, height / 2 - 50, "#ffffff/#e4edf5")
    return Picture(size, puffs + core)


@template
def defence_slot(locked=False, size=84):
    """A place for a hero in a defence line; a locked one is grey stone under a padlock."""
    width, height = pair(size)
    if locked in (True, "yes", "true"):
        body = rect(2, 2, width - 4, height - 4, "stone", 10, 2.5, "#55585e")
        body += icon("padlock", width / 2, height / 2, width * 0.5, "grey", 2.5)
    else:
        body = rect(2, 2, width - 4, height - 4, "night", 10, 2.5, "#c9a550", fill_opacity=0.7)
    return Picture((width, height), body)


@template
def quality_corner(color="green", size=30):
    """The coloured triangle in the top left corner of a hero, which tells its quality at a glance."""
    width, height = pair(size)
    return Picture((width, height), polygon([(1, 1), (width - 1, 1), (1, height - 1)], color, 2))
