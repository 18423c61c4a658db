// The starter map: ten points crossed one at a time between the opening battle and the home town.
#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "config/tables/new_hero_config.h"
#include "config/tables/new_map_config.h"
#include "frame/facade.h"
#include "models/bag/bag_item.h"
#include "models/fight/fight_params.h"
#include "models/screens/reveal_queue.h"

namespace TarvoProto {
class NewbieInfo;
namespace newbie {
class CrossRsp;
class AnswerRsp;
class FetchInfoRsp;
}  // namespace newbie
}  // namespace TarvoProto

namespace tarvo {

struct NewbieMapPointData {
  int id = 0;
  const NewMapRow* config = nullptr;
  std::optional<int> index_pvp;  // the place among the duels, from 1
  bool is_need_play_pass = false;

  int type() const { return config->type; }
};

// A count now and at the computation before, which the map animates between.
struct ProgressCount {
  int now = 0;
  int previous = 0;
};

class NewbieMapProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.NewbieMapProxy";

  int levelCurrent() const { return cur_lv_; }
  NewbieMapPointData* dataCurrentLevel() { return dataPoint(cur_lv_); }
  NewbieMapPointData* dataPoint(int id);
  const std::map<int, NewbieMapPointData>& listPoints() const { return points_; }
  bool isPass(const NewbieMapPointData& point) const { return point.id < cur_lv_; }
  bool isCurrentPoint(const NewbieMapPointData& point) const { return point.id == cur_lv_; }

  int indexCurrentQuestion() const { return cur_question_; }
  const NewHeroRow* questionCurrent() { return questionByIndex(cur_question_); }
  const NewHeroRow* questionByIndex(int index);
  int timesMaxQuestion();

  ProgressCount timesPve();
  ProgressCount timesPvp();
  int timesCountPve() const { return count_pve_; }
  int timesCountPvp() const { return count_pvp_; }
  bool isCompleted() const;

  // The server's record: points passed, question team, questions answered.
  void setInfo(int passed, int team, int answered);
  void setInfo(const TarvoProto::NewbieInfo& info);

  void reqPass(int point_id);
  void reqAnswer(int question_index);
  void reqForceGuide(int step);
  void reqFetchInfo();

  // Fills the present deck with the cards that it lacks, as far as its caps allow, before a battle.
  void checkDeckAndPickIfNeed(const Callback<>& then);
  void startFight(int point_id);
  // The battle of a battle point, as startFight loads it; nothing for another point.
  std::optional<FightParams> fightParams(int point_id);

 private:
  void onCreate() override;
  void countProgress();
  void onPass(const TarvoProto::newbie::CrossRsp& reply);
  void onAnswer(const TarvoProto::newbie::AnswerRsp& reply);
  void onFetchInfo(const TarvoProto::newbie::FetchInfoRsp& reply);
  void showCardDraw(ItemList items);
  void startTrack();
  bool stopTrack();
  void onFightEnd(int point_id, bool win);
  void changed(int point_id);

  std::map<int, NewbieMapPointData> points_;
  int count_pve_ = 0;
  int count_pvp_ = 0;
  int cur_lv_ = 1;
  int random_ = 1;
  int cur_question_ = 1;
  std::optional<std::pair<int, int>> times_;  // PvE and PvP over the passed points
  std::pair<int, int> times_old_;
  bool level_dirty_ = true;
  std::optional<std::vector<const NewHeroRow*>> question_pool_;
  int save_id_ = 0;
  std::optional<int> track_id_;
  std::optional<RevealScope> reveals_;  // from step to step of the map; none leaves reveals waiting
};

inline NewbieMapProxy& retrieveNewbieMapProxy() { return retrieveProxy<NewbieMapProxy>(); }

}  // namespace tarvo
