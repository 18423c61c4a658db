// The tables whose rows the game was designed with, held to those rows: a balance change here is a change of the game,
// which its tests must open with rows of their own. A table marked "all" holds just the rows given.
#include <fmt/format.h>

#include "tools/check/checks.h"

namespace tarvo::check {
namespace {

constexpr std::string_view GIVEN = R"json(
{
  "MapInfoConfig": {"all": true, "rows": {
    "1": {"map_id": 1, "map_type": 1, "area_number": 1, "area_level": 4, "area_need_act_power": 2, "drop_id": 0},
    "2": {"map_id": 2, "map_type": 2, "area_number": 1, "area_level": 4, "area_need_act_power": 2, "drop_id": 0},
    "3": {"map_id": 3, "map_type": 4, "area_number": 1, "area_level": 4, "area_need_act_power": 2, "drop_id": 4501},
    "4": {"map_id": 4, "map_type": 8, "area_number": 2, "area_level": 6, "area_need_act_power": 2, "drop_id": 4502},
    "5": {"map_id": 5, "map_type": 3, "area_number": 2, "area_level": 6, "area_need_act_power": 2, "drop_id": 4503},
    "6": {"map_id": 6, "map_type": 20, "area_number": 3, "area_level": 8, "area_need_act_power": 2, "drop_id": 4504},
    "7": {"map_id": 7, "map_type": 12, "area_number": 4, "area_level": 10, "area_need_act_power": 2, "drop_id": 4505},
    "8": {"map_id": 8, "map_type": 3, "area_number": 5, "area_level": 12, "area_need_act_power": 2, "drop_id": 4506},
    "9": {"map_id": 9, "map_type": 21, "area_number": 6, "area_level": 15, "area_need_act_power": 2, "drop_id": 4507},
    "10": {"map_id": 10, "map_type": 3, "area_number": 7, "area_level": 18, "area_need_act_power": 10, "drop_id": 4508},
    "11": {"map_id": 11, "map_type": 16, "area_number": 8, "area_level": 20, "area_need_act_power": 10, "drop_id": 4509},
    "12": {"map_id": 12, "map_type": 3, "area_number": 9, "area_level": 22, "area_need_act_power": 10, "drop_id": 4510},
    "13": {"map_id": 13, "map_type": 2, "area_number": 10, "area_level": 25, "area_need_act_power": 10, "drop_id": 4511},
    "14": {"map_id": 14, "map_type": 3, "area_number": 11, "area_level": 28, "area_need_act_power": 10, "drop_id": 4512},
    "15": {"map_id": 15, "map_type": 22, "area_number": 12, "area_level": 30, "area_need_act_power": 20, "drop_id": 4513},
    "16": {"map_id": 16, "map_type": 3, "area_number": 13, "area_level": 32, "area_need_act_power": 20, "drop_id": 4514},
    "17": {"map_id": 17, "map_type": 2, "area_number": 14, "area_level": 35, "area_need_act_power": 20, "drop_id": 4515},
    "18": {"map_id": 18, "map_type": 3, "area_number": 15, "area_level": 38, "area_need_act_power": 20, "drop_id": 4516},
    "19": {"map_id": 19, "map_type": 6, "area_number": 16, "area_level": 40, "area_need_act_power": 20, "drop_id": 4517}
  }},
  "BuildingInfo": {"all": true, "rows": {
    "1001": {"id": 1001, "type": 1, "unlock_lv": 2, "lv_limit": 5, "res_name": "sjjt", "effect_icon1": "s_common_cost", "effect_icon2": "", "effect_icon3": "", "effect_icon4": "", "base_type": 1, "long": 5, "wide": 5},
    "1002": {"id": 1002, "type": 2, "unlock_lv": 0, "lv_limit": 70, "res_name": "ck", "effect_icon1": "s_common_icon_gold", "effect_icon2": "s_common_icon_wood", "effect_icon3": "s_common_icon_food", "effect_icon4": "s_building_icon_protect", "base_type": 1, "long": 5, "wide": 5},
    "1003": {"id": 1003, "type": 3, "unlock_lv": 6, "lv_limit": 60, "res_name": "fst", "effect_icon1": "s_building_icon_magic", "effect_icon2": "", "effect_icon3": "", "effect_icon4": "", "base_type": 1, "long": 5, "wide": 5},
    "1004": {"id": 1004, "type": 4, "unlock_lv": 100, "lv_limit": 60, "res_name": "jjc", "effect_icon1": "s_building_icon_train", "effect_icon2": "", "effect_icon3": "", "effect_icon4": "", "base_type": 2, "long": 9, "wide": 9},
    "1005": {"id": 1005, "type": 5, "unlock_lv": 0, "lv_limit": 70, "res_name": "zb", "effect_icon1": "s_building_icon_castle", "effect_icon2": "", "effect_icon3": "", "effect_icon4": "", "base_type": 0, "long": 8, "wide": 8},
    "1006": {"id": 1006, "type": 6, "unlock_lv": 4, "lv_limit": 35, "res_name": "mf", "effect_icon1": "", "effect_icon2": "", "effect_icon3": "", "effect_icon4": "", "base_type": 1, "long": 5, "wide": 5},
    "1007": {"id": 1007, "type": 6, "unlock_lv": 15, "lv_limit": 10, "res_name": "tjp", "effect_icon1": "", "effect_icon2": "", "effect_icon3": "", "effect_icon4": "", "base_type": 1, "long": 5, "wide": 5},
    "1008": {"id": 1008, "type": 6, "unlock_lv": 7, "lv_limit": 35, "res_name": "lg", "effect_icon1": "", "effect_icon2": "", "effect_icon3": "", "effect_icon4": "", "base_type": 1, "long": 5, "wide": 5},
    "1009": {"id": 1009, "type": 6, "unlock_lv": 1, "lv_limit": 35, "res_name": "mgf", "effect_icon1": "", "effect_icon2": "", "effect_icon3": "", "effect_icon4": "", "base_type": 1, "long": 5, "wide": 5},
    "1010": {"id": 1010, "type": 6, "unlock_lv": 100, "lv_limit": 10, "res_name": "mbf", "effect_icon1": "", "effect_icon2": "", "effect_icon3": "", "effect_icon4": "", "base_type": 1, "long": 5, "wide": 5},
    "1011": {"id": 1011, "type": 6, "unlock_lv": 6, "lv_limit": 10, "res_name": "sjgf", "effect_icon1": "", "effect_icon2": "", "effect_icon3": "", "effect_icon4": "", "base_type": 1, "long": 5, "wide": 5}
  }},
  "HeroTrainingInfoConfig": {"all": true, "rows": {
    "2": {"train_type": 2, "limit_lv": 60, "big_icon": "train_2_icon", "small_icon1": "s_common_attribute_ad", "small_icon2": ""},
    "3": {"train_type": 3, "limit_lv": 60, "big_icon": "train_3_icon", "small_icon1": "s_common_attribute_ap", "small_icon2": "s_common_attribute_crit"},
    "4": {"train_type": 4, "limit_lv": 30, "big_icon": "train_4_icon", "small_icon1": "s_common_attribute_ad", "small_icon2": "s_common_attribute_hit"},
    "5": {"train_type": 5, "limit_lv": 30, "big_icon": "train_5_icon", "small_icon1": "s_common_attribute_ap", "small_icon2": ""},
    "6": {"train_type": 6, "limit_lv": 60, "big_icon": "train_8_icon", "small_icon1": "s_common_attribute_hp", "small_icon2": "s_common_attribute_arm"},
    "7": {"train_type": 7, "limit_lv": 60, "big_icon": "train_7_icon", "small_icon1": "s_common_attribute_armp", "small_icon2": "s_common_attribute_pesist"},
    "8": {"train_type": 8, "limit_lv": 30, "big_icon": "train_6_icon", "small_icon1": "s_common_attribute_arm", "small_icon2": "s_common_attribute_dodge"},
    "9": {"train_type": 9, "limit_lv": 30, "big_icon": "train_9_icon", "small_icon1": "s_common_attribute_armp", "small_icon2": ""}
  }},
  "HomeWorkConfig": {"all": true, "rows": {
    "1": {"id": 1, "type": 1, "type_para": 1001, "prop": 10, "max_num": 1, "time": 8},
    "2": {"id": 2, "type": 1, "type_para": 1002, "prop": 10, "max_num": 1, "time": 8},
    "3": {"id": 3, "type": 1, "type_para": 1003, "prop": 10, "max_num": 1, "time": 8},
    "4": {"id": 4, "type": 1, "type_para": 1004, "prop": 10, "max_num": 1, "time": 8},
    "5": {"id": 5, "type": 1, "type_para": 1005, "prop": 10, "max_num": 1, "time": 8},
    "6": {"id": 6, "type": 1, "type_para": 1006, "prop": 10, "max_num": 1, "time": 8},
    "7": {"id": 7, "type": 1, "type_para": 1007, "prop": 10, "max_num": 1, "time": 8},
    "8": {"id": 8, "type": 1, "type_para": 1008, "prop": 10, "max_num": 1, "time": 8},
    "9": {"id": 9, "type": 1, "type_para": 1009, "prop": 10, "max_num": 1, "time": 8},
    "10": {"id": 10, "type": 1, "type_para": 1010, "prop": 10, "max_num": 1, "time": 8},
    "11": {"id": 11, "type": 1, "type_para": 1011, "prop": 10, "max_num": 1, "time": 8}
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
  "StarRewardConfig": {"all": true, "rows": {
    "1": {"id": 1, "chapter_id": 1, "chapter_type": 1, "chapter_name": "C 1", "chapter_lock": 1, "star1_num": 5, "star2_num": 10, "star3_num": 15, "drop1_id": 50111, "drop2_id": 50112, "drop3_id": 50113},
    "2": {"id": 2, "chapter_id": 1, "chapter_type": 2, "chapter_name": "E 1", "chapter_lock": 1, "star1_num": 5, "star2_num": 10, "star3_num": 15, "drop1_id": 50121, "drop2_id": 50122, "drop3_id": 50123},
    "3": {"id": 3, "chapter_id": 2, "chapter_type": 1, "chapter_name": "C 2", "chapter_lock": 3, "star1_num": 8, "star2_num": 16, "star3_num": 24, "drop1_id": 50211, "drop2_id": 50212, "drop3_id": 50213},
    "4": {"id": 4, "chapter_id": 2, "chapter_type": 2, "chapter_name": "E 2", "chapter_lock": 3, "star1_num": 5, "star2_num": 10, "star3_num": 15, "drop1_id": 50221, "drop2_id": 50222, "drop3_id": 50223},
    "5": {"id": 5, "chapter_id": 3, "chapter_type": 1, "chapter_name": "C 3", "chapter_lock": 6, "star1_num": 10, "star2_num": 20, "star3_num": 30, "drop1_id": 50311, "drop2_id": 50312, "drop3_id": 50313},
    "6": {"id": 6, "chapter_id": 3, "chapter_type": 2, "chapter_name": "E 3", "chapter_lock": 6, "star1_num": 5, "star2_num": 10, "star3_num": 15, "drop1_id": 50321, "drop2_id": 50322, "drop3_id": 50323},
    "7": {"id": 7, "chapter_id": 4, "chapter_type": 1, "chapter_name": "C 4", "chapter_lock": 8, "star1_num": 10, "star2_num": 20, "star3_num": 30, "drop1_id": 50411, "drop2_id": 50412, "drop3_id": 50413},
    "8": {"id": 8, "chapter_id": 4, "chapter_type": 2, "chapter_name": "E 4", "chapter_lock": 8, "star1_num": 5, "star2_num": 10, "star3_num": 15, "drop1_id": 50421, "drop2_id": 50422, "drop3_id": 50423},
    "9": {"id": 9, "chapter_id": 5, "chapter_type": 1, "chapter_name": "C 5", "chapter_lock": 10, "star1_num": 10, "star2_num": 20, "star3_num": 30, "drop1_id": 50511, "drop2_id": 50512, "drop3_id": 50513},
    "10": {"id": 10, "chapter_id": 5, "chapter_type": 2, "chapter_name": "E 5", "chapter_lock": 10, "star1_num": 5, "star2_num": 10, "star3_num": 15, "drop1_id": 50521, "drop2_id": 50522, "drop3_id": 50523},
    "11": {"id": 11, "chapter_id": 6, "chapter_type": 1, "chapter_name": "C 6", "chapter_lock": 12, "star1_num": 10, "star2_num": 20, "star3_num": 30, "drop1_id": 50611, "drop2_id": 50612, "drop3_id": 50613},
    "12": {"id": 12, "chapter_id": 6, "chapter_type": 2, "chapter_name": "E 6", "chapter_lock": 12, "star1_num": 5, "star2_num": 10, "star3_num": 15, "drop1_id": 50621, "drop2_id": 50622, "drop3_id": 50623},
    "13": {"id": 13, "chapter_id": 7, "chapter_type": 1, "chapter_name": "C 7", "chapter_lock": 16, "star1_num": 10, "star2_num": 20, "star3_num": 30, "drop1_id": 50711, "drop2_id": 50712, "drop3_id": 50713},
    "14": {"id": 14, "chapter_id": 7, "chapter_type": 2, "chapter_name": "E 7", "chapter_lock": 16, "star1_num": 5, "star2_num": 10, "star3_num": 15, "drop1_id": 50721, "drop2_id": 50722, "drop3_id": 50723},
    "15": {"id": 15, "chapter_id": 8, "chapter_type": 1, "chapter_name": "C 8", "chapter_lock": 20, "star1_num": 10, "star2_num": 20, "star3_num": 30, "drop1_id": 50811, "drop2_id": 50812, "drop3_id": 50813},
    "16": {"id": 16, "chapter_id": 8, "chapter_type": 2, "chapter_name": "E 8", "chapter_lock": 20, "star1_num": 5, "star2_num": 10, "star3_num": 15, "drop1_id": 50821, "drop2_id": 50822, "drop3_id": 50823},
    "17": {"id": 17, "chapter_id": 9, "chapter_type": 1, "chapter_name": "C 9", "chapter_lock": 22, "star1_num": 10, "star2_num": 20, "star3_num": 30, "drop1_id": 50911, "drop2_id": 50912, "drop3_id": 50913},
    "18": {"id": 18, "chapter_id": 9, "chapter_type": 2, "chapter_name": "E 9", "chapter_lock": 22, "star1_num": 5, "star2_num": 10, "star3_num": 15, "drop1_id": 50921, "drop2_id": 50922, "drop3_id": 50923},
    "19": {"id": 19, "chapter_id": 10, "chapter_type": 1, "chapter_name": "C 10", "chapter_lock": 25, "star1_num": 10, "star2_num": 20, "star3_num": 30, "drop1_id": 51011, "drop2_id": 51012, "drop3_id": 51013},
    "20": {"id": 20, "chapter_id": 10, "chapter_type": 2, "chapter_name": "E 10", "chapter_lock": 25, "star1_num": 5, "star2_num": 10, "star3_num": 15, "drop1_id": 51021, "drop2_id": 51022, "drop3_id": 51023},
    "21": {"id": 21, "chapter_id": 11, "chapter_type": 1, "chapter_name": "C 11", "chapter_lock": 28, "star1_num": 10, "star2_num": 20, "star3_num": 30, "drop1_id": 51111, "drop2_id": 51112, "drop3_id": 51113},
    "22": {"id": 22, "chapter_id": 11, "chapter_type": 2, "chapter_name": "E 11", "chapter_lock": 28, "star1_num": 5, "star2_num": 10, "star3_num": 15, "drop1_id": 51121, "drop2_id": 51122, "drop3_id": 51123},
    "23": {"id": 23, "chapter_id": 12, "chapter_type": 1, "chapter_name": "C 12", "chapter_lock": 32, "star1_num": 10, "star2_num": 20, "star3_num": 30, "drop1_id": 51211, "drop2_id": 51212, "drop3_id": 51213},
    "24": {"id": 24, "chapter_id": 12, "chapter_type": 2, "chapter_name": "E 12", "chapter_lock": 32, "star1_num": 5, "star2_num": 10, "star3_num": 15, "drop1_id": 51221, "drop2_id": 51222, "drop3_id": 51223},
    "25": {"id": 25, "chapter_id": 13, "chapter_type": 1, "chapter_name": "C 13", "chapter_lock": 36, "star1_num": 10, "star2_num": 20, "star3_num": 30, "drop1_id": 51311, "drop2_id": 51312, "drop3_id": 51313},
    "26": {"id": 26, "chapter_id": 13, "chapter_type": 2, "chapter_name": "E 13", "chapter_lock": 36, "star1_num": 5, "star2_num": 10, "star3_num": 15, "drop1_id": 51321, "drop2_id": 51322, "drop3_id": 51323},
    "27": {"id": 27, "chapter_id": 14, "chapter_type": 1, "chapter_name": "C 14", "chapter_lock": 40, "star1_num": 10, "star2_num": 20, "star3_num": 30, "drop1_id": 51411, "drop2_id": 51412, "drop3_id": 51413},
    "28": {"id": 28, "chapter_id": 14, "chapter_type": 2, "chapter_name": "E 14", "chapter_lock": 40, "star1_num": 5, "star2_num": 10, "star3_num": 15, "drop1_id": 51421, "drop2_id": 51422, "drop3_id": 51423},
    "29": {"id": 29, "chapter_id": 15, "chapter_type": 1, "chapter_name": "C 15", "chapter_lock": 44, "star1_num": 10, "star2_num": 20, "star3_num": 30, "drop1_id": 51511, "drop2_id": 51512, "drop3_id": 51513},
    "30": {"id": 30, "chapter_id": 15, "chapter_type": 2, "chapter_name": "E 15", "chapter_lock": 44, "star1_num": 5, "star2_num": 10, "star3_num": 15, "drop1_id": 51521, "drop2_id": 51522, "drop3_id": 51523},
    "31": {"id": 31, "chapter_id": 16, "chapter_type": 1, "chapter_name": "C 16", "chapter_lock": 48, "star1_num": 10, "star2_num": 20, "star3_num": 30, "drop1_id": 51611, "drop2_id": 51612, "drop3_id": 51613},
    "32": {"id": 32, "chapter_id": 16, "chapter_type": 2, "chapter_name": "E 16", "chapter_lock": 48, "star1_num": 5, "star2_num": 10, "star3_num": 15, "drop1_id": 51621, "drop2_id": 51622, "drop3_id": 51623},
    "33": {"id": 33, "chapter_id": 17, "chapter_type": 1, "chapter_name": "C 17", "chapter_lock": 52, "star1_num": 10, "star2_num": 20, "star3_num": 30, "drop1_id": 51711, "drop2_id": 51712, "drop3_id": 51713},
    "34": {"id": 34, "chapter_id": 17, "chapter_type": 2, "chapter_name": "E 17", "chapter_lock": 52, "star1_num": 5, "star2_num": 10, "star3_num": 15, "drop1_id": 51721, "drop2_id": 51722, "drop3_id": 51723},
    "35": {"id": 35, "chapter_id": 18, "chapter_type": 1, "chapter_name": "C 18", "chapter_lock": 55, "star1_num": 10, "star2_num": 20, "star3_num": 30, "drop1_id": 51811, "drop2_id": 51812, "drop3_id": 51813},
    "36": {"id": 36, "chapter_id": 18, "chapter_type": 2, "chapter_name": "E 18", "chapter_lock": 55, "star1_num": 5, "star2_num": 10, "star3_num": 15, "drop1_id": 51821, "drop2_id": 51822, "drop3_id": 51823},
    "37": {"id": 37, "chapter_id": 19, "chapter_type": 1, "chapter_name": "C 19", "chapter_lock": 60, "star1_num": 10, "star2_num": 20, "star3_num": 30, "drop1_id": 51911, "drop2_id": 51912, "drop3_id": 51913},
    "38": {"id": 38, "chapter_id": 19, "chapter_type": 2, "chapter_name": "E 19", "chapter_lock": 60, "star1_num": 5, "star2_num": 10, "star3_num": 15, "drop1_id": 51921, "drop2_id": 51922, "drop3_id": 51923},
    "39": {"id": 39, "chapter_id": 20, "chapter_type": 1, "chapter_name": "C 20", "chapter_lock": 65, "star1_num": 10, "star2_num": 20, "star3_num": 30, "drop1_id": 52011, "drop2_id": 52012, "drop3_id": 52013},
    "40": {"id": 40, "chapter_id": 20, "chapter_type": 2, "chapter_name": "E 20", "chapter_lock": 65, "star1_num": 5, "star2_num": 10, "star3_num": 15, "drop1_id": 52021, "drop2_id": 52022, "drop3_id": 52023}
  }},
  "NewHeroConfig": {"all": true, "rows": {
    "1": {"id": 1, "team_id": 1, "hero_id": 9, "monster_id": 1009002, "ques_id": 1001},
    "2": {"id": 2, "team_id": 1, "hero_id": 19, "monster_id": 1019002, "ques_id": 1002},
    "3": {"id": 3, "team_id": 1, "hero_id": 20, "monster_id": 1020002, "ques_id": 1003},
    "4": {"id": 4, "team_id": 2, "hero_id": 36, "monster_id": 1036002, "ques_id": 1004},
    "5": {"id": 5, "team_id": 2, "hero_id": 31, "monster_id": 1031002, "ques_id": 1005},
    "6": {"id": 6, "team_id": 2, "hero_id": 32, "monster_id": 1032002, "ques_id": 1006},
    "7": {"id": 7, "team_id": 3, "hero_id": 9, "monster_id": 1009002, "ques_id": 1010},
    "8": {"id": 8, "team_id": 3, "hero_id": 60, "monster_id": 1060002, "ques_id": 1011},
    "9": {"id": 9, "team_id": 3, "hero_id": 58, "monster_id": 1058002, "ques_id": 1012},
    "10": {"id": 10, "team_id": 4, "hero_id": 24, "monster_id": 1024002, "ques_id": 1013},
    "11": {"id": 11, "team_id": 4, "hero_id": 46, "monster_id": 1046002, "ques_id": 1014},
    "12": {"id": 12, "team_id": 4, "hero_id": 33, "monster_id": 1033002, "ques_id": 1015}
  }},
  "NewMapConfig": {"all": true, "rows": {
    "1": {"id": 1, "type": 1, "level_id": 0, "drop_id": 1028},
    "2": {"id": 2, "type": 2, "level_id": 6001, "drop_id": 6501},
    "3": {"id": 3, "type": 2, "level_id": 6002, "drop_id": 6502},
    "4": {"id": 4, "type": 3, "level_id": 6003, "drop_id": 0},
    "5": {"id": 5, "type": 4, "level_id": 0, "drop_id": 0},
    "6": {"id": 6, "type": 5, "level_id": 0, "drop_id": 6503},
    "7": {"id": 7, "type": 3, "level_id": 6004, "drop_id": 0},
    "8": {"id": 8, "type": 5, "level_id": 0, "drop_id": 6504},
    "9": {"id": 9, "type": 3, "level_id": 6005, "drop_id": 6506},
    "10": {"id": 10, "type": 6, "level_id": 0, "drop_id": 0}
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
  "GuideAutoConfig": {"all": true, "rows": {
    "HomeScene_BigMapScene": {"uiid": "HomeScene", "guidetype": 2, "nodename": "Button_Big_Map", "talk": "", "pos": 4, "arrow": 1, "finger": 1, "holo": 1, "hit": 1, "mask": 0, "find_layer": 0},
    "HomeScene_ChallengeLayer": {"uiid": "HomeScene", "guidetype": 2, "nodename": "Node_battle", "talk": "", "pos": 4, "arrow": 1, "finger": 1, "holo": 1, "hit": 1, "mask": 0, "find_layer": 0},
    "HomeScene_PubLayer": {"uiid": "HomeScene", "guidetype": 2, "nodename": "Button_Pub", "talk": "", "pos": 4, "arrow": 1, "finger": 0, "holo": 1, "hit": 1, "mask": 0, "find_layer": 0},
    "HomeScene_PveMap01": {"uiid": "HomeScene", "guidetype": 2, "nodename": "Node_battle", "talk": "", "pos": 4, "arrow": 1, "finger": 1, "holo": 1, "hit": 1, "mask": 0, "find_layer": 0}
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
  "VipInfoConfig": {"all": true, "rows": {
    "0": {"vip_level": 0, "vip_value": 60, "current_price": 68, "original_cost": 298, "privilege_pack": 20101, "shop_num": 0, "food_num": 2, "arena_num": 2, "master_arena_num": 1, "exploration_num": 2, "soul_num": 2, "rune_data_num": 0, "union_challenge_num": 0, "rank_value_num": 10, "buy_horoscope_num": 5, "talk_consume": 0, "is_task": 0, "hero_trial_gold": 0, "map_shop7": 0, "map_shop8": 0, "hero_trial_reward": 0, "ma_shop7": 0, "hero_trial_treasure": 0, "ma_shop8": 0, "hero_trial_double": 0, "legend_partner": 0, "legend_open": 0, "hero_trial_num": 0, "spe_hero": 0},
    "1": {"vip_level": 1, "vip_value": 240, "current_price": 88, "original_cost": 998, "privilege_pack": 20102, "shop_num": 1, "food_num": 3, "arena_num": 3, "master_arena_num": 1, "exploration_num": 3, "soul_num": 3, "rune_data_num": 0, "union_challenge_num": 0, "rank_value_num": 11, "buy_horoscope_num": 10, "talk_consume": 1, "is_task": 0, "hero_trial_gold": 0, "map_shop7": 0, "map_shop8": 0, "hero_trial_reward": 0, "ma_shop7": 0, "hero_trial_treasure": 0, "ma_shop8": 0, "hero_trial_double": 0, "legend_partner": 0, "legend_open": 0, "hero_trial_num": 0, "spe_hero": 0},
    "2": {"vip_level": 2, "vip_value": 500, "current_price": 128, "original_cost": 1480, "privilege_pack": 20103, "shop_num": 2, "food_num": 4, "arena_num": 4, "master_arena_num": 2, "exploration_num": 4, "soul_num": 4, "rune_data_num": 0, "union_challenge_num": 0, "rank_value_num": 12, "buy_horoscope_num": 30, "talk_consume": 1, "is_task": 1, "hero_trial_gold": 0, "map_shop7": 0, "map_shop8": 0, "hero_trial_reward": 0, "ma_shop7": 0, "hero_trial_treasure": 0, "ma_shop8": 0, "hero_trial_double": 0, "legend_partner": 0, "legend_open": 0, "hero_trial_num": 0, "spe_hero": 0},
    "3": {"vip_level": 3, "vip_value": 780, "current_price": 180, "original_cost": 2200, "privilege_pack": 20104, "shop_num": 3, "food_num": 5, "arena_num": 5, "master_arena_num": 2, "exploration_num": 5, "soul_num": 5, "rune_data_num": 1, "union_challenge_num": 0, "rank_value_num": 13, "buy_horoscope_num": 50, "talk_consume": 1, "is_task": 1, "hero_trial_gold": 1, "map_shop7": 1, "map_shop8": 0, "hero_trial_reward": 0, "ma_shop7": 0, "hero_trial_treasure": 0, "ma_shop8": 0, "hero_trial_double": 0, "legend_partner": 0, "legend_open": 0, "hero_trial_num": 0, "spe_hero": 0},
    "4": {"vip_level": 4, "vip_value": 980, "current_price": 380, "original_cost": 4280, "privilege_pack": 20105, "shop_num": 4, "food_num": 6, "arena_num": 6, "master_arena_num": 3, "exploration_num": 6, "soul_num": 6, "rune_data_num": 1, "union_challenge_num": 0, "rank_value_num": 14, "buy_horoscope_num": 60, "talk_consume": 1, "is_task": 1, "hero_trial_gold": 1, "map_shop7": 1, "map_shop8": 0, "hero_trial_reward": 0, "ma_shop7": 0, "hero_trial_treasure": 0, "ma_shop8": 0, "hero_trial_double": 0, "legend_partner": 0, "legend_open": 0, "hero_trial_num": 0, "spe_hero": 0},
    "5": {"vip_level": 5, "vip_value": 1320, "current_price": 680, "original_cost": 7980, "privilege_pack": 20106, "shop_num": 5, "food_num": 7, "arena_num": 7, "master_arena_num": 3, "exploration_num": 7, "soul_num": 7, "rune_data_num": 1, "union_challenge_num": 1, "rank_value_num": 15, "buy_horoscope_num": 70, "talk_consume": 1, "is_task": 1, "hero_trial_gold": 1, "map_shop7": 1, "map_shop8": 1, "hero_trial_reward": 0, "ma_shop7": 0, "hero_trial_treasure": 0, "ma_shop8": 0, "hero_trial_double": 0, "legend_partner": 0, "legend_open": 0, "hero_trial_num": 0, "spe_hero": 0},
    "6": {"vip_level": 6, "vip_value": 2920, "current_price": 980, "original_cost": 11800, "privilege_pack": 20107, "shop_num": 6, "food_num": 8, "arena_num": 8, "master_arena_num": 4, "exploration_num": 8, "soul_num": 8, "rune_data_num": 2, "union_challenge_num": 1, "rank_value_num": 16, "buy_horoscope_num": 90, "talk_consume": 1, "is_task": 1, "hero_trial_gold": 1, "map_shop7": 1, "map_shop8": 1, "hero_trial_reward": 1, "ma_shop7": 0, "hero_trial_treasure": 0, "ma_shop8": 0, "hero_trial_double": 0, "legend_partner": 0, "legend_open": 0, "hero_trial_num": 0, "spe_hero": 0},
    "7": {"vip_level": 7, "vip_value": 4000, "current_price": 1380, "original_cost": 15800, "privilege_pack": 20108, "shop_num": 7, "food_num": 9, "arena_num": 9, "master_arena_num": 4, "exploration_num": 9, "soul_num": 9, "rune_data_num": 2, "union_challenge_num": 1, "rank_value_num": 17, "buy_horoscope_num": 110, "talk_consume": 1, "is_task": 1, "hero_trial_gold": 1, "map_shop7": 1, "map_shop8": 1, "hero_trial_reward": 1, "ma_shop7": 1, "hero_trial_treasure": 0, "ma_shop8": 0, "hero_trial_double": 0, "legend_partner": 0, "legend_open": 0, "hero_trial_num": 0, "spe_hero": 0},
    "8": {"vip_level": 8, "vip_value": 6000, "current_price": 1680, "original_cost": 19800, "privilege_pack": 20109, "shop_num": 8, "food_num": 10, "arena_num": 10, "master_arena_num": 5, "exploration_num": 10, "soul_num": 10, "rune_data_num": 2, "union_challenge_num": 1, "rank_value_num": 18, "buy_horoscope_num": 130, "talk_consume": 1, "is_task": 1, "hero_trial_gold": 1, "map_shop7": 1, "map_shop8": 1, "hero_trial_reward": 1, "ma_shop7": 1, "hero_trial_treasure": 1, "ma_shop8": 0, "hero_trial_double": 0, "legend_partner": 0, "legend_open": 0, "hero_trial_num": 0, "spe_hero": 0},
    "9": {"vip_level": 9, "vip_value": 8000, "current_price": 1980, "original_cost": 23000, "privilege_pack": 20110, "shop_num": 9, "food_num": 11, "arena_num": 11, "master_arena_num": 6, "exploration_num": 10, "soul_num": 11, "rune_data_num": 2, "union_challenge_num": 2, "rank_value_num": 19, "buy_horoscope_num": 140, "talk_consume": 1, "is_task": 1, "hero_trial_gold": 1, "map_shop7": 1, "map_shop8": 1, "hero_trial_reward": 1, "ma_shop7": 1, "hero_trial_treasure": 1, "ma_shop8": 0, "hero_trial_double": 0, "legend_partner": 0, "legend_open": 0, "hero_trial_num": 0, "spe_hero": 0},
    "10": {"vip_level": 10, "vip_value": 15000, "current_price": 2880, "original_cost": 31000, "privilege_pack": 20111, "shop_num": 10, "food_num": 12, "arena_num": 12, "master_arena_num": 7, "exploration_num": 10, "soul_num": 12, "rune_data_num": 2, "union_challenge_num": 2, "rank_value_num": 20, "buy_horoscope_num": 150, "talk_consume": 1, "is_task": 1, "hero_trial_gold": 1, "map_shop7": 1, "map_shop8": 1, "hero_trial_reward": 1, "ma_shop7": 1, "hero_trial_treasure": 1, "ma_shop8": 0, "hero_trial_double": 0, "legend_partner": 0, "legend_open": 1, "hero_trial_num": 0, "spe_hero": 0},
    "11": {"vip_level": 11, "vip_value": 20200, "current_price": 3280, "original_cost": 39800, "privilege_pack": 20112, "shop_num": 11, "food_num": 13, "arena_num": 13, "master_arena_num": 8, "exploration_num": 10, "soul_num": 13, "rune_data_num": 2, "union_challenge_num": 2, "rank_value_num": 21, "buy_horoscope_num": 160, "talk_consume": 1, "is_task": 1, "hero_trial_gold": 1, "map_shop7": 1, "map_shop8": 1, "hero_trial_reward": 1, "ma_shop7": 1, "hero_trial_treasure": 1, "ma_shop8": 1, "hero_trial_double": 0, "legend_partner": 0, "legend_open": 2, "hero_trial_num": 0, "spe_hero": 0},
    "12": {"vip_level": 12, "vip_value": 30000, "current_price": 3880, "original_cost": 46000, "privilege_pack": 20113, "shop_num": 12, "food_num": 13, "arena_num": 14, "master_arena_num": 9, "exploration_num": 10, "soul_num": 14, "rune_data_num": 3, "union_challenge_num": 2, "rank_value_num": 22, "buy_horoscope_num": 170, "talk_consume": 1, "is_task": 1, "hero_trial_gold": 1, "map_shop7": 1, "map_shop8": 1, "hero_trial_reward": 1, "ma_shop7": 1, "hero_trial_treasure": 1, "ma_shop8": 1, "hero_trial_double": 1, "legend_partner": 1, "legend_open": 2, "hero_trial_num": 0, "spe_hero": 0},
    "13": {"vip_level": 13, "vip_value": 49000, "current_price": 4860, "original_cost": 58000, "privilege_pack": 20114, "shop_num": 13, "food_num": 13, "arena_num": 15, "master_arena_num": 10, "exploration_num": 10, "soul_num": 15, "rune_data_num": 3, "union_challenge_num": 3, "rank_value_num": 23, "buy_horoscope_num": 180, "talk_consume": 1, "is_task": 1, "hero_trial_gold": 1, "map_shop7": 1, "map_shop8": 1, "hero_trial_reward": 1, "ma_shop7": 1, "hero_trial_treasure": 1, "ma_shop8": 1, "hero_trial_double": 1, "legend_partner": 1, "legend_open": 2, "hero_trial_num": 0, "spe_hero": 0},
    "14": {"vip_level": 14, "vip_value": 59000, "current_price": 6880, "original_cost": 82000, "privilege_pack": 20115, "shop_num": 14, "food_num": 13, "arena_num": 16, "master_arena_num": 10, "exploration_num": 10, "soul_num": 16, "rune_data_num": 3, "union_challenge_num": 3, "rank_value_num": 24, "buy_horoscope_num": 200, "talk_consume": 1, "is_task": 1, "hero_trial_gold": 1, "map_shop7": 1, "map_shop8": 1, "hero_trial_reward": 1, "ma_shop7": 1, "hero_trial_treasure": 1, "ma_shop8": 1, "hero_trial_double": 1, "legend_partner": 1, "legend_open": 2, "hero_trial_num": 0, "spe_hero": 0},
    "15": {"vip_level": 15, "vip_value": 102000, "current_price": 9880, "original_cost": 118000, "privilege_pack": 20116, "shop_num": 15, "food_num": 13, "arena_num": 17, "master_arena_num": 11, "exploration_num": 10, "soul_num": 18, "rune_data_num": 3, "union_challenge_num": 3, "rank_value_num": 25, "buy_horoscope_num": 220, "talk_consume": 1, "is_task": 1, "hero_trial_gold": 1, "map_shop7": 1, "map_shop8": 1, "hero_trial_reward": 1, "ma_shop7": 1, "hero_trial_treasure": 1, "ma_shop8": 1, "hero_trial_double": 1, "legend_partner": 1, "legend_open": 2, "hero_trial_num": 0, "spe_hero": 0},
    "16": {"vip_level": 16, "vip_value": 168000, "current_price": 16880, "original_cost": 220000, "privilege_pack": 20117, "shop_num": 16, "food_num": 13, "arena_num": 18, "master_arena_num": 12, "exploration_num": 10, "soul_num": 20, "rune_data_num": 3, "union_challenge_num": 3, "rank_value_num": 25, "buy_horoscope_num": 240, "talk_consume": 1, "is_task": 1, "hero_trial_gold": 1, "map_shop7": 1, "map_shop8": 1, "hero_trial_reward": 1, "ma_shop7": 1, "hero_trial_treasure": 1, "ma_shop8": 1, "hero_trial_double": 1, "legend_partner": 1, "legend_open": 2, "hero_trial_num": 0, "spe_hero": 0}
  }},
  "DailyInfoConfig": {"all": true, "rows": {
    "1": {"id": 1, "type": 1, "item1_id": 2, "item2_id": 3, "item3_id": 0},
    "2": {"id": 2, "type": 2, "item1_id": 110, "item2_id": 111, "item3_id": 124},
    "3": {"id": 3, "type": 3, "item1_id": 127, "item2_id": 110, "item3_id": 0},
    "4": {"id": 4, "type": 4, "item1_id": 2, "item2_id": 9, "item3_id": 129},
    "5": {"id": 5, "type": 5, "item1_id": 1, "item2_id": 166, "item3_id": 167},
    "6": {"id": 6, "type": 6, "item1_id": 2, "item2_id": 110, "item3_id": 118}
  }},
  "DailySysConfig": {"all": true, "rows": {
    "1": {"sys_id": 1, "open_day": "3_5_7_1", "open_lv": 16, "open_time1": 73800, "value_time1": 7200}
  }},
  "ShopResetConfig": {"all": true, "rows": {
    "1": {"id": 1, "diamond": 20},
    "2": {"id": 2, "diamond": 20},
    "3": {"id": 3, "diamond": 30},
    "4": {"id": 4, "diamond": 30},
    "5": {"id": 5, "diamond": 40},
    "6": {"id": 6, "diamond": 40},
    "7": {"id": 7, "diamond": 50},
    "8": {"id": 8, "diamond": 50},
    "9": {"id": 9, "diamond": 60},
    "10": {"id": 10, "diamond": 60},
    "11": {"id": 11, "diamond": 70},
    "12": {"id": 12, "diamond": 70},
    "13": {"id": 13, "diamond": 80},
    "14": {"id": 14, "diamond": 80},
    "15": {"id": 15, "diamond": 90},
    "16": {"id": 16, "diamond": 90},
    "17": {"id": 17, "diamond": 100},
    "18": {"id": 18, "diamond": 100}
  }}
}
)json";

// A field that a row leaves out reads 0 or "".
bool sameValue(const Json& shipped, const Json& given) {
  if (shipped.is_null()) return given == 0 || given == "";
  if (shipped.is_number() && given.is_number()) return shipped.get<double>() == given.get<double>();
  return shipped == given;
}

// A row given as an object holds those fields, and one given for a list holds those places, counted from 0.
void checkFields(const Json& shipped, const Json& given, const std::string& path, const Problem& where,
                 Problems& problems) {
  for (const auto& [field, value] : given.items()) {
    const Json& held = shipped.is_array() ? element(shipped, std::stoul(field)) : member(shipped, field);
    const std::string place = path.empty() ? field : path + "." + field;
    if (value.is_object()) {
      checkFields(held, value, place, where, problems);
    } else if (!sameValue(held, value)) {
      problems.push_back({where.table, where.key, place,
                          fmt::format("holds {} where the rows as given hold {}",
                                      held.is_null() ? "nothing" : plain(held), plain(value))});
    }
  }
}

void checkRows(const Content& content, const std::string& table, const Json& given, Problems& problems) {
  const Json& shipped = content.rows(table);
  for (const auto& [key, row] : given.at("rows").items()) {
    const Json* found = content.row(table, Json(key));
    if (!found) {
      problems.push_back({table, key, "", "is a row as given, but missing"});
      continue;
    }
    checkFields(*found, row, "", {.table = table, .key = key}, problems);
  }
  if (!given.at("all").get<bool>()) return;
  for (const auto& [key, row] : shipped.items()) {
    if (!given.at("rows").contains(key)) problems.push_back({table, key, "", "is a row past those given"});
  }
}

}  // namespace

void checkGivenRows(const Content& content, Problems& problems) {
  static const Json given = Json::parse(GIVEN);
  for (const auto& [table, rows] : given.items()) checkRows(content, table, rows, problems);
}

}  // namespace tarvo::check
