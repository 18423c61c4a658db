"""The heads of paper dolls, looking right, round the point (0, 0) and about 40 wide.

A look's `head` names an icon. Those in OUTFITS stand for a drawn face with what it wears; any other is the head itself.
"""
from kit import *

LINE = 1.7
HAIR = ["#5a3418", "#d8a23c", "#a83c1c", "#2a2230", "#8a5a2b", "#e8e2d4"]

# Head: what the face wears, drawn in this order. `icon:size:y:colour` is an icon worn as a hat; a minus flips it.
OUTFITS = {
    "bandana": "hair stubble bandana", "bandit": "hair scarf", "barbarian": "long hair tusks band",
    "boar-tusks": "tusks mohawk", "brodie-helmet": "hair kettle", "captain-hat-profile": "long hair tricorn",
    "centurion-helmet": "cap plume", "cowled": "hood void", "crested-helmet": "moustache cap plume",
    "crown": "long hair crown:34:-23:gold", "doctor-face": "hair moustache glasses", "fairy": "ears long hair flower",
    "female-vampire": "ears long hair fangs", "frankenstein-creature": "stitches hair", "goblin": "ears fangs bandana",
    "goblin-head": "ears fangs mohawk", "hood": "hair hood", "hooded-assassin": "hair scarf hood",
    "horned-helm": "tusks beard cap horns", "imperial-crown": "ears long hair imperial-crown:32:-28:gold",
    "light-helm": "cap", "mermaid": "long hair flower", "minotaur": "snout horns mohawk", "ninja-mask": "long hair scarf",
    "nun-face": "hood band", "ogre": "tusks horns", "old-king": "hair beard crown:34:-22:gold", "orc-head": "ears tusks jaw mohawk",
    "pirate-captain": "beard patch tricorn", "pirate-hat": "long hair patch tricorn", "pointy-hat": "hair glasses witch",
    "queen-crown": "long hair queen-crown:26:-27:gold", "robber-mask": "stubble mask hood", "robin-hood-hat": "long hair feather",
    "shambling-zombie": "stitches fangs", "spartan-helmet": "cap plume halo", "stag-head": "ears long hair antlers",
    "steampunk-goggles": "long hair goggles", "sun-priest": "halo long hair band", "tiara": "ears long hair tiara:30:-20:gold",
    "viking-head": "tusks cap horns", "witch-face": "long hair witch", "woman-elf-face": "ears long hair band",
    "imp-laugh": "ears fangs horns",
}
BEHIND = {"long", "ears", "halo", "horns", "antlers"}
HELMETS = {"black-knight-helm", "heavy-helm", "iron-mask", "overlord-helm", "visored-helm", "warlord-helmet"}
STAND_INS = {"rock-golem": "golem-head", "vintage-robot": "robot-helmet", "dead-head": "death-skull", "sea-dragon": "dragon-head"}


def shaded(color):
    return "/".join(shades(color))


def eyes(look):
    glow = look.trim if look.undead else None
    result = ""
    for x in -4, 10:
        result += ellipse(x, 2, 2.7, 3.8, glow or INK, 1 if glow else 0) + circle(x + 0.9, 0.5, 1.1, "#ffffff")
        result += path(f"M{x - 3} -1.5l-2-1.5", outline=1.2) if look.female else ""
    brows = "M-8-5.8q3.5-1.2 7 .8M14-5.8q-3.5-1.2-7 .8" if look.female else "M-8-6l7 2M14-6l-7 2"
    return result + path(brows, outline=1.1 if look.female else 1.8)


def wear(item, look):
    hair, cloth, trim, skin = (shaded(color) for color in (look.hair, look.cloth, look.trim, look.skin))
    if ":" in item:
        name, size, y, color = item.split(":")
        return icon(name, 1, int(y), int(size), color, 1.3)
    return {
        "long": lambda: path("M-19-6Q-27 16-19 27Q-10 24-6 16L14 16Q19 22 21 20Q24 6 18-8Z", hair, LINE),
        "hair": lambda: path("M-19 6Q-25-21 0-21Q23-21 19.5-1Q16-6 14-11Q8-6 3-12Q-3-5-11-8Q-13 2-19 6Z", hair, LINE),
        "mohawk": lambda: polygon([(-9, -15), (-13, -26), (-5, -22), (-3, -31), (3, -23), (9, -28), (9, -15)], hair, LINE),
        "ears": lambda: path("M-16-3L-32-10Q-29 6-16 8ZM16-3L29-10Q27 5 16 8Z", skin, LINE),
        "horns": lambda: path("M-14-6Q-31-8-25-31Q-22-18-11-15ZM14-6Q31-8 25-31Q22-18 11-15Z", "cream", LINE),
        "antlers": lambda: inked_line("M-9-16L-19-33M-14-25L-25-25M-16-28L-12-37M9-16L19-33M14-25L25-25M16-28L12-37", 2.4, "#d9b27a", 1.3),
        "halo": lambda: halo(0, -6, 34, "#ffe9a0", 0.9) + circle(0, -6, 25, "none", 2.5, "#ffd34e"),
        "tusks": lambda: path("M-5 13L-7 5L-1 12ZM11 13L13.5 5L7 12Z", "#fffbea", 1.1),
        "fangs": lambda: path("M0 11.5l1.2 4l1.5-3.5ZM5 12l1.3 3.5l1.2-4Z", "#ffffff", 0.8),
        "jaw": lambda: path("M-14 10L-10 19H14L18 9L11 13H-5Z", "steel", LINE),
        "snout": lambda: ellipse(4, 11, 11, 7, "#d9a88a", LINE) + path("M0 10v1M8 10v1", outline=2.2) + circle(4, 18, 3.5, "none", 1.6, "#ffd34e"),
        "beard": lambda: path("M-17 5Q-15 28 4 30Q19 25 18 5Q13 11 3 8Q-9 12-17 5Z", hair, LINE) + path("M0 14h7", outline=1.6),
        "moustache": lambda: path("M3 8Q-5 6-8 13Q-1 14 3 11Q8 14 14 13Q11 6 3 8Z", hair, 1.1),
        "stubble": lambda: path("M-14 9Q2 24 16 9Q3 13-14 9Z", INK, opacity=0.22),
        "stitches": lambda: path("M-15 6L-7 13M-14 10l4-3M-11 13l4-3M4-13l10 2M7-15l-1 5M12-14l-1 5", outline=1.1),
        "patch": lambda: path("M-18-6L18 6", outline=1.4) + ellipse(10, 3, 4.6, 4.6, INK),
        "glasses": lambda: "".join(circle(x, 2, 5.6, "#cfefff", 1.5, fill_opacity=0.35) for x in (-4, 10)),
        "mask": lambda: path("M-18-3H18V6H-18Z", INK) + ellipse(-4, 2, 2.6, 2, "#ffffff") + ellipse(10, 2, 2.6, 2, "#ffffff"),
        "scarf": lambda: path("M-19 6Q2 10 19 6Q16 21 3 22Q-15 20-19 6Z", trim, LINE),
        "band": lambda: path("M-19-9Q0-15 18-9L19-5Q0-11-19-5Z", trim, 1.3) + circle(3, -10, 2.6, "ice", 1),
        "bandana": lambda: path("M-19-3L-29 2L-26-8L-19-6Q-19-22 0-21Q19-21 19-5Q0-11-19-3Z", cloth, LINE),
        "flower": lambda: polygon(star_points(-13, -14, 7.5, 4.5), trim, 1.2) + circle(-13, -14, 2, "yellow"),
        "goggles": lambda: path("M-19-10H19", outline=3.5) + "".join(circle(x, -13, 6, "ice", 2.4, "#85491c") for x in (-4, 9)),
        "hood": lambda: path("M-22 14Q-28-14-12-23L-17-29Q6-28 16-18Q26-4 21 15L14 19Q20-1 12-10Q0-14-10-8Q-17 2-11 20Z", cloth, LINE),
        "void": lambda: path("M-11 20Q-17 2-10-8Q0-14 12-10Q20-1 14 19Z", "#14101c") + "".join(halo(x, 2, 6, look.trim) + circle(x, 2, 2, "#ffffff") for x in (-3, 9)),
        "cap": lambda: path("M-20 12Q-25-22 0-22Q23-22 20-4L5-6V3H1V-6L-11-4V13Z", "steel", LINE) + path("M-20-8Q0-14 20-8", outline=2.4, stroke=look.trim),
        "plume": lambda: path("M6-21Q6-36-10-35Q-26-33-29-13Q-18-24-5-21Z", "red" if look.cloth[1] < "8" else trim, LINE),
        "kettle": lambda: path("M-17-9Q-16-26 0-26Q16-26 17-9Z", "steel", LINE) + ellipse(0, -9, 26, 4, "steel", LINE),
        "feather": lambda: path("M-6-18Q-14-36-27-33Q-22-20-8-15Z", "red", 1.3) + path("M-22-6L-6-27L25-8Q0-13-22-6Z", cloth, LINE),
        "tricorn": lambda: path("M-27-6Q-20-12-17-22Q0-34 17-22Q20-12 27-6Q0-14-27-6Z", cloth, LINE)
                           + path("M-24-8Q0-16 24-8", outline=1.6, stroke=look.trim) + icon("death-skull", 1, -20, 10, "#ffffff", 0),
        "witch": lambda: ellipse(0, -11, 28, 6, cloth, LINE) + path("M-15-13Q-10-30-20-43Q6-40 15-13Q0-8-15-13Z", cloth, LINE)
                         + path("M-13-16Q0-12 13-16", outline=3.2, stroke=look.trim),
    }[item]()


def head(look):
    if look.head in HELMETS:
        metal = "steel" if not look.undead else shaded(mix(look.cloth, "#c9d1dc", 0.4))
        return ellipse(0, 2, 12, 14, "#14101c") + icon(look.head, 0, -4, 50, metal, 1.4, look.trim if look.undead else INK)
    if look.head not in OUTFITS:
        return icon(STAND_INS.get(look.head, look.head), 1, -3, 48, shaded(look.skin), 1.4)
    items = OUTFITS[look.head].split()
    face = ellipse(0, 0, 19, 18, f"{mix(look.skin, '#ffffff', 0.18)}/{mix(look.skin, INK, 0.12)}", LINE) + eyes(look)
    face += path("M0 11Q3.5 13.5 7 11", outline=1.3, stroke="#b0303c" if look.female else INK)
    face += "".join(ellipse(x, 8, 3, 1.8, "#ff6a6a", opacity=0.35) for x in (-9, 14)) if look.female else ""
    return ("".join(wear(item, look) for item in items if item in BEHIND) + face
            + "".join(wear(item, look) for item in items if item not in BEHIND))
