// The fifteen rivals of the trial and their cards, each with the health and energy that it carries from fight to fight.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/deck/camp_setup.h"
#include "models/bag/bag_item.h"

namespace TarvoProto::expedition {
class ExLevel;
class RivalCard;
}  // namespace TarvoProto::expedition

namespace tarvo {

struct HeroTrialInfoRow;
struct HeroTrialRewardRow;

// Health in ten-thousandths of the full health (0 dead), and ultimate energy 0..100.
struct TrialHpInfo {
  static constexpr int FULL = 10000;

  int hp_ratio = FULL;
  int energy = 0;

  bool operator==(const TrialHpInfo&) const = default;
};
using TrialHpMap = std::map<int, TrialHpInfo>;  // by card id

// One rival card: a robot's enemy row, or a player's card at its level, with what it carries.
struct TrialUnitData {
  CardPtr card;
  bool is_trial_enemy = false;  // a robot's
  TrialHpInfo trial_info{};

  // A player's card; none for an id of 0 or below, or one that the tables lack.
  static std::optional<TrialUnitData> createWithCSCode(const TarvoProto::expedition::RivalCard& entry);

  int id() const { return card->id; }
  int getHpPercent() const { return trial_info.hp_ratio / 100; }
  int getEnergyPercent() const { return trial_info.energy; }
  bool isAlive() const { return trial_info.hp_ratio > 0; }
  void doDie() { trial_info.hp_ratio = 0; }
  void setInfo(const TrialHpInfo& info) { trial_info = info; }
};

class TrialEnemyData {
 public:
  enum CHEST_STATE { NOT_VIEW_NOT_GET = 0, VIEW_NOT_GET = 1, VIEW_GET = 2, VIEW_RECEIVE = 3 };

  // None, with a log line, for a trial or robot that the tables lack.
  static std::optional<TrialEnemyData> createWithCSCode(const TarvoProto::expedition::ExLevel& entry);

  bool isAlive(int card_id) const;
  std::optional<TrialHpInfo> getHeroInfo(int card_id) const;
  // Copies for the battle, each with its carried health and energy for the engine.
  std::vector<UnitData> getAliveCards() const;
  bool isPass() const { return is_pass; }
  bool isRobot() const { return is_robot; }
  bool isCanGetAward() const { return chest_flag == VIEW_GET; }
  bool isReceive() const { return chest_flag == VIEW_RECEIVE; }
  bool isCanView() const { return chest_flag != NOT_VIEW_NOT_GET; }
  void setChestFlag(int flag) { chest_flag = flag; }
  void makePass();
  void makeHeroInfoList(const TrialHpMap& infos);
  void sortDeck();
  bool isHasTreasureAward(int item_id) const;
  const ItemList& treasureItems() const;
  // The trial's multipliers on a rival card's hit points and attack.
  void scale(UnitData& unit) const;

  int trial_id = 0;
  const HeroTrialInfoRow* info_config = nullptr;
  const HeroTrialRewardRow* chest_config = nullptr;
  bool is_pass = false;
  int chest_flag = NOT_VIEW_NOT_GET;
  std::int64_t uid = 0;
  std::string name;
  int level = 1;
  int image = 1;
  bool is_robot = false;
  std::vector<TrialUnitData> deck_list;
  CampSetup robot_side;  // a robot's lord; its lord and treasure lists stay empty

 private:
  mutable std::optional<ItemList> treasure_items_;
};

}  // namespace tarvo
