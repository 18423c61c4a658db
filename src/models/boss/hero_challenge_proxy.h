// The weekday boss challenge: five bosses, each open on weekdays of the server's calendar, with five difficulties
// opened by the player's level. Each boss counts its own attempts a day and refills bought with diamonds; a won
// difficulty can then be swept. Fights run in the boss scene and only a win is reported. After a fight the player
// comes back to the campaign map, where the difficulty screen of the same boss opens again.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/facade.h"
#include "frame/verdict.h"
#include "models/flows/daily_mode.h"

namespace TarvoProto::hero_boss {
class FetchRsp;
class ChallengeDoneRsp;
}  // namespace TarvoProto::hero_boss

namespace tarvo {

struct HeroChallengeRow;

class HeroChallengeLevelInfoVO {
 public:
  explicit HeroChallengeLevelInfoVO(const HeroChallengeRow& row);

  int id = 0;
  const HeroChallengeRow* config = nullptr;
  WeekdayOpening open_time;
  int level_limit = 0;
  std::vector<int> boss_skill;  // the ultimate first
  bool is_sweeping = false;
};

struct HeroChallengeBossData {
  int boss_type = 0;
  std::map<int, HeroChallengeLevelInfoVO> boss_tab;  // by difficulty
  int times = 0;
  int reset_times = 0;
};

class HeroChallengeProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.HeroChallengeProxy";
  static constexpr int RANGE = 5;

  const HeroChallengeBossData* dataBossByType(int type) const;
  const HeroChallengeLevelInfoVO* dataBossByLevel(int type, int level) const;
  const HeroChallengeLevelInfoVO* dataBossByID(int id) const;
  bool checkBossTodayIsOpen(int type) const;
  const HeroChallengeLevelInfoVO* dataHighestByBossType(int type) const;
  int timesTodayChallengeBoss(int type) const;
  int timesAllCanChallenge() const;
  int dailyChallengeTimes() const { return daily_challenge_times_; }

  Verdict isOpenChallengeSys() const;
  Verdict isTodayCanChallenge(int type, int level) const;
  Verdict isCanSweeping(int type, int level) const;
  Verdict isCanSweepingByPlayerLevel(int type, int level) const;
  Verdict isCanSweepingByKill(int type, int level) const;
  // With the question's text when allowed.
  std::pair<Verdict, std::string> isCanResetTimes(int type) const;
  bool isCanResetTimesByTimes(int type) const;
  bool isCanResetTimesByDiamond(int type) const;
  bool dataReady() const { return data_ready_; }
  void reset() { data_ready_ = false; }

  // The server's time, then the fetch, whose reply opens the boss list.
  void reqFetchSvTimeAndInfo();
  bool reqInfo(bool no_open = false);
  void tryReqInfo(bool force = false);
  bool reqChallengeStart(int type, int level);
  bool reqResult(int type, int level, bool win);
  bool reqSweepingHero(int type, int level);
  bool reqResetTimes(int type);
  bool onStartHeroChallenge(int type, int level);
  bool retryChallenge();
  void scrollAndOpenDiffBossLayer();
  void openHeroChallengeLayer();
  // Once the campaign map is back, the difficulty screen of the last fight opens over it.
  void makeAutoOpenLayerListener();
  // The difficulty screen's refill button.
  void offerRefill(int type);

 private:
  void onCreate() override;
  HeroChallengeBossData* boss(int type);
  void onFetch(const TarvoProto::hero_boss::FetchRsp& reply, bool no_open);
  void onWin(const TarvoProto::hero_boss::ChallengeDoneRsp& reply);

  std::map<int, HeroChallengeBossData> boss_tab_;
  int open_level_ = 0;
  int daily_challenge_times_ = 0;
  int max_reset_times_ = 0;
  bool data_ready_ = false;
  std::optional<int> last_challenge_id_;
  std::optional<int> uievent_id_;  // the armed way back to the difficulty screen
};

inline HeroChallengeProxy& retrieveHeroChallengeProxy() { return retrieveProxy<HeroChallengeProxy>(); }

}  // namespace tarvo
