"""The items that follow from other tables (cards, pieces, drawings), the rune materials and the choose-one boxes."""
from collection import FIRST_LORD, all_cards
from rewards import *

RUNE_MATERIAL_NAMES = {
    1: "Wolf Fang, River Pearl, Oak Acorn, Raven Feather, Flint Shard, Marsh Reed, Beetle Shell, Moon Petal",
    2: "Boar Tusk, Frost Berry, Spider Silk, Amber Drop, Serpent Scale, Glow Cap, Storm Shell",
    3: "Troll Bone, Night Orchid, Gryphon Claw, Ghost Lantern, Thunder Egg, Deep Coral, Basilisk Eye",
    4: "Phoenix Plume, Dragon Scale, Titan Heart, Fallen Star, World Seed, Unicorn Horn",
}
RUNE_SHARD_NAMES = "Earth, Gale, Ember, Magma, Dusk, Dawn, Tide, Frost"
FESTIVAL_TOKENS = {
    8011: ("New Year", "Sparkler, Party Hat, Midnight Bell, Golden Toast"),
    8031: ("Spring Festival", "Firecracker, Dumpling, Paper Charm, Lucky Ingot"),
    8041: ("Lantern Festival", "Candle, Rice Ball, Riddle Slip, Sky Lantern"),
    8051: ("Fools' Day", "Rubber Duck, False Moustache, Jester's Cap, Joker Card"),
    8161: ("Winter Feast", "Candy Cane, Gingerbread, Stocking, Snow Globe"),
}


def add_item(tables, item_id, name, quality, kind, icon, description, use, source, **more):
    tables.add("ItemInfoConfig", item_id=item_id, item_name=name, item_quality=quality, item_type=kind, res_name=icon,
               item_des=description, use_des=use, source_des=source, item_effect=int(quality == 4),
               stacking_ceiling=99999, **more)


def add_card_items(tables, card):
    lord = card.id >= FIRST_LORD
    source = "Card drafting and events." if lord else "The pub, elite levels and the shops."
    kinds = {"star_resource_1": "CARDS", "star_resource_2": "BINDING_CARDS",
             "piece_resource_1": "LORD_PIECE" if lord else "PIECE", "piece_resource_2": "BINDING_PIECE"}
    for field, kind in kinds.items():
        whole = field.startswith("star")
        name, description, use = (
            (card.name, f"{card.name} joins your army.", f"A spare card turns into {card.items['piece_num']} pieces.")
            if whole else
            (f"{card.name} Piece", f"{card.items['piece_num']} of these recruit {card.name}.", "Further pieces add stars."))
        if card.items.get(field):
            add_item(tables, card.items[field], name, card.quality, "ITEM_TYPE_" + kind, card.unit["icon_res"] + "_icon",
                     description, use, source, value1=card.id, is_use=1, contribution=5 * card.quality)


# The drawings of the last equipment are rarer, and worth more to a union's storage.
RARE_DRAWINGS_FROM = 41


def add_drawings(tables):
    for equipment in tables.rows("EquipInfoConfig").values():
        name = equipment["equip_name"]
        quality = 4 if equipment["equip_id"] >= RARE_DRAWINGS_FROM else 3
        for field, kind in ("forge_resource_id3_1", "GRAPH"), ("forge_resource_id3_2", "BINDING_GRAPH"):
            add_item(tables, equipment[field], f"{name} Drawing", quality, "ITEM_TYPE_" + kind, equipment["equip_res"],
                     f"A smith's plans for the {name}.", "Needed to forge it past level 2.", "The equipment shop.",
                     contribution=10 * (quality - 2))
    add_item(tables, 3055, "Faded Drawing", 3, "ITEM_TYPE_GRAPH", "equip_1", "Nobody remembers whose weapon this was.",
             "Break it down for equipment coins.", "Smith's boxes.", contribution=15)


def add_materials(tables):
    names = [(quality, name) for quality, text in RUNE_MATERIAL_NAMES.items() for name in text.split(", ")]
    for item_id, (quality, name) in zip(RUNE_MATERIALS, names, strict=True):
        add_item(tables, item_id, name, quality, "ITEM_TYPE_CONSUMABLES", f"item_{item_id}",
                 "A trophy of the wilds, sought by rune carvers.", "Raises a rune by a step.", "Hero battle.",
                 contribution=2 * quality)
    for item_id, name in enumerate(RUNE_SHARD_NAMES.split(", "), 371):
        add_item(tables, item_id, f"{name} Shard", 3 + (item_id + 1) % 2, "ITEM_TYPE_GRADATION_PIECE", f"item_{item_id}",
                 "A splinter of an ancient rune.", "Raises a rune to its highest steps.", "Rune copies.", contribution=8)
    for first, (festival, names) in FESTIVAL_TOKENS.items():
        for n, name in enumerate(names.split(", ")):
            add_item(tables, first + n, name, n + 1, "ITEM_TYPE_CONSUMABLES", f"item_{first + n}",
                     f"A keepsake of the {festival}.", "Exchange it on the festival page.", "Battles during the festival.")


def add_box(tables, item_id, name, quality, options, count, offered=None):
    add_item(tables, item_id, name, quality, "ITEM_TYPE_BOX", f"item_box_{quality}", "Holds one reward of your choice.",
             "Open it and choose.", "Events and gift packages.", is_use=1)
    slots = {f"item{n}_{field}": value for n, item in enumerate(options, 1) for field, value in (("id", item), ("num", count))}
    tables.add("BoxInfoConfig", slots, treasure_id=item_id, treasure_name=name, drop_num=offered or len(options))


def add_boxes(tables):
    add_box(tables, 723, "Supply Box", 2, [SCROLL, IRON, CRYSTAL, RUNE_DUST, LORD_TOME], 20)
    for n, count in enumerate([3, 6, 10, 18, 28, 40, 60, 88]):
        add_box(tables, 5011 + n, f"Smith's Box ({count})", 3, [3015, 3055, 3005], count)
        add_box(tables, 5021 + n, f"Armourer's Box ({count})", 3, [3001, 3002, 3003], count)
        add_box(tables, 7001 + n, f"Hero Box ({count})", 4, [4005, 4009, 4013, 4015], count, offered=3)
    for n in range(5):
        add_box(tables, 7101 + n, f"Shard Box ({5 + 5 * n})", 3, [373, 374, 377, 378], 5 + 5 * n)
        add_box(tables, 7111 + n, f"Forager's Box ({5 + 5 * n})", 2, [801, 802], 5 + 5 * n)
    add_box(tables, 7201, "Fortune Box", 3, [STAR_TICKET, PUB_TICKET], 1)
    add_box(tables, 7202, "Champion's Box", 4, [733, 736], 1)


def build(tables):
    for card in all_cards(tables):
        add_card_items(tables, card)
    add_drawings(tables)
    add_materials(tables)
    add_boxes(tables)
