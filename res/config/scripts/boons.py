"""What the lord's base gives the whole army: the skills of the first four treasures, and the endless mode's blessings."""
from roster import ASSASSIN, GUARDIAN, MAGE, MARKSMAN, SUPPORT, WARRIOR
from skills import AT_FOES, AT_FRIENDS, add_skill, buff
from talents import AT_SOURCE, FOR_GOOD, when

FIRST_BUFF_ID = 200000
ATTACK, ARMOUR, RESISTANCE = ("attack", "ad ap"), ("armour", "arm"), ("magic resistance", "armp")
ACCURACY, DODGE, CRITICAL, COMPOSURE = ("accuracy", "hit"), ("dodge", "dodge"), ("critical rating", "crit_chance"), ("critical resistance", "crit_resist")
COSTS = [(1, 2, "1 or 2"), (3, 4, "3 or 4"), (5, 6, "5 or 6"), (7, 9, "7 or more")]
ROLES = [MARKSMAN, GUARDIAN, WARRIOR, ASSASSIN, MAGE, SUPPORT]

# First skill id: (title, the main skill's stat, the stat of the skills for some heroes and its per cent, those for all)
TREASURES = {
    5001: ("Horn", ACCURACY, ATTACK, 4, [CRITICAL, DODGE, ATTACK]),
    5009: ("Aegis", ARMOUR, ARMOUR, 10, [RESISTANCE, COMPOSURE, DODGE]),
    5017: ("Lantern", RESISTANCE, RESISTANCE, 12, [ARMOUR]),
    5025: ("Compass", CRITICAL, ATTACK, 5, [ACCURACY]),
}

# (name, icon, description, the buff's fields)
BLESSINGS = [
    ("Strength", "biceps", "have 20% more attack", {"ad": [2, 2000], "ap": [2, 2000]}),
    ("Iron Skin", "breastplate", "have 50% more armour", {"arm": [2, 5000]}),
    ("Vigour", "heart-plus", "regain 1% of their health a second", {"hp_gain_rate": [2, 100]}),
    ("Warding", "magic-shield", "have 50% more magic resistance", {"armp": [2, 5000]}),
    ("Haste", "sprint", "move 40% faster", {"move_speed": 4000}),
    ("Fury", "enrage", "attack 25% faster", {"attack_speed": 2500}),
    ("Bulwark", "stone-wall", "take 15% less damage", {"final_damage_dec_ratio": [1, 1500]}),
    ("Precision", "bullseye", "have 50% more accuracy", {"hit": [2, 5000]}),
    ("Sorcery", "magic-swirl", "deal 35% more damage with skills", {"skill_extra_hurt_ratio": [1, 3500]}),
    None,
    ("Shadows", "dodging", "have 80% more dodge", {"dodge": [2, 8000]}),
    ("Keenness", "eye-target", "have 80% more critical rating", {"crit_chance": [2, 8000]}),
    None,
    ("Grit", "shield-bash", "take 25% less damage from normal attacks", {"comm_dec_hurt_ratio": [1, 2500]}),
    ("Ruthlessness", "backstab", "deal 60% more damage with critical hits", {"extra_crit_value_ratio": [1, 6000]}),
    ("Piercing", "pierced-body", "ignore half of all armour", {"extra_arm_break_ratio": [1, 5000]}),
    ("Unravelling", "broken-shield", "ignore half of all magic resistance", {"extra_armp_break_ratio": [1, 5000]}),
    ("Bloodthirst", "fangs", "regain 20% of the damage of their attacks", {"suck_blood": [1, 2000]}),
    ("Composure", "meditation", "have twice the critical resistance", {"crit_resist": [2, 10000]}),
    ("Giants", "giant", "grow, and have 12% more attack and 25% more armour", {"scale": 1500, "ad": [2, 1200], "ap": [2, 1200], "arm": [2, 2500]}),
    ("Recklessness", "fire-dash", "have 35% more attack and half their armour", {"ad": [2, 3500], "ap": [2, 3500], "arm": [2, -5000]}),
    ("Patience", "turtle-shell", "take 25% less damage and move 30% slower", {"final_damage_dec_ratio": [1, 2500], "move_speed": -3000}),
    ("Tailwind", "wind-slap", "attack 15% and move 20% faster", {"attack_speed": 1500, "move_speed": 2000}),
    ("Balance", "yin-yang", "have 30% more armour and magic resistance", {"arm": [2, 3000], "armp": [2, 3000]}),
    ("Glass Cannon", "shattered-glass", "attack 45% faster and have half their magic resistance", {"attack_speed": 4500, "armp": [2, -5000]}),
    ("Spring Rain", "heavy-rain", "regain 0.6% of their health a second and have 20% more armour", {"hp_gain_rate": [2, 60], "arm": [2, 2000]}),
    ("Duelling", "crossed-swords", "have 40% more dodge and critical rating", {"dodge": [2, 4000], "crit_chance": [2, 4000]}),
    ("Execution", "decapitation", "have 40% more critical rating and deal 30% more with it", {"crit_chance": [2, 4000], "extra_crit_value_ratio": [1, 3000]}),
    ("Frenzy", "wolf-howl", "attack 15% faster and regain 10% of the damage they deal", {"attack_speed": 1500, "suck_blood": [1, 1000]}),
    ("Thunder", "lightning-storm", "deal 20% more with skills and ignore a quarter of magic resistance", {"skill_extra_hurt_ratio": [1, 2000], "extra_armp_break_ratio": [1, 2500]}),
    ("Valour", "laurel-crown", "have 10% more attack and take 8% less damage", {"ad": [2, 1000], "ap": [2, 1000], "final_damage_dec_ratio": [1, 800]}),
]
# The two that serve the lord: (name, icon, description, class, trigger)
LORD_BLESSINGS = {
    7010: ("Vengeance", "angry-eyes", "Whenever one of your heroes falls, your lord's skill is ready again.", "ResetUltSkillCd", "FRIEND_HERO_DIE"),
    7013: ("Momentum", "clockwork", "Each enemy that dies brings your lord's skill 1 s nearer.", "ReduceNextSkillCd", "ENEMY_DIE"),
}
QUIET = {"skill_type": "SKL_TYPE_CARD_SKILL", "no_highlight": 1}
WHOLE_FIELD = 5000  # the reach of a gift to units that may stand anywhere


def raised(stat, percent):
    return {name: [2, 100 * percent] for name in stat[1].split()}


def add_buff(tables, skill_id, name, fields):
    return tables.add("BuffDataConfig", fields, id=FIRST_BUFF_ID + skill_id, name=name, unique=1, resident=1, forbid_popup=1)["id"]


def add_aura(tables, skill_id, name, description, changes, group=("BUFF_AURA_KIND_FRIEND",), growth=None):
    aura = add_buff(tables, skill_id, name, changes | {"is_aura": 1, "aura_affected_group": list(group)})
    data = AT_FOES | AT_FRIENDS | when("PASSVIE") | buff(aura, FOR_GOOD) | {"buff_point1": "BUFF_PERFOM_POINT_SKILL_ADD", "buff_grow1": growth}
    add_skill(tables, skill_id, name, description, data, QUIET)


def add_gift(tables, skill_id, name, description, changes, only=()):
    """A buff for every friend on the field and every one to come."""
    data = AT_FOES | AT_FRIENDS | when("UNIT_BORN") | AT_SOURCE | buff(add_buff(tables, skill_id, name, changes), FOR_GOOD)
    add_skill(tables, skill_id, name, description, data | {"target_filter": list(only) or ["TARGET_FILTER_EXCEPT_BASE"]},
              QUIET | {"skill_class": "TakeEffectOnAliveAndBorn", "target_max_range": WHOLE_FIELD})


def add_treasure(tables, first, title, main, stat, percent, general):
    main_id = first + 7
    for n in range(7 - len(general)):
        name, gain = f"{title} {n + 1}", f"have {percent}% more {stat[0]}."
        if len(general) == 3:
            low, high, words = COSTS[n]
            add_aura(tables, first + n, name, f"Heroes costing {words} {gain}", raised(stat, percent), ("BUFF_AURA_KIND_POWER_RANGE", low, high))
        else:
            add_gift(tables, first + n, name, f"{ROLES[n].name} heroes {gain}", raised(stat, percent), ["TARGET_FILTER_TYPE_HERO_TYPE", ROLES[n].hero_type])
    for skill_id, each in enumerate(general, main_id - len(general)):
        share = 2 if each is ATTACK else 6
        add_aura(tables, skill_id, f"{title} {skill_id - first + 1}", f"All your heroes have {share}% more {each[0]}.", raised(each, share))
    add_aura(tables, main_id, f"Gift of the {title}", f"All your heroes have #d more {main[0]}.", raised(main, 6), growth=200)


def build(tables):
    for first, treasure in TREASURES.items():
        add_treasure(tables, first, *treasure)
    for skill_id, blessing in enumerate(BLESSINGS, 7001):
        if blessing:
            name, icon, effect, changes = blessing
            add_gift(tables, skill_id, name, f"Your units {effect}.", changes)
        else:
            name, icon, description, skill_class, trigger = LORD_BLESSINGS[skill_id]
            add_skill(tables, skill_id, name, description, AT_FOES | AT_FRIENDS | when(trigger), QUIET | {"skill_class": skill_class})
        tables.add("SkillLook", id=skill_id, icon=icon, color="teal")
