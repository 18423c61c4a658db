"""Main and daily tasks, bounties, achievements and the seven-day event."""
from collection import heroes, nth
from rewards import *

HOUR = 3600
NUMERALS = "I II III IV V VI VII VIII IX X XI XII".split()
# (type, title, description, targets, opening level)
MAIN_CHAINS = [
    ("HERO_UP", "Seasoned Heroes", "Raise a hero to level {}.", [2, 5, 10, 20, 30, 40, 50, 60], 1),
    ("HERO_STAR", "Rising Star", "Raise a hero to star {}.", [1, 2, 3, 5, 7, 10], 2),
    ("HERO_EXCLUSIVE", "Fine Steel", "Forge a hero's equipment to level {}.", [1, 3, 5, 8, 10], 20),
    ("MAGIC_UP", "Arcane Studies", "Raise a spell to level {}.", [2, 5, 10, 20, 30], 6),
    ("BATTLE_PVE", "The Long March", "Win {}.", [1, 3, 5, 13, 18, 30, 50, 70, 100, 150], 1),
    ("SEACH_FOG", "Into the Fog", "Explore area {} of the campaign map.", [4, 6, 7, 9, 11, 15, 19], 5),
]
# (type, title, description, target, opening level, rewards)
DAILY_TASKS = [
    ("LOGIN", "Roll Call", "Log in.", 1, 1, {"task_gold": 1000}),
    ("HERO_UP", "Drill", "Level up a hero.", 1, 2, {"task_gold": 1000}),
    ("HERO_BATTLE_COM", "On the March", "Win 10 hero battles.", 10, 2, {"task_wood": 60}),
    ("HERO_BATTLE_ELITE", "Against the Best", "Win 3 elite battles.", 3, 6, {"task_diamond": 10}),
    ("SEARCH", "Scout", "Search the campaign map for a rival.", 1, 5, {"task_wood": 40}),
    ("BATTLE_SOURCE", "Claim Jumper", "Attack a resource point.", 1, 5, {"task_wood": 60}),
    ("BATTLE_QUALIFYING", "For Glory", "Fight 3 ranked matches.", 3, 6, {"task_diamond": 20}),
    ("COPISE_TIMES", "Ruin Raider", "Enter the ruins.", 1, 8, {"task_gold": 2000}),
    ("HERO_SOUL_TIMES", "Soul Searching", "Fight 2 hero souls.", 2, 10, {"task_gold": 2000}),
    ("BATTLE_ARENA", "Gladiator", "Fight 3 arena battles.", 3, 12, {"task_diamond": 10}),
    ("TRIAL_TIMES", "Trial by Fire", "Win a fight of the hero trial.", 1, 15, {"task_gold": 3000}),
    ("SHOP_BUY_TIMES", "Market Day", "Buy something in a shop.", 1, 6, {"task_gold": 1000}),
    ("CHAT_WORLD", "Town Crier", "Say something in the world chat.", 1, 10, {"task_gold": 1000}),
    ("DIAMOND_CONSUM", "Open Purse", "Spend 100 diamonds.", 100, 8, {"task_food": 20}),
    ("UNION_EXCHANGE", "Share and Share Alike", "Exchange an item at the union storage.", 1, 18, {"task_gold": 2000}),
    ("BUY_FOOD", "Full Larder", "Buy food.", 1, 6, {"task_wood": 80}),
    ("FIGHT_FRIEND", "Friendly Bout", "Duel a friend.", 1, 10, {"task_gold": 2000}),
    ("VIP_FOOD", "Patron's Table", "VIP 2 and above dine for free.", 1, 1, {"task_food": 60}),
    ("MONTH_CARD", "Stipend", "Hold a month card.", 1, 1, {"task_diamond": 100}),
]
MEALS = [("Lunch", 11), ("Supper", 18), ("Late Snack", 21)]
# (type, description, targets, opening level)
BOUNTIES = [
    ("HERO_UP", "Level up heroes {} times.", [2, 4, 6], 1), ("HERO_STAR", "Add {} star to a hero.", [1], 2),
    ("HERO_EXCLUSIVE", "Forge equipment {} time.", [1], 20), ("MAGIC_UP", "Raise a spell by {} level.", [1], 6),
    ("BUILDING_UP", "Finish building upgrades: {}.", [1, 2], 1), ("BATTLE_PVE", "Win {}.", [5, 13, 18, 30, 40], 1),
    ("BATTLE_ARENA", "Fight {} arena battles.", [2, 5], 12), ("BATTLE_QUALIFYING", "Fight {} ranked matches.", [2, 4], 6),
]
# Sub type: (tab, title, description, targets)
ACHIEVEMENTS = {
    1: (1, "Castellan", "Raise the castle to level {}.", [1, 2, 3, 4, 5, 8, 10, 15, 20, 25, 30, 35]),
    2: (1, "Veteran", "Reach player level {}.", [5, 10, 20, 30, 40, 50, 60, 70]),
    3: (1, "Conqueror", "Earn {} stars in hero battle.", [15, 50, 100, 200, 400]),
    15: (1, "Contender", "Reach place {} in the arena.", [1000, 500, 100, 10, 1]),
    20: (1, "Safe and Sound", "Bind your account.", [1]),
    4: (2, "Recruiter", "Own {} heroes.", [5, 10, 20, 30, 40]),
    5: (2, "Mentor", "Raise a hero to level {}.", [10, 20, 40, 60]),
    6: (2, "Stargazer", "Raise a hero to star {}.", [1, 3, 5, 10]),
    7: (3, "Gladiator", "Win {} arena battles.", [5, 25, 100, 500]),
    8: (4, "Duellist", "Win {} ranked matches.", [3, 25, 100, 500]),
    21: (4, "Climber", "Reach ranked stage {}.", [2, 3, 4, 5, 6, 7, 8]),
}
# The heroes of the first week's second and seventh days, whose cards the town's first-day offer shows.
FIRST_WEEK_HEROES = (3, 54)
# For each day of a week: (tab title, type, description, the first week's targets)
SEVEN_DAY_GOALS = [
    [("March", "LEVEL_INFO", "Win {}.", [5, 18, 30, 50, 70, 100, 120]), ("Recruits", "HERO_NUM", "Own {} heroes.", [5, 8, 12, 16])],
    [("Levels", "PLAYER_LEVEL", "Reach level {}.", [5, 10, 15]), ("Ranked", "QUALIFYING_RANK", "Reach ranked stage {}.", [2, 3])],
    [("Castle", "BUILDING_LEVEL", "Raise the castle to level {}.", [5, 10, 15]), ("Spells", "MAGIC_NUM", "Know {} spells.", [2, 3])],
    [("Elite", "ELITE_LEVEL_INFO", "Win {}.", [2005, 2015]), ("Stars", "HERO_STAR", "Raise a hero to star {}.", [1, 2])],
    [("Arena", "ARENA_RANK", "Reach place {} in the arena.", [1000, 500]), ("Drill", "HERO_LEVEL", "Have {1} heroes of level {0}.", [103, 155])],
    [("Epic", "HERO_QUALITY3", "Own purple heroes: {}.", [1, 2]), ("Forge", "HERO_EXC", "Forge equipment to level {}.", [1, 2])],
    [("Legend", "HERO_QUALITY4", "Own orange heroes: {}.", [1, 2]), ("Bosses", "HERO_CHALLENGE", "Defeat bosses: {}.", [1, 2])],
]


def describe(tables, text, kind, target):
    if kind in ("BATTLE_PVE", "LEVEL_INFO", "ELITE_LEVEL_INFO"):
        chapter = tables.get("LevelInfoConfig", target)["chapter_id"]
        return text.format(f"{'elite ' if target > 2000 else ''}level {chapter}-{(target - 1) % 10 + 1}")
    if kind == "SEACH_FOG":
        return text.format(tables.get("MapInfoConfig", target)["area_number"])
    return text.format(*divmod(target, 10)) if kind == "HERO_LEVEL" else text.format(target)


def code_of(tables, kind):
    return tables.heads["TaskInfoConfig"].codes.enums["TASK_TYPE"].values[kind]


def add_chain(tables, kind, title, text, targets, level, building=0):
    first = 10000 * code_of(tables, kind) + 100 * (building % 100) + 1
    for step, target in enumerate(targets):
        tables.add("TaskInfoConfig", id=first + step, mb_type=1, task_type=kind, task_subtype=building, task_param=target,
                   pre_task_id=first + step - 1 if step else None, limit_lv=level, task_name=f"{title} {NUMERALS[step]}",
                   des=describe(tables, text, kind, target), task_wood=20 + 40 * step, task_gold=1000 * step,
                   task_exp=10 * step, task_icon=f"s_task_icon_{code_of(tables, kind)}")


def add_tasks(tables):
    for chain in MAIN_CHAINS:
        add_chain(tables, *chain)
    for building_id, building in tables.rows("BuildingInfo").items():
        if building.get("unlock_lv", 0) < 100:
            targets = [level for level in (1, 2, 3, 5, 10, 20, 30, 50) if level <= building["lv_limit"]]
            add_chain(tables, "BUILDING_UP", building["name"], f"Raise the {building['name']} to level {{}}.", targets,
                      building.get("unlock_lv", 1), building_id)
    meals = [("FREE_FOOD", meal, f"Come by between {hour}:00 and {hour + 2}:00.", 1, 1,
              {"task_food": 60, "open_time": hour * HOUR, "value_time": 2 * HOUR}) for meal, hour in MEALS]
    for task_id, (kind, title, text, target, level, more) in enumerate(DAILY_TASKS + meals, 900001):
        tables.add("TaskInfoConfig", more, id=task_id, mb_type=2, task_type=kind, task_param=target, limit_lv=level,
                   task_name=title, des=text, task_exp=20, task_icon=f"s_task_icon_{code_of(tables, kind)}")
    for kind, text, targets, level in BOUNTIES:
        for n, target in enumerate(targets, 1):
            tables.add("RewardTaskConfig", id=1000 * code_of(tables, kind) + n, task_type=kind, type_param=target,
                       limit_lv=level, task_chance=100 if n == 1 else 20, des=describe(tables, text, kind, target),
                       diamond=10 + 10 * n, task_icon=f"task_icon_{code_of(tables, kind)}")


def add_achievements(tables):
    drop_id = 6600
    for sub_type, (tab, title, text, targets) in ACHIEVEMENTS.items():
        first = 1000000 * tab + 1000 * sub_type + 1
        for step, target in enumerate(targets):
            drop_id = give(tables, drop_id + 1, {DIAMOND: 10 + 10 * step, GOLD: 500 * (step + 1)})
            tables.add("AchievementConfig", id=first + step, type=tab, sub_type=sub_type, param_value=target, open_lvl=1,
                       pre_id=first + step - 1 if step else None, des=text.format(target), drop_id=drop_id,
                       name=f"{title} {NUMERALS[step]}" if len(targets) > 1 else title)


def harder(kind, targets, week):
    """A later week's targets."""
    if kind == "ARENA_RANK":
        return [target // 3 ** week for target in targets]
    step = {"LEVEL_INFO": 20, "ELITE_LEVEL_INFO": 10, "HERO_LEVEL": 100, "PLAYER_LEVEL": 11, "BUILDING_LEVEL": 11, "HERO_NUM": 5}
    return [target + week * step.get(kind, len(targets) - (kind == "QUALIFYING_RANK")) for target in targets]


def add_seven_days(tables):
    codes = tables.heads["SevenDayConfig"].codes.enums["SEVEN_DAY_TYPE"].values

    def add(day, kind, n, title, text, reward, **more):
        row_id = 100000 * day + 1000 * codes[kind] + n
        tables.add("SevenDayConfig", more, id=row_id, day=day, cycle=(day + 6) // 7, type=kind, title_name=title, des=text,
                   drop_id=give(tables, 10000000 + row_id, reward))

    # The first week's second and seventh days give the two heroes that the town's first-day offer shows and names;
    # the later weeks go round the purple and the orange heroes without them.
    offered = [next(hero for hero in heroes(tables) if hero.id == hero_id) for hero_id in FIRST_WEEK_HEROES]
    purple, orange = ([hero for hero in heroes(tables, quality) if hero not in offered] for quality in (3, 4))
    for week in range(4):
        give(tables, 10008 + week, {DIAMOND: 300, HERO_PIECE: 20 + 10 * week})
        for day, goals in enumerate(SEVEN_DAY_GOALS, 7 * week + 1):
            weekly = offered if week == 0 else [nth(purple, week - 1), nth(orange, week - 1)]
            hero = {2: weekly[0], 0: weekly[1]}.get(day % 7)
            add(day, "DAILY_LOGIN", 1, "Gift", f"Log in on day {day}.", {hero.whole: 1} if hero else {DIAMOND: 50, GOLD: 5000},
                label=f"<#FFD34E>{hero.name}<!>" if hero else None)
            add(day, "DAILY_SHOP", 1, "Half Price", "Today only.", {nth([SCROLL, IRON, CRYSTAL, RUNE_DUST], day): 100},
                diamond_new=100, diamond_old=200)
            for title, kind, text, targets in goals:
                for n, target in enumerate(harder(kind, targets, week), 1):
                    add(day, kind, n, title, describe(tables, text, kind, target), {DIAMOND: 10 * n, SCROLL: 5 * n}, type_param=target)


def build(tables):
    tables.run("campaign")
    tables.run("mode_levels")
    for add in add_tasks, add_achievements, add_seven_days:
        add(tables)
