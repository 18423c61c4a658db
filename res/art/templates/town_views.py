"""The layers of the home town's panorama, and the land of the starter map."""
from random import Random

from kit import *
from props import bush, cloud, flower, oak, pine, rock, tuft

SPECKS = [tuft("#3f8a3c"), tuft("#9ade6a"), tuft("#3f8a3c"), flower("#ffffff"), flower("#ffb3d1")]


def rolling(width, height, top, swell, random, step=260):
    """The outline of land whose upper edge rises and falls."""
    points = [(x, top + random.uniform(-swell, swell)) for x in range(-step, width + 2 * step, step)]
    curve = "".join(f"Q{x} {y:.0f} {(x + nx) / 2} {(y + ny) / 2:.0f}" for (x, y), (nx, ny) in zip(points, points[1:]))
    return f"M{-step} {height + 9}V{top}{curve}V{height + 9}Z"


def strewn(things, count, area, random, scale=(0.8, 1.2)):
    left, top, width, height = area
    places = sorted((random.uniform(top, top + height), random.uniform(left, left + width)) for _ in range(count))
    return "".join(group(random.choice(things), x=x, y=y, scale=random.uniform(*scale), flip=random.random() < 0.5) for y, x in places)


@template
def town_sky(size=(1600, 720)):
    width, height = size
    body = rect(0, 0, width, height, linear(("#3f8fe6", 1), ("#bfe6ff", 1, 0.42), ("#fff3d6", 1, 0.6))) + halo(width * 0.72, 110, 260, "#fff6c8", 0.9)
    return Picture(size, body + strewn([cloud(0.9), cloud(0.6)], width // 190, (0, 70, width, 150), Random(3), (0.6, 1.3)), scale=0.75)


@template
def town_mountains(size=(2000, 300)):
    (width, height), random, body = size, Random(5), ""
    for color, rise in ("#a8c4ec/#cfe4f8", 0.9), ("#7c9cd4/#b4d4ec", 0.62):
        for x in range(random.randrange(120), width + 200, 250):
            peak = height * (1 - rise * random.uniform(0.7, 1))
            body += polygon([(x - 250, height), (x, peak), (x + 250, height)], color) + polygon([(x, peak), (x + 250, height), (x + 40, height)], "#3a4a8a", opacity=0.12)
            edge = 250 * 44 / (height - peak)
            body += polygon([(x, peak), (x + edge, peak + 44), (x + 12, peak + 34), (x - 4, peak + 50), (x - 18, peak + 34), (x - edge, peak + 44)], "#ffffff", opacity=0.85)
    return Picture(size, body, scale=0.75)


@template
def town_hills(size=(2000, 260)):
    (width, height), random = size, Random(8)
    trees = [pine("#5ab07c/#2f7a58"), oak("#8ad070/#4a9858")]
    return Picture(size, path(rolling(width, height, 80, 44, random), "#9ad488/#62b070") + group(strewn(trees, width // 26, (0, 125, width, 70), random, (0.35, 0.55)), opacity=0.85))


@template
def town_ground(size=(2000, 520), road=300):
    """A meadow with a wood behind it, and a cobbled road `road` below the upper edge."""
    (width, height), random = size, Random(2)
    way = f"M-40 {road}" + "".join(f"q150 {34 * (-1) ** n} 300 0" for n in range(width // 300 + 2))
    cobbles = "".join(ellipse(x, road + random.uniform(-14, 14) + 17 * math.sin((x + 40) / 300 * math.pi), random.uniform(7, 13), 4, "#a8885a", opacity=0.5)
                      for x in range(0, width, 17))
    body = path(rolling(width, height, 96, 12, random), "#84cc5c/#4a9a40", 3, "#2c6a30") + strewn(SPECKS, width // 9, (0, 130, width, height - 130), random)
    body += path(way, outline=66, stroke="#9a7c4c") + path(way, outline=58, stroke="#e0c48e") + cobbles
    return Picture(size, body + strewn([pine(), oak(), oak(), bush()], width // 60, (0, 108, width, 20), random, (0.6, 0.85)))


@template
def town_hedge(size=(2000, 110)):
    width, height = size
    return Picture(size, strewn([bush("green"), bush(), bush("green"), rock()], width // 70, (0, height, width, 22), Random(4), (1.3, 2.4)))


@template
def starter_land(size=(1280, 800)):
    """An island of open meadow, for the starter map's points and path to stand on."""
    (width, height), random = size, Random(6)
    shore = [(width / 2 + (width / 2 - 30) * math.copysign(abs(math.sin(a)) ** 0.45, math.sin(a)) + random.uniform(-14, 14),
              height / 2 + (height / 2 - 70) * math.copysign(abs(math.cos(a)) ** 0.45, math.cos(a)) + random.uniform(-12, 12))
             for a in (n * math.tau / 60 + 0.04 for n in range(60))]
    body = rect(0, 0, width, height, "#5ab4ec/#2a70c0") + polygon(shore, "none", 56, "#bfe9ff", opacity=0.5) + polygon(shore, "sand", 30, "sand")
    body += polygon(shore, "#84cc5c/#4a9a40", 3, "#2c6a30") + strewn(SPECKS, 170, (110, 130, width - 220, height - 260), random)
    woods = [pine(), pine(), oak(), bush(), rock()]
    return Picture(size, body + strewn(woods, 34, (150, 100, width - 300, 40), random, (0.5, 0.7)) + strewn(woods, 16, (170, height - 110, width - 340, 16), random, (0.4, 0.55)))
