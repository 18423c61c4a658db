"""The battle's set-up rows and the ladders of experience, gold and summon strength."""

MAX_LEVEL = 100  # enemies outgrow the players' cap of 70

HERO_EXP = [
    50, 150, 200, 400, 750, 1050, 1350, 1700, 2150, 2600, 3050, 3600, 4150, 4800, 5450, 6150, 6900, 7700, 8500, 9400,
    10300, 11250, 12250, 13250, 14350, 15450, 16650, 17850, 19100, 20400, 21700, 23100, 24500, 25950, 27450, 29000,
    30550, 32200, 33850, 35600, 37350, 39100, 40950, 42850, 44750, 46700, 48700, 50750, 52850, 55000, 57150, 59350,
    61600, 63900, 66250, 68650, 71050, 73500, 76050, 78600, 81150, 83800, 86450, 89200, 91950, 94750, 97600, 100500,
    103400, 106400]

LORD_EXP = [
    25, 55, 60, 60, 90, 150, 210, 300, 400, 600, 750, 1000, 1200, 1500, 1800, 1800, 2000, 2000, 3000, 3000, 3800, 3800,
    5400, 5400, 6200, 6200, 7200, 7200, 7200, 7200, 7200, 8800, 8800, 8800, 8800, 8800, 8800, 10400, 10400, 10400,
    12000, 12000, 12000, 12000, 13800, 13800, 13800, 17200, 17200, 17200, 20400, 20400, 20400, 20400, 25400, 25400,
    25400, 25400, 25400, 31800, 31800, 35000, 35000, 37500, 37500, 40500, 40500, 45000, 45000, 50000]

RUNE_GOLD = [
    20, 60, 100, 140, 220, 300, 380, 480, 600, 740, 880, 1040, 1220, 1400, 1600, 1800, 2040, 2280, 2520, 2780, 3060,
    3360, 3660, 3980, 4300, 4640, 5000, 5380, 5760, 6160, 6560, 6980, 7420, 7860, 8320, 8800, 9300, 9800, 10300, 10840,
    11380, 11940, 12500, 13080, 13680, 14280, 14900, 15540, 16180, 16840, 17520, 18200, 18900, 19620, 20340, 21080,
    21840, 22600, 23380, 24160, 24880, 25630, 26400, 27190, 28010, 28850, 29720, 30610, 31530, 32480]

# The rune level that each step asks for, which is also the card level at which a player can reach the next gradation.
STEP_LEVELS = [1, 1, 3, 10, 20, 28, 35, 40, 48, 55, 62, 70]

# From each level on: the per cent there, and what every further level adds.
BASE_HP_RATES = [(1, 100, 5), (10, 150, 10), (16, 250, 10), (20, 300, 20), (31, 540, 40), (41, 950, 50), (61, 1900, 0)]

NO_REGENERATION = {f"{kind}power_grow{stage}": None for kind in ("", "high_") for stage in range(1, 11)}
FULL_HAND = {"begin_cards": 5, "power": 9}
BATTLE_TYPES = [
    (1, {}),
    (3, NO_REGENERATION),
    (5, NO_REGENERATION | {"battle_time": 120}),
    (6, {"power": None}),
    (7, {}),
    (8, {}),
    (9, {"begin_cards": None}),
    (2, {}),
    (11, FULL_HAND),
    (12, FULL_HAND | {"hand_limit": 7, "battle_time": 450}),
    (13, FULL_HAND | {"hand_limit": 7}),
]


def gradation_at(level):
    """The gradation that a well-kept card of this level has."""
    return 1 + sum(level >= needed for needed in STEP_LEVELS[2:-1]) + (level >= STEP_LEVELS[-1])


def add_battle_params(tables):
    usual = {"battle_time": 300, "begin_cards": 3, "card_interval": 10000, "hand_limit": 5, "people_limit": 5,
             "power": 7, "power_limit": 9, "power_change_interval": 30}
    for kind, slow in (("", 3000), ("high_", 6000)):
        usual |= {f"{kind}power_grow{stage}": slow if stage <= 3 else slow // 2 for stage in range(1, 11)}
    for number, (battle_type, differences) in enumerate(BATTLE_TYPES, 1):
        tables.add("BattleParamConfig", {"id": number, "battle_type": battle_type} | usual | differences)


def build(tables):
    add_battle_params(tables)
    for level, (hero, lord, rune) in enumerate(zip(HERO_EXP, LORD_EXP, RUNE_GOLD, strict=True), 1):
        tables.add("HeroLvConfig", hero_lv=level, exp=hero)
        tables.add("LairdLvConfig", laird_lv=level, exp=lord)
        tables.add("RuneLvGoldConfig", rune_lv=level, gold=rune)
    for level in range(1, MAX_LEVEL + 1):
        first, rate, step = next(band for band in reversed(BASE_HP_RATES) if band[0] <= level)
        tables.add("BaseHpConfig", lv=level, rate=rate + step * (level - first))
        tables.add("MagicSummonConfig", hero_lv=level, magic_lv=level, hero_starlv=min(level // 6, 10),
                   hero_excusivelv=level // 10, hero_advancelv=gradation_at(level), rune_lv=min(level, 70),
                   rune_steplv=gradation_at(level))
