// The tables whose rows the game was designed with, held to those rows: a balance change here is a change of the game,
// which its tests must open with rows of their own. A table marked "all" holds just the rows given. A row is given by
// its fields, or as a list of the values of the table's "fields".
#include <fmt/format.h>

#include <array>

#include "tools/check/checks.h"
#include "tools/check/given_rows.h"

namespace tarvo::check {
namespace {

// Keyed by table name, with the tables in no fixed order. A table's entry has "rows", whose keys
// are those of the shipped table, and "all"; "fields" is needed only where a row is written as a
// list. "all" speaks of row keys alone: even in a table marked true, a row object may name just
// some fields, and a field that it leaves out is not looked at. The text has to stay strict JSON,
// without comments or trailing commas, because Json::parse reads it with its defaults. The
// delimiter json after the quote lets quotes and brackets stand in it unescaped.
constexpr std::string_view GIVEN = R"json(
{
  "AiParamConfig": {"all": true, "rows": {
    "1": "200", "2": "50", "3": "100", "4": "30", "5": "120_0_0", "6": "50_20_70", "7": "30_50_70", "8": "0_50_70", "9": "80", "10": "-30", "11": "-50",
    "12": "-50", "13": "80", "14": "20", "15": "50", "16": "80", "17": "-50", "18": "100", "19": "-10", "20": "-50", "21": "-100"
  }},
  "UnitInfoConfig": {"all": false, "rows": {
    "1": {"name": "Base", "type": 3, "race": 5, "hero_type": 9, "puppet": "resource_tower.csb", "puppet_type": 1,
          "res_name": "jitan", "scale": 12500, "collide_radius": 160, "center_y": 96, "height": 256, "mass": 10,
          "area": 3, "born_effect": "crystal_surrounded"},
    "2": {"power": 5, "quality": 4, "race": 2, "deploy_time": 1500, "collide_radius": 38, "center_y": 40, "scale": 13000,
          "mass": 3, "warm_range": 600, "skill_normal_id": 1, "skill_ult_id": 2, "skill1_id": 190, "skill2_id": 191,
          "skill3_id": 189, "skill4_id": 188, "skill5_id": 192, "awakened_id": 135, "arena_skill_id": 4001,
          "trial_skill_id": 6001}
  }},
  "WakingInfoConfig": {"all": true, "fields": ["unit_id_hero", "scale_origin", "scale_waking", "star", "unit_id_laird"],
    "rows": {"2": [2, 60, 70, 4, 126], "41": [41, 50, 70, 4, 136], "77": [77, 50, 70, 4, 145]}
  },
  "AnimDuration": {"all": false, "rows": {
    "wy": {"walk": {"duration": 0.8}, "idle": {"duration": 1.3}, "attack": {"duration": 1}, "skill": {"duration": 1.6},
           "skill2": {"duration": 1.3}, "skill3": {"duration": 0.9}, "skill4": {"duration": 1.2},
           "hurt": {"duration": 0.6}, "die": {"duration": 0.5}, "cheer": {"duration": 1.6}},
    "base_player": {"idle": {"duration": 0.5}, "attack": {"duration": 0.5}, "die": {"duration": 0.5},
                    "hurt": {"duration": 0.3}},
    "base_enemy": {"idle": {"duration": 0.5}, "attack": {"duration": 0.5}, "die": {"duration": 0.5},
                   "hurt": {"duration": 0.3}},
    "jitan": {"idle": {"duration": 0.5}, "attack": {"duration": 0.5}, "die": {"duration": 2}, "hurt": {"duration": 0.83}}
  }},
  "AnimAtkFrame": {"all": false, "rows": {
    "wy": {"attack": [{"time": 0.5}], "skill": [{"time": 1}], "skill2": [{"time": 0.5}], "skill3": [{"time": 0.4}],
           "skill4": [{"time": 0.6}]},
    "klfs": {"skill4": [{"time": 0.5, "freeze_time": 1}]},
    "lczpel": {"skill2": [{"time": 0.5}, {"time": 0.7}]},
    "shzjw": {"newskill": [{"time": 1.4, "knockup": true}]},
    "lxl": {"none": [{"time": 0.6, "knockup": true}, {"time": 0.9}, {"time": 1.2}]}
  }},
  "EffectConfig": {"all": false, "rows": {
    "fight_start_123": {}, "ryfs_ult_ball": {}, "common_heal": {}, "lslt_moment": {}, "dyhd_moment": {},
    "zsars_ult_skill_more": {}, "ylssad_blink_out_effect": {}, "wz_hack_up_right": {}, "wz_hack_down_left": {},
    "wlsdl_ball_come": {}, "warriors_fall_effect": {}, "tysabl_magic_shield_break": {},
    "treasure_phoenix_fire_up_right": {}, "treasure_phoenix_fire_down_left": {}, "thhl_line_effect": {},
    "talk_story_effect": {}, "sxgoxs_statue_up_right": {}, "sxgoxs_statue_down_left": {}, "super_hero_born": {},
    "sqpld_barrier_shouji": {}, "sqaep_ghost_hack_up_right": {}, "sqaep_ghost_hack_down_left": {},
    "sacred_shield": {}, "res_bubble": {}, "my_t1": {}, "my_t2": {}, "my_t3": {}, "my_t4": {},
    "lord_play_card_effect_rare": {}, "lord_play_card_effect_normal": {}, "laird_guide_cycle": {},
    "laird_guide_arrow": {}, "js_alpha_strike_effect": {}, "hl_penkou_up_right": {}, "hl_penkou_down_left": {},
    "enemy_card_appear": {}, "dyhd_otk_hit_effect": {}, "dts_buff_level3_effect": {}, "dts_buff_level2_effect": {},
    "common_phys_shield": {}, "common_enchanted": {}, "common_electric_hurt": {}, "common_die": {},
    "common_chuansong": {}, "common_bubble": {}, "common_add_hp": {}, "boss_coming_effect": {}, "stun": {},
    "weak": {}, "silence": {}, "break_arm": {}, "common_froze": {}, "extra_damage_mark": {},
    "talk_story_effect_loop": {}
  }},
  "UIEffectConfig": {"all": true, "rows": {
    "hero_67_effect": {
      "hero_67_effect_1": {"res_path": "UI_csd0/Effect/hero_effect/hero_67_top1.csb", "loop": true, "zorder": 0},
      "hero_67_effect_2": {"res_path": "UI_csd0/Effect/hero_effect/hero_67_under_1.csb", "loop": true, "zorder": -1}
    },
    "hero_q1_bg_effect": {
      "hero_q1_bg_effect1": {"res_path": "UI_csd0/Effect/hero_effect/hero_q1_bg_effect1.csb", "loop": true, "zorder": -1},
      "hero_q1_bg_effect2": {"res_path": "UI_csd0/Effect/hero_effect/hero_q1_bg_effect2.csb", "loop": true, "zorder": 2}
    },
    "hero_q2_bg_effect": {
      "hero_q2_bg_effect1": {"res_path": "UI_csd0/Effect/hero_effect/hero_q2_bg_effect1.csb", "loop": true, "zorder": -1},
      "hero_q2_bg_effect2": {"res_path": "UI_csd0/Effect/hero_effect/hero_q2_bg_effect2.csb", "loop": true, "zorder": 2}
    },
    "hero_q3_bg_effect": {
      "hero_q3_bg_effect1": {"res_path": "UI_csd0/Effect/hero_effect/hero_q3_bg_effect1.csb", "loop": true, "zorder": -1},
      "hero_q3_bg_effect2": {"res_path": "UI_csd0/Effect/hero_effect/hero_q3_bg_effect2.csb", "loop": true, "zorder": 2}
    },
    "hero_q4_bg_effect": {
      "hero_q4_bg_effect1": {"res_path": "UI_csd0/Effect/hero_effect/hero_q4_bg_effect1.csb", "loop": true, "zorder": -1},
      "hero_q4_bg_effect2": {"res_path": "UI_csd0/Effect/hero_effect/hero_q4_bg_effect2.csb", "loop": true, "zorder": 2}
    }
  }},
  "BattleParamConfig": {"all": true,
    "fields": ["id", "battle_type", "battle_time", "begin_cards", "card_interval", "hand_limit", "people_limit", "power", "power_limit", "power_change_interval", "power_grow1", "power_grow2", "power_grow3", "power_grow4", "power_grow5", "power_grow6", "power_grow7", "power_grow8", "power_grow9", "power_grow10", "high_power_grow1", "high_power_grow2", "high_power_grow3", "high_power_grow4", "high_power_grow5", "high_power_grow6", "high_power_grow7", "high_power_grow8", "high_power_grow9", "high_power_grow10"],
    "rows": {
    "1": [1, 1, 300, 3, 10000, 5, 5, 7, 9, 30, 3000, 3000, 3000, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 6000, 6000, 6000, 3000, 3000, 3000, 3000, 3000, 3000, 3000],
    "2": [2, 3, 300, 3, 10000, 5, 5, 7, 9, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
    "3": [3, 5, 120, 3, 10000, 5, 5, 7, 9, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
    "4": [4, 6, 300, 3, 10000, 5, 5, 0, 9, 30, 3000, 3000, 3000, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 6000, 6000, 6000, 3000, 3000, 3000, 3000, 3000, 3000, 3000],
    "5": [5, 7, 300, 3, 10000, 5, 5, 7, 9, 30, 3000, 3000, 3000, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 6000, 6000, 6000, 3000, 3000, 3000, 3000, 3000, 3000, 3000],
    "6": [6, 8, 300, 3, 10000, 5, 5, 7, 9, 30, 3000, 3000, 3000, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 6000, 6000, 6000, 3000, 3000, 3000, 3000, 3000, 3000, 3000],
    "7": [7, 9, 300, 0, 10000, 5, 5, 7, 9, 30, 3000, 3000, 3000, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 6000, 6000, 6000, 3000, 3000, 3000, 3000, 3000, 3000, 3000],
    "8": [8, 2, 300, 3, 10000, 5, 5, 7, 9, 30, 3000, 3000, 3000, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 6000, 6000, 6000, 3000, 3000, 3000, 3000, 3000, 3000, 3000],
    "9": [9, 11, 300, 5, 10000, 5, 5, 9, 9, 30, 3000, 3000, 3000, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 6000, 6000, 6000, 3000, 3000, 3000, 3000, 3000, 3000, 3000],
    "10": [10, 12, 450, 5, 10000, 7, 5, 9, 9, 30, 3000, 3000, 3000, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 6000, 6000, 6000, 3000, 3000, 3000, 3000, 3000, 3000, 3000],
    "11": [11, 13, 300, 5, 10000, 7, 5, 9, 9, 30, 3000, 3000, 3000, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 6000, 6000, 6000, 3000, 3000, 3000, 3000, 3000, 3000, 3000]
  }},
  "BaseHpConfig": {"all": false, "fields": ["lv", "rate"], "rows": {
    "1": [1, 100], "2": [2, 105], "3": [3, 110], "4": [4, 115], "5": [5, 120], "6": [6, 125],
    "7": [7, 130], "8": [8, 135], "9": [9, 140], "10": [10, 150], "11": [11, 160], "12": [12, 170],
    "13": [13, 180], "14": [14, 190], "15": [15, 200], "16": [16, 250], "17": [17, 260], "18": [18, 270],
    "19": [19, 280], "20": [20, 300], "21": [21, 320], "22": [22, 340], "23": [23, 360], "24": [24, 380],
    "25": [25, 400], "26": [26, 420], "27": [27, 440], "28": [28, 460], "29": [29, 480], "30": [30, 500],
    "31": [31, 540], "32": [32, 580], "33": [33, 620], "34": [34, 660], "35": [35, 700], "36": [36, 740],
    "37": [37, 780], "38": [38, 820], "39": [39, 860], "40": [40, 900], "41": [41, 950], "42": [42, 1000],
    "43": [43, 1050], "44": [44, 1100], "45": [45, 1150], "46": [46, 1200], "47": [47, 1250], "48": [48, 1300],
    "49": [49, 1350], "50": [50, 1400], "51": [51, 1450], "52": [52, 1500], "53": [53, 1550], "54": [54, 1600],
    "55": [55, 1650], "56": [56, 1700], "57": [57, 1750], "58": [58, 1800], "59": [59, 1850], "60": [60, 1900],
    "61": [61, 1900], "62": [62, 1900], "63": [63, 1900], "64": [64, 1900], "65": [65, 1900], "66": [66, 1900],
    "67": [67, 1900], "68": [68, 1900], "69": [69, 1900], "70": [70, 1900], "71": [71, 1900], "72": [72, 1900],
    "73": [73, 1900], "74": [74, 1900], "75": [75, 1900], "76": [76, 1900], "77": [77, 1900], "78": [78, 1900],
    "79": [79, 1900], "80": [80, 1900], "81": [81, 1900], "82": [82, 1900], "83": [83, 1900], "84": [84, 1900]
  }},
  "BattleShowConfig": {"all": true, "fields": ["id", "level_id", "my_deck"], "rows": {
    "3": [3, 7002, 7008], "5": [5, 7004, 7010], "13": [13, 7004, 7003], "30": [30, 7002, 7001],
    "39": [39, 7006, 7005], "53": [53, 7007, 7014], "54": [54, 7008, 7019], "59": [59, 7002, 7018],
    "64": [64, 7002, 7011], "65": [65, 7002, 7007], "66": [66, 7002, 7012], "67": [67, 7006, 7017],
    "68": [68, 7002, 7016], "514": [514, 7002, 7013], "515": [515, 7006, 7010], "518": [518, 7002, 7009]
  }},
  "DeckInfoConfig": {"all": true, "fields": ["id", "require1", "require1_prop", "require2", "require2_prop"], "rows": {
    "1": [1, 1, 20, 2, 50], "2": [2, 1, 20, 2, 20], "3": [3, 1, 20, 2, 50]
  }},
  "Formation": {"all": true, "rows": {
    "matrix": {"0": {"x": -50, "y": 18}, "1": {"x": 50, "y": 18}, "2": {"x": -50, "y": -18}, "3": {"x": 50, "y": -19}},
    "line3": {"0": {"x": 0, "y": 0}, "1": {"x": -100, "y": 68}, "2": {"x": 100, "y": -68}}
  }},
  "TowerUnlockConfig": {"all": true, "fields": ["tower_id", "unlock_lv1", "unlock_lv2", "unlock_lv3", "unlock_lv4"], "rows": {
    "502": [502, 3, 0, 0, 0], "503": [503, 5, 0, 0, 0], "504": [504, 7, 0, 0, 0], "505": [505, 10, 0, 0, 0],
    "506": [506, 12, 0, 0, 0], "507": [507, 15, 0, 0, 0], "508": [508, 18, 0, 0, 0], "509": [509, 20, 0, 0, 0]
  }},
  "MapInfoConfig": {"all": true,
    "fields": ["map_id", "map_type", "area_number", "area_level", "area_need_act_power", "drop_id"],
    "rows": {
    "1": [1, 1, 1, 4, 2, 0],
    "2": [2, 2, 1, 4, 2, 0],
    "3": [3, 4, 1, 4, 2, 4501],
    "4": [4, 8, 2, 6, 2, 4502],
    "5": [5, 3, 2, 6, 2, 4503],
    "6": [6, 20, 3, 8, 2, 4504],
    "7": [7, 12, 4, 10, 2, 4505],
    "8": [8, 3, 5, 12, 2, 4506],
    "9": [9, 21, 6, 15, 2, 4507],
    "10": [10, 3, 7, 18, 10, 4508],
    "11": [11, 16, 8, 20, 10, 4509],
    "12": [12, 3, 9, 22, 10, 4510],
    "13": [13, 2, 10, 25, 10, 4511],
    "14": [14, 3, 11, 28, 10, 4512],
    "15": [15, 22, 12, 30, 20, 4513],
    "16": [16, 3, 13, 32, 20, 4514],
    "17": [17, 2, 14, 35, 20, 4515],
    "18": [18, 3, 15, 38, 20, 4516],
    "19": [19, 6, 16, 40, 20, 4517]
  }},
  "BuildingInfo": {"all": true,
    "fields": ["id", "type", "unlock_lv", "lv_limit", "res_name", "effect_icon1", "effect_icon2", "effect_icon3", "effect_icon4", "base_type", "long", "wide"],
    "rows": {
    "1001": [1001, 1, 2, 5, "sjjt", "s_common_cost", "", "", "", 1, 5, 5],
    "1002": [1002, 2, 0, 70, "ck", "s_common_icon_gold", "s_common_icon_wood", "s_common_icon_food", "s_building_icon_protect", 1, 5, 5],
    "1003": [1003, 3, 6, 60, "fst", "s_building_icon_magic", "", "", "", 1, 5, 5],
    "1004": [1004, 4, 100, 60, "jjc", "s_building_icon_train", "", "", "", 2, 9, 9],
    "1005": [1005, 5, 0, 70, "zb", "s_building_icon_castle", "", "", "", 0, 8, 8],
    "1006": [1006, 6, 4, 35, "mf", "", "", "", "", 1, 5, 5],
    "1007": [1007, 6, 15, 10, "tjp", "", "", "", "", 1, 5, 5],
    "1008": [1008, 6, 7, 35, "lg", "", "", "", "", 1, 5, 5],
    "1009": [1009, 6, 1, 35, "mgf", "", "", "", "", 1, 5, 5],
    "1010": [1010, 6, 100, 10, "mbf", "", "", "", "", 1, 5, 5],
    "1011": [1011, 6, 6, 10, "sjgf", "", "", "", "", 1, 5, 5]
  }},
  "HeroTrainingInfoConfig": {"all": true,
    "fields": ["train_type", "limit_lv", "big_icon", "small_icon1", "small_icon2"],
    "rows": {
    "2": [2, 60, "train_2_icon", "s_common_attribute_ad", ""],
    "3": [3, 60, "train_3_icon", "s_common_attribute_ap", "s_common_attribute_crit"],
    "4": [4, 30, "train_4_icon", "s_common_attribute_ad", "s_common_attribute_hit"],
    "5": [5, 30, "train_5_icon", "s_common_attribute_ap", ""],
    "6": [6, 60, "train_8_icon", "s_common_attribute_hp", "s_common_attribute_arm"],
    "7": [7, 60, "train_7_icon", "s_common_attribute_armp", "s_common_attribute_pesist"],
    "8": [8, 30, "train_6_icon", "s_common_attribute_arm", "s_common_attribute_dodge"],
    "9": [9, 30, "train_9_icon", "s_common_attribute_armp", ""]
  }},
  "HomeWorkConfig": {"all": true,
    "fields": ["id", "type", "type_para", "prop", "max_num", "time"],
    "rows": {
    "1": [1, 1, 1001, 10, 1, 8],
    "2": [2, 1, 1002, 10, 1, 8],
    "3": [3, 1, 1003, 10, 1, 8],
    "4": [4, 1, 1004, 10, 1, 8],
    "5": [5, 1, 1005, 10, 1, 8],
    "6": [6, 1, 1006, 10, 1, 8],
    "7": [7, 1, 1007, 10, 1, 8],
    "8": [8, 1, 1008, 10, 1, 8],
    "9": [9, 1, 1009, 10, 1, 8],
    "10": [10, 1, 1010, 10, 1, 8],
    "11": [11, 1, 1011, 10, 1, 8]
  }},
  "BuildingLvInfo": {"all": false, "rows": {
    "1001000": {"deck_power": 28, "need_player_lv": 1, "wood_num": 4, "gold_num": 0, "time": 0},
    "1001001": {"deck_power": 30, "need_player_lv": 3, "wood_num": 92, "gold_num": 0, "time": 0},
    "1001002": {"deck_power": 32, "need_player_lv": 6, "wood_num": 194, "gold_num": 0, "time": 0},
    "1001003": {"deck_power": 35, "need_player_lv": 12, "wood_num": 656, "gold_num": 0, "time": 0},
    "1001004": {"deck_power": 40, "need_player_lv": 20, "wood_num": 1232, "gold_num": 0, "time": 0},
    "1001005": {"deck_power": 45, "need_player_lv": 20, "wood_num": 0, "gold_num": 0, "time": 0},
    "1002000": {"food_capacity": 300, "protect": 7500, "need_player_lv": 1, "gold_num": 0, "time": 0, "gold_capacity": 80000, "wood_capacity": 350},
    "1002001": {"food_capacity": 310, "protect": 7525, "need_player_lv": 2, "gold_num": 0, "time": 0},
    "1002002": {"food_capacity": 320, "protect": 7550, "need_player_lv": 3, "gold_num": 0, "time": 0},
    "1002003": {"food_capacity": 330, "protect": 7575, "need_player_lv": 4, "gold_num": 0, "time": 0},
    "1002004": {"food_capacity": 340, "protect": 7600, "need_player_lv": 5, "gold_num": 0, "time": 0},
    "1002005": {"food_capacity": 350, "protect": 7625, "need_player_lv": 6, "gold_num": 0, "time": 0},
    "1002006": {"food_capacity": 360, "protect": 7650, "need_player_lv": 7, "gold_num": 0, "time": 0},
    "1002007": {"food_capacity": 370, "protect": 7675, "need_player_lv": 8, "gold_num": 0, "time": 0, "gold_capacity": 250000, "wood_capacity": 850}
  }},
  "StarRewardConfig": {"all": true,
    "fields": ["id", "chapter_id", "chapter_type", "chapter_name", "chapter_lock", "star1_num", "star2_num", "star3_num", "drop1_id", "drop2_id", "drop3_id"],
    "rows": {
    "1": [1, 1, 1, "C 1", 1, 5, 10, 15, 50111, 50112, 50113],
    "2": [2, 1, 2, "E 1", 1, 5, 10, 15, 50121, 50122, 50123],
    "3": [3, 2, 1, "C 2", 3, 8, 16, 24, 50211, 50212, 50213],
    "4": [4, 2, 2, "E 2", 3, 5, 10, 15, 50221, 50222, 50223],
    "5": [5, 3, 1, "C 3", 6, 10, 20, 30, 50311, 50312, 50313],
    "6": [6, 3, 2, "E 3", 6, 5, 10, 15, 50321, 50322, 50323],
    "7": [7, 4, 1, "C 4", 8, 10, 20, 30, 50411, 50412, 50413],
    "8": [8, 4, 2, "E 4", 8, 5, 10, 15, 50421, 50422, 50423],
    "9": [9, 5, 1, "C 5", 10, 10, 20, 30, 50511, 50512, 50513],
    "10": [10, 5, 2, "E 5", 10, 5, 10, 15, 50521, 50522, 50523],
    "11": [11, 6, 1, "C 6", 12, 10, 20, 30, 50611, 50612, 50613],
    "12": [12, 6, 2, "E 6", 12, 5, 10, 15, 50621, 50622, 50623],
    "13": [13, 7, 1, "C 7", 16, 10, 20, 30, 50711, 50712, 50713],
    "14": [14, 7, 2, "E 7", 16, 5, 10, 15, 50721, 50722, 50723],
    "15": [15, 8, 1, "C 8", 20, 10, 20, 30, 50811, 50812, 50813],
    "16": [16, 8, 2, "E 8", 20, 5, 10, 15, 50821, 50822, 50823],
    "17": [17, 9, 1, "C 9", 22, 10, 20, 30, 50911, 50912, 50913],
    "18": [18, 9, 2, "E 9", 22, 5, 10, 15, 50921, 50922, 50923],
    "19": [19, 10, 1, "C 10", 25, 10, 20, 30, 51011, 51012, 51013],
    "20": [20, 10, 2, "E 10", 25, 5, 10, 15, 51021, 51022, 51023],
    "21": [21, 11, 1, "C 11", 28, 10, 20, 30, 51111, 51112, 51113],
    "22": [22, 11, 2, "E 11", 28, 5, 10, 15, 51121, 51122, 51123],
    "23": [23, 12, 1, "C 12", 32, 10, 20, 30, 51211, 51212, 51213],
    "24": [24, 12, 2, "E 12", 32, 5, 10, 15, 51221, 51222, 51223],
    "25": [25, 13, 1, "C 13", 36, 10, 20, 30, 51311, 51312, 51313],
    "26": [26, 13, 2, "E 13", 36, 5, 10, 15, 51321, 51322, 51323],
    "27": [27, 14, 1, "C 14", 40, 10, 20, 30, 51411, 51412, 51413],
    "28": [28, 14, 2, "E 14", 40, 5, 10, 15, 51421, 51422, 51423],
    "29": [29, 15, 1, "C 15", 44, 10, 20, 30, 51511, 51512, 51513],
    "30": [30, 15, 2, "E 15", 44, 5, 10, 15, 51521, 51522, 51523],
    "31": [31, 16, 1, "C 16", 48, 10, 20, 30, 51611, 51612, 51613],
    "32": [32, 16, 2, "E 16", 48, 5, 10, 15, 51621, 51622, 51623],
    "33": [33, 17, 1, "C 17", 52, 10, 20, 30, 51711, 51712, 51713],
    "34": [34, 17, 2, "E 17", 52, 5, 10, 15, 51721, 51722, 51723],
    "35": [35, 18, 1, "C 18", 55, 10, 20, 30, 51811, 51812, 51813],
    "36": [36, 18, 2, "E 18", 55, 5, 10, 15, 51821, 51822, 51823],
    "37": [37, 19, 1, "C 19", 60, 10, 20, 30, 51911, 51912, 51913],
    "38": [38, 19, 2, "E 19", 60, 5, 10, 15, 51921, 51922, 51923],
    "39": [39, 20, 1, "C 20", 65, 10, 20, 30, 52011, 52012, 52013],
    "40": [40, 20, 2, "E 20", 65, 5, 10, 15, 52021, 52022, 52023]
  }},
  "NewHeroConfig": {"all": true,
    "fields": ["id", "team_id", "hero_id", "monster_id", "ques_id"],
    "rows": {
    "1": [1, 1, 9, 1009002, 1001],
    "2": [2, 1, 19, 1019002, 1002],
    "3": [3, 1, 20, 1020002, 1003],
    "4": [4, 2, 36, 1036002, 1004],
    "5": [5, 2, 31, 1031002, 1005],
    "6": [6, 2, 32, 1032002, 1006],
    "7": [7, 3, 9, 1009002, 1010],
    "8": [8, 3, 60, 1060002, 1011],
    "9": [9, 3, 58, 1058002, 1012],
    "10": [10, 4, 24, 1024002, 1013],
    "11": [11, 4, 46, 1046002, 1014],
    "12": [12, 4, 33, 1033002, 1015]
  }},
  "NewMapConfig": {"all": true,
    "fields": ["id", "type", "level_id", "drop_id"],
    "rows": {
    "1": [1, 1, 0, 1028],
    "2": [2, 2, 6001, 6501],
    "3": [3, 2, 6002, 6502],
    "4": [4, 3, 6003, 0],
    "5": [5, 4, 0, 0],
    "6": [6, 5, 0, 6503],
    "7": [7, 3, 6004, 0],
    "8": [8, 5, 0, 6504],
    "9": [9, 3, 6005, 6506],
    "10": [10, 6, 0, 0]
  }},
  "GuideConfig": {"all": false, "rows": {
    "1": {
      "0": {"uiid": "NewbieMapScene", "guidetype": 3, "talk": "600001", "go_next": 1},
      "1": {"uiid": "NewbieMapScene", "guidetype": 3, "talk": "601001"},
      "2": {"uiid": "NewbieMapScene", "nodename": "Node_point_1", "finish": 1, "guidetype": 2, "pos": 4, "arrow": 1, "finger": 1, "holo": 1, "hit": 1, "mask": 0, "click_r": 0},
      "3": {"uiid": "NewHeroDisplayLayer", "nodename": "Button_ok", "guidetype": 2, "pos": 4, "arrow": 1, "finger": 1, "holo": 1, "hit": 1, "mask": 0, "click_r": 0},
      "4": {"uiid": "CommonGainLayer", "nodename": "Text_1", "guidetype": 2, "pos": 4, "arrow": 1, "finger": 1, "holo": 1, "hit": 1, "mask": 0, "click_r": 0},
      "5": {"uiid": "NewbieMapScene", "guidetype": 3, "talk": "601002"}
    }
  }},
  "GuideAutoConfig": {"all": true,
    "fields": ["uiid", "guidetype", "nodename", "talk", "pos", "arrow", "finger", "holo", "hit", "mask", "find_layer"],
    "rows": {
    "HomeScene_BigMapScene": ["HomeScene", 2, "Button_Big_Map", "", 4, 1, 1, 1, 1, 0, 0],
    "HomeScene_ChallengeLayer": ["HomeScene", 2, "Node_battle", "", 4, 1, 1, 1, 1, 0, 0],
    "HomeScene_PubLayer": ["HomeScene", 2, "Button_Pub", "", 4, 1, 0, 1, 1, 0, 0],
    "HomeScene_PveMap01": ["HomeScene", 2, "Node_battle", "", 4, 1, 1, 1, 1, 0, 0]
  }},
  "OpenerConfig": {"all": false, "rows": {
    "0": {
      "0": {"id": 1, "sid": 0, "trigger": "battle_start", "trigger_param": 0, "event": "set_power", "delay_time": 0, "dialog": 0, "monster_id1": 4},
      "1": {"id": 2, "sid": 0, "trigger": "battle_start", "trigger_param": 0, "event": "set_power", "delay_time": 0, "dialog": 0, "monster_id1": 4},
      "2": {"id": 3, "sid": 0, "trigger": "battle_start", "trigger_param": 0, "event": "dialog", "delay_time": 4, "dialog": 700001},
      "3": {"id": 4, "sid": 0, "trigger": "qte_open", "trigger_param": 4, "event": "learn_hero_skill", "delay_time": 4.3, "dialog": 0, "monster_id1": 105},
      "5": {"id": 6, "sid": 0, "trigger": "time_point", "trigger_param": 8, "event": "monster_landing", "delay_time": 0, "dialog": 0, "monster_id2": 118, "monster_id3": 121, "position_2": "1938,1072", "position_3": "2078,1026"},
      "6": {"id": 7, "sid": 0, "trigger": "time_point", "trigger_param": 10, "event": "dialog", "delay_time": 0, "dialog": 700003},
      "7": {"id": 8, "sid": 0, "trigger": "after_event", "trigger_param": 7, "event": "learn_base", "delay_time": 0, "dialog": 0}
    }
  }},
  "VipInfoConfig": {"all": true,
    "fields": ["vip_level", "vip_value", "current_price", "original_cost", "privilege_pack", "shop_num", "food_num", "arena_num", "master_arena_num", "exploration_num", "soul_num", "rune_data_num", "union_challenge_num", "rank_value_num", "buy_horoscope_num", "talk_consume", "is_task", "hero_trial_gold", "map_shop7", "map_shop8", "hero_trial_reward", "ma_shop7", "hero_trial_treasure", "ma_shop8", "hero_trial_double", "legend_partner", "legend_open", "hero_trial_num", "spe_hero"],
    "rows": {
    "0": [0, 60, 68, 298, 20101, 0, 2, 2, 1, 2, 2, 0, 0, 10, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
    "1": [1, 240, 88, 998, 20102, 1, 3, 3, 1, 3, 3, 0, 0, 11, 10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
    "2": [2, 500, 128, 1480, 20103, 2, 4, 4, 2, 4, 4, 0, 0, 12, 30, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
    "3": [3, 780, 180, 2200, 20104, 3, 5, 5, 2, 5, 5, 1, 0, 13, 50, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
    "4": [4, 980, 380, 4280, 20105, 4, 6, 6, 3, 6, 6, 1, 0, 14, 60, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
    "5": [5, 1320, 680, 7980, 20106, 5, 7, 7, 3, 7, 7, 1, 1, 15, 70, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0],
    "6": [6, 2920, 980, 11800, 20107, 6, 8, 8, 4, 8, 8, 2, 1, 16, 90, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0],
    "7": [7, 4000, 1380, 15800, 20108, 7, 9, 9, 4, 9, 9, 2, 1, 17, 110, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0],
    "8": [8, 6000, 1680, 19800, 20109, 8, 10, 10, 5, 10, 10, 2, 1, 18, 130, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0],
    "9": [9, 8000, 1980, 23000, 20110, 9, 11, 11, 6, 10, 11, 2, 2, 19, 140, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0],
    "10": [10, 15000, 2880, 31000, 20111, 10, 12, 12, 7, 10, 12, 2, 2, 20, 150, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0],
    "11": [11, 20200, 3280, 39800, 20112, 11, 13, 13, 8, 10, 13, 2, 2, 21, 160, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 2, 0, 0],
    "12": [12, 30000, 3880, 46000, 20113, 12, 13, 14, 9, 10, 14, 3, 2, 22, 170, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 0, 0],
    "13": [13, 49000, 4860, 58000, 20114, 13, 13, 15, 10, 10, 15, 3, 3, 23, 180, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 0, 0],
    "14": [14, 59000, 6880, 82000, 20115, 14, 13, 16, 10, 10, 16, 3, 3, 24, 200, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 0, 0],
    "15": [15, 102000, 9880, 118000, 20116, 15, 13, 17, 11, 10, 18, 3, 3, 25, 220, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 0, 0],
    "16": [16, 168000, 16880, 220000, 20117, 16, 13, 18, 12, 10, 20, 3, 3, 25, 240, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 0, 0]
  }},
  "DailyInfoConfig": {"all": true,
    "fields": ["id", "type", "item1_id", "item2_id", "item3_id"],
    "rows": {
    "1": [1, 1, 2, 3, 0],
    "2": [2, 2, 110, 111, 124],
    "3": [3, 3, 127, 110, 0],
    "4": [4, 4, 2, 9, 129],
    "5": [5, 5, 1, 166, 167],
    "6": [6, 6, 2, 110, 118]
  }},
  "DailySysConfig": {"all": true,
    "fields": ["sys_id", "open_day", "open_lv", "open_time1", "value_time1"],
    "rows": {
    "1": [1, "3_5_7_1", 16, 73800, 7200]
  }},
  "ShopResetConfig": {"all": true,
    "fields": ["id", "diamond"],
    "rows": {
    "1": [1, 20],
    "2": [2, 20],
    "3": [3, 30],
    "4": [4, 30],
    "5": [5, 40],
    "6": [6, 40],
    "7": [7, 50],
    "8": [8, 50],
    "9": [9, 60],
    "10": [10, 60],
    "11": [11, 70],
    "12": [12, 70],
    "13": [13, 80],
    "14": [14, 80],
    "15": [15, 90],
    "16": [16, 90],
    "17": [17, 100],
    "18": [18, 100]
  }},
  "LevelInfoConfig": {"all": false, "rows": {
    "1": {"chapter_id": 1, "battle_type": 3, "level_type": 1, "npc_deck_id": 1001, "card_num": 8, "time": 120, "food": 6, "drop_id": 4001, "sweep_drop": 6505, "area_id": 2, "coordinate_1": 2, "coordinate_2": 4, "coordinate_6": 2, "coordinate_7": 4, "coordinate_11": 13},
    "2": {"chapter_id": 1, "battle_type": 3, "level_type": 1, "npc_deck_id": 1004, "card_num": 8, "time": 120, "food": 6, "drop_id": 4002, "sweep_drop": 6505, "area_id": 3},
    "3": {"chapter_id": 1, "battle_type": 3, "level_type": 1, "npc_deck_id": 1005, "card_num": 8, "time": 120, "food": 6, "drop_id": 4003, "sweep_drop": 6505, "area_id": 4},
    "4": {"chapter_id": 1, "battle_type": 3, "level_type": 1, "npc_deck_id": 1006, "card_num": 8, "time": 120, "food": 6, "drop_id": 4004, "sweep_drop": 6505, "area_id": 4},
    "5": {"chapter_id": 1, "battle_type": 3, "level_type": 1, "npc_deck_id": 1010, "card_num": 8, "time": 120, "food": 6, "drop_id": 4005, "sweep_drop": 6505, "area_id": 6}
  }},
  "ResGrowConfig": {"all": false, "fields": ["res_lv", "def_num"], "rows": {
    "1": [1, 2], "2": [2, 2], "3": [3, 2], "4": [4, 2], "5": [5, 2], "6": [6, 2], "7": [7, 2], "8": [8, 2],
    "9": [9, 2], "10": [10, 3], "11": [11, 3], "12": [12, 3], "13": [13, 3], "14": [14, 3], "15": [15, 3], "16": [16, 3]
  }},
  "ResourceDataConfig": {"all": false,
    "fields": ["source1_type", "source1_param", "source2_type", "source2_param", "source3_type", "source3_param", "source4_type", "source4_param", "source5_type", "source5_param"],
    "rows": {
    "2": [3, 2, 7, 0, 0, 0, 0, 0, 0, 0],
    "110": [8, 0, 2, 2001, 3, 2, 0, 0, 0, 0],
    "111": [3, 2, 8, 0, 0, 0, 0, 0, 0, 0],
    "124": [3, 2, 8, 0, 0, 0, 0, 0, 0, 0],
    "131": [3, 2, 0, 0, 0, 0, 0, 0, 0, 0],
    "132": [1, 22, 1, 25, 1, 28, 1, 32, 1, 35],
    "133": [1, 42, 1, 45, 1, 48, 1, 52, 1, 55],
    "134": [1, 62, 1, 65, 1, 68, 1, 72, 1, 75],
    "135": [1, 82, 1, 85, 1, 88, 1, 92, 1, 95],
    "136": [1, 102, 1, 105, 1, 108, 1, 112, 1, 115],
    "137": [1, 122, 1, 125, 1, 128, 1, 132, 1, 135],
    "138": [1, 142, 1, 145, 1, 148, 1, 152, 1, 155],
    "139": [1, 162, 1, 165, 1, 168, 1, 172, 1, 175]
  }},
  "HeroTrainingConfig": {"all": false,
    "fields": ["train_type", "train_lv", "prop_type1", "need_type", "need_type_lv", "need_build_lv", "per_value1", "gold"],
    "rows": {
    "2001": [2, 1, 2, 0, 1, 1, 0, 0], "2002": [2, 2, 2, 0, 2, 2, 0, 0], "2003": [2, 3, 2, 0, 3, 3, 0, 0], "2004": [2, 4, 2, 0, 4, 4, 0, 0], "2005": [2, 5, 2, 0, 5, 5, 0, 0],
    "2006": [2, 6, 2, 0, 6, 6, 0, 0], "2007": [2, 7, 2, 0, 7, 7, 0, 0], "2008": [2, 8, 2, 0, 8, 8, 0, 0], "2009": [2, 9, 2, 0, 9, 9, 0, 0], "2010": [2, 10, 2, 0, 10, 10, 0, 0],
    "2011": [2, 11, 2, 0, 11, 11, 0, 0], "2012": [2, 12, 2, 0, 12, 12, 0, 0], "2013": [2, 13, 2, 0, 13, 13, 0, 0], "2014": [2, 14, 2, 0, 14, 14, 0, 0], "2015": [2, 15, 2, 0, 15, 15, 0, 0],
    "2016": [2, 16, 2, 0, 16, 16, 0, 0], "2017": [2, 17, 2, 0, 17, 17, 0, 0], "2018": [2, 18, 2, 0, 18, 18, 0, 0], "2019": [2, 19, 2, 0, 19, 19, 0, 0]
  }},
  "AchievementConfig": {"all": false, "fields": ["type", "sub_type", "param_value", "drop_id", "pre_id", "open_lvl"], "rows": {
    "1001001": [1, 1, 1, 6601, 0, 1], "1001002": [1, 1, 2, 6602, 1001001, 1], "1001003": [1, 1, 3, 6603, 1001002, 1], "1001004": [1, 1, 4, 6604, 1001003, 1],
    "1001005": [1, 1, 5, 6605, 1001004, 1], "1001006": [1, 1, 8, 6606, 1001005, 1], "1001007": [1, 1, 10, 6607, 1001006, 1], "1001008": [1, 1, 15, 6608, 1001007, 1],
    "1001009": [1, 1, 20, 6609, 1001008, 1], "1001010": [1, 1, 25, 6610, 1001009, 1], "1001011": [1, 1, 30, 6611, 1001010, 1], "1001012": [1, 1, 35, 6612, 1001011, 1],
    "1020001": {"type": 1, "sub_type": 20}
  }},

  "BuyActConfig": {"all": true, "fields": ["id", "diamond", "act_power"], "rows": {
    "1": [1, 50, 60], "2": [2, 80, 60], "3": [3, 120, 60], "4": [4, 150, 60], "5": [5, 200, 60], "6": [6, 300, 60], "7": [7, 400, 60], "8": [8, 600, 60], "9": [9, 800, 60], "10": [10, 1000, 60]
  }},
  "BuyFoodConfig": {"all": true, "fields": ["id", "diamond", "food"], "rows": {
    "1": [1, 50, 100], "2": [2, 50, 100], "3": [3, 100, 100], "4": [4, 100, 100], "5": [5, 200, 100], "6": [6, 200, 100], "7": [7, 400, 100], "8": [8, 400, 100], "9": [9, 800, 100], "10": [10, 800, 100], "11": [11, 800, 100], "12": [12, 1200, 100], "13": [13, 1500, 100]
  }},
  "BuyChallengeConfig": {"all": true, "fields": ["id", "diamond"], "rows": {
    "1": [1, 100], "2": [2, 200], "3": [3, 300], "4": [4, 400]
  }},
  "BuyHeroSoulNumConfig": {"all": true, "fields": ["id", "diamond"], "rows": {
    "1": [1, 50], "2": [2, 50], "3": [3, 100], "4": [4, 100], "5": [5, 150], "6": [6, 150], "7": [7, 200], "8": [8, 200], "9": [9, 300], "10": [10, 300], "11": [11, 400], "12": [12, 400], "13": [13, 500], "14": [14, 500], "15": [15, 600], "16": [16, 600], "17": [17, 800], "18": [18, 800], "19": [19, 1000], "20": [20, 1000]
  }},
  "HeroSoulBuyConfig": {"all": true, "fields": ["id", "diamond"], "rows": {
    "1": [1, 100], "2": [2, 200], "3": [3, 400]
  }},
  "BuyMasterArenaNumConfig": {"all": true, "fields": ["id", "diamond"], "rows": {
    "1": [1, 50], "2": [2, 50], "3": [3, 50], "4": [4, 50], "5": [5, 100], "6": [6, 100], "7": [7, 150], "8": [8, 150], "9": [9, 200], "10": [10, 200], "11": [11, 300], "12": [12, 300]
  }},
  "BuyResourceLvConfig": {"all": true, "fields": ["level_type", "num", "diamond"], "rows": {
    "1001": [1, 1, 50], "1002": [1, 2, 50], "1003": [1, 3, 50], "1004": [1, 4, 100], "1005": [1, 5, 100], "1006": [1, 6, 200], "1007": [1, 7, 200], "1008": [1, 8, 400], "1009": [1, 9, 400], "1010": [1, 10, 800], "1011": [1, 11, 800], "1012": [1, 12, 1200], "1013": [1, 13, 1200],
    "2001": [2, 1, 50], "2002": [2, 2, 50], "2003": [2, 3, 50], "2004": [2, 4, 100], "2005": [2, 5, 100], "2006": [2, 6, 200], "2007": [2, 7, 200], "2008": [2, 8, 400], "2009": [2, 9, 400], "2010": [2, 10, 800], "2011": [2, 11, 800], "2012": [2, 12, 1200], "2013": [2, 13, 1200],
    "3001": [3, 1, 50], "3002": [3, 2, 50], "3003": [3, 3, 50], "3004": [3, 4, 100], "3005": [3, 5, 100], "3006": [3, 6, 200], "3007": [3, 7, 200], "3008": [3, 8, 400], "3009": [3, 9, 400], "3010": [3, 10, 800], "3011": [3, 11, 800], "3012": [3, 12, 1200], "3013": [3, 13, 1200]
  }},
  "BuyRuneLevelConfig": {"all": true, "fields": ["id", "diamond"], "rows": {
    "1": [1, 60], "2": [2, 120], "3": [3, 240]
  }},
  "BuyUnionChallengeNumConfig": {"all": true, "fields": ["id", "diamond"], "rows": {
    "1": [1, 100], "2": [2, 200], "3": [3, 300], "4": [4, 400], "5": [5, 500]
  }},
  "UnionBuildingBuyConfig": {"all": true, "fields": ["id", "diamond"], "rows": {
    "1": [1, 50], "2": [2, 100], "3": [3, 150], "4": [4, 200], "5": [5, 300]
  }},
  "HeroTrialBuyConfig": {"all": true, "fields": ["id", "diamond"], "rows": {
    "1": [1, 100], "2": [2, 200], "3": [3, 400], "4": [4, 800], "5": [5, 1200]
  }},
  "BattleResetBuyConfig": {"all": true, "fields": ["rest_num", "rest_diamond"], "rows": {
    "1": [1, 50], "2": [2, 100], "3": [3, 200], "4": [4, 400], "5": [5, 600]
  }},
  "ShopRequireConfig": {"all": true,
    "fields": ["shop_type", "cell_num", "cell1_type", "cell1_param", "cell2_type", "cell2_param"],
    "rows": {
    "1001": [1, 1, 0, 0, 0, 0], "1002": [1, 2, 0, 0, 0, 0], "1003": [1, 3, 0, 0, 0, 0], "1004": [1, 4, 0, 0, 0, 0],
    "1005": [1, 5, 0, 0, 0, 0], "1006": [1, 6, 0, 0, 0, 0], "1007": [1, 7, 0, 0, 0, 0], "1008": [1, 8, 0, 0, 0, 0],
    "2001": [2, 1, 0, 0, 0, 0], "2002": [2, 2, 0, 0, 0, 0], "2003": [2, 3, 0, 0, 0, 0], "2004": [2, 4, 0, 0, 0, 0],
    "2005": [2, 5, 0, 0, 0, 0], "2006": [2, 6, 0, 0, 0, 0], "2007": [2, 7, 0, 0, 0, 0], "2008": [2, 8, 0, 0, 0, 0],
    "3001": [3, 1, 0, 0, 0, 0], "3002": [3, 2, 0, 0, 0, 0], "3003": [3, 3, 0, 0, 0, 0], "3004": [3, 4, 0, 0, 0, 0],
    "3005": [3, 5, 0, 0, 0, 0], "3006": [3, 6, 0, 0, 0, 0], "3007": [3, 7, 0, 0, 0, 0], "3008": [3, 8, 0, 0, 0, 0],
    "4001": [4, 1, 0, 0, 0, 0], "4002": [4, 2, 0, 0, 0, 0], "4003": [4, 3, 0, 0, 0, 0], "4004": [4, 4, 0, 0, 0, 0],
    "4005": [4, 5, 0, 0, 0, 0], "4006": [4, 6, 0, 0, 0, 0], "4007": [4, 7, 0, 0, 0, 0], "4008": [4, 8, 0, 0, 0, 0],
    "5001": [5, 1, 1, 1, 0, 0], "5002": [5, 2, 1, 1, 0, 0], "5003": [5, 3, 1, 10, 0, 0], "5004": [5, 4, 1, 10, 0, 0],
    "5005": [5, 5, 1, 10, 0, 0], "5006": [5, 6, 1, 10, 0, 0], "5007": [5, 7, 1, 25, 2, 3], "5008": [5, 8, 1, 30, 2, 5],
    "6001": [6, 1, 0, 0, 0, 0], "6002": [6, 2, 0, 0, 0, 0], "6003": [6, 3, 0, 0, 0, 0], "6004": [6, 4, 0, 0, 0, 0],
    "6005": [6, 5, 0, 0, 0, 0], "6006": [6, 6, 0, 0, 0, 0], "6007": [6, 7, 1, 35, 2, 7], "6008": [6, 8, 1, 45, 2, 11],
    "7001": [7, 1, 3, 1, 0, 0], "7002": [7, 2, 3, 1, 0, 0], "7003": [7, 3, 3, 1, 0, 0], "7004": [7, 4, 3, 3, 0, 0],
    "7005": [7, 5, 3, 4, 0, 0], "7006": [7, 6, 3, 5, 0, 0], "7007": [7, 7, 3, 6, 0, 0], "7008": [7, 8, 3, 7, 0, 0],
    "8001": [8, 1, 0, 0, 0, 0], "8002": [8, 2, 0, 0, 0, 0], "8003": [8, 3, 0, 0, 0, 0], "8004": [8, 4, 0, 0, 0, 0],
    "8005": [8, 5, 0, 0, 0, 0], "8006": [8, 6, 0, 0, 0, 0], "8007": [8, 7, 1, 30, 2, 8], "8008": [8, 8, 1, 50, 2, 12],
    "9001": [9, 1, 0, 0, 0, 0], "9002": [9, 2, 0, 0, 0, 0], "9003": [9, 3, 0, 0, 0, 0], "9004": [9, 4, 0, 0, 0, 0],
    "9005": [9, 5, 0, 0, 0, 0], "9006": [9, 6, 0, 0, 0, 0], "9007": [9, 7, 1, 30, 2, 8], "9008": [9, 8, 1, 50, 2, 12]
  }},
  "DrawCardInfoConfig": {"all": true, "fields": ["draw_type", "item_id", "num"], "rows": {
    "1": [1, 125, 1],
    "1001": [1, 125, 1], "1002": [2, 1, 120], "1003": [3, 1, 1000], "1004": [4, 2, 50000],
    "2001": [1, 125, 1], "2002": [2, 1, 120], "2003": [3, 1, 1000], "2004": [4, 2, 50000],
    "3001": [1, 125, 1], "3002": [2, 1, 120], "3003": [3, 1, 1000], "3004": [4, 2, 50000],
    "4001": [1, 125, 1], "4002": [2, 1, 120], "4003": [3, 1, 1000], "4004": [4, 2, 50000],
    "5001": [1, 125, 1], "5002": [2, 1, 120], "5003": [3, 1, 1000], "5004": [4, 2, 50000]
  }},
  "DrawTreasureConfig": {"all": true, "fields": ["draw_type", "item_id", "num", "space_time"], "rows": {
    "1": [1, 1, 200, 0], "2": [2, 164, 1, 0], "3": [3, 1, 900, 0], "4": [4, 0, 0, 86400], "5": [5, 164, 5, 0]
  }},
  "DrawLegendCycleConfig": {"all": true, "rows": {"1": {}, "2": {}}},
  "DrawTogetherCycleConfig": {"all": true, "rows": {"1": {"time_limit": 604800}, "2": {"time_limit": 0}}},
  "RechargeConfig": {"all": false, "rows": {
    "1001": {"res_name": "s_store_month_card.png"}, "1002": {"res_name": "s_store_year_card.png"}
  }},
  "SevenDayLastConfig": {"all": true, "fields": ["week", "drop"], "rows": {
    "1": [1, 10008], "2": [2, 10009], "3": [3, 10010], "4": [4, 10011]
  }}
}
)json";

// A field that a row leaves out reads 0 or "".
bool sameValue(const Json& shipped, const Json& given) {
  // A field, an element or a whole branch that is not there arrives here as null. A default in the
  // given rows then matches: MapInfoConfig row 1 gives drop_id 0, so a shipped row without drop_id
  // passes, while row 3 gives 4501 and would be reported. The rule runs one way and for null only:
  // a shipped 0 against a given "" is a difference, since it falls through to the comparison by
  // type. A given false or [] is no default either, so a missing field does not meet it.
  if (shipped.is_null()) return given == 0 || given == "";
  // Numbers are compared by value, however the two texts write them: the attack duration of wy is
  // given as 1 and is met by a shipped 1.0. The comparison is exact and has no tolerance, which
  // suits decimals such as 0.8, since equal texts parse to equal doubles, while 0.80001 is a
  // difference. A double holds whole numbers exactly up to 2^53, far above the values in GIVEN, so
  // an id such as 1060002 loses nothing on the way.
  if (shipped.is_number() && given.is_number()) return shipped.get<double>() == given.get<double>();
  // What is left is texts, booleans, lists and pairs of unlike types. A number does not match a
  // text, so an AiParamConfig row given as "200" is not met by a shipped 200. A list is compared
  // whole, by Json's own comparison and not by this function. For AnimAtkFrame this asks for the
  // same frames in the same order with exactly the given fields: [{"time": 0.5}] is not met by a
  // frame that also holds "knockup": false, and inside a list a missing field does not read as 0.
  return shipped == given;
}

// The end point of checkFields: one given value against what the shipped row holds in its place,
// with at most one problem for each call. `held` is null where the shipped row has nothing there.
// `where` lends only its table and key. `place` is the path inside the row and becomes the
// problem's field; it is empty for a row that is a single value, as in AiParamConfig.
void checkValue(const Json& held, const Json& value, const std::string& place, const Problem& where,
                Problems& problems) {
  if (sameValue(held, value)) return;
  // If BaseHpConfig row 10 shipped a rate of 145, Problem::text() would give "BaseHpConfig 10
  // rate: holds 145 where the rows as given hold 150". Null is worded as "nothing", since plain
  // would print it as the word null. Because plain prints a text without quotes, a shipped 200
  // against a given "200" shows the same digits on both sides, and the difference lies in the
  // type. The reference is left empty, so checkEverything lists the problem instead of counting it
  // as awaited.
  problems.push_back({where.table, where.key, place,
                      fmt::format("holds {} where the rows as given hold {}", held.is_null() ? "nothing" : plain(held),
                                  plain(value))});
}

// A row given as an object holds those fields, and one given for a list holds those places, counted from 0; a row of
// a list read by position is its one value.
void checkFields(const Json& shipped, const Json& given, const std::string& path, const Problem& where,
                 Problems& problems) {
  // Only objects are walked, and the recursion ends at a number, text, boolean or list. The frame
  // lists of AnimAtkFrame therefore go to checkValue in one piece, while GuideConfig row 1 is
  // taken down two levels, to its steps and then to their fields. The test looks at `given` and
  // not at `shipped`: where the shipped side has nothing or a plain value, the walk still goes on
  // with null for each field. Fields given as 0 or "" then pass, and the others are reported one
  // by one.
  if (!given.is_object()) return checkValue(shipped, given, path, where, problems);
  // The loop follows the given fields, so a field that only the shipped row has is not seen. An
  // empty object thus has nothing to compare and matches whatever row is shipped, which is how
  // EffectConfig asks for no more than its keys, such as "common_heal".
  for (const auto& [field, value] : given.items()) {
    // The shipped side may be a list or an object keyed by "0", "1" and so on, and the same given
    // form serves both. For "matrix" in Formation, "0" means the first element of a shipped list,
    // or the member "0" of a shipped object. This form can also leave gaps, as OpenerConfig does
    // between "3" and "5". A position past the end of the list gives null from element and counts
    // as missing. Keys given for a list have to be numbers, since std::stoul reads them.
    const Json& held = shipped.is_array() ? element(shipped, std::stoul(field)) : member(shipped, field);
    // The path gains one name at each level, and the first name goes without a dot: in GuideConfig
    // row 1 it is "2" and then "2.nodename". Both sides step down together, so `held` is the
    // shipped counterpart of `value`, or null. `where` is passed on unchanged, because the table
    // and key stay the same for the whole row.
    checkFields(held, value, path.empty() ? field : path + "." + field, where, problems);
  }
}

// A row given as a list holds the table's fields in their order.
Json givenRow(const Json& given, const Json& row) {
  // Objects, and single values such as those of AiParamConfig, go on as they are. The choice is
  // made for each row and not for each table, so both forms can stand side by side:
  // AchievementConfig gives 1001001 as a list and 1020001 as an object with just type and
  // sub_type. A row written as a list is taken as values for "fields" every time, so a shipped row
  // that is itself a list has to be given as an object of positions.
  if (!row.is_array()) return row;
  // Read only once a row is known to be a list, so a table of objects such as UnitInfoConfig can
  // do without "fields". In a table with a listed row it must be there, as at throws when the name
  // is missing.
  const Json& fields = given.at("fields");
  // Starting from an object and not from null matters for a row given as []: it stays an object
  // without fields, which checkFields accepts. A null would go to checkValue and be compared as a
  // value.
  Json named = Json::object();
  // Values get their names by position: with the fields "lv" and "rate" of BaseHpConfig, [10, 150]
  // becomes {"lv": 10, "rate": 150}. Changing the order of "fields" thus moves the values of every
  // listed row in the table. A row shorter than "fields" leaves the last fields unchecked, and a
  // longer one is not allowed, as fields.at throws past the end. A 0 in a list is still a demand:
  // the shipped field must be 0 or missing. Only an object row can leave a field in the middle
  // open.
  for (std::size_t place = 0; place < row.size(); ++place) named[fields.at(place).get<std::string>()] = row[place];
  return named;
}

// Holds one table to its entry in two passes. The first takes the given rows and finds those that
// are missing or hold other values; the second, for tables marked "all", takes the shipped keys
// and finds those that were not given. Both passes only append to `problems`, and a bad row does
// not stop the rows after it. `given` is the table's whole entry and must have "rows" and "all",
// as both are read with at.
void checkRows(const Content& content, const std::string& table, const Json& given, Problems& problems) {
  // Null for a table that the heads do not name, and an empty object for one that could not be
  // read. Either way the second pass has nothing to walk, and the first reports each given row as
  // missing. For an unreadable file these come on top of the problem that Content has already
  // reported.
  const Json& shipped = content.rows(table);
  for (const auto& [key, row] : given.at("rows").items()) {
    // The key is wrapped because Content::row takes a Json that is a number or a text; plain then
    // hands the text back unchanged. Keys are thus matched as they are written: "1001" finds the
    // row "1001", and "01001" would be another key. The pointer leads into `content`, which is
    // const here, so it holds for the whole pass.
    const Json* found = content.row(table, Json(key));
    // Null stands both for a key that is not there and for a key whose row is JSON null. A row
    // shipped as {} is neither: it goes on to checkFields, where the fields given as 0 or "" pass
    // and each other one is reported.
    if (!found) {
      // One problem stands for the whole row, with no field named: "WakingInfoConfig 77: is a row
      // as given, but missing". Its five given values are not listed one by one.
      problems.push_back({table, key, "", "is a row as given, but missing"});
      // `found` must not be followed below when it is null, so the pass moves on to the next given
      // row.
      continue;
    }
    // The path starts empty and gets its first name in checkFields. The Problem built here is only
    // a carrier of table and key for checkValue and is not reported itself. The object that
    // givenRow returns is a temporary which lives until this call ends; that is long enough, since
    // checkFields and checkValue hold it by reference only while they run and a reported message
    // is a text of its own.
    checkFields(*found, givenRow(given, row), "", {.table = table, .key = key}, problems);
  }
  // In a table marked false the shipped rows past the given ones are left alone: BaseHpConfig
  // gives the keys 1 to 84, and a shipped 85 passes. The return has to stay below the first loop,
  // because the given rows are held to their values in either case.
  if (!given.at("all").get<bool>()) return;
  // This pass goes over the shipped side, which the loop above cannot do: it asks only for keys
  // that were given, so an extra row would not come up there.
  for (const auto& [key, row] : shipped.items()) {
    // Only keys are compared, since rows on both sides had their fields compared above.
    // AiParamConfig is marked true and gives the keys 1 to 21, so a shipped 22 is reported once,
    // whatever it holds: "AiParamConfig 22: is a row past those given". Adding a row to such a
    // table therefore takes the same row in the given text as well.
    if (!given.at("rows").contains(key)) problems.push_back({table, key, "", "is a row past those given"});
  }
}

}  // namespace

// Feeds the tables of the given texts to checkRows one at a time. It reads no file itself: the
// shipped side comes from `content`, already loaded. The table name is the only tie between an
// entry and the shipped data, so a name that the heads do not have is not passed over; its given
// rows are all reported as missing.
void checkGivenRows(const Content& content, Problems& problems) {
  // Being static, the texts are parsed once, on the first call, and kept for later ones; a text
  // that is not valid JSON throws there. No RepeatFinder watches this parse, so of two equal keys
  // in one object only the last is kept. Table names within a text, and row keys within a table,
  // therefore have to be unique, or the earlier entry is no longer checked. The array's size is
  // written out, so a fourth text needs a 4 here too.
  static const std::array<Json, 3> given{Json::parse(GIVEN), Json::parse(GIVEN_TRADE_ROWS),
                                         Json::parse(GIVEN_CARD_ROWS)};
  // The texts are taken one after another and are not merged. A table may be split over two of
  // them only while both parts have "all" as false: a part marked true would report the rows of
  // the other part as past those given. The order of the texts affects only the order of the
  // problems.
  for (const Json& tables : given) {
    // `rows` is the table's whole entry, with "all" and perhaps "fields" next to "rows", which is
    // the form that checkRows and givenRow read from.
    for (const auto& [table, rows] : tables.items()) checkRows(content, table, rows, problems);
  }
}

}  // namespace tarvo::check
