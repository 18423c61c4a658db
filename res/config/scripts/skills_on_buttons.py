"""The icon and the source badge of every skill that gets a lord's button.

It finishes after skills.py, which gives the units their skills: scripts go by name.
"""

UNIT_TYPE_BASE = 3


def label(tables, skill_id, icon, source):
    skill = tables.get("SkillDataConfig", skill_id) if skill_id else None
    if skill:
        info = tables.get("CardSkillConfig", skill["info_id"])
        info.setdefault("skill_icon", icon)
        info.setdefault("skill_from", source)


def finish(tables):
    for unit in tables.rows("UnitInfoConfig").values():
        if unit.get("type") == UNIT_TYPE_BASE:
            label(tables, unit.get("skill_ult_id"), f"lord_{unit['res_name']}", f"1_{unit['id']}")
    for treasure in tables.rows("TreasureInfoConfig").values():
        label(tables, treasure.get("skill_ult"), treasure["skill_res"], f"2_{treasure['treasure_id']}")
