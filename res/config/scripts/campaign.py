"""The twenty chapters of the hero battle, in their common, hard and elite forms, with their decks and stories."""

from dataclasses import dataclass
from random import Random

from creatures import CARD_BY_ID, CRYSTAL_ID
from enemies import BOSS, FAIR, MINION, add_deck, enemy
from heroes import HEROES
from roster import CELESTIAL, HUMAN, ORC, PIRATE, UNDEAD

SLIME, LOOTER, BAT, ARCHER, IMP = 101, 102, 103, 104, 105
HARD, ELITE = 1000, 2000  # added to a common level's id
WAVE_BATTLE = 3
DECK_OF_LEVEL = 10000  # added to a level's id


@dataclass(frozen=True)
class Chapter:
    player_level: int
    race: int
    rabble: tuple
    boss: int
    places: str


CHAPTERS = [
    Chapter(1, ORC, (LOOTER, SLIME), 10,
            "Millbrook Ford, The Burnt Orchard, Looters' Camp, Toll Bridge, Barrow's Stockade"),
    Chapter(3, PIRATE, (ARCHER, LOOTER), 23, "King's Road, Gallows Corner, The Empty Inn, Smugglers' Path, Reed Marsh, "
            "Ferry Landing, Salt Warehouses, Brakka's Wharf"),
    Chapter(6, UNDEAD, (SLIME, BAT), 3, "Lychgate, Sunken Chapel, Fog Hollow, Willow Graves, The Bell Pit, "
            "Corpse Candle Fen, Mourners' Walk, The Ossuary, Sexton's Hut, The Open Grave"),
    Chapter(8, ORC, (LOOTER, IMP), 25, "Red Grass, Skull Cairn, Hyena Run, Dry River, Drum Hill, The Tanning Yards, "
            "Spear Fence, Smoke Signal, Trial Ground, Mossback's Ring"),
    Chapter(10, HUMAN, (ARCHER, SLIME), 12,
            "Snowline, Goat Track, Frozen Falls, Wolf Pass, The Last Hut, Icicle Gallery, "
            "Whiteout, Glacier Stair, Mirror Lake, Stormcaller Tower"),
    Chapter(12, CELESTIAL, (BAT, IMP), 18, "Pilgrims' Steps, Broken Colonnade, Sundial Court, The Dry Fountain, "
            "Hall of Echoes, Fallen Dome, Moss Altar, Statue Garden, Inner Gate, The Empty Plinth"),
    Chapter(16, PIRATE, (ARCHER, BAT), 38,
            "Gull Rock, Wreckers' Light, Rum Cove, The Rope Walk, Powder Store, Tar Pits, "
            "Dry Dock, Gun Foundry, Proving Range, Sprocket's Yard"),
    Chapter(20, UNDEAD, (SLIME, BAT), 26, "Rat Alley, Plague Market, Boarded Street, The Dead Cart, Leech Ponds, "
            "Surgeons' Row, Cold Cellar, Hook Gallery, The Kitchens, The Long Table"),
    Chapter(22, ORC, (LOOTER, SLIME), 72, "Forest Edge, Nettle Dell, Whispering Oaks, Boar Wallow, Totem Glade, "
            "Strangler Vines, The Green Dark, Antler Arch, Root Maze, The Wedding Tree"),
    Chapter(25, ORC, (LOOTER, IMP), 28,
            "War Road, First Banner, Mammoth Pens, Forge Tents, Chiefs' Barrows, Ash Field, "
            "Ninth Banner, The Palisade, Horn Tower, Uzgar's Seat"),
    Chapter(28, PIRATE, (ARCHER, SLIME), 53, "Shingle Bay, Tide Pools, The Causeway, Kelp Forest, Drowned Village, "
            "Pearl Beds, Singing Caves, The Whirlpool, Ship Graveyard, Siren's Rock"),
    Chapter(32, UNDEAD, (BAT, IMP), 64,
            "Poppy Fields, Drowsy Lane, The Stopped Clock, Endless Corridor, Falling Stair, "
            "Nursery of Masks, The Locked Room, Upside Garden, Third Hour, The Black Bed"),
    Chapter(36, CELESTIAL, (BAT, ARCHER), 66, "Glass Desert, Mirage Wells, Prism Dunes, The Twin Gates, Silver Maze, "
            "Hall of Doubles, Cracked Gallery, Still Water, The Other Side, Mirror Throne"),
    Chapter(40, PIRATE, (ARCHER, LOOTER), 39, "Picket Line, Signal Island, Chain Harbour, Fire Ships, Battery Point, "
            "Boarding Nets, Gun Deck, The Magazine, Quarterdeck, The Flagship"),
    Chapter(44, UNDEAD, (BAT, SLIME), 68, "Coach Road, Shuttered Village, Thorn Gate, Rose Maze, Portrait Hall, "
            "Wine Cellar, The Ballroom, Belfry, Family Vault, The Red Banquet"),
    Chapter(48, ORC, (LOOTER, BAT), 65, "Foothills, Scree Slope, Rope Bridge, Eagle Ledge, Thunder Gap, Cloud Camp, "
            "The Chimney, Lightning Field, False Summit, Roof of the World"),
    Chapter(52, ORC, (IMP, LOOTER), 59, "Cinder Plain, Sulphur Springs, Obsidian Stair, Lava Ford, Bone Midden, "
            "The Smelters, Egg Chamber, Gold Drift, Caldera Rim, The Hoard"),
    Chapter(55, CELESTIAL, (IMP, BAT), 30, "Rainbow Foot, Cloud Meadow, Wind Gate, Moon Terrace, Comet Stables, "
            "The Orrery, Zodiac Walk, Dawn Balcony, Pole Star, The Loom of Night"),
    Chapter(60, UNDEAD, (BAT, SLIME), 15, "Dust Border, Silent Legion, River of Coins, Tomb City, Avenue of Kings, "
            "The Muster Roll, Pale Barracks, Oath Hall, Last Door, The Dust Throne"),
    Chapter(65, HUMAN, (ARCHER, IMP), 67, "Home Fields, Siege Lines, South Gate, Market Square, The College, "
            "Cathedral Steps, Palace Bridge, Chain Vault, Throne Room, The Usurper's Champion"),
]
LAST_PLAYER_LEVEL = 70

# The heroes on a newcomer's side within the first hour: those lent in the opening battle (Maelis, Mother Hesper, Wren),
# the card pack's Bram, and every hero of the four teams that the quiz may give. No chapter fields them or wears their
# face, or a player would meet their own card on the other side.
PLAYERS_FIRST_HEROES = frozenset({1, 2, 8, 19, 9, 20, 36, 31, 32, 60, 58, 24, 46, 33})

# The first chapter teaches, so it is laid out by hand: deck, map point, face, and each wave as monster to spawn slot.
# Its heroes are none of those on the player's side by then: not the lent ones, the card pack's or any the quiz gives.
FIRST_LEVELS = [
    (1001, 2, LOOTER, [[(LOOTER, 2), (LOOTER, 4)], [(SLIME, 2), (LOOTER, 4)], [(14, 13)]]),
    (1004, 3, IMP, [[(SLIME, 3), (IMP, 13)], [(LOOTER, 2), (LOOTER, 4), (IMP, 13)], [(57, 3), (LOOTER, 8)]]),
    (1005, 4, 14, [[(LOOTER, 1), (LOOTER, 3), (LOOTER, 5)], [(SLIME, 3), (14, 12), (IMP, 14)],
                   [(LOOTER, 2), (LOOTER, 4), (14, 13)]]),
    (1006, 4, 57, [[(SLIME, 2), (SLIME, 4), (ARCHER, 13)], [(57, 3), (LOOTER, 7), (LOOTER, 9), (ARCHER, 13)],
                   [(LOOTER, 2), (LOOTER, 4), (12, 13), (IMP, 14)]]),
    (1010, 6, 10, [[(LOOTER, 2), (SLIME, 3), (LOOTER, 4), (ARCHER, 13)],
                   [(LOOTER, 1), (SLIME, 3), (LOOTER, 5), (IMP, 12), (ARCHER, 14)],
                   [(10, 3), (LOOTER, 7), (LOOTER, 9), (14, 12), (IMP, 14)]]),
]
STORY_LEVELS = [*range(1, 6), *range(11, 19), 21, 22, 23]
UNTOLD_STORIES = (42, 44)  # these rows belong to no level

FRONT_SLOTS, BACK_SLOTS = (3, 2, 4, 1, 5), (13, 12, 14, 11, 15)


def line_up(cards):
    """Pairs each card with a spawn slot: fighters in the front row, shooters in the back, from the centre outward."""
    front, back = iter(FRONT_SLOTS), iter(BACK_SLOTS)
    return [(card, next(back if CARD_BY_ID[card].reach else front)) for card in cards]


def add_wave_level(tables, level_id, level, waves, strength=MINION, boss=None, deck_id=None, **fields):
    """`boss` is a card of the last wave. Monsters are weak enough as they are, so `strength` is that of the heroes."""
    cards, coordinates, boss_id = [None] * 5 * len(waves), {}, None
    for number, wave in enumerate(waves):
        for place, (card, slot) in enumerate(wave, 5 * number):
            is_boss = card == boss and number == len(waves) - 1 and not boss_id
            cards[place] = enemy(tables, card, level, BOSS if is_boss else strength if card < 100 else FAIR)
            boss_id = cards[place] if is_boss else boss_id
            coordinates[f"coordinate_{place + 1}"] = slot
    deck = add_deck(tables, deck_id or DECK_OF_LEVEL + level_id, enemy(tables, CRYSTAL_ID, level), cards,
                    boss_id=boss_id)
    timings = {f"timing_{number + 1}": 20 * number for number in range(len(waves))}
    tables.add("LevelInfoConfig", {"level_id": level_id, "level_logo": str(boss or waves[-1][0][0]),
                                   "battle_type": WAVE_BATTLE, "level_type": 1, "npc_deck_id": deck}
               | fields | coordinates | timings)


def draw_waves(random, heroes, rabble, sizes, boss=None):
    """Each wave has one hero more than the wave before; rabble makes up the numbers."""
    waves = []
    for number, size in enumerate(sizes, 1):
        leaders = [boss] if boss and number == len(sizes) else []
        leaders += random.sample(heroes, min(number - len(leaders), len(heroes)))
        waves.append(line_up(leaders + [random.choice(rabble) for _ in range(size - len(leaders))]))
    return waves


def map_point(tables, level):
    points = tables.rows("MapInfoConfig").values()
    return max([FIRST_LEVELS[-1][1]] + [point["map_id"] for point in points if point["area_level"] <= level])


def add_chapter(tables, number, chapter, next_player_level):
    places = chapter.places.split(", ")
    heroes = [hero.id for hero in HEROES if hero.race == chapter.race and hero.cost <= 2 + number // 2
              and hero.id != chapter.boss and hero.id not in PLAYERS_FIRST_HEROES]
    cards, seconds = (8, 120) if number <= 7 else (10, 150) if number <= 10 else (12, 190)  # for the stars
    for index, name in enumerate(places):
        level_id = (number - 1) * 10 + index + 1
        level = chapter.player_level + (next_player_level - chapter.player_level) * index // len(places)
        random = Random(level_id)
        boss = chapter.boss if name is places[-1] else None
        sizes = (3, 3, 4) if number <= 3 else (3, 4, 5) if number <= 10 else (3, 4, 4, 5)
        common = {"level_name": name, "card_num": cards, "time": seconds,
                  "area_id": map_point(tables, level), "sweep_drop": 6505}
        waves, own = draw_waves(random, heroes, chapter.rabble, sizes, boss), {}
        if number == 1:
            deck_id, point, face, waves = FIRST_LEVELS[index]
            own = {"deck_id": deck_id, "area_id": point, "level_logo": str(face)}
        add_wave_level(tables, level_id, level, waves, MINION, boss, chapter_id=number, level_difficulty=1, food=6,
                       drop_id=4000 + level_id, **common | own)
        # Hard levels have no chapter, or the hero battle would count them among its common ones.
        add_wave_level(tables, HARD + level_id, level + 4, waves, FAIR, boss, level_difficulty=2, food=8,
                       drop_id=4000 + HARD + level_id, **common)
    for index, name in enumerate(places[-5:]):
        level_id = ELITE + (number - 1) * 10 + index + 1
        random = Random(level_id)
        boss = chapter.boss if index == 4 else heroes[index % len(heroes)]
        waves = draw_waves(random, heroes, chapter.rabble, (3, 4, 4), boss)
        add_wave_level(tables, level_id, next_player_level + index // 2, waves, MINION if number <= 2 else FAIR, boss,
                       chapter_id=number, level_name=name, card_num=cards + 2, time=seconds + 20, food=12,
                       drop_id=4000 + level_id, sweep_drop=6505, area_id=map_point(tables, next_player_level))


def add_star_rewards(tables, number, chapter):
    for mode, letter, levels in ((1, "C", len(chapter.places.split(", "))), (2, "E", 5)):
        chests = {}
        for chest in (1, 2, 3):
            chests |= {f"star{chest}_num": levels * chest, f"drop{chest}_id": 50000 + 100 * number + 10 * mode + chest}
        tables.add("StarRewardConfig", id=2 * (number - 1) + mode, chapter_id=number, chapter_type=mode,
                   chapter_name=f"{letter} {number}", chapter_lock=chapter.player_level, **chests)


def add_stories(tables):
    for level_id in STORY_LEVELS:
        for part, moment in ((1, 4), (2, 5)):
            story_id = 2 * (level_id - 1) + part
            tables.add("LevelStoryConfig", story_id=story_id, level_id=None if story_id in UNTOLD_STORIES else level_id,
                       story_num=500000 + 100 * level_id + part, type=moment)


def build(tables):
    next_levels = [chapter.player_level for chapter in CHAPTERS[1:]] + [LAST_PLAYER_LEVEL]
    for number, (chapter, next_level) in enumerate(zip(CHAPTERS, next_levels), 1):
        add_chapter(tables, number, chapter, next_level)
        add_star_rewards(tables, number, chapter)
    add_stories(tables)
