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


@template
def button_halo():
    """White, to be tinted. It reaches 16 points beyond the button that it lies behind."""
    return Picture((112, 80), blurred(5, rect(10, 10, 92, 60, "#ffffff", 18)), (36, 36, 36, 36))


@template
def flame():
    return Picture((30, 40), blurred(1.2, path("M15 3C18 13 26 19 26 27A11 10 0 0 1 4 27C4 19 13 14 15 3Z",
                                               linear("#ff5a10", "#ffd45a"))))


@template
def blueprint(size=96):
    """The sheet laid over an equipment's drawing: a tinted grid that the drawing shows through, on its roll."""
    grid = "".join(path(f"M{at} 12V84M12 {at}H84", outline=1, stroke="#ffffff", opacity=0.3) for at in range(24, 84, 12))
    sheet = rect(8, 8, 80, 80, "azure", 4, 2.5, fill_opacity=0.22)
    return Picture(pair(size), sheet + grid + rect(3, 3, 12, 90, "ice", 6, 2.5))


@template
def label_tag(words, color="red", size=(56, 28)):
    width, height = size
    return Picture(size, rect(1.5, 1.5, width - 3, height - 3, color, 9, 2.5) + text(words, width / 2, height / 2, 16, outline=1.5))


@template
def holding(name, color, grade=0, size=112):
    """A place of the campaign map on its patch of ground, with a pip for each grade."""
    half = size / 2
    pips = "".join(polygon(star_points(half + (i - (grade - 1) / 2) * 17, size - 11, 9, 4.4), "amber", 1.5) for i in range(grade))
    return Picture(pair(size), ellipse(half, size - 26, half - 6, 19, "sand", 2) + icon(name, half, half - 10, size * 0.72, color) + pips)


def lord_name_picture(hero):
    name = table("UnitInfoConfig")[str(hero["unit_id"])]["name"]
    return Picture((340, 56), text(name, 170, 28, 30, "gold", 3))


@template
def lord_names():
    return {str(hero["hero_id"]): lord_name_picture(hero) for hero in table("HeroDataConfig").values() if 500 <= hero["hero_id"] <= 999}


@template
def lord_name(hero_id):
    """The name of one lord, for the lords whose name pictures go by a name of their own."""
    return lord_name_picture(table("HeroDataConfig")[str(hero_id)])
