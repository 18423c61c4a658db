"""The eight treasures, their parts and the levels of both."""
from items import add_item
from rewards import ESSENCE, STARDUST, draw, give, numbered

TOP_LEVEL = 20
# Id: (icon, name, description, parts).
TREASURES = {
    1101: ("horn", "Warlord's Horn", "One blast of it turns a rabble into an army.", "Brass Mouthpiece, Aurochs Horn, Braided Strap"),
    1102: ("aegis", "Oaken Aegis", "Cut from the tree that sheltered the first king.", "Heartwood Plank, Iron Boss, Leather Grip"),
    1201: ("lantern", "Wayfarer's Lantern", "Its light has never let a traveller fall.", "Silver Cage, Everburning Wick, Clear Pane"),
    1202: ("compass", "Storm Compass", "The needle points to where lightning will strike.", "Lodestone Needle, Wind Rose, Copper Case"),
    1301: ("chalice", "Chalice of Dawn", "Whoever drinks from it sees another morning.", "Golden Bowl, Ivory Stem, Sun Ruby, Morning Dew"),
    1302: ("tome", "Tome of Shadows", "Its last page is still being written.", "Black Binding, Lost Page, Raven Quill, Bone Clasp"),
    1401: ("crown", "Dragon Crown", "Forged in the breath of the last sky dragon.", "Molten Circlet, Dragon Fang, Fire Opal, Scale Lining, Royal Seal"),
    1402: ("hourglass", "Hourglass of Ages", "Every grain is a battle that was once lost.", "Upper Bulb, Lower Bulb, Star Sand, Ebony Frame, Golden Gear, Moon Dial"),
}
PART_BONUSES = [("PROP_HP", "PROP_AD"), ("PROP_AP", "PROP_ARM"), ("PROP_HP", "PROP_ARMP"), ("PROP_AD", "PROP_AP"),
                ("PROP_HP", "PROP_ARM"), ("PROP_ARM", "PROP_ARMP")]
# The heroes that the skills of the first four treasures affect: (condition type, its values, in words).
BY_COST = [(2, [1, 2], "costing 1 or 2"), (2, [3, 4], "costing 3 or 4"), (2, [5, 6], "costing 5 or 6"), (2, [7, 8, 9], "costing 7 or more")]
BY_ROLE = [(3, [role], "of this role") for role in (4, 1, 2, 3, 5, 6)]
EVERYONE = (1, [0], "of every kind")


def add_part(tables, part_id, name, treasure, quality):
    add_item(tables, part_id, name, quality, "ITEM_TYPE_TREASURE", f"item_{part_id}", f"A part of the {treasure}.",
             "Raises that part by a level.", "Astrology.", value1=10 * quality * quality)
    for level in range(1, TOP_LEVEL + 1):
        bonus = 80 + 20 * level * quality
        tables.add("TreasureItemLvConfig",
                   numbered(prop_type=PART_BONUSES[part_id % 10 - 1], prop_value=[bonus, bonus], resource_id=[part_id, ESSENCE],
                            resource_num=[1 + (level - 1) // 3, quality * (5 if level == 1 else 10 * level)]),
                   id=100 * part_id + level, item_id=part_id, item_lv=level, fight_point=200 * quality * level)


def add_treasure(tables, index, treasure_id):
    icon, name, description, part_names = TREASURES[treasure_id]
    quality = treasure_id // 100 % 10
    parts = dict(enumerate(part_names.split(", "), 10 * treasure_id + 1))
    *skills, main_skill = range(5001 + 8 * index, min(5009 + 8 * index, 5062))
    tables.add("TreasureInfoConfig", numbered(skill_=skills, treasure_item_id=parts), treasure_id=treasure_id, name=name,
               desp=description, quality=quality, res_name=f"item_treasure_{icon}", skill_res=f"treasure_{index + 1:02}",
               skill_ult=main_skill)
    for part_id, part_name in parts.items():
        add_part(tables, part_id, part_name, name, quality)
    for level in range(1, TOP_LEVEL + 1):
        tables.add("TreasureLvConfig", numbered(resource_id=[ESSENCE, STARDUST], resource_num=[20 * quality * level, quality * level]),
                   id=100 * treasure_id + level, treasure_id=treasure_id, treasure_lv=level,
                   skill_num=min(len(skills), (level + 1) // 3), value=f"{4 + 2 * level}%", fight_point=1000 * quality * level)
    return list(parts)


def add_affected_heroes(tables):
    conditions = (BY_COST + [EVERYONE] * 4) * 2 + (BY_ROLE + [EVERYONE] * 2) * 2
    for skill_id, (kind, values, words) in enumerate(conditions, 5001):
        tables.add("TreasureHeroInfoConfig", numbered(type=[kind] * len(values), param=values), skill_id=skill_id,
                   des=f"Strengthens heroes {words}.")


def build(tables):
    parts = [add_treasure(tables, index, treasure_id) for index, treasure_id in enumerate(TREASURES)]
    add_affected_heroes(tables)
    for drop_id, kinds in (860, parts[:4]), (862, parts[2:4]), (863, parts[4:6]), (864, parts[6:]):
        draw(tables, drop_id, {part: 1 for treasure in kinds for part in treasure})
    give(tables, 861, {ESSENCE: 10}, {STARDUST: (1, 5000)})
