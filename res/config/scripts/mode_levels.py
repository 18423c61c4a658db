"""The levels and decks of every mode but the campaign: starter map, try-outs, copies, bosses, souls and raids."""

from random import Random

from campaign import (ARCHER, BAT, DECK_OF_LEVEL, IMP, LOOTER, PLAYERS_FIRST_HEROES, SLIME, add_wave_level, draw_waves,
                      line_up)
from creatures import BOSSES, CARD_BY_ID, CRYSTAL_ID
from enemies import BOSS, FAIR, GREAT_BOSS, MINION, RAID_BOSS, add_deck, enemy
from heroes import HEROES
from roster import CELESTIAL, FEMALE, GUARDIAN, ORC, UNDEAD

# Level id: name, face, the opponent's base, and its cards. A claimant fights behind a crystal, not as a lord whom the
# player may choose, and wears a face that is none of the player's first heroes, nor the mentor's. Nor do the
# claimants field them: not the heroes lent in the opening battle, nor the card pack's, nor any the quiz may give,
# whose team the hero challenges already lend. Snaggle's chief, who brings him back, fights in her own deck.
STARTER_LEVELS = {
    6001: ("Snaggle's Ambush", 14, CRYSTAL_ID, [LOOTER, 14, LOOTER]),
    6002: ("Zeffa's Challenge", 12, CRYSTAL_ID, [LOOTER, 12, 14, SLIME]),
    6003: ("Squire Percival", 52, CRYSTAL_ID, [52, 6, 10, 52, 7]),
    6004: ("Dame Rosalind", 62, CRYSTAL_ID, [10, 17, 52, 16, 57, 6]),
    6005: ("Baron Greymantle", 22, CRYSTAL_ID, [10, 23, 21, 11, 17, 14, 57]),
}

SHOW_LEVEL = 20
SHOW_LEVELS = {7002: (LOOTER, SLIME), 7004: (BAT, IMP), 7006: (ARCHER, LOOTER), 7007: (SLIME, ARCHER),
               7008: (IMP, LOOTER)}
SHOW_COMPANIONS = [1, 19, 8, 20, 31, 23]

# Kind: name, face, the race of its guards, and its rabble; then the player level that each difficulty is meant for.
# Like the chapters, the copies field none of the player's first heroes.
MATERIAL_COPIES = {
    1: ("Scroll Desert", 14, ORC, (LOOTER, IMP), (5, 12, 20, 30, 40)),
    2: ("Iron Relic", 18, CELESTIAL, (BAT, ARCHER), (20, 25, 30, 35, 45)),
    3: ("Crystal Lode", 21, UNDEAD, (SLIME, BAT), (10, 15, 20, 30, 40)),
}
RUNE_COPIES = {1: ("Hall of Steel", 4, lambda hero: not hero.is_magical),
               2: ("Hall of Spells", 12, lambda hero: hero.is_magical),
               3: ("Hall of Maidens", 17, lambda hero: hero.sex == FEMALE)}
RUNE_COPY_LEVELS = (10, 15, 20, 28, 35, 40, 45, 50, 60)

BOSS_LEVELS = (5, 13, 25, 38, 50)
BOSS_ASSISTANTS = {106: 14, 107: 24, 108: 23, 109: 60, 110: 12}
SOUL_HEROES, SOUL_LEVELS = (1, 2, 3, 5, 9, 13), (7, 15, 25, 35, 45, 55)
RAID_LEVELS = (25, 35, 40, 45, 50, 55, 60, 65)
RAID_CHIEFS = (28, 41, 68, 13, 39, 15, 59, 67)
ROMAN = ("I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX")


def add_duel_level(tables, level_id, name, face, deck_id):
    tables.add("LevelInfoConfig", level_id=level_id, level_name=name, level_logo=str(face), battle_type=1, level_type=1,
               npc_deck_id=deck_id)


def add_boss_deck(tables, deck_id, boss, level, strength, assistant=None):
    boss_id = enemy(tables, boss, level, strength)
    assistant_id = assistant and enemy(tables, assistant, level)
    return add_deck(tables, deck_id, enemy(tables, CRYSTAL_ID, level), [boss_id, assistant_id], boss_id=boss_id,
                    ass_monster_id=assistant_id)


def add_starter_levels(tables):
    for level_id, (name, face, base, cards) in STARTER_LEVELS.items():
        deck = [enemy(tables, card, 1, MINION if card < 100 else FAIR) for card in cards]
        add_duel_level(tables, level_id, name, face,
                       add_deck(tables, DECK_OF_LEVEL + level_id, enemy(tables, base, 1), deck))


def add_shows(tables):
    """Heroes that share a deck are both in it; a lord leads its deck."""
    for level_id, rabble in SHOW_LEVELS.items():
        waves = [line_up([rabble[place % 2] for place in range(size)]) for size in (3, 4, 5)]
        add_wave_level(tables, level_id, SHOW_LEVEL, waves, level_name="Proving Ground")
    shows = tables.rows("BattleShowConfig").values()
    for deck_id in sorted({show["my_deck"] for show in shows}):
        stars = [show["id"] for show in shows if show["my_deck"] == deck_id]
        lord = next((card for card in stars if card >= 500), 516)
        cards = ([card for card in stars if card < 500] + SHOW_COMPANIONS)[:5]
        add_deck(tables, deck_id, enemy(tables, lord, SHOW_LEVEL), [enemy(tables, card, SHOW_LEVEL) for card in cards])


def add_copy(tables, level_id, name, face, level, guards, rabble):
    heroes = [hero.id for hero in guards if hero.cost <= 3 + level // 10 and hero.id not in PLAYERS_FIRST_HEROES]
    waves = draw_waves(Random(level_id), heroes, rabble, (3, 4, 4), face)
    add_wave_level(tables, level_id, level, waves, boss=face, level_name=f"{name} {ROMAN[level_id % 100 - 1]}")


def add_copies(tables):
    for kind, (name, face, race, rabble, levels) in MATERIAL_COPIES.items():
        guards = [hero for hero in HEROES if hero.race == race]
        for difficulty, level in enumerate(levels, 1):
            add_copy(tables, 5000 + 100 * kind + difficulty, name, face, level, guards, rabble)
    for kind, (name, face, admits) in RUNE_COPIES.items():
        for difficulty, level in enumerate(RUNE_COPY_LEVELS, 1):
            add_copy(tables, 8000 + 100 * kind + difficulty, name, face, level, list(filter(admits, HEROES)),
                     (SLIME, IMP))


def add_bosses(tables):
    for kind, boss in enumerate(BOSSES, 1):
        for difficulty, level in enumerate(BOSS_LEVELS, 1):
            strength = BOSS if difficulty == 1 else GREAT_BOSS
            add_boss_deck(tables, 4000 + 100 * kind + difficulty, boss.id, level, strength, BOSS_ASSISTANTS[boss.id])
    for hero_id in SOUL_HEROES:
        escort = 19 if CARD_BY_ID[hero_id].role is GUARDIAN else 60
        for difficulty, level in enumerate(SOUL_LEVELS, 1):
            add_boss_deck(tables, 100000 + 100 * hero_id + difficulty, hero_id, level, GREAT_BOSS, escort)


def add_raids(tables):
    for chapter, (level, chief) in enumerate(zip(RAID_LEVELS, RAID_CHIEFS), 1):
        bosses = [BOSSES[(chapter + place) % len(BOSSES)].id for place in range(4)] + [chief]
        for place, boss in enumerate(bosses, 1):
            level_id = 9000 + 10 * chapter + place
            deck_id = add_boss_deck(tables, DECK_OF_LEVEL + level_id, boss, level + place - 1, RAID_BOSS)
            add_duel_level(tables, level_id, CARD_BY_ID[boss].name, boss, deck_id)


def build(tables):
    for add in (add_starter_levels, add_shows, add_copies, add_bosses, add_raids):
        add(tables)
