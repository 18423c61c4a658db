"""What a designer says about a unit. cards.py, skills.py and progression.py work the rows out from it."""

from __future__ import annotations

from dataclasses import dataclass, field

ORC, HUMAN, UNDEAD, CELESTIAL, PIRATE = 1, 2, 3, 4, 5
MALE, FEMALE = 1, 2
GREEN, BLUE, PURPLE, ORANGE = 1, 2, 3, 4

STATS = ("hp", "ad", "ap", "arm", "armp", "hit", "dodge", "crit_chance", "crit_resist")


def rounded(number):
    """Halves go up, as in the battle."""
    return int(number + 0.5)


@dataclass(frozen=True)
class Role:
    hero_type: int
    name: str
    duty: str
    hp: float  # this and the attack are those of a card of cost 1
    attack: float
    defence: dict  # the other stats, at cost 2
    speed: int
    attack_ms: int
    ratings: tuple  # attack, survival, assistance, control
    talents: tuple  # the passives in the slots that have no skill of their own
    occupation: str | None = None


def ratings(arm, armp, hit, dodge, crit_chance, crit_resist):
    return {"arm": arm, "armp": armp, "hit": hit, "dodge": dodge, "crit_chance": crit_chance,
            "crit_resist": crit_resist}


GUARDIAN = Role(1, "Guardian", "holds the front line", 157, 10.2, ratings(11, 8, 99, 6, 60, 36), 78, 1100, (1, 4, 2, 3),
                ("plate", "warding", "grit", "mending", "bulwark"), "OCCUPATION_TANK")
WARRIOR = Role(2, "Warrior", "trades blows up close", 128, 17, ratings(7, 6, 120, 8, 70, 32), 84, 1200, (3, 3, 1, 2),
               ("might", "plate", "thirst", "haste", "grit"))
ASSASSIN = Role(3, "Assassin", "hunts the back line", 96, 19, ratings(4, 5, 140, 22, 130, 26), 108, 1000, (4, 1, 1, 2),
                ("keen", "nimble", "might", "thirst", "ruthless"), "OCCUPATION_ASSASSIN")
MARKSMAN = Role(4, "Marksman", "wears foes down from afar", 84, 15, ratings(3, 4, 150, 12, 90, 26), 78, 1400,
                (4, 1, 2, 1), ("haste", "keen", "might", "piercing", "ruthless"))
MAGE = Role(5, "Mage", "punishes crowds", 88, 20, ratings(2, 6, 155, 9, 31, 35), 78, 2000, (4, 1, 2, 3),
            ("focus", "warding", "sorcery", "haste", "unravel"))
SUPPORT = Role(6, "Support", "keeps the line fighting", 102, 13, ratings(4, 8, 130, 10, 35, 38), 74, 1800, (1, 2, 4, 2),
               ("focus", "mending", "warding", "nimble", "sorcery"), "OCCUPATION_ANGLE")

# The ways to attack: whether it is magic, and the reach in map pixels (0 for melee).
WEAPONS = {
    "blade": (False, 0), "blunt": (False, 0), "claw": (False, 0), "spirit": (True, 0),
    "arrow": (False, 420), "spear": (False, 330), "bullet": (False, 390), "cannon": (False, 450),
    "fire": (True, 380), "frost": (True, 380), "spark": (True, 360), "shadow": (True, 360), "light": (True, 340),
    "nature": (True, 340),
}


@dataclass(frozen=True)
class Ultimate:
    """The skill a card has until a row file gives it one of its own; `kind` is a template of skills.py."""

    name: str
    kind: str
    cast: str = "hand"  # hand, energy, arrival or death
    summon: tuple = ()  # hero id, count


@dataclass(frozen=True)
class Card:
    id: int
    name: str
    res: str
    race: int
    sex: int
    role: Role
    cost: int
    quality: int
    weapon: str | None
    look: str  # rig, head icon, weapon icon or "-", skin, cloth and trim colours
    ultimate: Ultimate | None = None
    equipment: str = ""
    story: str = ""
    type: str = "UNIT_TYPE_NORMAL"
    unit: int = 0  # where it differs from the card's id
    size: float = 1.3
    stats: dict = field(default_factory=dict)  # in place of what its role and cost give
    fields: dict = field(default_factory=dict)  # of its unit row

    @property
    def unit_id(self):
        return self.unit or self.id

    @property
    def is_magical(self):
        return bool(self.weapon) and WEAPONS[self.weapon][0]

    @property
    def reach(self):
        return WEAPONS[self.weapon][1] if self.weapon else 0

    @property
    def blinks(self):
        return self.role is ASSASSIN and self.quality >= PURPLE

    def base_stats(self):
        """Two cheap cards beat one dear one of their joint cost, but they take two of the five places."""
        strength = self.cost ** 0.55 * (1 + 0.02 * (self.quality - 1)) * (0.82 if self.blinks else 1)
        finesse = (self.cost / 2) ** 0.275
        stats = {"hp": self.role.hp * strength, "ad": self.role.attack * strength, "ap": self.role.attack * strength}
        stats |= {name: value * finesse for name, value in self.role.defence.items()}
        speed = 0 if self.type in ("UNIT_TYPE_BASE", "UNIT_TYPE_BUILDING", "UNIT_TYPE_SHIELD") else self.role.speed
        return {name: rounded(value) for name, value in stats.items()} | {"crit_damage": 2, "speed": speed} | self.stats


def with_growth(stats, hundredths=15):
    return stats | {f"{name}_grow": stats[name] * hundredths for name in STATS if f"{name}_grow" not in stats}
