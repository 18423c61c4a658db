// What the player's VIP level allows. A level without a row allows nothing.
#pragma once

#include "config/tables/vip_info_config.h"
#include "frame/facade.h"

namespace tarvo {

using VipColumn = int VipInfoRow::*;

// Holds no state: each answer reads one column of one row, chosen by a pointer to member, so a
// change of the player's level shows at the next call.
class VIPSystemProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.VIPSystemProxy";

  int vipLevel() const;
  const VipInfoRow* configCurrentVipLevel() const;
  bool isMaxVIPLevel() const;

  // Tells the player that a higher level would allow more; the type is a VIP_PRIVILEGES_TYPE_ constant.
  void handleVIPPrivileges(int privilege_type) const;

  // How often a day.
  int timesShopRefresh() const { return current(&VipInfoRow::shop_num); }
  int timesBuyFood() const { return current(&VipInfoRow::food_num); }
  int timesArena() const { return current(&VipInfoRow::arena_num); }
  int timesTrial() const { return current(&VipInfoRow::hero_trial_num); }
  // Some columns go by other names than their methods: this one reads `master_arena_num`,
  // `timesCopies` reads `exploration_num` and `timesQualifyingHonor` reads `rank_value_num`.
  int timesMA() const { return current(&VipInfoRow::master_arena_num); }
  int timesCopies() const { return current(&VipInfoRow::exploration_num); }
  int timesSoul() const { return current(&VipInfoRow::soul_num); }
  int timesQualifyingHonor() const { return current(&VipInfoRow::rank_value_num); }
  int timesAstrology() const { return current(&VipInfoRow::buy_horoscope_num); }
  int timesLegendaryTempleInvite() const { return current(&VipInfoRow::legend_partner); }
  int timesRuneCopies() const { return current(&VipInfoRow::rune_data_num); }
  int timesUnionChallenge() const { return current(&VipInfoRow::union_challenge_num); }

  // A flag counts as set above 0, so a level without a row, which reads as 0, has it off.
  bool isTrialDoubleGold() const { return current(&VipInfoRow::hero_trial_gold) > 0; }
  bool isTrialDoubleAward() const { return current(&VipInfoRow::hero_trial_reward) > 0; }
  bool isTrialTreasureDouble() const { return current(&VipInfoRow::hero_trial_treasure) > 0; }
  bool isTrialFourfoldAward() const { return current(&VipInfoRow::hero_trial_double) > 0; }
  bool isChatNonConsume() const { return current(&VipInfoRow::talk_consume) > 0; }
  bool isExtraFoodTask() const { return current(&VipInfoRow::is_task) > 0; }
  bool isSpeHero() const { return current(&VipInfoRow::spe_hero) > 0; }
  // One column holds two steps: 1 opens the temple, and 2 or more also allows drawing there.
  // Whoever can draw therefore also finds it open.
  bool isOpenLegendaryTemple() const { return current(&VipInfoRow::legend_open) > 0; }
  bool isCanDrawLegendaryTemple() const { return current(&VipInfoRow::legend_open) > 1; }

  // These take the level from the caller, so that levels other than the player's can be asked
  // about; a level without a row gives 0.
  int timesShopRefreshByLevel(int level) const { return atLevel(&VipInfoRow::shop_num, level); }
  int timesBuyFoodByLevel(int level) const { return atLevel(&VipInfoRow::food_num, level); }
  int timesArenaByLevel(int level) const { return atLevel(&VipInfoRow::arena_num, level); }
  int timesTrialByLevel(int level) const { return atLevel(&VipInfoRow::hero_trial_num, level); }
  int timesMAByLevel(int level) const { return atLevel(&VipInfoRow::master_arena_num, level); }
  int timesCopiesByLevel(int level) const { return atLevel(&VipInfoRow::exploration_num, level); }
  int timesSoulByLevel(int level) const { return atLevel(&VipInfoRow::soul_num, level); }
  int timesQualifyingHonorByLevel(int level) const { return atLevel(&VipInfoRow::rank_value_num, level); }

  // What the level adds to what everybody has.
  int timesShopRefreshOffset() const { return offset(&VipInfoRow::shop_num); }
  int timesBuyFoodOffset() const { return offset(&VipInfoRow::food_num); }
  int timesArenaOffset() const { return offset(&VipInfoRow::arena_num); }
  int timesTrialOffset() const { return offset(&VipInfoRow::hero_trial_num); }
  int timesMAOffset() const { return offset(&VipInfoRow::master_arena_num); }
  int timesCopiesOffset() const { return offset(&VipInfoRow::exploration_num); }
  int timesSoulOffset() const { return offset(&VipInfoRow::soul_num); }
  int timesQualifyingHonorOffset() const { return offset(&VipInfoRow::rank_value_num); }

 private:
  // The one place where a missing row becomes 0; the counts, flags and offsets all go through it
  // and need no null check of their own.
  static int atLevel(VipColumn column, int level);
  int current(VipColumn column) const { return atLevel(column, vipLevel()); }
  // With a count of 3 at level 0 and 8 at the player's level, this gives 5. At level 0 there is
  // nothing to add, so the answer is 0 without a look at the table.
  int offset(VipColumn column) const { return vipLevel() > 0 ? current(column) - atLevel(column, 0) : 0; }
};

inline VIPSystemProxy& retrieveVIPSystemProxy() { return retrieveProxy<VIPSystemProxy>(); }

}  // namespace tarvo
