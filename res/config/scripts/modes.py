"""The weekday bosses, soul stages, endless waves, rune copies, card drafting and the union's raid and chests."""
from random import Random

from collection import heroes, lords, nth
from creatures import BOSSES, MONSTERS
from enemies import BOSS, MINION, enemy, enemy_row
from heroes import HEROES
from rewards import *
from spells import VISIBLE_SPELLS

BOSS_DAYS = ["2_6", "3_7", "4_1", "5_1", "7_1"]
# Opening level, sweeping level, food and the lowest quality shown, by difficulty.
BOSS_DIFFICULTIES = [(5, 9, 20, 1), (15, 17, 30, 1), (25, 26, 35, 2), (35, 36, 40, 2), (45, 46, 45, 2)]
SOUL_RANKS = {1: 1, 2: 3, 3: 3, 5: 4, 9: 5, 13: 6}
SOUL_LEVELS = [(7, 10), (15, 17), (25, 27), (35, 36), (45, 46), (55, 56)]
LAST_WAVE = 200
RAID_ADVICE = ["Keep your heroes apart: it strikes whole groups.", "Bring a healer, for this will be a long fight.",
               "Its hide turns blades. Spells bite deeper.", "Hold it with a guardian while your marksmen work.",
               "Save your ultimates until it rages."]


def add_bosses(tables):
    for boss, days in enumerate(BOSS_DAYS):
        for step, (opens, sweeps, food, quality) in enumerate(BOSS_DIFFICULTIES):
            row_id = 5 * boss + step + 1
            loot, pieces = 37 + row_id, 410 + row_id
            give(tables, loot, {GOLD: 3000 * (step + 1), SCROLL: 5 * (step + 1)})
            draw(tables, pieces, {card.piece: 1 + step for card in heroes(tables, quality, quality + 1, quality + 2)[boss::5]})
            lines = numbered(drop_des_=["Common pieces", "Rarer pieces", "The rarest pieces"],
                             chance_=["Likely", "Possible", "Rare"], quality_=range(quality, quality + 3))
            tables.add("HeroChallengeConfig", lines, id=row_id, boss_type=boss + 1, level=step + 1, open_day=days,
                       open_level=opens, sweep_level=sweeps, food=food, deck_id=4101 + 100 * boss + step,
                       boss_des=BOSSES[boss].story, drop_id=loot, drop_id2=pieces, sweep_drop_id=loot, sweep_drop_id2=pieces)


def add_souls(tables):
    for level, (opens, sweeps) in enumerate(SOUL_LEVELS, 1):
        for hero_id, rank in SOUL_RANKS.items():
            piece = tables.get("CardUpgradeConfig", hero_id)["piece_resource_1"]
            tables.add("HeroSoulConfig", id=1000 * hero_id + level, boss_id=hero_id, level=level, rank_id=rank,
                       open_level=opens, sweep_level=sweeps, open_time="0", deck_id=100000 + 100 * hero_id + level,
                       drop_id=give(tables, 7000 + 10 * hero_id + level, {piece: (level + 1) // 2, SCROLL: 2 * level}),
                       sweep_drop_id=21000 + level)
        # A day's first two attempts at a stage are free; each further one costs food by the stage's level.
        for attempt in range(1, 11):
            tables.add("HeroSoulAttackConfig", id=1000 * level + attempt, level=level, num=attempt,
                       food=10 * level * max(0, attempt - 2))


def add_waves(tables):
    """Three or four foes a wave, a little stronger each time; every fifth is led by a boss."""
    random = Random(7)
    for wave in range(1, LAST_WAVE + 1):
        level = min(70, 18 + wave * 2 // 7)
        pool = MONSTERS + HEROES[:wave // 2]
        foes = [enemy(tables, card.id, level, MINION) for card in random.choices(pool, k=random.choice((3, 4)))]
        slots = [13, *random.sample([2, 4, 7, 8, 9, 12, 14], 3)][:len(foes)]
        if wave % 5 == 0:
            leader = tables.add("PveEnemyConfig", enemy_row(tables, nth(BOSSES, wave // 5 - 1).id, level, BOSS), id=202000 + wave // 5)
            foes, slots = [leader["id"], *foes[:2]], [8, 12, 14]
            reward = {DIAMOND: 20 + wave // 2} if wave % 25 else {HERO_PIECE: wave // 5}
            tables.add("FightForeverRewardConfig", id=10000 + wave, type=1, wave=wave,
                       drop_id=give(tables, 27000 + wave // 5, reward | {GOLD: 400 * wave, RUNE_DUST: 10 + wave // 5}))
        tables.add("FightForeverDataConfig", {f"monster{n}_id": foe for n, foe in enumerate(foes, 1)} | numbered(pos_=slots),
                   wave=wave, random_chance=750 if wave % 5 else 2000)


def add_rune_copies(tables):
    for kind in 1, 2, 3:
        for level, opens in enumerate([10, 15, 20, 28, 35, 40, 45, 50, 60], 1):
            tables.add("RuneLevelDataConfig", id=1000 * kind + level, level_type=kind, level=level, open_lv=opens,
                       sweep_lv=opens, level_id=8000 + 100 * kind + level, drop_id=21800 + 100 * kind + level)


def add_draft_cards(tables):
    def add(card, kind, **levels):
        tables.add("ChooseCardDataConfig", levels, card_id=card.id, card_name=card.name, card_type=kind, card_limit=1, chance=100)

    for hero in heroes(tables):
        add(hero, 1, hero_lv=60, hero_star=10, hero_equip=10, hero_step=10, hero_rune_lv=60)
    for spell in VISIBLE_SPELLS:
        add(spell, 2, magic_lv=max(row["magic_lv"] for row in tables.rows("MagicLvConfig").values() if row["magic_id"] == spell.id))
    for lord in lords(tables):
        add(lord, 3, laird_lv=60, laird_star=5)


def add_raid(tables):
    give(tables, 22301, {GOLD: 3000, CONTRIBUTION: 20})
    draw(tables, 22302, {IRON: 20, CRYSTAL: 20, RUNE_DUST: 20})
    give(tables, 22303, {HERO_PIECE: 5})
    for chapter, level in enumerate([25, 35, 40, 45, 50, 55, 60, 65], 1):
        bosses = range(9001 + 10 * chapter, 9006 + 10 * chapter)
        tables.add("UnionChallengeConfig", numbered(boss_level_id_=bosses, item_id_=[DIAMOND, GOLD, WOOD]), id=chapter, lv=level)
        for n, level_id in enumerate(bosses):
            helps = numbered(hero_id_=[3, 5, 9, 25, 23], damage_type_=[1, 3, 5] if chapter % 2 else [2, 4],
                             damage_param_=[1000 * ((chapter + 1) // 2)] * (2 + chapter % 2))
            tables.add("UnionChallengeBossConfig", helps, level_id=level_id, advice_des=RAID_ADVICE[n], battle_drop=22301,
                       kill_drop=give(tables, 13300 + level_id, {DIAMOND: 20 * chapter + 10 * n}), random_drop=22302, union_drop=22303)
        for band, (low, high) in enumerate([(1, 1), (2, 2), (3, 3), (4, 10), (11, 20), (21, 30)]):
            tables.add("UnionChallengeRankConfig", id=1000 * chapter + band + 1, chapter=chapter, low_value=low, high_value=high,
                       drop_id=give(tables, 22191 + 10 * chapter + band, {CONTRIBUTION: (6 - band) * 50 * (chapter + 1)}))


def add_union_chests(tables):
    for level in range(1, 44):
        tables.add("UnionBoxInfoConfig", box_level=level, up_level=1620 * level * (level + 5),
                   drop_id=give(tables, 16100 + level, {DIAMOND: 45 + 5 * level, GOLD: 5000 * level, HERO_PIECE: 1 + level // 3}))


def build(tables):
    for script in "progression", "spells", "enemies":
        tables.run(script)
    for add in add_bosses, add_souls, add_waves, add_rune_copies, add_draft_cards, add_raid, add_union_chests:
        add(tables)
