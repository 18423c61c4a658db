// Hero soul: six boss stages for each hero that the mode names, grouped by ranked stage. A group opens with the
// player's highest ranked stage, a level with the player's level, a hero with its card. Each hero has a few attempts a
// day, bought back with diamonds; every attempt also takes a soul item from the bag, bought with diamonds as the VIP
// level allows. A won level can be swept from its sweep level on.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/facade.h"
#include "frame/verdict.h"
#include "models/bag/bag_item.h"

namespace TarvoProto::hero_soul {
class FetchRsp;
class AwardRsp;
}  // namespace TarvoProto::hero_soul

namespace tarvo {

struct HeroSoulRow;
struct UnitInfoRow;

class HeroSoulData {
 public:
  explicit HeroSoulData(const HeroSoulRow& row);

  // By the server's weekday; a hero limited to some days is shown by its level-1 row.
  bool isTodayOpen() const;
  // "Open on Mon, Thu" or empty for every day.
  std::string getOpenTimeDescrition() const;
  // The boss's skills, ultimate first.
  const std::vector<std::string>& skillsDescribe() const;

  int id = 0;
  int hero_id = 0;
  const HeroSoulRow* config = nullptr;
  ItemList draw_items;
  std::vector<int> open_time;
  bool sweeping_enabled = false;

 private:
  mutable std::optional<std::vector<std::string>> skills_des_;
};

using HeroSoulLevels = std::map<int, HeroSoulData>;  // by difficulty, 1 to 6

struct HeroSoulHeroEntry {
  int id = 0;
  const HeroSoulLevels* list = nullptr;
  const UnitInfoRow* unit_config = nullptr;
};

struct HeroSoulStageEntry {
  int stage = 1;
  std::vector<HeroSoulHeroEntry> data;
  bool is_open = false;
};

struct HeroSoulCounts {
  int attack_times = 0;
  int buy_times = 0;
};

// A purchase that may be made: its price and the counts that the question shows.
struct HeroSoulOffer {
  Verdict verdict;
  int price = 0;
  std::string text;  // the question, for a reset
  int bought = 0;
  int allowance = 0;
};

struct HeroSoulRemind {
  bool show = true;
  int times = 0;
  int food = 0;
};

class HeroSoulProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.HeroSoulProxy";

  bool isOpenSys() const;
  bool dataReady() const { return data_ready_; }
  int timesAllHeroSoulRemain() const;
  int timesAllHeroSoul() const;
  int timesFreeChallenge() const { return free_hero_times_; }
  int timesChallengeByHeroID(int hero_id) const { return countsOf(hero_id).attack_times; }
  int timesResetByHeroID(int hero_id) const { return countsOf(hero_id).buy_times; }
  int timesBuyHeroSoulMax() const;
  int stage() const { return stage_; }

  const HeroSoulData* dataSoulByID(int id) const;
  const HeroSoulLevels& listSoulDataByHeroID(int hero_id) const;
  // The groups in ascending order of stage, open up to `stage` (by default the player's).
  const std::vector<HeroSoulStageEntry>& listAllSoulData(std::optional<int> stage = std::nullopt) const;
  int levelHeroSoulMax(int hero_id) const;
  std::optional<int> foodByLvAndTimes(int level, int used) const;
  int foodByChallengeID(int id) const;

  Verdict isCanChallenge(int id) const;
  Verdict isCanSweeping(int id) const;
  bool isCanChallengeOrSweepingByTimes(int id) const;
  Verdict isCanChallengeOrSweepingByRes(int id) const;
  HeroSoulOffer isCanBuyTimes(int hero_id) const;
  HeroSoulOffer isCanBuyHeroSoulTimes() const;
  std::optional<HeroSoulRemind> checkHasRemind(int id) const;

  bool reqFetchData(bool open = false);
  void tryFetchData();
  void reqOpenSoulLayer() { reqFetchData(true); }
  bool reqStartChallenge(int id);
  bool reqChallengeResult(int id, bool win);
  bool reqSweeping(int id);
  bool reqBuyTimes(int hero_id);
  bool reqBuyHeroSoulTimes();

  bool startChallenge(int id);
  bool retryChallenge(int id) { return startChallenge(id); }
  void openHeroSoulLayer();
  void checkRemindAndOpenIfNeed(int id);
  void saveRemind(int count, bool show);

  // The difficulty screen's buttons: the soul item first, then the checks; a refusal floats and may offer a reset.
  void tryChallenge(int id);
  void trySweep(int id);
  void offerReset(int hero_id, bool after_refusal = false);
  void offerSoulItems();

 private:
  void onCreate() override;
  HeroSoulData* data(int id);
  HeroSoulCounts countsOf(int hero_id) const;
  bool hasSoulItem();
  void onFetch(const TarvoProto::hero_soul::FetchRsp& reply, bool open);
  void onWin(const TarvoProto::hero_soul::AwardRsp& reply);
  void onSweep(int id, const TarvoProto::hero_soul::AwardRsp& reply);

  std::map<int, std::map<int, HeroSoulLevels>> soul_data_;  // by stage, then hero
  mutable std::optional<std::vector<HeroSoulStageEntry>> soul_data_cache_;
  int stage_ = 1;
  int soul_item_num_ = 0;
  int buy_times_ = 0;
  int attack_count_times_ = 0;
  std::map<int, HeroSoulCounts> times_info_tab_;
  int free_hero_times_ = 0;
  int sys_open_lv_ = 0;
  int buy_max_times_ = 0;
  bool data_ready_ = false;
  mutable std::map<int, bool> remind_cache_;
};

inline HeroSoulProxy& retrieveHeroSoulProxy() { return retrieveProxy<HeroSoulProxy>(); }

}  // namespace tarvo
