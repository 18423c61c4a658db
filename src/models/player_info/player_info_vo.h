// The info card of another player.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvo {

struct PlayerInfoVO {
  struct Card {
    int id = 0;
    int star = 0;
    int lv = 0;
    int equip_lv = 0;
    int gradation_lv = 0;
  };
  using Cards = std::vector<Card>;

  std::int64_t uid = 0;
  std::string player_name = "ruru";
  int player_level = 0;
  std::optional<int> vip_lv;
  int head_id = 2;  // the packed head value
  int cup_num = 0;
  int rank_num = 0;  // in the arena
  int score = 0;
  int qualify_stage = 0;

  Cards pk_attack_data;
  Cards pk_defense_data;
  Cards use_deck1;
  Cards use_deck2;
  Cards use_deck3;
  std::vector<Cards> defence_deck;  // lines of four
};

}  // namespace tarvo
