"""How cards grow: pieces, gradations, exclusive equipment, runes and lord stars."""

from math import ceil

from creatures import BOSSES, LORD_ATTRIBUTES, LORDS, MONSTERS, SUMMONS
from heroes import HEROES
from ladders import STEP_LEVELS
from roster import ORANGE, STATS, rounded

GOLD, IRON = 2, 111

EQUIP_GOLD = [500, 1000, 2000, 5000, 10000, 20000, 40000, 80000, 100000, 150000]
EQUIP_IRON = [20, 40, 60, 100, 120, 150, 200, 400, 600, 900]
EQUIP_PLANS = [None, None, 4, 20, 40, 120, 200, 320, 400, 480]

# Name, icon and the two properties of the rune in each slot; "attack" is whichever the hero uses.
RUNES = [("Rune of War", "rune_war", "arm", "attack"), ("Rune of Life", "rune_life", "armp", "hp"),
         ("Rune of Wind", "rune_wind", "crit_resist", "dodge"), ("Rune of Sight", "rune_sight", "hit", "crit_chance")]
RUNE_GROWTH_TENTHS = {"hp": 18, "ad": 10, "ap": 10}  # of the hero's base value, per ten levels; the others 12

# The four grades of materials, each from the first step that asks for it; and the shard that each slot also needs.
RUNE_MATERIALS = [(0, range(132, 140)), (3, range(140, 147)), (6, range(147, 154)), (9, range(154, 160))]
RUNE_SHARDS = (373, 374, 377, 378)

LORD_POINTS = [5, 10, 20, 30, 40, 50]
LORD_PIECES = [30, 50, 100, 200, 400, None]


def code(stat):
    return f"PROP_{stat.upper()}"


def attack_stat(hero):
    return "ap" if hero.is_magical else "ad"


def add_upgrade(tables, card, item_number):
    rare = card.quality == ORANGE and card.cost >= 6
    tables.add("CardUpgradeConfig", hero_id=card.id, hero_name=card.name, piece_num=40 if rare else 30, gold_num=1000,
               star_resource_1=1000 + item_number, star_resource_2=1500 + item_number,
               piece_resource_1=4000 + item_number, piece_resource_2=4500 + item_number,
               universal_piece_num=max(card.quality - 1, 1), initial_star=1 if rare else None)


def add_gradations(tables, card, rune_ids):
    stats = card.base_stats()
    runes = {f"rune_id{slot}": rune_id for slot, rune_id in enumerate(rune_ids, 1)}
    for step in range(len(STEP_LEVELS)):
        bonus = {name: rounded(stats[name] * step * (step + 3) / 20) or None for name in STATS}
        tables.add("HeroAdvanceConfig", id=100000 + card.id * 100 + step, hero_id=card.id, advance_lv=step or None,
                   **bonus, **runes)


def add_equipment(tables, hero):
    first, second = ("hp", "arm") if hero.role.occupation == "OCCUPATION_TANK" else (attack_stat(hero), "hp")
    tables.add("EquipInfoConfig", equip_id=hero.id, equip_name=hero.equipment, equip_res=f"equip_{hero.id}",
               forge_prop_type1=code(first), forge_prop_type2=code(second), forge_resource_id1=GOLD,
               forge_resource_id2=IRON, forge_resource_id3_1=3000 + hero.id, forge_resource_id3_2=3500 + hero.id)
    gold_factor, iron_factor = [(1, 1), (1.2, 1), (1.5, 1.25), (2, 1.5)][hero.quality - 1]
    for level, (gold, iron, plans) in enumerate(zip(EQUIP_GOLD, EQUIP_IRON, EQUIP_PLANS), 1):
        tables.add("EquipLvConfig", id=hero.id * 1000 + level, equip_id=hero.id, equip_lv=level,
                   forge_prop_value1=500 * level, forge_prop_value2=300 * level,
                   forge_resource_num1=rounded(gold * gold_factor), forge_resource_num2=rounded(iron * iron_factor),
                   forge_resource_num3=plans)


def step_cost(hero, slot, step):
    """Gold, a material of the step's grade that differs from hero to hero, and after the first grade shards."""
    if step == len(STEP_LEVELS) - 1:
        return {}
    grade = max(grade for grade, (first, _) in enumerate(RUNE_MATERIALS) if first <= step)
    first_step, materials = RUNE_MATERIALS[grade]
    cost = {"resource1_id": materials[(hero.id - 1 + slot) % len(materials)],
            "resource1_num": (step - first_step + 1) * (grade + 1),
            "resource2_id": GOLD, "resource2_num": 100 * (step + 1) ** 2}
    return cost | ({"resource3_id": RUNE_SHARDS[slot], "resource3_num": step - 2} if step > 3 else {})


def add_rune(tables, hero, slot):
    name, icon, *stats = RUNES[slot]
    stats = [attack_stat(hero) if stat == "attack" else stat for stat in stats]
    rune_id = 100000 + hero.id * 100 + slot + 1
    types = {f"prop{n}_type": code(stat) for n, stat in enumerate(stats, 1)}
    growth = {f"prop{n}_upgrade": 1000 * ceil(hero.base_stats()[stat] * RUNE_GROWTH_TENTHS.get(stat, 12) / 10)
              for n, stat in enumerate(stats, 1)}
    tables.add("RuneInfoConfig", rune_id=rune_id, rune_name=name, **{f"res_name_lv{step}": icon for step in range(16)})
    tables.add("RuneLvConfig", rune_id=rune_id, **types, **growth)
    for step, needed in enumerate(STEP_LEVELS):
        tables.add("RuneStepConfig", id=rune_id * 100 + step, rune_id=rune_id, rune_step=step or None, **types,
                   prop1_value=1000 * step or None, prop2_value=1000 * step or None, need_rune_lv=needed,
                   **step_cost(hero, slot, step))
    return rune_id


def build(tables):
    for hero in HEROES:
        add_upgrade(tables, hero, hero.id)
        add_equipment(tables, hero)
        add_gradations(tables, hero, [add_rune(tables, hero, slot) for slot in range(len(RUNES))])
    for card in SUMMONS + MONSTERS + BOSSES:
        add_gradations(tables, card, [])
    for lord in LORDS:
        add_upgrade(tables, lord, 301 + LORDS.index(lord))
        for star, (points, pieces) in enumerate(zip(LORD_POINTS, LORD_PIECES)):
            tables.add("LairdDataConfig", id=lord.id * 100 + star, laird_id=lord.id, star=star or None,
                       piece_num=pieces, **dict.fromkeys(LORD_ATTRIBUTES[lord.id], points))
