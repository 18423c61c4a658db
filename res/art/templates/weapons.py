"""What paper dolls hold, gripped at (0, 0). A look's `weapon` names an icon, which picks a drawn kind or is itself held."""
from faces import LINE, shaded
from kit import *

KINDS = {
    "sword": "broadsword bloody-sword relic-blade rusty-sword winged-sword katana shard-sword",
    "runeblade": "rune-sword energy-sword thunder-blade",
    "sabre": "crescent-blade crossed-sabres machete",
    "dagger": "bone-knife bowie-knife daggers dripping-blade plain-dagger",
    "axe": "battle-axe war-axe hatchet meat-cleaver",
    "hammer": "thor-hammer warhammer stone-block",
    "mace": "flanged-mace spiked-mace",
    "club": "spiked-bat wood-club",
    "spear": "barbed-spear spears stone-spear sun-spear ice-spear round-shield",
    "halberd": "halberd",
    "fork": "pitchfork trident",
    "scythe": "reaper-scythe",
    "staff": "wizard-staff crescent-staff crystal-wand thorny-vine",
    "bow": "high-shot pocket-bow",
    "gun": "blunderbuss crossed-pistols crossbow",
    "cannon": "cannon",
    "banner": "knight-banner",
}
KIND_OF = {name: kind for kind, names in KINDS.items() for name in names.split()}
# Icons on the end of a pole.
TOPPED = {"skull-staff": "horned-skull", "totem": "totem-head", "fairy-wand": "round-star"}
SHOOTS = {"bow", "gun", "cannon"}


def pole(length, below=14):
    return inked_line(f"M0 {below}V{-length}", 2.8, "#9a6a36", 1.4)


def hilt(width, color):
    return inked_line("M0 6V-4", 2.8, "#6b4a2b", 1.3) + inked_line(f"M{-width}-5H{width}", 2.6, color, 1.3)


def blade(length, width, fill):
    return path(f"M{-width}-5V{6 - length}L0 {-length}L{width} {6 - length}V-5Z", fill, LINE) + path(f"M0-8V{8 - length}", outline=0.7, opacity=0.4)


def weapon(look):
    """The weapon as it is carried: blades and poles tilt forward, and what shoots points ahead."""
    trim, kind = shaded(look.trim), KIND_OF.get(look.weapon)
    if look.weapon in TOPPED:
        return group(pole(30), halo(0, -38, 17, look.trim, 0.7), icon(TOPPED[look.weapon], 0, -38, 22, trim, 1.2), rotate=14)
    if not kind:
        return icon(look.weapon, 5, -10, 30, trim, 1.3) if look.weapon else ""
    drawn = {
        "sword": lambda: blade(42, 3.8, "steel") + hilt(7, "#f0c050"),
        "runeblade": lambda: blurred(2.5, path("M0-8V-44", outline=10, stroke=look.trim)) + blade(46, 4.6, f"#ffffff/{look.trim}") + hilt(8, "#4a4f58"),
        "sabre": lambda: path("M-3-5Q-5-26 5-42Q10-22 3-5Z", "steel", LINE) + hilt(6, "#f0c050"),
        "dagger": lambda: blade(26, 3.2, "steel") + hilt(5, look.trim),
        "axe": lambda: pole(36, 8) + path("M-4-33L4-34L13-42Q22-28 13-15L4-24L-4-25Z", "steel", LINE),
        "hammer": lambda: pole(30, 8) + rect(-12, -42, 25, 17, "steel", 3, LINE) + rect(-3, -42, 7, 17, trim, 0, 1),
        "mace": lambda: pole(26, 8) + polygon(star_points(0, -31, 12, 7.5, 8), "steel", LINE) + circle(0, -31, 3, trim, 1),
        "club": lambda: path("M-2 7L-7-32Q0-43 7-32L2 7Z", "wood", LINE) + path("M-6-26l-5-2l5-3M6-22l5-2l-5-3M2-38l3-5l1 7", "steel", 1),
        "spear": lambda: pole(40, 20) + path("M0-58Q8-44 0-37Q-8-44 0-58Z", "steel", LINE) + inked_line("M-2-36H2", 2.5, look.trim, 1),
        "halberd": lambda: pole(50, 20) + path("M0-60L3-47L13-50Q17-39 12-30L2-37H-2L-9-41L-3-46Z", "steel", LINE),
        "fork": lambda: pole(38, 20) + inked_line("M-7-53V-42Q0-34 7-42V-53M0-38V-57", 2, look.trim, 1.3),
        "scythe": lambda: pole(50, 20) + path("M-2-51Q20-58 29-34Q16-46-2-43Z", f"#ffffff/{look.trim}", LINE),
        "staff": lambda: pole(36, 20) + halo(0, -44, 18, look.trim, 0.8) + inked_line("M-7-47Q-8-36 0-35Q8-36 7-47", 2, "#f0c050", 1.2)
                         + circle(0, -45, 5.5, f"#ffffff/{look.trim}", 1.3),
        "bow": lambda: path("M-5-23V23", outline=0.9, stroke="#fffbea") + inked_line("M-5-23Q13-12 3 0Q13 12-5 23", 2.8, "#b98449", 1.4)
                       + inked_line("M-6 0H16", 1, "#e6cb94", 0.8) + path("M15-3L21 0L15 3Z", "steel", 1),
        "gun": lambda: path("M-9 6L-5-5H10V1H1L-3 8Z", "wood", LINE) + path("M2-6L20-7L26-10V2L20-1L2-1Z", "bronze", LINE),
        "cannon": lambda: path("M-10-8L24-10V5L-10 4Q-15-2-10-8Z", "grey", LINE) + rect(21, -12, 6, 19, "bronze", 2, LINE),
        "banner": lambda: pole(56, 20) + path("M2-55H24L18-45L24-35H2Z", shaded(look.cloth), LINE) + circle(10, -45, 3.5, trim),
    }[kind]()
    return drawn if kind in SHOOTS else group(drawn, rotate=14 if kind in ("staff", "banner", "spear", "fork", "halberd", "scythe") else 24)


def shield(look):
    outline = "M0-14Q6-10 12-11Q13 8 0 15Q-13 8-12-11Q-6-10 0-14Z"
    return path(outline, "none", 5) + path(outline, shaded(look.cloth), 2.2, look.trim) + polygon(star_points(0, -1, 6.5, 2.4, 4), look.trim)
