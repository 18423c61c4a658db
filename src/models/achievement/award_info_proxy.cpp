#include "models/achievement/award_info_proxy.h"

#include <algorithm>

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/cup_reward_config.h"
#include "models/achievement/routes.h"
#include "models/player/player_proxy.h"

namespace tarvo {
namespace {

AwardInfoVO fromRow(const CupRewardRow& row) {
  return {.id = row.id,
          .type = row.type,
          .low = row.param_low,
          .high = row.param_high,
          .award = utils::getItemListByDropID(row.drop_id)};
}

}  // namespace

std::optional<AwardInfoVO> AwardInfoVO::initialize(int id) {
  const CupRewardRow* row = configReader().read(CUP_AWARD_CONFIG, id);
  if (!row) return std::nullopt;
  return fromRow(*row);
}

void AwardInfoProxy::onCreate() {
  menu_data_ = {{AWARD_ID_CUP_RANK, tr("AWARD_NAME1")}, {AWARD_ID_CUP_STAGE, tr("AWARD_NAME2")}};
  for (const CupRewardRow& row : configReader().rows(CUP_AWARD_CONFIG)) {
    if (row.type == AwardInfoVO::TYPE_CUP_RANK) cup_rank_.push_back(fromRow(row));
    if (row.type == AwardInfoVO::TYPE_CUP_STAGE) cup_stage_.push_back(fromRow(row));
  }
  std::ranges::sort(cup_rank_, std::less{}, &AwardInfoVO::id);
  std::ranges::sort(cup_stage_, std::greater{}, &AwardInfoVO::id);
}

int AwardInfoProxy::rankAwardLevel(int rank) const {
  for (std::size_t index = 0; index < cup_rank_.size(); ++index) {
    if (cup_rank_[index].low <= rank && rank <= cup_rank_[index].high) return static_cast<int>(index) + 1;
  }
  return 0;
}

CupStage AwardInfoProxy::stageAwardLevel() const { return stageAwardLevel(retrievePlayerProxy().playerData().trophy); }

// Beyond the top range the player stays at the top stage, not at the bottom.
CupStage AwardInfoProxy::stageAwardLevel(int trophies) const {
  CupStage stage;
  int top = 0;
  for (std::size_t index = 0; index < cup_stage_.size(); ++index) {
    const AwardInfoVO& row = cup_stage_[index];
    top = std::max(top, row.high);
    if (row.low <= trophies && trophies <= row.high) stage = {static_cast<int>(index) + 1, row.high - trophies + 1};
  }
  if (!cup_stage_.empty() && trophies > top) stage = {1, 1};
  stage.level = std::min(stage.level, WORST_LEVEL);
  return stage;
}

}  // namespace tarvo
