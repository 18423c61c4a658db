"""Card faces, the battle's HUD, and the marks that show where a card may go."""
from chrome import framed_disc, gloss, sunburst
from effects import Effect, blink, grow, pulse
from kit import *
from timelines import animation, sprite, track

FRAME_METALS = ["gold", "lime", "azure", "violet", "amber", "red"]


@template
def card_frame(grade):
    width, height = 160, 160
    box = (24, 24, width - 48, height - 48, "none", 20)
    metal = FRAME_METALS[grade]
    return Picture((width, height), rect(*box, 21) + rect(*box, 11, mix(light(metal), dark(metal), 0.3))
                   + rect(22, 22, width - 44, height - 44, "none", 22, 3, "#ffffff", opacity=0.45), (56,) * 4)


@template
def trial_card_frame(grade):
    """The trial's card frame: the same metal, scorched on its inside edge, with a stud at each corner."""
    width, height = 160, 160
    box = (24, 24, width - 48, height - 48, "none", 20)
    metal = FRAME_METALS[grade]
    studs = "".join(circle(x, y, 7, mix(light(metal), "#ffffff", 0.4), 2, "#2a1206") for x in (25, width - 25)
                    for y in (25, height - 25))
    return Picture((width, height), rect(*box, 21, "#3a1a0c") + rect(*box, 11, mix(light(metal), dark(metal), 0.45))
                   + rect(31, 31, width - 62, height - 62, "none", 14, 3, "#ff7a2a", opacity=0.85)
                   + rect(22, 22, width - 44, height - 44, "none", 22, 2, "#ffffff", opacity=0.3) + studs, (56,) * 4)


@template
def card_ornament(grade, width=190):
    """The crest on the frame of a rare card."""
    metal, middle = FRAME_METALS[grade], width / 2
    wings = polygon([(6, 26), (middle - 34, 12), (middle, 26), (middle + 34, 12), (width - 6, 26), (middle, 42)], metal, 5)
    return Picture((width, 56), wings + polygon([(middle, 4), (middle + 22, 28), (middle, 52), (middle - 22, 28)], "fire", 5))


@template
def card_ground(color):
    return Picture((150, 230), rect(0, 0, 150, 230, color), scale=1)


@template
def card_rays(size):
    width, height = size
    return Picture(size, sunburst(width / 2, 150, 260, "#ffffff", 0.5) + halo(width / 2, 150, 150, "#ffffff", 0.35), scale=1)


@template
def card_shade():
    return Picture((298, 80), rect(0, 0, 298, 80, linear(("#0c111e", 0.55), ("#0c111e", 0.9, 0.3), ("#0c111e", 0.94))), (20, 30, 20, 9), scale=1)


@template
def card_glow(color):
    image = f"art_res/fight/card_glow_{color}.png"
    glow = Picture((420, 480), blurred(13, rect(44, 46, 332, 388, light(color), 34)), scale=0.5)
    return Layout(f"<Node>{sprite('glow', image)}{animation('action', 70, track('glow', opacity=[(0, 255), (35, 150, 'in_out'), (70, 255, 'in_out')]))}</Node>",
                  {image: glow}, "fight")


@template
def card_pile():
    def back(x, y, turn):
        return group(rect(-26, -34, 52, 68, "blue", 7, 6) + rect(-26, -34, 52, 68, "none", 7, 2.5, "gold"), x=x, y=y, rotate=turn)

    return Picture((80, 86), back(36, 44, -9) + back(42, 42, 4))


@template
def hoop(color="gold", size=96, thickness=6):
    """A round frame with nothing in it."""
    half = size / 2
    ring = (half, half, half - thickness / 2 - 2.5, "none")
    return Picture(pair(size), circle(*ring, thickness + 4) + circle(*ring, thickness, color))


@template
def disc(color="#ffffff", size=96, opacity=1):
    return Picture(pair(size), circle(size / 2, size / 2, size / 2, color, opacity=opacity))


@template
def power_gem(size=64):
    half = size / 2
    return Picture(pair(size), framed_disc(half, half, half, "#c77dff/#7020c0") + gloss(size * 0.27, size * 0.15, size * 0.46, size * 0.2, size, 0.3))


@template
def versus_flag(color, flip=False):
    """Long enough that its outer end lies past the side of a window three times as wide as it is tall."""
    points = [(0, 4), (1094, 4), (1024, 196), (0, 196)]
    cloth = polygon(points, "none", 8) + polygon(points, color, 3, "gold") + polygon([(0, 8), (1088, 8), (1072, 52), (0, 52)], "#ffffff", opacity=0.12)
    return Picture((1100, 200), group(cloth, x=1100, y=200, rotate=180) if flip else cloth, scale=1)


def marks(name, picture, *tracks, frames=80, **place):
    """A layout of one picture, named "mark"."""
    image = f"art_res/fight/{name}.png"
    return Layout(f"<Node>{sprite('mark', image, **place)}{animation('action', frames, *tracks)}</Node>", {image: picture}, "fight")


def breathing(low, high, frames=80):
    return track("mark", opacity=[(0, high), (frames / 2, low, "in_out"), (frames, high, "in_out")])


@template
def deploy_line():
    """Across the lane, with arrows towards the foe."""
    line = "M20 28L532 284"
    arrows = "".join(path(f"M{x + 6} {y - 21}l32 2l4 16", outline=5, stroke="#ffffff", opacity=0.8) for x, y in ((20 + 64 * n - 16, 28 + 32 * n - 2) for n in (1, 3, 5, 7)))
    body = blurred(5, path(line, outline=14, stroke="#2a8cff")) + path(line, outline=4, stroke="#e2f8ff") + arrows
    return marks("deploy_line", Picture((552, 312), body, scale=1), breathing(150, 235))


@template
def lane_highlight():
    corners = [(1304, 24), (1816, 280), (536, 920), (24, 664)]
    body = blurred(7, polygon(corners, "none", 18, "#2a8cff")) + polygon(corners, "none", 6, "#e2f8ff")
    return marks("lane_highlight", Picture((1840, 944), body, scale=0.4), breathing(130, 255))


@template
def range_ring():
    body = (circle(128, 128, 125, radial(("#ffd34e", 0.1), ("#ffd34e", 0.2, 0.7), ("#ffd34e", 0.55)), 3, "#fff6dc")
            + path("M128 108V148M108 128H148", outline=3, stroke="#fff6dc"))
    return marks("range_ring", Picture((256, 256), body), breathing(190, 255), scale="1,0.5")


@template
def footprint():
    return Effect(60).add("glow", "azure", 110, flat=True).add("ring", "white", 72, flat=True, scale=pulse(0.92, 1.08)).layout()


@template
def aiming_arrow(both_ways=False):
    """Code turns and stretches Image_Arrow, which points up, on ground that is seen at a slant."""
    image = f"art_res/fight/arrow_{2 if both_ways else 1}.png"
    tail = [(111, 130), (141, 130), (91, 196), (41, 130), (71, 130)] if both_ways else [(111, 200), (71, 200)]
    shape = polygon([(71, 70), (41, 70), (91, 4), (141, 70), (111, 70), *tail], "#ffd34e", 3, "#fff6dc", fill_opacity=0.55)
    arrow = tag("Image", name="Image_Arrow", image=image, size="182,200", at="0,0", anchor="0.5,0.5" if both_ways else "0.5,0")
    glimmer = track("Image_Arrow", opacity=[(0, 255), (25, 150), (50, 255)])
    return Layout(f'<Node><Node at="0,0" scale="1,0.6">{arrow}</Node>{animation("action", 50, glimmer)}</Node>',
                  {image: Picture((182, 200), shape, (0, 76, 0, 76), scale=1)}, "fight")


@template
def button_ready(color="yellow"):
    """Round a skill button that waits for its tap."""
    return Effect(60).add("ring", color, 134, scale=grow(0, 0.72), opacity=blink(0, 0.25, 1)).layout()


@template
def flare(color="gold", size=180, frames=30):
    effect = Effect(frames).flash(color, size).add("ring", color, size, scale=grow(0, 0.4), opacity=blink(0, 0.1, 1))
    return effect.scatter("spark", color, 9, size / 7, size * 0.6).layout()


@template
def emote_face(mood):
    eyes = {"laugh": "M26 40q7-11 14 0M56 40q7-11 14 0", "playwell": "M33 33v9M56 39h14", "cry": "M26 38q7 7 14 0M56 38q7 7 14 0",
            "angry": "M25 29l16 9M71 29l-16 9M35 42v3M61 42v3"}[mood]
    extras = {
        "laugh": path("M26 54H70Q68 78 48 78Q28 78 26 54Z", "#7c1a1a", 3) + ellipse(48, 71, 11, 5, "#f4735c"),
        "playwell": path("M28 58Q44 76 62 58", outline=4.5) + icon("thumb-up", 75, 70, 36, "cream", 2),
        "cry": path("M34 72Q48 56 62 72", outline=4.5) + "".join(rect(x, 44, 9, 30, "ice", 4.5, 2) for x in (21, 66)),
        "angry": rect(31, 60, 34, 13, "#ffffff", 5, 3) + path("M42 60v13M54 60v13", outline=2),
    }[mood]
    return Picture((96, 96), circle(48, 48, 43, "red" if mood == "angry" else "yellow", 3.5) + path(eyes, outline=5) + extras)


@template
def emote_bubble(emote, side):
    """A player's emote, to the right of the origin for their own and to the left for the rival's."""
    content = (tag("Text", name="Text_content", font_size=24, color="ink") if emote == "text"
               else tag("Image", image=f"art_res/fight/emote_{emote.removeprefix('icon_')}.png", size="72,72"))
    bubble = tag("Column", content, image="art_res/ui/bubble_speech.png", padding="12,18", at="left+30,0" if side == "mine" else "right,top+30")
    fade = animation("action", 170, track("Node_0", opacity=[(150, 255), (170, 0)]))
    return Layout(f'<Node><Node name="Node_0" at="0,0"><Node name="Node_1" at="0,0">{bubble}</Node></Node>{fade}</Node>')
