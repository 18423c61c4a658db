// The change push of one request, gathered while its handler runs. Handlers go through possessions.h and cards.h.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "devserver/player.h"

namespace tarvo::devserver {

struct ChangeReport {
  void finish(const Player& player) const;

  std::set<int> items;  // also ITEM_ID_EXP and ITEM_ID_VIP_EXP
  std::set<int> full_items;
  bool level = false;
  bool vip_level = false;
  std::vector<int> new_cards;
  std::map<int, int> spare_cards;  // card item id to how many became pieces
};

}  // namespace tarvo::devserver
