// The record of one player's role.
#pragma once

#include <cstdint>
#include <string>

namespace tarvo {

struct PlayerDataVO {
  std::int64_t uid = 0;
  std::string name = "no_name";
  std::string open_id;  // empty for an account without one
  int player_head = 2;  // head id + frame id * 1000 + custom flag * 10,000,000
  std::string player_icon = "nigulasi";
  int role = 0;         // the chosen lord; 500 or less before the choice
  int nameModFlag = 0;  // 1 once the name has been changed
  bool is_new = false;  // made by this login
  std::int64_t create_time = 0;
  int online_day = 0;

  int player_level = 1;
  int curr_exp = 0;   // within the level
  int total_exp = 0;  // what the level needs
  int vip_lv = 0;
  int vip_exp = 0;
  int trophy = 0;
  int rank = 0;
  int points = 0;
  int curr_deck_id = 0;
  std::int64_t unionid = 0;
  std::int64_t union_join_time = 0;

  int diamond = 0;
  int gold = 0;
  int wood = 0;
  int stone = 0;
  int honor = 0;
  int trial_coin = 0;
  int arena_coin = 0;
  int war_coin = 0;
  int master_coin = 0;
  int union_contribution = 0;
  int treasure_coin = 0;
  int equip_coin = 0;
  int worker = 0;

  int food = 0;
  int act_power = 0;
  // Seconds until the next point; -1 while none is coming.
  double food_recover_time = -1;
  double act_recover_time = -1;
};

}  // namespace tarvo
