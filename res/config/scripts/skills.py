"""Fills every unit's skill slots, after all other rows are in.

A skill row whose id is that of a slot (see slot_id) takes the slot. A slot that has no such row, and that no row file
amends, gets a plain skill made here from the unit's weapon, ultimate and role.
"""

from creatures import AWAKENINGS, BOSSES, LORDS, RIVAL_LORD, UNITS
from roster import ASSASSIN, rounded

SLOTS = ("skill_normal_id", "skill_ult_id", "skill1_id", "skill2_id", "skill3_id", "skill4_id", "skill5_id",
         "arena_skill_id", "trial_skill_id")
NORMAL, ULTIMATE, FIRST_PASSIVE, ARENA, TRIAL = 0, 1, 2, 7, 8
OWN_SLOT_IDS = {2: (1, 2, 190, 191, 189, 188, 192, 4001, 6001)}

MELEE_REACH = 110  # under 120, where a unit starts to count as a shooter
WHOLE_FIELD = 3000

# The buffs of rows/common_skills.json.
STUNNED, FROZEN, WEAKENED, RALLIED, GUARDED, FRENZIED = 5001, 5002, 5003, 5004, 5005, 5006

TRIGGERS = {"hand": "SKL_TRIGGER_QTE", "energy": "SKL_TRIGGER_ENERGY", "arrival": "SKL_TRIGGER_STAGE",
            "death": "SKL_TRIGGER_SELF_DIE", "lord": "SKL_TRIGGER_CD_QTE"}
OPENINGS = {"arrival": "On arrival: ", "death": "On death: "}

AT_FOES = {"skill_chance": 10000, "target_strategy": "NEAREST_SEL", "target_camp": -1, "affected_camp": -1,
           "target_type": "SKL_TARGET_TYPE_HERO_AND_LITTLE", "target_number": 1}
AT_FRIENDS = {"target_strategy": "CASTER", "target_camp": 1, "affected_camp": 1, "damage_type": "DAMAGE_NONE"}
NOT_BASES = {"target_filter": ["TARGET_FILTER_EXCEPT_BASE"]}

# Name, description, and the buff's fields. Every hero of a role shares these rows.
FIRST_TALENT_ID = 5101
TALENTS = {
    "plate": ("Tempered Plate", "Armour is 25% higher.", {"arm": [2, 2500]}),
    "warding": ("Warding Charm", "Magic resistance is 25% higher.", {"armp": [2, 2500]}),
    "grit": ("Grit", "Takes 8% less damage from normal attacks.", {"comm_dec_hurt_ratio": [1, 800]}),
    "mending": ("Second Wind", "Regains 0.5% of full health every second.", {"hp_gain_rate": [2, 50]}),
    "bulwark": ("Bulwark", "Takes 8% less damage of every kind.", {"final_damage_dec_ratio": [1, 800]}),
    "might": ("Might", "Attack is 8% higher.", {"ad": [2, 800], "ap": [2, 800]}),
    "thirst": ("Bloodthirst", "Regains 10% of the damage dealt by normal attacks.", {"suck_blood": [1, 1000]}),
    "haste": ("Quick Hands", "Attacks 10% faster.", {"attack_speed": 1000}),
    "keen": ("Keen Eye", "Critical rating is 30% higher.", {"crit_chance": [2, 3000]}),
    "nimble": ("Light Step", "Dodge is 40% higher.", {"dodge": [2, 4000]}),
    "ruthless": ("Ruthless", "Critical hits deal 20% more damage.", {"extra_crit_value_ratio": [1, 2000]}),
    "piercing": ("Piercing Shots", "Ignores 25% of the target's armour.", {"extra_arm_break_ratio": [1, 2500]}),
    "focus": ("Focus", "Attack and healing power are 8% higher.", {"ad": [2, 800], "ap": [2, 800]}),
    "sorcery": ("High Sorcery", "Skills deal 12% more damage.", {"skill_extra_hurt_ratio": [1, 1200]}),
    "unravel": ("Unravel", "Ignores 25% of the target's magic resistance.", {"extra_armp_break_ratio": [1, 2500]}),
}

# What a lord's stars give the whole army.
FIRST_COMMAND_ID = 5151
COMMANDS = [
    ("Drill", "Allied heroes have 10% more armour.", {"arm": [2, 1000]}),
    ("Blessed Banners", "Allied heroes have 10% more magic resistance.", {"armp": [2, 1000]}),
    ("Forced March", "Allied heroes move 8% faster.", {"move_speed": 800}),
    ("Inspiring Presence", "Allied heroes have 4% more attack.", {"ad": [2, 400], "ap": [2, 400]}),
    ("Perfect Order", "Allied heroes attack 5% faster.", {"attack_speed": 500}),
]


def slot_id(unit_id, slot):
    return OWN_SLOT_IDS[unit_id][slot] if unit_id in OWN_SLOT_IDS else 100000 + unit_id * 10 + slot


def add_skill(tables, skill_id, name, description, data, info):
    tables.add("SkillDataConfig", {"id": skill_id, "info_id": skill_id, "name": name, "description": description}
               | data)
    tables.add("CardSkillConfig", {"id": skill_id, "skill_name": name} | info)


def buff(buff_id, ms):
    return {"buff_id1": buff_id, "buff_point1": "BUFF_PERFOM_POINT_ON_ATTACK", "buff_time1": ms}


def circle(origin, radius):
    return {"aoe_origin": origin, "aoe_shape": "circle", "aoe_arg1": radius}


def damage_type(card):
    return "DAMAGE_TYPE_AP" if card.is_magical else "DAMAGE_TYPE_AD"


def delivery(card):
    """How the card's weapon reaches its target. Ranges in the table are before the unit's scale."""
    info = {"target_max_range": rounded((card.reach or MELEE_REACH) / card.size), "impact_effect": f"hit_{card.weapon}",
            "attack_point_voice": f"attack_{card.weapon}.mp3"}
    if card.reach:
        info |= {"track_type": "track_projectile", "tile_resource": f"shot_{card.weapon}", "tile_radius": 20,
                 "tile_xy_speed": 600 if card.is_magical else 900, "shift": 30}
    return info


def add_normal_attack(tables, card, skill_id):
    info = {"skill_type": "SKL_TYPE_NORMAL_ATK", "actions": ["attack"], "no_highlight": 1, "skill_name": None}
    if card.type == "UNIT_TYPE_BASE":
        data = AT_FOES | AT_FRIENDS | {"trigger_type": "SKL_TRIGGER_PASSVIE"}
        add_skill(tables, skill_id, "Command", "Sends a card into battle.", data, info)
        return
    data = AT_FOES | {"trigger_type": "SKL_TRIGGER_CD", "cd": card.role.attack_ms, "damage_type": damage_type(card),
                      "damage_value": [1, 1], "assassin": 1 if card.role is ASSASSIN else None,
                      "assassin_blink": 1 if card.blinks else None}
    kind = "magic" if card.is_magical else "physical"
    add_skill(tables, skill_id, "Attack", f"Deals {kind} damage to one enemy.", data, info | delivery(card))


def ultimate_template(card, might):
    """The description, rules and geometry of the card's kind of ultimate."""
    def damage(multiple):
        return {"damage_type": damage_type(card), "damage_value": [1, round(multiple * might, 2)]}

    def percent(multiple):
        return f"{rounded(multiple * might * 100)}% {'magic' if card.is_magical else 'physical'} damage"

    def healing(multiple):
        return AT_FRIENDS | NOT_BASES | {"damage_type": "DAMAGE_TYPE_HEAL",
                                         "treat_value": [1, round(multiple * might, 2)]}

    reach = delivery(card)
    at_once = {"target_max_range": reach["target_max_range"], "impact_effect": reach["impact_effect"]}
    on_target = circle("targetAOE", 130) | {"point_effect": f"burst_{card.weapon}"}
    on_self = {"attack_point_effect": f"burst_{card.weapon}"}
    far = {"target_max_range": max(reach["target_max_range"], 240)}
    summoned, count = card.ultimate.summon or (0, 0)
    return {
        "smash": (f"Deals {percent(2.4)} to nearby enemies and stuns them for 1.5 s.", damage(2.4)
                  | buff(STUNNED, 1500),
                  at_once | circle("self", 150) | on_self | {"shake": 4, "target_max_range": 140}),
        "cleave": (f"Deals {percent(3)} to the enemies in front and knocks them back.", damage(3),
                   at_once | on_self | {"aoe_origin": "self", "aoe_shape": "sector", "aoe_arg1": 200, "aoe_arg2": 140,
                                        "knock_back": 70, "target_max_range": 150}),
        "strike": (f"Deals {percent(3.6)} to the weakest enemy in reach.", damage(3.6)
                   | {"target_strategy": "WEAKEST_SEL"},
                   reach | {"indicator_type": "INDICATOR_WEAKEST"}),
        "volley": (f"Deals {percent(2.2)} to each of the three nearest enemies.", damage(2.2) | {"target_number": 3},
                   at_once | far),
        "blast": (f"Deals {percent(2.2)} to the target and the enemies around it.", damage(2.2),
                  at_once | on_target | {"shake": 3, "indicator_type": "INDICATOR_NEAREST"}),
        "chain": (f"Deals {percent(1.7)} with a bolt that leaps across up to four enemies.", damage(1.7),
                  at_once | {"track_type": "chain", "chain_jumps": 4, "chain_gap": 150, "chain_range": 300,
                             "chain_effect": "chain_lightning", "impact_type": "IMPACT_TYPE_ELECTRIC"}),
        "freeze": (f"Deals {percent(1.3)} around the target and holds those hit fast for 2 s.",
                   damage(1.3) | buff(FROZEN, 2000), at_once | on_target),
        "curse": (f"Deals {percent(1.5)} around the target; those hit lose 25% of their attack for 6 s.",
                  damage(1.5) | buff(WEAKENED, 6000), at_once | far | on_target),
        "drain": (f"Drains {rounded(160 * might)}% of its attack as health from each nearby enemy.",
                  damage(1.6) | {"damage_type": "DAMAGE_TYPE_VAMPIRE"},
                  at_once | circle("self", 150) | on_self | {"target_max_range": 140}),
        "heal": (f"Heals nearby allies by {rounded(240 * might)}% of its attack.", healing(2.4),
                 circle("self", 330) | {"impact_effect": "common_heal", "attack_point_voice": "skill_heal.mp3"}),
        "mend": (f"Heals the most wounded ally by {rounded(500 * might)}% of its attack.",
                 healing(5) | {"target_strategy": "WEAKEST_SEL"},
                 {"impact_effect": "common_heal", "attack_point_voice": "skill_heal.mp3"}),
        "rally": ("Nearby allies attack 30% faster and move 20% faster for 6 s.",
                  AT_FRIENDS | NOT_BASES | buff(RALLIED, 6000), circle("self", 300)
                  | {"attack_point_voice": "skill_horn.mp3"}),
        "guard": ("Takes 40% less damage for 6 s.", AT_FRIENDS | buff(GUARDED, 6000),
                  {"attack_point_voice": "skill_shield.mp3"}),
        "frenzy": ("For 8 s, attacks 60% faster and regains 25% of the damage dealt.", AT_FRIENDS
                   | buff(FRENZIED, 8000),
                   {"attack_point_voice": "skill_roar.mp3"}),
        "summon": (f"Summons {count} {'ally' if count == 1 else 'allies'} for 20 s.",
                   AT_FRIENDS | {"call_id": ["CALL_TYPE_BY_ID", summoned, count], "call_ratio": 10000,
                                 "call_distance": 100, "call_time": 20000},
                   {"specialEffectPoint": "SPECIAL_EFFECT_POINT_ON_ATTACK_FRAME",
                    "attack_point_voice": "skill_summon.mp3"}),
    }[card.ultimate.kind]


def add_ultimate(tables, card, skill_id):
    is_lord = card.type == "UNIT_TYPE_BASE"
    cast = "lord" if is_lord else card.ultimate.cast
    awakened = any(card is form for form, _, _ in AWAKENINGS)
    might = (1.5 if cast == "hand" else 1) * (1.4 if awakened else 1)  # what is cast by hand comes only once
    description, data, info = ultimate_template(card, might)
    data = AT_FOES | {"trigger_type": TRIGGERS[cast]} | data
    info = {"skill_type": "SKL_TYPE_ULT_SKILL" if cast in ("hand", "energy", "lord") else "SKL_TYPE_CARD_SKILL",
            "actions": ["skill"], "no_highlight": None if cast == "hand" else 2} | info
    if is_lord:
        data |= NOT_BASES | {"cd": 30000}
        info |= {"target_max_range": WHOLE_FIELD}
    elif cast == "death":
        data |= {"target_strategy": "CASTER"}
        info |= {"actions": ["none"]}
    if opening := OPENINGS.get(cast):
        description = opening + description[0].lower() + description[1:]
    add_skill(tables, skill_id, card.ultimate.name, description, data, info)


def add_passive(tables, skill_id, name, description, buff_id):
    data = AT_FOES | AT_FRIENDS | {"trigger_type": "SKL_TRIGGER_PASSVIE", "buff_id1": buff_id, "buff_time1": -1000,
                                   "buff_point1": "BUFF_PERFOM_POINT_SKILL_ADD"}
    add_skill(tables, skill_id, name, description, data, {"no_highlight": 1, "skill_type": "SKL_TYPE_CARD_SKILL"})


def add_shared_passives(tables):
    """A shared passive and its buff have the same id."""
    aura = {"is_aura": 1, "aura_affected_group": ["BUFF_AURA_KIND_FRIEND"]}
    for first_id, passives, extra in ((FIRST_TALENT_ID, TALENTS.values(), {}), (FIRST_COMMAND_ID, COMMANDS, aura)):
        for skill_id, (name, description, changes) in enumerate(passives, first_id):
            tables.add("BuffDataConfig", id=skill_id, name=name, unique=1, resident=1, forbid_popup=1, **changes,
                       **extra)
            add_passive(tables, skill_id, name, description, skill_id)


def shared_passives_of(card):
    if card in LORDS or card is RIVAL_LORD:
        return range(FIRST_COMMAND_ID, FIRST_COMMAND_ID + len(COMMANDS))
    if card.equipment or card in BOSSES:
        return [FIRST_TALENT_ID + list(TALENTS).index(talent) for talent in card.role.talents]
    return []


def add_energy_variants(tables, unit):
    """Arena fights run on energy, so an ultimate that is cast once by hand gets a copy that energy triggers."""
    ultimate = tables.get("SkillDataConfig", unit.get("skill_ult_id", 0))
    if not ultimate or ultimate.get("trigger_type") != tables.codes["SKL_TRIGGER_QTE"]:
        return
    passives = [tables.get("SkillDataConfig", unit.get(field, 0)) or {} for field in SLOTS[FIRST_PASSIVE:ARENA]]
    named = {part for row in passives for n in range(2, 6) for part in str(row.get(f"arg{n}")).split("_")}
    if str(ultimate["id"]) in named and unit["id"] not in OWN_SLOT_IDS:
        return  # a passive finds the ultimate by its id, and would miss the copy
    for slot, trigger in ((ARENA, "SKL_TRIGGER_ENERGY"), (TRIAL, "SKL_TRIGGER_QTE_REPEAT")):
        if SLOTS[slot] not in unit:
            unit[SLOTS[slot]] = slot_id(unit["id"], slot)
            tables.add("SkillDataConfig", ultimate | {"id": unit[SLOTS[slot]], "trigger_type": trigger})


def fill_slots(tables, card, unit):
    for slot, field in enumerate(SLOTS):
        if tables.get("SkillDataConfig", slot_id(card.unit_id, slot)):
            unit.setdefault(field, slot_id(card.unit_id, slot))
    for slot, wanted, add in ((NORMAL, card.weapon, add_normal_attack), (ULTIMATE, card.ultimate, add_ultimate)):
        if wanted and SLOTS[slot] not in unit:
            unit[SLOTS[slot]] = slot_id(card.unit_id, slot)
            add(tables, card, unit[SLOTS[slot]])
    for slot, shared_id in enumerate(shared_passives_of(card), FIRST_PASSIVE):
        if card.unit_id in OWN_SLOT_IDS and SLOTS[slot] not in unit:
            unit[SLOTS[slot]] = slot_id(card.unit_id, slot)
            tables.add("SkillDataConfig", tables.get("SkillDataConfig", shared_id) | {"id": unit[SLOTS[slot]]})
        unit.setdefault(SLOTS[slot], shared_id)
    if card.equipment:
        add_energy_variants(tables, unit)


def name_logos(card, unit):
    """A lord's first two icons are those of its ultimate and its character; a hero's are those of its passives."""
    first = ULTIMATE if card.type == "UNIT_TYPE_BASE" else FIRST_PASSIVE
    for number, field in enumerate(SLOTS[first:first + 5], 1):
        if unit.get(field):
            unit.setdefault(f"skill{number}_logo", f"skill_{unit[field]}")


def finish(tables):
    add_shared_passives(tables)
    for card in UNITS:
        unit = tables.get("UnitInfoConfig", card.unit_id)
        fill_slots(tables, card, unit)
        name_logos(card, unit)
