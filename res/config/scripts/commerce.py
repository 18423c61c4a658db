"""The shops' goods, the pub's draws, the store's products and the VIP packages."""
from collection import heroes, lords, nth
from rewards import *

SHOP_COINS = {1: HONOR, 2: DIAMOND, 3: TRIAL_COIN, 4: ARENA_COIN, 5: WAR_COIN, 6: MASTER_COIN, 7: CONTRIBUTION,
              8: TREASURE_COIN, 9: EQUIP_COIN}
LEVEL, VIP, UNION_LEVEL = 1, 2, 3
LAST_CELLS = {7: [(LEVEL, 30), (VIP, 8)], 8: [(LEVEL, 50), (VIP, 12)]}
CELL_CONDITIONS = {
    5: {1: [(LEVEL, 1)], 2: [(LEVEL, 1)], 7: [(LEVEL, 25), (VIP, 3)], 8: [(LEVEL, 30), (VIP, 5)]} | {cell: [(LEVEL, 10)] for cell in range(3, 7)},
    6: {7: [(LEVEL, 35), (VIP, 7)], 8: [(LEVEL, 45), (VIP, 11)]},
    7: {cell: [(UNION_LEVEL, level)] for cell, level in enumerate([1, 1, 1, 3, 4, 5, 6, 7], 1)},
    8: LAST_CELLS,
    9: LAST_CELLS,
}
# First id: (store, currency, its worth against the first currency).
CHANNELS = {1001: (1, "CNY", 1), 2001: (2, "USD", 1 / 6), 3001: (3, "TWD", 5), 4001: (4, "USD", 1 / 6),
            4401: (5, "USD", 1 / 6), 5001: (6, "CNY", 1)}
DIAMOND_PACKS = {60: "Handful", 300: "Pouch", 980: "Bag", 1980: "Chest", 3280: "Cart", 6480: "Vault"}


def goods_of(tables, shop):
    """(item, count, price) of everything that the shop may stock."""
    if shop == 2:
        return [(GOLD, 20000, 50), (WOOD, 500, 50), (SCROLL, 20, 40), (IRON, 40, 60), (CRYSTAL, 40, 60), (LORD_TOME, 20, 50),
                (RUNE_DUST, 40, 40), (RATIONS, 1, 40), (RANK_TICKET, 5, 50), (SUMMON, 1, 110), (STAR_TICKET, 1, 180)]
    if shop == 8:
        parts = column(tables, "TreasureItemLvConfig", "item_id")
        return [(ESSENCE, 50, 100), (STARDUST, 5, 100)] + [(part, 1, 40 * (part // 1000 % 10) ** 2) for part in parts]
    if shop == 9:
        return [(IRON, 50, 100)] + [(item, 5, 150) for item in column(tables, "EquipInfoConfig", "forge_resource_id3_1")]
    basics = [(SCROLL, 10, 100), (GOLD, 10000, 120), (IRON, 20, 150), (HERO_PIECE, 5, 400)]
    cards = heroes(tables)[shop % 6::6] + (lords(tables) if shop == 6 else [])
    return basics + [(card.piece, 5, 125 * card.quality) for card in cards]


def add_shops(tables):
    for shop, coin in SHOP_COINS.items():
        for serial, (item, count, price) in enumerate(goods_of(tables, shop), 1):
            tables.add("ShopConfig", id=1000 * shop + serial, shop_type=shop, item_id=item, item_num=count, coin_num=price,
                       coin_id=coin, title={1: 1, 5: 2}.get(serial), chance=100)
        for cell in range(1, 9):
            conditions = enumerate(CELL_CONDITIONS.get(shop, {}).get(cell, []), 1)
            slots = {f"cell{n}_{field}": value for n, pair in conditions for field, value in zip(("type", "param"), pair)}
            tables.add("ShopRequireConfig", slots, id=1000 * shop + cell, shop_type=shop, cell_num=cell)
    for kind in 1, 2, 3:
        for n, price in enumerate([50, 50, 50, 100, 100, 200, 200, 400, 400, 800, 800, 1200, 1200], 1):
            tables.add("BuyResourceLvConfig", id=1000 * kind + n, level_type=kind, num=n, diamond=price)


def add_pub(tables):
    draw(tables, 870, {SCROLL: 5, IRON: 10, CRYSTAL: 10, RUNE_DUST: 10, HERO_PIECE: 1})
    draw(tables, 871, {card.piece: 3 for card in heroes(tables, 1, 2)[:25]})
    draw(tables, 872, {card.whole: 1 for card in heroes(tables, 1, 2)[:25]})
    costs = {1: (PUB_TOKEN, 1), 2: (DIAMOND, 120), 3: (DIAMOND, 1000), 4: (GOLD, 50000)}
    # Cards a draw gives and, of them, how many at least are elite, epic and legendary.
    packs = {1: (1, 0, 0, 0), 2: (5, 0, 1, 0), 3: (10, 2, 1, 0), 4: (1, 0, 0, 0)}
    for day, kind in [(0, 1)] + [(day, kind) for day in range(1, 6) for kind in costs]:
        featured = [nth(heroes(tables, quality), 4 * day + kind).whole for quality in (4, 3, 2)]
        tables.add("DrawCardInfoConfig", numbered(item_show=featured, pay_drop=[870, 871, 872], spe_drop=[12, 13]),
                   id=1000 * day + kind, day_num=day, draw_type=kind, item_id=costs[kind][0], num=costs[kind][1],
                   **dict(zip(("card_num", "jingying_num", "shishi_num", "chuanshuo_num"), packs[kind])))
    legends = [card.id for card in heroes(tables, 4)]
    for cycle in 1, 2:
        tables.add("DrawLegendCycleConfig", id=cycle, morvath=legends[-cycle], show_legend=legends[-cycle], extra_drop=13)
        tables.add("DrawTogetherCycleConfig", numbered(show_hero=[nth(legends, cycle + n) for n in range(3)]), id=cycle,
                   together_hero=legends[cycle], extra_drop=12, time_limit=604800 if cycle == 1 else None)


def add_products(tables):
    products = [("Month Card", "card", "s_store_month_card.png", 300, 0, 0), ("Year Card", "card", "s_store_year_card.png", 1980, 0, 0)]
    products += [(f"{name} of Diamonds", "diamonds", f"s_store_{n}.png", count, count // 10 if n > 1 else 0, count)
                 for n, (count, name) in enumerate(DIAMOND_PACKS.items(), 1)]
    for first, (store, currency, rate) in CHANNELS.items():
        for n, (name, word, picture, *diamonds) in enumerate(products):
            ids = {f"product_id{branch}": f"example.tarvo{branch}.{word}{n + 1:02}" for branch in ("", 1, 2)}
            tables.add("RechargeConfig", ids | numbered(diamond_=diamonds), id=first + n, currency=currency, currency_type=store,
                       currency_num=round(diamonds[0] / 10 * rate), product_name=name, res_name=picture)


def build(tables):
    tables.run("treasures")
    for add in add_shops, add_pub, add_products:
        add(tables)
    ladder(tables, range(20101, 20118), {HERO_PIECE: 5, SUMMON: 1, GOLD: 20000, SCROLL: 20}, 1.5)
