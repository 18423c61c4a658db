// Another player's card and the rows of card slots that show a player's line-ups.
#pragma once

#include <optional>
#include <vector>

#include "models/player_info/player_info_vo.h"
#include "ui/view.h"
#include "ui/view_registry.h"

namespace tarvo::rank_list {

class RankCardCell;

// A titled row of four card slots for one defence line.
class PlayerDefLineLayer final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "rankList/PlayerDefLineLayer.csb"};
  static constexpr int DEFAULT_CELL_NUM = 4;

  PlayerDefLineLayer();
  // The title ends in the line's number, when it has one; slots beyond the cards are blank.
  void setData(std::optional<int> index, const PlayerInfoVO::Cards& cards);

 protected:
  void onCreate() override;

 private:
  std::vector<RankCardCell*> slots_;
};

void registerRankInfoLayer(ViewRegistry& views);

}  // namespace tarvo::rank_list
