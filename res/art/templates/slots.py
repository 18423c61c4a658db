"""Item slots, card frames and reward chests."""
from chrome import gloss, sunburst
from kit import *


@template
def slot_back(color="green", size=88, radius=12):
    """What lies behind an icon, lit from the middle."""
    width, height = pair(size)
    body = rect(2, 2, width - 4, height - 4, color, radius - 1)
    return Picture((width, height), body + sunburst(width / 2, height / 2, min(width, height) * 0.47, "#ffffff", 0.3))


@template
def slot_rim(color="gold", size=88, radius=11, inner=None):
    """The frame over an icon; `inner` is a second, coloured line."""
    width, height = pair(size)
    box = (3, 3, width - 6, height - 6, "none", radius)
    lining = rect(5.5, 5.5, width - 11, height - 11, "none", radius - 2, 2.5, light(inner)) if inner else ""
    return Picture((width, height), lining + rect(*box, 5.5) + rect(*box, 3, color))


@template
def laird_rim(size=104):
    """A crowned frame, drawn small so that it is shown at 1.16 times a card frame's size."""
    edge = size * (1 - 1 / 1.16) / 2 + 3
    box = (edge, edge, size - 2 * edge, size - 2 * edge, "none", 11)
    studs = "".join(polygon(star_points(x, y, 8, 4.5, 4), "red", 1.3) for x in (edge + 2, size - edge - 2)
                    for y in (edge + 2, size - edge - 2))
    return Picture(pair(size), rect(*box, 7) + rect(*box, 4.5, "gold") + studs + icon("crown", size / 2, 11, 21, "yellow", 1.3))


@template
def slot_label(words="", color="red", width=62):
    """A tab for the top left corner of a slot."""
    shape = path(f"M1 21V9Q1 1 9 1H{width - 1}L{width - 7} 21Z", color, 1.6)
    return Picture((width, 22), shape + (text(words, width / 2 - 2, 11, 13, "cream", 1.5) if words else ""))


def chest_lid(wood, metal, is_open):
    if is_open:
        lid = "M44 112L34 46Q100 18 166 46L156 112Z"
        return (path(lid, metal, 4) + path("M56 108L49 55Q100 35 151 55L144 108Z", mix(dark(wood), "#000000", 0.45), 2.5)
                + polygon([(40, 106), (160, 106), (178, 122), (22, 122)], "#2a1606", 4)
                + halo(100, 104, 62, "#ffe9a0") + ellipse(100, 116, 60, 8, "yellow"))
    lid = "M22 120V92Q22 52 62 52H138Q178 52 178 92V120Z"
    bands = "".join(rect(x, 44, 20, 80, metal, 0, 2.5) for x in (42, 138))
    planks = path("M22 78H178M22 98H178", outline=2, stroke=dark(wood))
    return (path(lid, wood) + clipped(path(lid, "#ffffff"), planks, bands, gloss(36, 58, 128, 12, 6, 0.25))
            + path(lid, outline=4) + rect(18, 108, 164, 13, metal, 4, 3))


@template
def reward_chest(wood="wood", metal="gold", gem="red", state="shut", size=240):
    box = rect(24, 120, 152, 62, wood, 7, 4) + path("M26 144H174M26 162H174", outline=2, stroke=dark(wood))
    bands = "".join(rect(x, 120, 20, 62, metal, 0, 2.5) + circle(x + 10, 152, 3, light(metal), 1.2) for x in (42, 138))
    rims = rect(18, 119, 164, 12, metal, 4, 3) + rect(20, 173, 160, 12, metal, 4, 3)
    top = 122 if state == "open" else 102
    lock = group(path("M-19 0H19V26L0 42L-19 26Z", metal, 3), polygon(star_points(0, 19, 13, 8, 4), gem, 2), x=100, y=top)
    shadow = ellipse(100, 185, 92, 10, "#000000", opacity=0.35)
    body = shadow + chest_lid(wood, metal, state == "open") + box + bands + rims + lock
    return Picture(pair(size), group(body, scale=size / 200))
