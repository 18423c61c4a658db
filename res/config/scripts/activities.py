"""The rewards of the timed activities, the sign-in calendar and the login days."""
import calendar

from collection import heroes, nth
from rewards import *

LEAP_YEAR = 2024
SIGN_IN_WEEK = [(GOLD, 5000), (SCROLL, 10), (DIAMOND, 30), (IRON, 20), (RATIONS, 1), (CRYSTAL, 20), (HERO_PIECE, 3)]
RECHARGE_CYCLES = {1: (16, [160, 380, 1280, 3980, 6980, 10880, 16800]),
                   2: (128, [60, 160, 380, 680, 1280, 2480, 3980, 6980, 10880, 16800]),
                   3: (11, [160, 380, 1280, 3980, 6980, 10880, 16800])}
NEW_DAILY_RECHARGE_GROUP = 2  # the newer daily recharge reads the second set of days
DAILY_TREASURE, DAILY_TREASURE_DAY = 1301, (NEW_DAILY_RECHARGE_GROUP, 1)  # the Chalice of Dawn, on the first day of the newer daily recharge


def add_sign_in(tables):
    for month in range(1, 13):
        hero = nth(heroes(tables, 3, 4), month)
        shown = tables.get("UnitInfoConfig", 12) if month == 1 else hero.unit
        for day in range(1, calendar.monthrange(LEAP_YEAR, month)[1] + 1):
            item, count = nth(SIGN_IN_WEEK, day - 1)
            vip = (day + 1) // 3 if day % 3 == 2 else None
            portrait = {"unit_id": shown["id"], "picture_describe": f"Hero of the month: {shown['name']}"} if day == 1 else {}
            tables.add("ActivitySignInfoConfig", portrait, key_data=10000 + 100 * month + day, reward_data=item,
                       reward_num=count * (1 + day // 15), vip_level=vip, reward_multiple=2 if vip else 1)
        for n, reward in enumerate([{DIAMOND: 50}, {hero.piece: 5}, {SUMMON: 2}, {hero.piece: 10}, {hero.piece: 20}]):
            give(tables, 30401 + 5 * (month - 1) + n, reward)
    for n, days in enumerate([3, 7, 12, 20, 28]):
        tables.add("ActivitySignMultiConfig", numbered(drop_id=range(30401 + n, 30461, 5)), id=n + 1, cumulative_data=days)


def add_login_days(tables):
    days = [*range(1, 8), 9, 11, 13, 15, *range(18, 31, 3), *range(35, 301, 5)]
    for n, day in enumerate(days, 1):
        diamonds = {2: 150, 7: 300}.get(day, 300 if day % 50 == 0 else 50)
        tables.add("ActivityVipInfoConfig", id=n, landing_day=day, reward_diamond=diamonds, EXP_vip=10 + 390 * (n - 1) // 69,
                   reward_description="Log in for the first time" if day == 1 else f"Log in on {day} days")


def day_describe(group, diamonds, award):
    """What a day of the daily recharge gives. The newer page names the day's target on a line of its own, below it."""
    if group == NEW_DAILY_RECHARGE_GROUP:
        return award[0].upper() + award[1:] + "."
    return f"Recharge <#FF0000>{diamonds}<!> diamonds today for {award}."


def add_recharges(tables):
    give(tables, 32001, {HERO_PIECE: 30, DIAMOND: 200, SUMMON: 5, GOLD: 100000})  # the first recharge's
    for n, spent in enumerate([200, 500, 1000, 2000, 5000, 10000], 1):  # the spending tiers'
        give(tables, 32500 + n, {SUMMON: n, HERO_PIECE: spent // 100, GOLD: 20 * spent})
    for cycle, (unit_id, steps) in RECHARGE_CYCLES.items():
        for n, diamonds in enumerate(steps, 1):
            drop_id = give(tables, 32000 + 100 * cycle + n, {HERO_PIECE: 2 + diamonds // 100, GOLD: 50 * diamonds, SCROLL: 10 * n})
            tables.add("ActivityCumuChargeConfig", id=1000 * cycle + n, recharge_diamond=diamonds, drop_id=drop_id, show_unit_id=unit_id)
    for group, diamonds in (1, 60), (2, 300):
        hero = nth(heroes(tables, 4), group)
        for day in range(1, 8):
            first = 33000 + 100 * group + day
            featured = {"picture_type": 1, "picture_id": hero.unit["id"],
                        "activity_describe": day_describe(group, diamonds, f"pieces of {hero.name}")}
            today = {hero.piece: 2 * group, GOLD: 10000, SCROLL: 10}
            if (group, day) == DAILY_TREASURE_DAY:  # the newer recharge's first day shows a treasure, and gives a part of it
                treasure = tables.get("TreasureInfoConfig", DAILY_TREASURE)
                featured = {"picture_type": 4, "picture_id": DAILY_TREASURE,
                            "activity_describe": day_describe(group, diamonds, f"a part of the {treasure['name']}")}
                today = {treasure["treasure_item_id1"]: 1, GOLD: 10000, SCROLL: 10}
            tables.add("ActivityRechargeDayConfig", id=1000 * group + day, diamond=diamonds, **featured,
                       day_drop=give(tables, first, today),
                       data_drop=give(tables, first + 50, {hero.piece: 3 * day}) if day <= 5 else None, flash_item=int(day == 5))
    for gift in tables.rows("ActivityRechargeWelfareConfig").values():
        give(tables, gift["drop_id"], {nth([SUMMON, STAR_TICKET, PUB_TICKET], gift["id"] // 1000): gift["welfare_recharge"] // 300,
                                       GOLD: 30 * gift["welfare_recharge"]})


def add_treasure_feast(tables):
    for tier in tables.rows("ActivityTreasureFeastConfig").values():
        draws = tier["extract_num"]
        give(tables, tier["drop_id"], {TREASURE_COIN: 20 * draws, DIAMOND: 4 * draws, STAR_TICKET: 1 + draws // 20})


def add_event_drops(tables):
    ladder(tables, range(770, 760, -1), {DIAMOND: 100, LORD_PIECE: 5})
    ladder(tables, range(30210, 30200, -1), {DIAMOND: 200, HERO_PIECE: 10})
    ladder(tables, range(30211, 30215), {DIAMOND: 100, SUMMON: 1, GOLD: 20000}, 1)
    give(tables, 30300, {DIAMOND: 300})
    ladder(tables, range(30304, 30300, -1), {CONTRIBUTION: 500, GOLD: 50000}, 1)
    ladder(tables, range(190351, 190356), {DIAMOND: 200, HERO_PIECE: 10}, 2)
    ladder(tables, [190302, 190303, 190304, 190301], {DIAMOND: 10, LUCKY_KEY: 1})
    ladder(tables, range(190311, 190314), {LUCKY_KEY: 2}, 4)
    for festival in tables.rows("ActivityFestivalSwitchConfig").values():
        for n, mode in enumerate(["battle", "exploration", "soul", "trial"], 1):
            give(tables, festival["festival_" + mode], {}, {festival[f"item{n}"]: (1, 5000)})


def build(tables):
    tables.run("treasures")
    for add in add_sign_in, add_login_days, add_recharges, add_treasure_feast, add_event_drops:
        add(tables)
