// The player's own role: level, currencies, the two resources that regenerate, and combat power.
#pragma once

#include <optional>
#include <vector>

#include "frame/facade.h"
#include "models/player/player_data.h"

namespace TarvoProto {
class RoleInfo;
}

namespace tarvo {

using PlayerField = int PlayerDataVO::*;

// A field with its new, absolute value: {&PlayerDataVO::gold, 500}.
struct PlayerChange {
  PlayerField field;
  int value;
};

// The field that holds a currency item, or null for an item that the bag holds.
PlayerField currencyField(int item_id);

class PlayerProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.PlayerProxy";

  const PlayerDataVO& playerData() const { return data_; }
  bool playerDataReady() const { return playerdata_ready_; }
  bool isLogined() const { return playerdata_ready_ && data_.uid > 0; }
  // The account has a role above level 5 on another server.
  bool isOldPlayer() const;

  std::int64_t playerUID() const { return data_.uid; }
  const std::string& playerOpenID() const { return data_.open_id; }
  const std::string& playerName() const { return data_.name; }
  int playerLevel() const { return data_.player_level; }
  int playerHeadValue() const { return data_.player_head; }
  bool isCustomHead() const;
  int playerRole() const { return data_.role; }
  int playerRoleHeroID() const;
  int playerVipLevel() const { return data_.vip_lv; }
  int playerVipCurLevelExp() const { return data_.vip_exp; }
  std::int64_t playerUnionID() const { return data_.unionid; }
  std::int64_t playerUnionJoinTime() const { return data_.union_join_time; }
  std::int64_t playerCreateTime() const { return data_.create_time; }

  int playerDiamond() const { return data_.diamond; }
  int playerGold() const { return data_.gold; }
  int playerWood() const { return data_.wood; }
  int playerStone() const { return data_.stone; }
  int playerHonor() const { return data_.honor; }
  int playerFood() const { return data_.food; }
  int playerActPower() const { return data_.act_power; }
  int playerTrialCoin() const { return data_.trial_coin; }
  int playerArenaCoin() const { return data_.arena_coin; }
  int playerUnionContribution() const { return data_.union_contribution; }
  int playerWarCoin() const { return data_.war_coin; }
  int masterCoin() const { return data_.master_coin; }
  int playerTreasureCoin() const { return data_.treasure_coin; }
  int playerEquipCoin() const { return data_.equip_coin; }
  // Of any item: a currency from the record, all else from the bag.
  int numberByItemID(int item_id) const;

  // What a resource bar counts up from: the amount before the first change since it was last removed.
  std::optional<int> playerOldRes(int item_id) const;
  std::optional<int> playerOldResAndRemove(int item_id);

  // Seconds per point, seconds until the next (-1 when stopped), and the amount at which it stops.
  int actRecoverConfig() const;
  int foodRecoverConfig() const;
  int actRecoverTime() const;
  int foodRecoverTime() const;
  int currentMaxAct() const;
  int currentMaxFood() const;
  // Stops a count-down at its cap and starts one below it. The storage building calls it when its level is known.
  void rearmRecovery();

  int playerCEValue() const;
  // Takes the combat power anew, and announces a rise.
  void checkCEValue(bool show = true);

  // Fills the record from a login or simple-info reply, and tells nobody.
  void applyRoleInfo(const TarvoProto::RoleInfo& info);
  void setPlayerDataReady() { playerdata_ready_ = true; }
  void reset();

  void chgPlayerByList(const std::vector<PlayerChange>& changes);
  void chgPlayerHead(int head_value);
  void chgPlayerName(std::string name);
  void chgPlayerPoints(int points) { data_.points = points; }
  void chgPlayerRank(int rank) { data_.rank = rank; }
  void setPlayerRole(int hero_id) { data_.role = hero_id; }
  void setUnionID(std::int64_t union_id);

 private:
  void onCreate() override;
  void updateRecoverTime(double elapsed);
  std::optional<int> foodCap() const;
  void setHead(int head_value);
  void announceExp(std::optional<int> old_level);
  void queueLevelUpLayer(int old_level) const;
  void publishPlayerInfo() const;

  PlayerDataVO data_;
  bool playerdata_ready_ = false;
  std::vector<PlayerChange> player_old_res_;
  std::optional<int> cards_ce_;
  std::optional<int> treasure_ce_;
};

inline PlayerProxy& retrievePlayerProxy() { return retrieveProxy<PlayerProxy>(); }

}  // namespace tarvo
