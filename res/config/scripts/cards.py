"""The unit, hero, look and animation rows of everything in the roster."""

from creatures import AWAKENINGS, CARDS, LORDS, UNITS
from heroes import HEROES
from roster import ASSASSIN, CELESTIAL, FEMALE, HUMAN, ORC, PIRATE, UNDEAD, rounded, with_growth

RACE_NAMES = {ORC: "orc", HUMAN: "human", UNDEAD: "undead", CELESTIAL: "celestial", PIRATE: "pirate"}
BASE_HERO_TYPE = 9

# Every puppet has all of these, so any skill can go on any unit. "none" is a phase that plays no clip.
DURATIONS = {"walk": 0.8, "idle": 1.3, "attack": 1, "skill": 1.2, "skill2": 1.3, "skill3": 0.9, "skill4": 1.2,
             "skill5": 1, "skill6": 1, "none": 0.3, "hurt": 0.6, "die": 0.5, "cheer": 1.6}
STRIKES = {"attack": 0.5, "skill": 0.7, "skill2": 0.5, "skill3": 0.4, "skill4": 0.6, "skill5": 0.5, "skill6": 0.5,
           "none": 0.1}

BASE_DURATIONS = {"idle": 0.5, "attack": 0.5, "die": 0.5, "hurt": 0.3}
OWN_DURATIONS = {
    "wy": {"skill": 1.6},
    "jitan": BASE_DURATIONS | {"die": 2, "hurt": 0.83},
    "shzjw": {"newskill": 1.8},
    "lxl": {"none": 1.4},
}
OWN_STRIKES = {
    "wy": {"skill": [{"time": 1}]},
    "jitan": {"attack": [{"time": 0.25}]},
    "klfs": {"skill4": [{"time": 0.5, "freeze_time": 1}]},
    "lczpel": {"skill2": [{"time": 0.5}, {"time": 0.7}]},
    "shzjw": {"newskill": [{"time": 1.4, "knockup": True}]},
    "lxl": {"none": [{"time": 0.6, "knockup": True}, {"time": 0.9}, {"time": 1.2}]},
}

# At deployment, per attack, per health bar lost, per friend's death, per kill.
ENERGIES = {"beg_energy": 40, "atk_energy": 15, "hurt_energy": 60, "friend_die_energy": 10, "kill_energy": 20}


def add_look(tables, res, look):
    rig, head, weapon, skin, cloth, trim = look.split()
    tables.add("UnitLook", res_name=res, rig=rig, head=head, weapon=weapon.strip("-") or None, skin=skin, cloth=cloth,
               trim=trim)


def add_clips(tables, res, durations, **flags):
    tables.put("AnimDuration", res, {action: {"duration": seconds} for action, seconds in durations.items()} | flags)


def add_animations(tables, card):
    flags = {"no_cheer": True} if card.look.startswith("building") else {}
    add_clips(tables, card.res, DURATIONS | OWN_DURATIONS.get(card.res, {}), **flags)
    strikes = {action: [{"time": time}] for action, time in STRIKES.items()}
    tables.put("AnimAtkFrame", card.res, strikes | OWN_STRIKES.get(card.res, {}))


def voice(card, variant=""):
    if card.type in ("UNIT_TYPE_LITTLE", "UNIT_TYPE_BUILDING") or not card.sex:
        return None
    return f"voice_{RACE_NAMES[card.race]}_{'female' if card.sex == FEMALE else 'male'}{variant}.mp3"


def unit_row(card):
    is_base = card.type == "UNIT_TYPE_BASE"
    row = {
        "id": card.unit_id, "name": card.name, "type": card.type, "res_name": card.res, "puppet": f"{card.res}.csb",
        "puppet_type": 1, "icon_res": card.res, "quality": card.quality, "race": card.race, "mate": card.sex,
        "power": card.cost, "attack_type": "DAMAGE_TYPE_AP" if card.is_magical else "DAMAGE_TYPE_AD",
        "scale": rounded(card.size * 10000), "collide_radius": 34, "center_y": 40, "mass": 2 + card.cost // 2,
           "area": 1,
        "target_strategy": "NEAREST_SEL", "hero_des": card.story, "hero_voice_1": voice(card),
    }
    if is_base:
        row |= {"hero_type": BASE_HERO_TYPE, "hero_voice_2": voice(card, "_rival")}
    else:
        row |= {"hero_type": card.role.hero_type, "hero_pos": f"{card.role.name}: {card.role.duty}",
                "occupation": card.role.occupation, "pos_type": "POS_TYPE_BACK" if card.reach else "POS_TYPE_FRONT",
                "deploy_time": 1000 if card.cost < 5 else 1500, "warm_range": 700 if card.role is ASSASSIN else 600,
                "danger": 10 - card.cost + (0 if card.reach else 10), "equip_id": card.id if card.equipment else None}
        row |= {prefix + name: value for prefix in ("", "a_", "b_") for name, value in ENERGIES.items()}
    return row | card.fields


def hero_row(card):
    bonus = (card.quality >= 3) + (card.cost >= 7)
    attack, alive, assistance, control = card.role.ratings
    return {"hero_id": card.id, "hero_name": card.name, "unit_id": card.unit_id,
            "visible": 1 if card in HEROES else None, **with_growth(card.base_stats()),
            "quality_lv": card.quality + (card.cost >= 7), "attack_lv": min(attack + bonus, 5),
            "alive_lv": min(alive + bonus, 5), "ass_lv": min(assistance + bonus // 2, 5), "control_lv": control}


def build(tables):
    for card in UNITS:
        tables.add("UnitInfoConfig", unit_row(card))
        add_look(tables, card.res, card.look)
        add_animations(tables, card)
    for card in CARDS:
        tables.add("HeroDataConfig", hero_row(card))
    # The crystal's two figures, and the older base figures of the two camps.
    for res in ("xinjidi_lan", "xinjidi_hong", "base_player", "base_enemy"):
        add_clips(tables, res, BASE_DURATIONS)
    for form, lord_unit, scale in AWAKENINGS:
        tables.add("WakingInfoConfig", unit_id_hero=form.id, unit_id_laird=lord_unit, star=4, scale_origin=scale,
                   scale_waking=70, des=f"{form.story} Awakened, the hero wields <#FFC600>{form.ultimate.name}<!>.")
