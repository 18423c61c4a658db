"""The battle effects that the code and the plain skills name. A row file's effect of the same name takes precedence."""

from roster import WEAPONS
from spells import SPELLS

ON_UNIT = {"layer": "hero_layer", "zorder": 10}
UNDER_UNIT = {"layer": "hero_layer", "zorder": 0}
ON_FIELD = {"layer": "fight_effect", "zorder": -1}
ON_GROUND = {"layer": "bg_effect", "zorder": 0}
ON_TOP = {"layer": "top_effect", "zorder": 10}
ON_SCREEN = {"layer": "ui_effect", "zorder": 10}
ONCE = {"auto_removed": True}


def both_ways(*names):
    return " ".join(f"{name}_{direction}" for name in names for direction in ("up_right", "down_left"))


EFFECTS = [
    ("head", ON_UNIT, "stun weak silence break_arm extra_damage_mark common_enchanted laird_guide_arrow"),
    ("center", ON_UNIT, "common_froze common_phys_shield common_magic_shield common_life_shield tysabl_magic_shield "
                        "dts_buff_level2_effect dts_buff_level3_effect status_guarded status_frenzied status_chilled"),
    ("center", ON_UNIT | {"multi_direction": True}, "sacred_shield"),
    ("foot", UNDER_UNIT, "laird_guide_cycle status_rallied"),
    ("center", ON_UNIT | ONCE,
     "common_heal common_add_hp common_electric_hurt common_dark_impact common_life_shield_hurt "
                               "tysabl_life_shield_hurt tysabl_magic_shield_break sqpld_barrier_shouji "
                               "thhl_heal_impact zsars_ult_skill_more dyhd_otk_hit_effect js_alpha_strike_effect "
                               "wlsdl_ball_come lord_play_card_effect_normal lord_play_card_effect_rare "
                               + both_ways("hl_penkou")),
    ("foot", ON_FIELD | ONCE,
     "common_die common_summon common_chuansong common_blink_in common_blink_out mm_blink_effect "
                              "ylssad_blink_in_effect ylssad_blink_out_effect lslt_moment dyhd_moment "
                              "warriors_fall_effect super_hero_born crystal_surrounded "
                              + both_ways("wz_hack", "sqaep_ghost_hack", "treasure_phoenix_fire")),
    ("foot", ON_GROUND | ONCE, "enemy_card_appear"),
    ("foot", ON_UNIT, "ryfs_ult_ball chain_lightning"),
    ("center", ON_TOP | ONCE, "thhl_line_effect"),
    ("center", ON_SCREEN | ONCE, "fight_start_123 boss_coming_effect"),
    ("center", ON_SCREEN | ONCE,
     " ".join(f"facial_{emote}_{side}" for side in ("mine", "other")
              for emote in ("text", "icon_laugh", "icon_playwell", "icon_cry", "icon_angry"))),
    ("center", ON_UNIT | ONCE, " ".join(f"hit_{weapon}" for weapon in WEAPONS)),
    ("foot", ON_FIELD | ONCE, " ".join(f"burst_{weapon}" for weapon in WEAPONS)),
    ("center", ON_UNIT, " ".join(f"shot_{weapon}" for weapon, (_, reach) in WEAPONS.items() if reach)),
    ("foot", ON_FIELD | ONCE, " ".join(f"spell_{spell.res}" for spell in SPELLS)),
    ("head", ON_TOP | ONCE | {"puppet": "UI_csd0/BubbleTextUp.csb"}, "common_bubble"),
    ("head", ON_TOP | {"puppet": "UI_csd0/BubbleTextUp.csb"}, "res_bubble"),
    ("head", ON_TOP | ONCE | {"puppet": "UI_csd0/fight/SpeechBubble.csb"}, "talk_story_effect"),
    ("head", ON_TOP | {"puppet": "UI_csd0/fight/SpeechBubble.csb"}, "talk_story_effect_loop"),
]


def finish(tables):
    for pos, fields, names in EFFECTS:
        for name in names.split():
            if not tables.get("EffectConfig", name):
                puppet = f"Effect/{name}" if fields.get("multi_direction") else f"Effect/{name}.csb"
                tables.put("EffectConfig", name,
                           {"effect": {"puppet": puppet, "puppet_type": "csb", "pos": pos} | fields})
