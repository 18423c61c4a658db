"""Computer-controlled cards, their decks and the robot players. Other scripts call enemy() and add_deck()."""

from __future__ import annotations

from dataclasses import dataclass
from random import Random

from creatures import BOSSES, CARD_BY_ID, CRYSTAL_ID, CRYSTAL_STATS, LORDS, MONSTERS, RIVAL_LORD, SUMMONS
from heroes import HEROES
from ladders import gradation_at
from roster import GUARDIAN, WARRIOR, rounded, with_growth
from spells import SPELLS, VISIBLE_SPELLS


@dataclass(frozen=True)
class Strength:
    """An enemy's id is millions * 1,000,000 + card number * 1,000 + level."""

    millions: int
    hp: float = 1
    attack: float = 1
    type: str | None = None


FAIR = Strength(1)  # the equal of a player's card
MINION = Strength(3, 0.7, 0.7)
BOSS = Strength(4, 3.5, 1, "UNIT_TYPE_BOSS")
GREAT_BOSS = Strength(6, 10, 1.2, "UNIT_TYPE_BOSS")  # alone against a whole deck
RAID_BOSS = Strength(7, 150, 1.5, "UNIT_TYPE_BOSS")  # worn down by a whole union
SPELL_MILLIONS, BASE_MILLIONS = 2, 5

SPELL_BY_ID = {spell.id: spell for spell in SPELLS}
USUAL_LEVELS = (1, 2, 3, *range(5, 71, 5))
ARENA_COST_CAP = 20

# The opening battle: the player's four, the enemy's four, and the two that its script lands.
OPENING_CAST = {105: 4, 106: 2, 107: 8, 108: 19, 109: 28, 110: 5, 111: 14, 112: 12, 118: 10, 121: 57}
OPENING_LEVEL = 10
OPENING_FOE_LEVEL = 5  # a newcomer who follows the lessons at his own pace wins the opening battle

ROBOT_FIRST_NAMES = """Amber Ash Bold Brisk Cinder Copper Dusk Ember Fable Flint Frost Gale Gilded Grim Hazel Iron Ivory
Jade Keen Lucky Merry Misty Noble Oaken Pale Quick Rowan Rusty Sable Silent Sly Stormy Swift Tawny Thorn Umber Velvet
Wild Winter Zesty""".split()
ROBOT_LAST_NAMES = """Anvil Badger Banner Bard Bear Blade Comet Crow Drake Falcon Fox Gull Hare Hawk Heron Hound Jester
Knight Lance Lark Lynx Mage Moth Otter Owl Pike Quill Raven Rook Sail Scout Shield Stag Tide Tower Viper Warden Wolf
Wren Yeoman""".split()
ARENA_ROBOTS, TRIAL_ROBOTS = 1000, 300


def progression(level):
    """What a player of this level has usually done for a card."""
    step = gradation_at(level) - 1
    return {"level": level, "star": level // 10, "gradation_lv": step or None, "rune_step": step or None,
            "rune_lv": min(level, 70) * 3 // 4 or None, "exclusive_lv": max(level - 15, 0) // 8 or None}


def stat_set(tables, card, strength):
    if card.id == CRYSTAL_ID:
        return 1
    param_id = strength.millions * 1000 + card.id
    if not tables.get("EnemyParamConfig", param_id):
        stats = card.base_stats()
        stats |= {name: rounded(stats[name] * factor)
                  for name, factor in (("hp", strength.hp), ("ad", strength.attack), ("ap", strength.attack))}
        tables.add("EnemyParamConfig", id=param_id, param_type=card.name, **with_growth(stats))
    return param_id


def enemy_row(tables, card_id, level, strength=FAIR):
    if spell := SPELL_BY_ID.get(card_id):
        param_id, (attack, growth) = 10000 + card_id, spell.stats
        if not tables.get("EnemyParamConfig", param_id):
            tables.add("EnemyParamConfig", id=param_id, param_type=spell.name, ad=attack, ap=attack, ad_grow=growth,
                       ap_grow=growth)
        return {"unit_id": spell.unit_id, "param_id": param_id, "level": level}
    card = CARD_BY_ID[card_id]
    row = {"unit_id": card.unit_id, "param_id": stat_set(tables, card, strength)}
    if card.type == "UNIT_TYPE_BASE":
        return row | {"type": card.type, "level": level, "star": min(level // 14, 5)}
    return row | progression(level) | {"type": strength.type}


def enemy(tables, card_id, level, strength=FAIR):
    """The enemy id of a hero, monster, lord or magic card at a level. Its row is added when first asked for."""
    if card_id in SPELL_BY_ID:
        enemy_id, strength = SPELL_MILLIONS * 1000000 + (card_id - 1000) * 1000 + level, FAIR
    elif CARD_BY_ID[card_id].type == "UNIT_TYPE_BASE":
        enemy_id, strength = BASE_MILLIONS * 1000000 + (card_id - 500) * 1000 + level, FAIR
    else:
        enemy_id = strength.millions * 1000000 + card_id * 1000 + level
    if not tables.get("PveEnemyConfig", enemy_id):
        tables.add("PveEnemyConfig", {"id": enemy_id} | enemy_row(tables, card_id, level, strength))
    return enemy_id


def add_deck(tables, deck_id, base, cards, deck_type=1, **fields):
    """`cards` are the ids of slots 1, 2, 3 and on, None for an empty slot."""
    slots = {f"monster_id{slot}": card for slot, card in enumerate(cards, 1)}
    return tables.add("NpcDeckConfig", deck_id=deck_id, deck_type=deck_type, base_id=base, **slots, **fields)["deck_id"]


def pick_team(random, size, cost_cap=ARENA_COST_CAP, pool=HEROES):
    """The ids of different heroes within the cap, the first of them one for the front line."""
    while True:
        team = random.sample(pool, size)
        team.sort(key=lambda hero: (hero.role not in (GUARDIAN, WARRIOR), hero.cost))
        if team[0].role in (GUARDIAN, WARRIOR) and sum(hero.cost for hero in team) <= cost_cap:
            return [hero.id for hero in team]


def robot_names(seed):
    """1,600 different player names."""
    names = [f"{first} {last}" for first in ROBOT_FIRST_NAMES for last in ROBOT_LAST_NAMES]
    Random(seed).shuffle(names)
    return names


def add_first_enemies(tables):
    """The enemies with small ids: every hero at level 1, a few bases, and the cast of the opening battle."""
    tables.add("EnemyParamConfig", id=1, param_type="Base", **CRYSTAL_STATS)
    tables.add("PveEnemyConfig", id=1, unit_id=1, type="UNIT_TYPE_BASE", param_id=1, level=1, star=1)
    for enemy_id in range(2, 21):
        hero = CARD_BY_ID[enemy_id + (enemy_id >= 18)]
        tables.add("EnemyParamConfig", id=enemy_id, param_type=hero.name, **with_growth(hero.base_stats(), 10))
        tables.add("PveEnemyConfig", id=enemy_id, unit_id=hero.unit_id, param_id=enemy_id, level=1, star=1)
    for card in [hero for hero in HEROES if hero.id > 20] + [RIVAL_LORD, *LORDS]:
        tables.add("PveEnemyConfig", {"id": card.id} | enemy_row(tables, card.id, 1) | {"star": 1})
    tables.add("PveEnemyConfig", {"id": 104} | enemy_row(tables, RIVAL_LORD.id, 1))
    for enemy_id, hero_id in OPENING_CAST.items():
        ours = enemy_id <= 108
        level, strength = (OPENING_LEVEL, FAIR) if ours else (OPENING_FOE_LEVEL, MINION)
        tables.add("PveEnemyConfig", {"id": enemy_id} | enemy_row(tables, hero_id, level, strength))


def add_plain_decks(tables):
    add_deck(tables, 1, 104, [14, 14, 57, 57, 57, 5, 5, 60, 39, 39])
    add_deck(tables, 25, RIVAL_LORD.id,
             [1, 6, 20, 8, 14, 1001, 10, 19, 31, 4, 32, 1004, 23, 12, 46, 26, 1008, 41, 2, 28], 2)
    random = Random(25)
    for deck_id in range(26, 36):
        spells = [spell.id for spell in random.sample(VISIBLE_SPELLS[:6], 2)]
        add_deck(tables, deck_id, random.choice(LORDS).id, pick_team(random, 5, 15) + spells + pick_team(random, 8, 40),
                 2)
    for row_id in range(1, 106):
        hero = HEROES[row_id % len(HEROES)]
        tables.add("DeckDataConfig", id=row_id, deck_id=(row_id + 4) // 5, enemy_id=enemy(tables, hero.id, 1), level=1,
                   name=hero.name)


def add_robots(tables):
    """The arena's ladder, strongest first, and after it the trial's rivals, of every level from the first: the
    trial draws its first rivals far weaker than the attack deck, which a deck of low levels can only meet there."""
    random = Random(1)
    for robot_id, name in enumerate(robot_names(1)[:ARENA_ROBOTS + TRIAL_ROBOTS], 1):
        if robot_id <= ARENA_ROBOTS:
            level, card_level = 20 - 9 * robot_id // ARENA_ROBOTS, 25 - 18 * robot_id // ARENA_ROBOTS
        else:
            level = card_level = 1 + 70 * (robot_id - ARENA_ROBOTS - 1) // TRIAL_ROBOTS
        team, lord = pick_team(random, random.choice((4, 5, 5, 6))), random.choice(LORDS).id
        if robot_id == 1:
            team, lord = [10, 46, 39, 1], 514
        cards = {f"NPC_ID{slot}": enemy(tables, hero_id, card_level) for slot, hero_id in enumerate(team, 1)}
        tables.add("RobotDataConfig", robot_id=robot_id, robot_name=name, robot_level=level, robot_res=team[-1],
                   robot_rank=robot_id, laird_id=enemy(tables, lord, card_level), **cards)


def build(tables):
    add_first_enemies(tables)
    for level in USUAL_LEVELS:
        for card in HEROES + LORDS + VISIBLE_SPELLS:
            enemy(tables, card.id, level)
    for card in SUMMONS + MONSTERS + BOSSES:
        enemy(tables, card.id, 1)
    add_plain_decks(tables)
    add_robots(tables)
