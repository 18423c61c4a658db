/*
 * Builds the award lists for ranking places and trophy stages once, at creation, from the cup
 * reward table. Which level a place or a number of trophies falls into is asked of the table's own
 * functions at each call, not read from these lists.
 */
#include "models/achievement/award_info_proxy.h"

#include <algorithm>

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/economy_lookups.h"
#include "config/tables/cup_reward_config.h"
#include "models/achievement/routes.h"
#include "models/player/player_proxy.h"

namespace tarvo {
namespace {

// The drop id is resolved into its items here, so that readers of the lists need no further
// lookup.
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
    // A row of another type ends up in neither list.
    if (row.type == AwardInfoVO::TYPE_CUP_RANK) cup_rank_.push_back(fromRow(row));
    if (row.type == AwardInfoVO::TYPE_CUP_STAGE) cup_stage_.push_back(fromRow(row));
  }
  // The two sorts run opposite ways because both lists must start with the best: the lowest id
  // among places, the highest among stages.
  std::ranges::sort(cup_rank_, std::less{}, &AwardInfoVO::id);
  std::ranges::sort(cup_stage_, std::greater{}, &AwardInfoVO::id);
}

int AwardInfoProxy::rankAwardLevel(int rank) const { return CupRewardConfig::rankRewardLevel(configReader(), rank); }

// Reads the player's trophies anew at each call, so the answer follows them.
CupStage AwardInfoProxy::stageAwardLevel() const { return stageAwardLevel(retrievePlayerProxy().playerData().trophy); }

CupStage AwardInfoProxy::stageAwardLevel(int trophies) const {
  const CupRewardConfig::StageReward stage = CupRewardConfig::stageReward(configReader(), trophies);
  return {.level = stage.level, .distance = stage.trophies_needed};
}

}  // namespace tarvo
