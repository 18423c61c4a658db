"""The magic cards. A card's unit is 200 + its number, and its spell is the skill with the card's own id."""

from __future__ import annotations

from dataclasses import dataclass
from typing import Callable

from cards import add_clips, add_look
from roster import BLUE, GREEN, ORANGE, PURPLE, rounded
from skills import AT_FOES, AT_FRIENDS, FROZEN, NOT_BASES, STUNNED, add_skill, buff, circle

MAX_LEVEL = 70
RANKED_LEVEL_CAPS = (5, 10, 15, 20, 30, 40, 50, 70)
PULSE_MS = 500
FARMHAND = 1150001  # an enemy row

# The buffs of rows/common_skills.json.
CHILLED, ENRAGED, PETRIFIED, HUSHED, STONESKIN, CORRODED = 5007, 5008, 5009, 5010, 5011, 5012


@dataclass(frozen=True)
class Spell:
    id: int
    name: str
    res: str
    look: str  # icon and colour
    cost: int
    quality: int
    college_level: int  # 0: only a skill hands the card out
    story: str
    description: str
    label: str
    value: Callable[[int], float]  # what "#d" stands for, by level
    data: dict
    info: dict
    stats: tuple = (20, 300)  # attack, and its growth in hundredths
    pulses: int = 1

    @property
    def summons(self):
        return "call_id" in self.data or self.data.get("arg2") == FARMHAND

    @property
    def unit_id(self):
        return self.id - 800


def linear(first, step):
    return lambda level: first + step * (level - 1)


def hurts(multiple=1, kind="DAMAGE_TYPE_AP"):
    return {"damage_type": kind, "damage_value": [1, multiple]}


def lasting(buff_id, ms, growth):
    return buff(buff_id, ms) | {"buff_time_grow1": growth}


def summons(hero_id, count, seconds=0):
    return AT_FRIENDS | {"call_id": ["CALL_TYPE_BY_ID", hero_id, count], "call_ratio": 10000, "call_distance": 60,
                         "call_time": seconds * 1000 or None}


ON_FRIENDS = AT_FRIENDS | NOT_BASES
AT_STRIKE = {"specialEffectPoint": "SPECIAL_EFFECT_POINT_ON_ATTACK_FRAME"}
LEVEL = linear(1, 1)

SPELLS = [
    Spell(1001, "Arrow Rain", "arrow_rain", "striking-arrows #d9b56a", 3, GREEN, 1,
          "Every archer on the walls looses at once, and then three times more.",
          "Four volleys strike an area, dealing #d physical damage in all to a squad of four.", "Damage to a squad",
          linear(352, 240), hurts(kind="DAMAGE_TYPE_AD") | {"skill_damage_grow": -5}, circle("self", 190), (22, 2000),
          4),
    Spell(1002, "Blizzard", "blizzard", "snowing #9fd8ff", 4, BLUE, 2,
          "A whole northern winter, delivered in two seconds.",
          "Deals #d magic damage to the enemies in an area and slows them by 40% for 4 s.", "Damage",
          linear(80, 48), hurts() | buff(CHILLED, 4000), circle("self", 220), (20, 1200), 4),
    Spell(1003, "Battle Rage", "rage", "enrage #ff6a4a", 2, GREEN, 1, "The drums get into the blood.",
          "Allies in an area attack 50% faster and move 30% faster for #d s.", "Seconds",
          linear(6, 0.1), ON_FRIENDS | lasting(ENRAGED, 6000, 100), circle("self", 240)),
    Spell(1004, "Healing Spring", "spring", "healing #7fe08a", 3, GREEN, 1, "Clear water rises wherever it is needed.",
          "Heals the allies in an area by #d.", "Healing", linear(105, 66),
          ON_FRIENDS | {"damage_type": "DAMAGE_TYPE_HEAL", "treat_value": [1, 1]},
          circle("self", 220) | {"impact_effect": "common_heal"}, (35, 2200), 3),
    Spell(1005, "Petrify", "petrify", "medusa-head #b0b0a0", 3, PURPLE, 4, "Instant monuments to the enemy's courage.",
          "Turns the enemies in an area to stone for #d s.", "Seconds",
          linear(3, 0.03), NOT_BASES | lasting(PETRIFIED, 3000, 30), circle("self", 170)),
    Spell(1006, "Call to Arms", "levy", "rally-the-troops #6f9ae0", 5, BLUE, 3,
          "Every farm sends someone, with something sharp.",
          "Summons sixteen farmhands of level #d.", "Level", LEVEL, AT_FRIENDS | {"arg2": FARMHAND}, {}),
    Spell(1007, "Meteor", "meteor", "meteor-impact #ff8a30", 5, ORANGE, 6, "Make a wish, quickly.",
          "Deals #d magic damage to the enemies in a small area and stuns them for 1 s.", "Damage",
          linear(150, 90), hurts(2) | buff(STUNNED, 1000), circle("self", 140) | {"shake": 6}, (75, 4500)),
    Spell(1008, "Thunderclap", "thunderclap", "lightning-storm #ffe66a", 2, BLUE, 2, "The sky clears its throat.",
          "Deals #d magic damage to the enemies in an area and stuns them for 0.5 s.", "Damage", linear(45, 26),
          hurts() | buff(STUNNED, 500), circle("self", 160) | {"impact_type": "IMPACT_TYPE_ELECTRIC"}, (45, 2600)),
    Spell(1009, "Hush", "hush", "silence #b48cff", 2, PURPLE, 5, "A librarian's curse, adapted for war.",
          "Silences the enemies in an area for #d s.", "Seconds",
          linear(5, 0.05), NOT_BASES | lasting(HUSHED, 5000, 50), circle("self", 220)),
    Spell(1010, "Stoneskin", "stoneskin", "stone-wall #c8b890", 3, BLUE, 3, "Uncomfortable, but less so than arrows.",
          "Allies in an area take 35% less damage for #d s.", "Seconds",
          linear(6, 0.08), ON_FRIENDS | lasting(STONESKIN, 6000, 80), circle("self", 220)),
    Spell(1011, "Acid Mist", "acid", "poison-cloud #a0e040", 3, PURPLE, 7, "It starts with the armour.",
          "Deals #d magic damage to the enemies in an area and halves their armour for 8 s.", "Damage",
          linear(48, 30), hurts() | buff(CORRODED, 8000), circle("self", 200), (16, 1000), 3),
    Spell(1012, "Raise Watchtower", "raise_tower", "watchtower #d9b56a", 4, BLUE, 5, "Some assembly is done for you.",
          "Builds a watchtower of level #d that stands for 30 s.", "Level", LEVEL, summons(121, 1, 30), AT_STRIKE),
    Spell(1013, "Wild Hunt", "wild_hunt", "wolf-howl #bfe0ff", 4, ORANGE, 8, "The moon lets its dogs out.",
          "Summons three spirit wolves of level #d for 20 s.", "Level", LEVEL, summons(116, 3, 20), AT_STRIKE),
    Spell(1023, "Power Surge", "surge", "power-lightning #e070ff", 1, ORANGE, 9, "Tomorrow's strength, today.",
          "You gain 2 power. Nearby allies are enraged for #d s.", "Seconds", linear(1, 0.05),
          ON_FRIENDS | lasting(ENRAGED, 1000, 50) | {"power_up": 2}, circle("self", 200) | AT_STRIKE),
    Spell(1025, "Clockwork Squire", "clockwork", "robot-antennas #d9a030", 1, BLUE, 0,
          "An invention. It mostly walks forward.",
          "Summons a shieldbearer of level #d for 20 s.", "Level", LEVEL, summons(112, 1, 20), AT_STRIKE),
    Spell(1026, "Bottled Blast", "bottled_blast", "fire-bottle #ff8a30", 1, BLUE, 0, "An invention. Do not shake.",
          "Deals #d% of its inventor's attack to the enemies in an area.", "Per cent", linear(250, 0),
          hurts(kind="DAMAGE_TYPE_AD") | {"arg2": 250}, circle("self", 150), (50, 1500)),
    Spell(1027, "Ice Engine", "ice_engine", "frozen-orb #9fd8ff", 1, BLUE, 0,
          "An invention. It was meant to cool drinks.",
          "Deals #d% of its inventor's attack to the enemies in an area and freezes them for 1.5 s.", "Per cent",
          linear(120, 0), hurts(kind="DAMAGE_TYPE_AD") | buff(FROZEN, 1500) | {"arg2": 120}, circle("self", 150),
          (25, 800)),
]
VISIBLE_SPELLS = [spell for spell in SPELLS if spell.college_level]


def add_unit(tables, spell):
    res = f"spell_{spell.res}"
    physical = spell.data.get("damage_type") == "DAMAGE_TYPE_AD"
    tables.add("UnitInfoConfig", id=spell.unit_id, name=spell.name, type="UNIT_TYPE_MAGIC", res_name=res, icon_res=res,
               puppet=f"{res}.csb", puppet_type=1, quality=spell.quality, power=spell.cost, scale=10000,
               deploy_time=500,
               attack_type="DAMAGE_TYPE_AD" if physical else "DAMAGE_TYPE_AP", skill_normal_id=spell.id,
               place="PLACE_FRONT_LIMIT" if spell.summons else "PLACE_NO_LIMIT", hero_des=spell.story)
    icon, colour = spell.look.split()
    add_look(tables, res, f"spell {icon} - {colour} #2c3a56 #ffe9a0")
    add_clips(tables, res, {"idle": 0.5, "attack": 0.5, "die": 0.1}, no_cheer=True)


def add_card(tables, spell):
    attack, growth = spell.stats
    caps = {f"rank{stage}_lv": cap for stage, cap in enumerate(RANKED_LEVEL_CAPS, 1)}
    tables.add("MagicDataConfig", magic_id=spell.id, magic_name=spell.name, unit_id=spell.unit_id, ad=attack, ap=attack,
               ad_grow=growth, ap_grow=growth, lv_limit=MAX_LEVEL, open_lv=spell.college_level, cycle=2,
               visble=1 if spell.college_level else 0, description1=spell.story, description2=spell.label, **caps)
    for level in range(1, MAX_LEVEL + 1):
        crystals = 50 if level == 1 else 30 * level - 40
        tables.add("MagicLvConfig", id=spell.id * 1000 + level, magic_id=spell.id, magic_lv=level, need_player_lv=level,
                   crystal_num=rounded(crystals * (3 + spell.quality) / 4), value=f"{round(spell.value(level), 2):g}")


def delivery(spell):
    """A spell is cast in an instant, so one that strikes several times leaves a projectile standing to do it."""
    if spell.pulses == 1:
        return {"attack_point_effect": f"spell_{spell.res}"}
    return {"track_type": "anim_projectile", "tile_resource": f"spell_{spell.res}", "tile_static": 1,
            "tile_points": [PULSE_MS // 2] + [PULSE_MS] * (spell.pulses - 1),
            "tile_duration": PULSE_MS * (spell.pulses + 1)}


def build(tables):
    for spell in SPELLS:
        add_unit(tables, spell)
        add_card(tables, spell)


def finish(tables):
    for spell in SPELLS:
        if not tables.get("SkillDataConfig", spell.id):
            data = AT_FOES | {"trigger_type": "SKL_TRIGGER_SELF_DIE", "target_strategy": "CASTER"} | spell.data
            info = {"skill_type": "SKL_TYPE_CARD_SKILL", "no_highlight": 1,
                    "attack_point_voice": f"spell_{spell.res}.mp3"} | delivery(spell) | spell.info
            add_skill(tables, spell.id, spell.name, spell.description, data, info)
