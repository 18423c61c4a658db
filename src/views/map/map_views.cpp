#include "config/config_reader.h"
#include "models/bag/bag_item.h"
#include "ui/view_registry.h"
#include "views/map/challenge_win_layer.h"

namespace tarvo::map {
namespace {

ChallengeWinArgs sampleWin() {
  ChallengeWinArgs args{.item_list = {BagItemVO(1, 1200), BagItemVO(2, 30), BagItemVO(110, 3)}, .player_exp = 190};
  for (const int id : {1, 2, 3}) {
    if (CardPtr card = UnitData::initializeByLevel(configReader(), id, {.level = 4})) {
      args.exp_list.push_back({.card_id = id,
                               .exp = 40,
                               .is_level_up = id == 2,
                               .cur_level = id == 2 ? 5 : 4,
                               .cur_exp = 30,
                               .unit_data = card});
    }
  }
  return args;
}

}  // namespace

void registerViews(ViewRegistry& views) { views.add<ChallengeWinLayer>(CHALLENGE_WIN_LAYER, sampleWin); }

}  // namespace tarvo::map
