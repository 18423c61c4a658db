"""Player levels, building levels, training levels and the growth of resource points."""
from enemies import enemy_row
from rewards import CRYSTAL, FOOD, GOLD, IRON, SCROLL, STONE, WOOD, numbered

TOP_LEVEL = 70
TOWN_MONSTER_ROWS, TOWN_COACH_ROW, FARMHAND = 90, 95, 150
ALTAR, WAREHOUSE, CASTLE = 1001, 1002, 1005
# Building: (item, an hour at level 1, more a level).
PRODUCTION = {1006: (SCROLL, 1, 0.5), 1007: (IRON, 2, 1), 1008: (GOLD, 400, 120), 1009: (WOOD, 20, 6),
              1010: (FOOD, 3, 0.5), 1011: (CRYSTAL, 2, 1)}
# Programme: (the one before it in the tree, its bonuses).
TRAINING = {2: (0, ["PROP_AD"]), 3: (2, ["PROP_AP", "PROP_CRIT_CHANCE"]), 4: (3, ["PROP_AD", "PROP_HIT"]), 5: (4, ["PROP_AP"]),
            6: (0, ["PROP_HP", "PROP_ARM"]), 7: (6, ["PROP_ARMP", "PROP_CRIT_RESIST"]), 8: (7, ["PROP_ARM", "PROP_DODGE"]),
            9: (8, ["PROP_ARMP"])}


def add_player_levels(tables):
    for level in range(1, TOP_LEVEL + 1):
        tables.add("PlayerLvConfig", numbered(item_=[GOLD, WOOD, STONE]), player_lv=level,
                   upgrade_exp=10 + 8 * level + level ** 3 // 20, act_power_limit=100 + 2 * level,
                   food_level=20 + level // 10 * 10, comtribution_num=10 + level // 5,
                   defense_cost=20 + level // 5 * 2, pay_diamond=10 + level // 10 * 5, npc_base_lv=level, npc_lv=level,
                   npc_star=level // 10, npc_equip=max(0, level - 20) // 6, npc_training=level // 2,
                   hero_step=level // 7, rune_step=level // 7, rune_lv=level, npc_num=min(20, 4 + level // 4),
                   attack_intial_cost=level // 15, castle_lv_max=level, cost_max=10, get_diamond=10,
                   hero_exp_value=level, hero_lv_max=level, item1_lose=1000, item2_lose=1000, item3_lose=1000,
                   laird_exp_value=level, npc_cost_max=20 + level // 2, npc_equip_quality=1 + level // 20,
                   npc_laird_lv=level, res_intial_lv=level, trial_gold=1000 + 100 * level)


def building_level(building, level):
    """The level's effect, and what the step to the next needs where that is not the usual."""
    if building["id"] == ALTAR:
        return {"deck_power": [28, 30, 32, 35, 40, 45][level], "need_player_lv": [1, 3, 6, 12, 20, 20][level],
                "wood_num": [4, 92, 194, 656, 1232, 0][level], "gold_num": 0, "time": 0}
    if building["id"] == WAREHOUSE:
        gold = [80000, 100000, 120000, 140000, 160000, 190000, 220000][level] if level < 7 else 250000 + 40000 * (level - 7)
        wood = [350, 420, 490, 560, 640, 710, 780][level] if level < 7 else 850 + 4 * (level * level - 49) + 60 * (level - 7)
        free = {"gold_num": 0, "time": 0} if level <= 7 else {}
        return free | {"gold_capacity": gold, "wood_capacity": wood, "food_capacity": 300 + 10 * level, "protect": 7500 + 25 * level}
    if building["id"] in PRODUCTION:
        item, first, growth = PRODUCTION[building["id"]]
        stride = TOP_LEVEL // building["lv_limit"]
        return {"item_id": item, "item_num": round(10000 * (first + growth * (level - 1))) if level else 0,
                "need_player_lv": min(TOP_LEVEL, building["unlock_lv"] + stride * level)}
    return {}


def add_building_levels(tables):
    for building in tables.rows("BuildingInfo").values():
        for level in range(building["lv_limit"] + 1):
            row = {"need_player_lv": max(level + 1, building.get("unlock_lv", 0))} | building_level(building, level)
            tier = row["need_player_lv"] - 1
            weight = 2 if building["id"] == CASTLE else 1
            price = {"wood_num": weight * (4 + 12 * tier + tier * tier), "gold_num": 150 * weight * max(0, tier - 7),
                     "time": 10 * weight * max(0, tier - 3) ** 2} if level < building["lv_limit"] else {}
            tables.add("BuildingLvInfo", price | row, id=1000 * building["id"] + level, building_id=building["id"],
                       building_lv=level)


def add_training(tables):
    for kind, (parent, bonuses) in TRAINING.items():
        limit = tables.get("HeroTrainingInfoConfig", kind)["limit_lv"]
        for level in range(1, limit + 1):
            # The first levels of Swordplay are an introduction: free, and without effect.
            paid = max(0, level - 19) if kind == 2 else level
            tables.add("HeroTrainingConfig", numbered(prop_type=bonuses, per_value=[40 * paid] * len(bonuses)),
                       id=1000 * kind + level, train_type=kind, train_lv=level, need_type=parent, need_type_lv=level,
                       need_build_lv=level, gold=500 * paid * (1 + paid // 5))


def add_resource_points(tables):
    for level in range(1, TOP_LEVEL + 1):
        tables.add("ResGrowConfig", res_lv=level, def_num=2 + (level >= 10) + (level >= 25), hero_lv=level,
                   hero_num=min(4, 2 + level // 10), hero_star=level // 10, hero_step=level // 7, equip_lv=level // 10,
                   laird_lv=level, laird_star=level // 15, rune_lv=level, rune_step=level // 7, train_lv=level // 2)


def add_tile_town_figures(tables):
    """The monsters that wait at the tile-map town's monster works, and the carter of its resource coaches."""
    tables.run("enemies")
    for row_id, card_id in enumerate(range(101, 106), start=TOWN_MONSTER_ROWS):
        tables.add("PveEnemyConfig", {"id": row_id, "description": "town monster"} | enemy_row(tables, card_id, 1))
    tables.add("PveEnemyConfig", {"id": TOWN_COACH_ROW, "description": "town coach"} | enemy_row(tables, FARMHAND, 1))


def build(tables):
    for add in add_player_levels, add_building_levels, add_training, add_resource_points, add_tile_town_figures:
        add(tables)
