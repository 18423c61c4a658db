"""How the robot values each card, from the card's role and kind of ultimate."""

from creatures import UNITS
from heroes import HEROES
from roster import ASSASSIN, GUARDIAN, MAGE, MARKSMAN, SUPPORT, WARRIOR
from spells import SPELLS

PREY = [(ASSASSIN, (MAGE, MARKSMAN)), (MAGE, (GUARDIAN,)), (MARKSMAN, (WARRIOR,)), (WARRIOR, (ASSASSIN,))]
ESCORTS = (MAGE, MARKSMAN, SUPPORT)  # the roles that want a guardian in front


def counting(kind, camp, least, most, low, high, otherwise=None):
    return {"ult_skl_require": 1, "skl_rq_type": kind, "skl_rq_camp": camp, "skl_rq_min_count": least,
            "skl_rq_max_count": most, "ult_skl_min_pri": low, "ult_skl_max_pri": high, "ult_skl_punishment": otherwise}


def release(rule, number=None):
    return {"ult_skl_trg_type": f"QTE_TRIGGER_{rule}", "skl_trg_arg1": number}


CROWD = counting("SKL_REQUIRE_TYPE_PEOPLE_COUNTS", -1, 2, 5, 60, 160) | release("COVER_NUMBER", 2)
WOUNDED = counting("SKL_REQUIRE_TYPE_LOW_HP", 1, 1, 4, 80, 200) | release("LOW_HP_FRIEND", 55)
BY_ULTIMATE = {
    **dict.fromkeys(("smash", "cleave", "volley", "blast", "chain", "freeze", "curse"), CROWD),
    "heal": WOUNDED, "mend": WOUNDED, "strike": release("TARGET_LOW_HP", 60), "drain": release("HP_THRESHOLD", 60),
    "guard": release("RANDOM_HP"), "frenzy": release("HP_THRESHOLD", 90), "rally": release("COVER_NUMBER", 1),
    "summon": release("ACTIVE"),
}

OWN_RULES = {
    2: counting("SKL_REQUIRE_TYPE_PEOPLE_COUNTS", -1, 3, 5, 160, 300) | release("COVER_NUMBER", 3)
    | {"counter_list": [4, 17, 106], "restrain_list": [21, 26, 30, 39, 104], "good_frd_list": [66, 72]},
    7: {"good_frd_list": [7, 17, 23, 38, 39, 41], "good_frd_pri": 100},
    9: counting("SKL_REQUIRE_TYPE_HAND_LIST", 1, None, 4, 50, 50, -200) | {"unit_pri": 30},
}


def heroes_of(roles):
    return [hero.unit_id for hero in HEROES if hero.role in roles] or None


def card_rules(card):
    prey = next((roles for hunter, roles in PREY if hunter is card.role), ())
    hunters = [hunter for hunter, roles in PREY if card.role in roles]
    rules = {"unit_pri": 30 + 5 * card.quality, "counter_list": heroes_of(prey), "counter_pri": 40,
             "restrain_list": heroes_of(hunters),
             "good_frd_list": heroes_of([GUARDIAN] if card.role in ESCORTS else []),
             "good_frd_pri": 30}
    return rules | BY_ULTIMATE.get(card.ultimate and card.ultimate.kind, {})


def spell_rules(spell):
    if spell.summons:
        return {"unit_pri": 70}
    if "treat_value" in spell.data:
        return counting("SKL_REQUIRE_TYPE_LOW_HP", 1, 1, 5, 120, 260,
                        -300) | {"landing_type": "LANDING_MY_FRONT_AREA_CENTER"}
    camp = spell.data.get("affected_camp", -1)
    landing = "LANDING_MY_FRONT_AREA_CENTER" if camp == 1 else "LANDING_ENEMY_FRONT_AREA_CENTER"
    return counting("SKL_REQUIRE_TYPE_FRONT_AREA", camp, 2, 9, 110, 320, -300) | {"landing_type": landing}


def build(tables):
    for card in UNITS:
        if card.type != "UNIT_TYPE_BASE":
            rules = OWN_RULES.get(card.unit_id) or card_rules(card)
            tables.add("AiConfig", {"id": card.unit_id, "name": card.name} | rules)
    for spell in SPELLS:
        tables.add("AiConfig", {"id": spell.unit_id, "name": spell.name} | spell_rules(spell))
