"""What the scripts that give out items share: item ids, and the making of drops."""

DIAMOND, GOLD, WOOD, STONE, HONOR, CUP, FOOD, EXP, TRIAL_COIN, VIP_EXP = range(1, 11)
ARENA_COIN, ACT_POWER, CONTRIBUTION, WAR_COIN, MASTER_COIN, TREASURE_COIN, EQUIP_COIN = range(11, 18)
RATIONS, SCROLL, IRON, RUNE_DUST, CRYSTAL, PUB_TOKEN, SOUL_STONE, LORD_TOME = 107, 110, 111, 118, 124, 125, 130, 131
SUMMON, MEDAL, STAR_TICKET, HERO_PIECE, LORD_PIECE, ESSENCE, STARDUST = 160, 161, 164, 165, 166, 167, 168
RANK_TICKET, DRAFT_TICKET, PUB_TICKET, LUCKY_KEY = 169, 170, 173, 174
RUNE_MATERIALS = range(132, 160)

CERTAIN = 10000


def numbered(**columns):
    """Spreads lists over numbered columns: numbered(item_id_=[7, 9]) is {"item_id_1": 7, "item_id_2": 9}."""
    return {f"{name}{n}": value for name, values in columns.items() for n, value in enumerate(values, 1)}


def give(tables, drop_id, sure, maybe=None):
    """A drop of all of `sure` (item to count) and, each by its own chance, of `maybe` (item to (count, chance))."""
    slots = [(item, count, CERTAIN) for item, count in sure.items()]
    slots += [(item, count, chance) for item, (count, chance) in (maybe or {}).items()]
    return _add(tables, drop_id, 1, len(slots), slots)


def draw(tables, drop_id, choices, picks=1):
    """A drop of `picks` of the choices (item to count), all equally likely."""
    slots = [(item, count, round(CERTAIN / len(choices), 1)) for item, count in choices.items()]
    return _add(tables, drop_id, 2, picks, slots)


def ladder(tables, drop_ids, first, growth=0.5):
    """Drops of the same items in rising counts: each adds `growth` times the first."""
    for step, drop_id in enumerate(drop_ids):
        give(tables, drop_id, {item: round(count * (1 + growth * step)) for item, count in first.items()})


def _add(tables, drop_id, drop_type, drop_num, slots):
    items, counts, chances = zip(*slots)
    tables.add("DropConfig", numbered(item_id_=items, min_num_=counts, max_num_=counts, drop_chance_=chances),
               drop_id=drop_id, drop_type=drop_type, drop_num=drop_num, read_num=len(slots))
    return drop_id


def column(tables, table, field):
    """The different values other than 0 of one field, in row order."""
    return list(dict.fromkeys(row[field] for row in tables.rows(table).values() if row.get(field)))
