"""The contents of packs, and the rewards of the battle modes, rankings and unions."""
from collection import heroes, nth
from rewards import *


def pieces(cards, count):
    return {card.piece: count for card in cards[:20]}


def add_packs(tables):
    for drop_id, (item, count) in enumerate([(i, c) for i in (GOLD, WOOD, STONE) for c in (1000, 5000, 20000)], 1):
        give(tables, drop_id, {item: count})
    give(tables, 10, {FOOD: 60})
    give(tables, 11, {CRYSTAL: 50})
    draw(tables, 12, {card.whole: 1 for card in heroes(tables, 3)[:20]})
    draw(tables, 13, {card.whole: 1 for card in heroes(tables, 4)[:20]})
    draw(tables, 14, {item: 2 for item in range(132, 140)})
    draw(tables, 15, {item: 1 for item in range(140, 147)})
    give(tables, 510, {DRAFT_TICKET: 1})


def add_levels(tables):
    """Common levels drop rune materials, twenty levels to each, and elite levels drop pieces."""
    tables.run("campaign")
    tables.run("mode_levels")
    for level_id, level in tables.rows("LevelInfoConfig").items():
        number = level_id % 1000
        basics = {GOLD: 200 + 10 * number, SCROLL: 1 + number // 25}
        if level_id < 1000:
            extra = {level_material(level_id): (1, 6000), RUNE_DUST: (2, 3000)}
        elif level_id // 1000 == 2:
            extra = {level_piece(tables, level_id): (1, 5000)}
        else:
            basics, extra = {GOLD: 500, SCROLL: 2}, {}
        for field in "drop_id", "sweep_drop":
            if level.get(field) and not tables.get("DropConfig", level[field]):
                give(tables, level[field], *((basics, extra) if field == "drop_id" else ({SCROLL: 1},)))
    for chapter in tables.rows("StarRewardConfig").values():
        scale = chapter["chapter_id"] + 2
        give(tables, chapter["drop1_id"], {GOLD: 500 * scale, SCROLL: 2 * scale})
        give(tables, chapter["drop2_id"], {DIAMOND: 20, WOOD: 30 * scale})
        give(tables, chapter["drop3_id"], {DIAMOND: 50, PUB_TOKEN: 1})


def add_starter_map(tables):
    give(tables, 1028, {heroes(tables, 1)[0].whole: 1})
    for drop_id, reward in {6501: {GOLD: 1000, SCROLL: 3}, 6502: {WOOD: 100, SCROLL: 3}, 6503: {DIAMOND: 30, GOLD: 1000},
                            6504: {GOLD: 2000, SCROLL: 5}, 6506: {DIAMOND: 50, PUB_TOKEN: 1}}.items():
        give(tables, drop_id, reward)


def add_online_gifts(tables):
    """The gifts for time online, which the game server lists in its table "OnlineReward"."""
    for drop_id, reward in {6701: {GOLD: 500}, 6702: {WOOD: 200, SCROLL: 2}, 6703: {DIAMOND: 20, GOLD: 1000},
                            6704: {FOOD: 30, SCROLL: 4}, 6705: {DIAMOND: 50, PUB_TOKEN: 1}}.items():
        give(tables, drop_id, reward)


def level_piece(tables, elite_level_id):
    chapter, place = divmod(elite_level_id - 2001, 10)
    return nth(heroes(tables), 5 * chapter + place).piece


def level_material(level_id):
    if level_id <= 20:
        return RUNE_MATERIALS[level_id % 4]
    band, place = divmod(level_id - 21, 20)
    if band < 8 and place + 21 in (22, 25, 28, 32, 35):
        return RUNE_MATERIALS[band]
    return RUNE_MATERIALS[min(level_id // 8 + level_id % 5, len(RUNE_MATERIALS) - 1)]


def add_modes(tables):
    ladder(tables, range(201, 206), {SCROLL: 20}, 0.8)
    ladder(tables, range(206, 211), {IRON: 20, RUNE_DUST: 10}, 0.8)
    ladder(tables, range(211, 216), {CRYSTAL: 20}, 0.8)
    ladder(tables, range(21101, 21106), {GOLD: 1000})
    ladder(tables, range(21001, 21007), {SCROLL: 2})
    for first, items in (21901, (373, 374)), (22001, (377, 378)), (22101, (139, 152)):
        ladder(tables, range(first, first + 9), {items[0]: 2, items[1]: 1, RUNE_DUST: 10})
    ladder(tables, range(309, 324), {GOLD: 2000, TRIAL_COIN: 20}, 0.2)
    draw(tables, 331, pieces(heroes(tables, 3), 2))
    draw(tables, 332, pieces(heroes(tables, 4), 2))
    ladder(tables, range(851, 857), {ESSENCE: 10})
    for n, drop_id in enumerate(column(tables, "MapInfoConfig", "drop_id")):
        give(tables, drop_id, {nth(heroes(tables, 2, 3), n).piece: 10} if n % 3 == 2 else {DIAMOND: 30 + 5 * n, WOOD: 100})
    ladder(tables, range(4600, 4613), {DIAMOND: 10, LORD_PIECE: 1, ESSENCE: 5})


def add_rankings(tables):
    ladder(tables, range(301, 309), {DIAMOND: 50, HONOR: 200, GOLD: 5000}, 1)
    ladder(tables, range(521, 528), {DIAMOND: 10}, 1)
    for n in range(1, 8):
        draw(tables, 530 + n, pieces(heroes(tables, 2, 3), 2 * n))
    give(tables, 528, {DIAMOND: 5}, {HERO_PIECE: (2, 4000), heroes(tables, 2)[0].whole: (1, 200)})
    ladder(tables, range(609, 599, -1), {DIAMOND: 40, GOLD: 5000, MASTER_COIN: 100})
    ladder(tables, range(25001, 25008), {DIAMOND: 10, WAR_COIN: 40})
    ladder(tables, range(26002, 26009), {DIAMOND: 50, WAR_COIN: 150})


def add_unions(tables):
    ladder(tables, range(6551, 6561), {GOLD: 2000, SCROLL: 5}, 0.3)
    ladder(tables, range(340, 350), {DIAMOND: 50, CONTRIBUTION: 50})
    for gift in tables.rows("UnionBoxTaskConfig").values():
        give(tables, gift["drop_id"], {GOLD: 200 + 20 * gift["empirical_value"], CONTRIBUTION: 1 + gift["empirical_value"] // 10})
    spoils = {"win": 4, "tie": 3, "lose": 2}
    for outcome, share in spoils.items():
        ladder(tables, column(tables, "UnionBattleRewardConfig", outcome + "_store_drop"), {HERO_PIECE: share, IRON: 10 * share})
        ladder(tables, column(tables, "UnionBattleRewardConfig", outcome + "_spoils_drop"), {CONTRIBUTION: 50 * share})


def add_sources(tables):
    """Where each item is got: the fixed places of the resources, and whichever levels drop the rest."""
    sources = {GOLD: [("SHOP", 2), ("TRIAL", 0)], SCROLL: [("COPIES", 0), ("ELITE_LEVEL", 2001), ("SHOP", 2)],
               IRON: [("SHOP", 2), ("COPIES", 0)], CRYSTAL: [("SHOP", 2), ("COPIES", 0)], LORD_TOME: [("SHOP", 2)],
               RUNE_DUST: [("COPIES", 0), ("CHAPTER", 1)], ESSENCE: [("ASTROLOGY", 0), ("SHOP", 8)], STARDUST: [("SHOP", 8)]}
    sources |= {132 + n: [("LEVEL", level + 20 * n) for level in (22, 25, 28, 32, 35)] for n in range(8)}
    for level_id in tables.rows("LevelInfoConfig"):
        if level_id < 1000 and level_material(level_id) >= 140:
            sources.setdefault(level_material(level_id), []).append(("LEVEL", level_id))
        elif level_id // 1000 == 2:
            sources.setdefault(level_piece(tables, level_id), []).append(("ELITE_LEVEL", level_id))
    for card in heroes(tables):
        soul = [("HERO_SOUL", card.id)] if tables.get("HeroSoulConfig", 1000 * card.id + 1) else []
        sources[card.piece] = sources.get(card.piece, []) + soul + [("PUB", 0)]
    sources |= {part: [("ASTROLOGY", 0)] for part in column(tables, "TreasureItemLvConfig", "item_id")}
    sources |= {item: [("SHOP", 9)] for item in column(tables, "EquipInfoConfig", "forge_resource_id3_1")}
    for item, places in sources.items():
        slots = {f"source{n}_{field}": value for n, place in enumerate(places[:5], 1) for field, value in zip(("type", "param"), place)}
        tables.add("ResourceDataConfig", slots, id=item)


def build(tables):
    tables.run("modes")
    tables.run("treasures")
    for add in (add_packs, add_modes, add_rankings, add_unions, add_levels, add_starter_map, add_online_gifts,
                add_sources):
        add(tables)
