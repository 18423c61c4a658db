"""The robots of ranked play, the master arena and the union war, and the names of the servers."""
from itertools import product
from random import Random

from creatures import LORDS
from enemies import enemy, pick_team
from rewards import numbered
from spells import VISIBLE_SPELLS

SYLLABLES = "Ash Bex Cor Dax Elm Fen Gil Hob Ivo Jun Kit Lor Mab Nix Orm Pim Rue Sol Tam Ulf Vex Wyn Yew Zan".split()
LANDS = "Amber Black Cloud Dawn Ember Frost Gold High Iron Moon".split()
PLACES = "vale wood reach haven fall peak shore gate moor watch".split()
RANKED_ROBOTS, MASTER_ROBOTS, UNION_DEFENDERS = 100, 200, 60


def robot_names(random, count):
    return random.sample([f"{first}.{last}" for first, last in product(SYLLABLES, repeat=2) if first != last], count)


def three_lines(tables, random, level):
    """Five heroes and a lord in each line."""
    lines = numbered(laird_id=[enemy(tables, lord.id, level) for lord in random.sample(LORDS, 3)])
    for first_slot in 1, 9, 17:
        lines |= {f"NPC_ID{slot}": enemy(tables, hero, level) for slot, hero in enumerate(pick_team(random, 5), first_slot)}
    return lines


def stage_level(tables, score):
    """The card level of the ranked stage that a score stands in."""
    stages = [stage for stage in tables.rows("RankBattleConfig").values()
              if stage["total_point"] - stage["rank_point"] <= score]
    return max(stages, key=lambda stage: stage["total_point"])["hero_lv"]


def build(tables):
    tables.run("enemies")
    random = Random(11)
    for robot_id, name in enumerate(robot_names(random, RANKED_ROBOTS), 1):
        score = 30 * (RANKED_ROBOTS - robot_id)
        # A match sets the level of a robot's cards but keeps their stars, steps and runes: a robot met at a stage has
        # those of a card of that stage's level.
        level = stage_level(tables, score)
        team = pick_team(random, 6, 26)
        cards = numbered(monster_id=[enemy(tables, hero, level) for hero in team])
        spell = enemy(tables, random.choice(VISIBLE_SPELLS).id, 10) if robot_id % 2 else None
        lord = random.choice(LORDS)  # its head is its lord's, whom the match screen shows beside it
        tables.add("RankRobotsConfig", cards, robot_id=robot_id, robot_name=name, robot_level=58 - robot_id // 5,
                   robot_res=lord.id, laird_id=enemy(tables, lord.id, level), monster_id12=spell,
                   initial_rank_score=score)
    for robot_id, name in enumerate(robot_names(random, MASTER_ROBOTS), 1):
        level = 40 - robot_id // 70 * 5
        tables.add("MasterArenaRobots", three_lines(tables, random, level), robot_id=robot_id, robot_rank=robot_id,
                   robot_name=name, robot_level=level, robot_res=pick_team(random, 1)[0])
    for n in range(UNION_DEFENDERS):
        level = 20 + n // 20 * 15
        tables.add("UnionBattleNpcConfig", three_lines(tables, random, level), id=n + 1, name=f"Sellsword {n + 1}",
                   icon_id=16 + n % 5, level=level, fight_point=2000 * level)
    for n in range(1, 101):
        name = LANDS[(n - 1) % 10] + PLACES[(n - 1 + (n - 1) // 10) % 10]
        tables.add("ServerNameConfig", server_id=n, server_name=f"S{n}.{name}" if n <= 60 else f"s{n}. {name}")
