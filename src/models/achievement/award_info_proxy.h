// What the trophy ranking and the trophy stages pay, and the player's stage from 1 (best) to 7.
#pragma once

#include <string>
#include <vector>

#include "frame/facade.h"
#include "models/bag/bag_item.h"

namespace tarvo {

struct AwardInfoVO {
  enum Type { TYPE_CUP_STAGE = 1, TYPE_CUP_RANK };

  // Null for an id that the table lacks.
  static std::optional<AwardInfoVO> initialize(int id);

  int id = 0;
  int type = 0;
  int low = 0;  // both ends included
  int high = 0;
  ItemList award;
};

struct AwardMenuEntry {
  int id = 0;
  std::string name;
};

struct CupStage {
  int level = 7;
  int distance = 1;  // trophies that lift the player into the next range
};

class AwardInfoProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.AwardInfoProxy";

  const std::vector<AwardMenuEntry>& listAwardMenu() const { return menu_data_; }
  // By place, best first; by trophies, best first.
  const std::vector<AwardInfoVO>& listCupRankAward() const { return cup_rank_; }
  const std::vector<AwardInfoVO>& listCupStageAward() const { return cup_stage_; }
  // 0 for a place that no row holds.
  int rankAwardLevel(int rank) const;
  // 7 and 1 where no range holds the trophies, but 1 past the top range.
  CupStage stageAwardLevel() const;
  CupStage stageAwardLevel(int trophies) const;

 private:
  void onCreate() override;

  std::vector<AwardMenuEntry> menu_data_;
  std::vector<AwardInfoVO> cup_rank_;
  std::vector<AwardInfoVO> cup_stage_;
};

inline AwardInfoProxy& retrieveAwardInfoProxy() { return retrieveProxy<AwardInfoProxy>(); }

// The badge of a stage or a rank level.
inline std::string cupStageIcon(int level) { return "s_award_info_stage" + std::to_string(level) + ".png"; }

}  // namespace tarvo
