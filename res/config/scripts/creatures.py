"""The units that are no collectable heroes: lords, awakened forms, summons, towers and monsters."""

from dataclasses import replace

from heroes import HEROES
from roster import (ASSASSIN, BLUE, CELESTIAL, FEMALE, GREEN, GUARDIAN, HUMAN, MAGE, MALE, MARKSMAN, ORANGE, ORC,
                    PIRATE,
                    PURPLE, UNDEAD, WARRIOR, Card, Ultimate)

CRYSTAL_ID = 501
CRYSTAL_STATS = {"hp": 200, "hp_grow": 15000, "crit_resist": 10000, "crit_resist_grow": 100000}
CRYSTAL = Card(CRYSTAL_ID, "Base", "jitan", PIRATE, 0, GUARDIAN, 0, GREEN, None,
               "building crystal-shrine - #8fd8ff #6b7480 #ffd866", type="UNIT_TYPE_BASE", unit=1, size=1.25,
               stats=CRYSTAL_STATS,
               fields={"puppet": "resource_tower.csb", "collide_radius": 160, "center_y": 96, "height": 256, "mass": 10,
                       "area": 3, "born_effect": "crystal_surrounded"})


# What each lord does for its side, under its name on the lord screens.
LORD_POSITIONS = {500: "Rival lord: curses those who come close", 514: "Lord: freezes the foe, guards against magic",
                  515: "Lord: strikes hard and stands firm", 516: "Lord: looses volleys over the field",
                  517: "Lord: mends and shields her heroes", 518: "Lord: bombards the foe from afar",
                  519: "Lord: drains the foe in chains"}


def lord(card_id, unit, name, res, race, sex, weapon, look, ultimate, story):
    stats = {"hp": 1200, "hp_grow": 6000, "ad": 26, "ap": 26, "arm": 4, "armp": 4, "hit": 200,
             "crit_resist": 10000, "crit_resist_grow": 100000}
    fields = {"collide_radius": 70, "mass": 10, "hero_pos": LORD_POSITIONS[card_id]}
    return Card(card_id, name, res, race, sex, GUARDIAN, 0, ORANGE, weapon, look, ultimate, story=story,
                type="UNIT_TYPE_BASE", unit=unit, size=1.5, stats=stats, fields=fields)


RIVAL_LORD = lord(500, 122, "The Usurper", "usurper", HUMAN, MALE, "shadow",
                  "biped iron-mask crescent-blade #c8b8a8 #3a1420 #b03040", Ultimate("Tyrant's Glare", "curse"),
                  "Nobody saw him take the throne. One morning he was simply sitting on it.")

LORDS = [
    lord(514, 123, "Queen Isolde", "isolde", HUMAN, FEMALE, "frost",
         "biped crown crystal-wand #f2c6a0 #4a78d0 #f0faff", Ultimate("Royal Frost", "freeze"),
         "She keeps a cool head, and extends the courtesy to her enemies."),
    lord(515, 124, "Chieftain Dorga", "dorga", ORC, MALE, "spear",
         "biped horned-helm barbed-spear #6fa04a #8a2e1e #d8cfb4", Ultimate("Chieftain's Spear", "strike"),
         "He leads from the back only because his spear reaches the front."),
    lord(516, 125, "Marshal Edric", "edric", HUMAN, MALE, "arrow",
         "biped old-king winged-sword #e8b48a #2f56a6 #ffd866", Ultimate("Archers, Loose", "volley"),
         "He has never won by a miracle, having always brought enough arrows."),
    lord(517, 126, "Oracle Sunniva", "sunniva", CELESTIAL, FEMALE, "light",
         "biped sun-priest sun-spear #fff0d8 #f4f0e2 #f0a020", Ultimate("Foretold Mercy", "mend"),
         "She has seen how the war ends, and turns up every day regardless."),
    lord(518, 136, "Commodore Blacktide", "blacktide", PIRATE, MALE, "cannon",
         "biped pirate-skull pirate-hook #c8a080 #1a2a3a #40c0b0", Ultimate("Shore Bombardment", "blast"),
         "Elected king of the pirates by one vote, that of his flagship."),
    lord(519, 145, "Empress Nyxara", "nyxara", UNDEAD, FEMALE, "shadow",
         "biped imperial-crown reaper-scythe #d8d0e8 #2a1240 #a060f0", Ultimate("Grave Tax", "chain"),
         "Sooner or later everybody moves to her empire. She is merely impatient."),
]

# Each lord's two attributes.
LORD_ATTRIBUTES = {514: ("ap", "apdef"), 515: ("atk", "def"), 516: ("atk", "def"), 517: ("apdef", "def"),
                   518: ("ap", "atk"), 519: ("ap", "apdef")}


def awakened(hero_id, name, colours, ultimate, story):
    hero = next(hero for hero in HEROES if hero.id == hero_id)
    fields = dict(hero.fields)
    return replace(hero, unit=fields.pop("awakened_id"), name=name, res=f"{hero.res}_awake", size=hero.size + 0.1,
                   look=" ".join(hero.look.split()[:3] + colours.split()), story=story, fields=fields,
                   ultimate=replace(hero.ultimate, name=ultimate))


# The awakened form, the unit of the lord that awakens it, and the scale of the plain portrait beside it.
AWAKENINGS = [
    (awakened(2, "Maelis, Living Flame", "#ffd8a0 #ff6a1a #fff0a0", "Final Draft",
              "The oracle showed her the sun from the inside, and she took notes."), 126, 60),
    (awakened(41, "Redwake the Undrowned", "#9fe0d0 #14424a #60ffd0", "Dead Men's Tide",
              "The commodore gave him back his ship, barnacles, ghosts and all."), 136, 50),
    (awakened(77, "The Pyre Lord", "#ffb070 #4a1408 #ffd040", "Relief at Last",
              "The empress relieved him of his post. He brought the fire along."), 145, 50),
]


def little(card_id, name, res, race, role, weapon, look, story, hp, attack, ultimate=None, size=1.0):
    return Card(card_id, name, res, race, MALE, role, 1, GREEN, weapon, look, ultimate, story=story,
                type="UNIT_TYPE_LITTLE", size=size, stats={"hp": hp, "ad": attack, "ap": attack},
                fields={"collide_radius": 28, "mass": 1, "deploy_time": 500})


def tower(card_id, name, res, race, weapon, look, story, hp, attack, ultimate=None, **fields):
    return Card(card_id, name, res, race, 0, MARKSMAN, 2, BLUE, weapon, look, ultimate, story=story,
                type="UNIT_TYPE_BUILDING", size=1.2, stats={"hp": hp, "ad": attack, "ap": attack, "dodge": 0},
                fields={"mass": 10, "area": 2, "deploy_time": 500} | fields)


SUMMONS = [
    little(111, "Pikeman", "xlb", HUMAN, WARRIOR, "blade", "biped light-helm spears #f2c6a0 #3f68b0 #b0b8c0",
           "One of many, and happiest that way.", 46, 8),
    little(112, "Shieldbearer", "dlb", HUMAN, GUARDIAN, "blunt",
           "biped heavy-helm round-shield #e8b48a #2f56a6 #c9d1dc",
           "Paid by the dent.", 130, 8, size=1.15),
    little(113, "Skeleton", "skeleton", UNDEAD, WARRIOR, "blade", "biped dead-head rusty-sword #e9e4d0 #3b3550 #6fe0e8",
           "Light on its feet, and everywhere else.", 70, 13),
    little(114, "Clan Raider", "raider", ORC, WARRIOR, "blade", "biped viking-head hatchet #79a85a #6b3a22 #d8cfb4",
           "Comes when the horn blows, leaves when the food runs out.", 95, 15, size=1.1),
    little(115, "Bloated Corpse", "corpse", UNDEAD, WARRIOR, "claw", "biped shambling-zombie - #9fb56a #4a4030 #c8e060",
           "Best admired from a distance.", 45, 12, Ultimate("Burst", "smash", "death")),
    little(116, "Spirit Wolf", "wolf", CELESTIAL, ASSASSIN, "claw", "beast wolf-head - #bfe0ff #5a86c9 #f0faff",
           "Leaves no tracks, only bites.", 75, 14),
    tower(117, "Deck Gun", "paota1", PIRATE, "cannon", "building pirate-cannon - #4a4f58 #8a5a2b #d9a030",
          "Ninety parts iron, ten parts optimism.", 130, 20, unit_class="TowerUnitDirection16"),
    tower(118, "Long Gun", "paota2", PIRATE, "cannon", "building field-gun - #b8863a #5a3a22 #ffd866",
          "For arguments with the horizon.", 200, 32, unit_class="TowerUnitDirection16"),
    tower(119, "Warding Statue", "xmrdb", CELESTIAL, None, "building colombian-statue - #a9a79c #6b7480 #7fe0c8",
          "It does nothing, immovably.", 260, 0),
    little(120, "Shade", "shade", UNDEAD, MAGE, "shadow", "flier floating-ghost - #8a78c8 #2a1a4a #e060d0",
           "A nightmare small enough to carry.", 55, 13),
    tower(121, "Watchtower", "watchtower", HUMAN, "arrow", "building watchtower - #b8a888 #8a5a2b #3f68b0",
          "A ladder, a roof and a bad-tempered archer.", 300, 24),
    Card(127, "Elder Frost Wyrm", "elder_wyrm", UNDEAD, MALE, MAGE, 7, ORANGE, "frost",
         "flier sea-dragon - #bfe6ff #2a4a8a #f0faff", Ultimate("Glacial Breath", "freeze", "energy"),
         story="Older than the glacier that it slept in.", size=1.8),
    Card(128, "Frost Wyrm", "frost_wyrm", UNDEAD, MALE, MAGE, 5, PURPLE, "frost",
         "flier dragon-head - #d8f0ff #4a78b8 #f0faff", story="A hatchling, by the standards of ice.", size=1.5),
    Card(129, "Iron Colossus", "colossus", CELESTIAL, MALE, GUARDIAN, 6, ORANGE, "blunt",
         "biped metal-golem-head thor-hammer #9aa3ad #4a4f58 #ffb030", story="Wound up once, long ago.", size=1.7),
    tower(130, "Storm Spire", "spire", CELESTIAL, "spark", "building tesla-coil - #9ff0ff #4a4f78 #ffe66a",
          "Weather, on a stick.", 200, 30, Ultimate("Arc", "chain", "energy")),
    tower(131, "Barricade", "barricade", HUMAN, None, "building stakes-fence - #b8905a #6b4a2b #9aa3ad",
          "The cheapest way to say no.", 420, 0),
    little(150, "Farmhand", "farmhand", HUMAN, WARRIOR, "blade", "biped farmer pitchfork #f2c6a0 #8a7a4a #d9b56a",
           "Wants to be home for the harvest.", 30, 8, size=0.9),
]


def monster(card_id, name, res, race, role, weapon, look, story, hp, attack):
    return Card(card_id, name, res, race, MALE, role, 1, GREEN, weapon, look, story=story, size=1.15,
                stats={"hp": hp, "ad": attack, "ap": attack})


MONSTERS = [
    monster(101, "Bog Slime", "slime", UNDEAD, GUARDIAN, "blunt", "beast slime - #7fd060 #3a7a2a #d0f0a0",
            "Mostly water, partly adventurer.", 90, 7),
    monster(102, "Goblin Looter", "looter", ORC, WARRIOR, "blade", "biped goblin bowie-knife #9fc85a #6b4a2b #d9a030",
            "Arrives after the battle, unless he has misjudged it.", 64, 10),
    monster(103, "Cave Bat", "bat", UNDEAD, ASSASSIN, "claw", "flier evil-bat - #6a5a7a #2a2236 #e0506a",
            "Goes straight for the hair.", 44, 9),
    monster(104, "Highway Archer", "highwayman", PIRATE, MARKSMAN, "arrow",
            "biped robber-mask crossbow #d9a273 #4a4030 #a63a3a", "Collects a toll on roads he has never mended.", 50,
            10),
    monster(105, "Ember Imp", "imp", ORC, MAGE, "fire", "flier imp-laugh - #e0603a #7a1a14 #ffc94a",
            "A spark with opinions.", 48, 14),
]


def boss(card_id, name, res, race, sex, role, weapon, look, ultimate, story):
    return Card(card_id, name, res, race, sex, role, 6, ORANGE, weapon, look, ultimate, story=story,
                type="UNIT_TYPE_BOSS", size=1.7, fields={"collide_radius": 44, "mass": 10, "deploy_time": 2000})


BOSSES = [
    boss(106, "Gorehorn", "gorehorn", ORC, MALE, WARRIOR, "blunt", "biped ogre spiked-bat #b08a5a #5a2a1a #d8cfb4",
         Ultimate("Landslide", "smash", "energy"), "The hill that the villagers avoided turned out to be asleep."),
    boss(107, "The Brood Mother", "brood", UNDEAD, FEMALE, ASSASSIN, "claw",
         "beast spider-face - #4a3a5a #20182a #a0e040",
         Ultimate("Venom Spray", "curse", "energy"), "She has ten thousand children, and all of them are hungry."),
    boss(108, "Maw of the Deep", "kraken", PIRATE, MALE, MAGE, "frost", "beast giant-squid - #7a4a9a #2a2a5a #60e0d0",
         Ultimate("Riptide", "freeze", "energy"), "Sea charts mark its home with a polite request to go round."),
    boss(109, "The Fallen Idol", "idol", CELESTIAL, MALE, GUARDIAN, "spirit",
         "biped rock-golem - #8a8478 #4a463e #ff8a30",
         Ultimate("Demand Worship", "cleave", "energy"), "Its worshippers left. It has come to ask why."),
    boss(110, "Pyrehydra", "hydra", ORC, FEMALE, MAGE, "fire", "beast hydra - #c8502a #5a1a10 #ffd040",
         Ultimate("Five Tempers", "volley", "energy"), "Five heads, and not one of them in a good mood."),
]

# Everything with a row in the hero table.
CARDS = [*HEROES, *LORDS, RIVAL_LORD, CRYSTAL, *SUMMONS, *MONSTERS, *BOSSES]
CARD_BY_ID = {card.id: card for card in CARDS}

# Everything with a unit row, magic cards apart.
UNITS = CARDS + [form for form, _, _ in AWAKENINGS]
