// The hero battle: normal and elite chapters of levels won with up to three stars, whose star sums open chests; elite
// levels allow a few attacks a day, bought back with diamonds. Its screens are the chapter scene, the level dialog and
// the sweep screen; a level's battle starts once the server has accepted it, and only a win is reported.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/facade.h"
#include "frame/request.h"
#include "frame/verdict.h"
#include "models/hero_battle/hero_battle_data.h"
#include "models/hero_battle/routes.h"

namespace TarvoProto::hero_battle {
class FetchRsp;
class FightEndRsp;
class SweepRsp;
class ResetRsp;
class ChsetAwardRsp;
class ModeProgress;
}  // namespace TarvoProto::hero_battle

namespace tarvo {

class Fight;

// A level's chapter and mode, and its place there from 1.
struct HeroBattlePlace {
  int chapter_id = 1;
  int mode = 1;
  int index = 1;
};

class HeroBattleProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.HeroBattleProxy";
  using Chapters = std::map<int, HeroBattleChapterData>;

  const Chapters& listCommonChapter() const { return com_chapter_list_; }
  const Chapters& listEltieChapter() const { return eltie_chapter_list_; }
  // Mode 1 reads the normal chapters, any other the elite ones.
  const HeroBattleChapterData* dataHeroBattleChapter(int chapter_id, int mode) const;
  const HeroBattleData* dataHeroBattleByLevel(int level_id) const;
  const HeroBattleData* dataHeroBattle(int chapter_id, int mode, int level_id) const;
  // The chapter of the level's row and the mode of its id; the index is the level's place when the model holds it.
  std::optional<HeroBattlePlace> getChapterInfoByLevel(int level_id) const;

  bool isChapterUnlockByPreviousChapter(int chapter_id, int mode) const;
  bool isCanChallengeByLevelID(int level_id) const;
  Verdict isCanChallengeLevelByFood(int level_id, int times = 1) const;
  // The furthest chapter open by level, walking from chapter 1 and stopping at the first not passed.
  HeroBattlePlace getBestComChapterInfo() const;
  HeroBattlePlace getBestEltieChapterInfo() const;

  bool hasCommonChapterRemind() const;
  bool hasEltieChapterRemind() const;
  bool getNewEliteRemind() const;
  bool saveNewEliteRemind(bool flag);
  // The town's bubble: the level at the normal cursor is there to be won.
  bool hasChallengeBubble() const;
  bool dataReady() const { return data_ready_; }

  // With `open`, the chapter scene opens once the reply has come, at that place.
  bool reqFetchData(bool open = true, HeroBattleChapterArgs at = {});
  void tryFetchData();
  void buildFetchData(Batch& batch);

  bool reqChestAward(int chapter_id, int mode, int star);
  bool reqStartFight(int chapter_id, int mode, int level_id);
  bool reqFightEnd(int chapter_id, int mode, int level_id, int star, std::vector<HeroBattleStarRow> additions = {});
  bool reqSweep(int chapter_id, int mode, int level_id, int method);
  bool reqReset(int level_id);

  // Builds the level's battle and starts the loading; false when the model lacks the level.
  bool startFight(int chapter_id, int mode, int level_id);
  void openHeroBattleScene(HeroBattleChapterArgs at = {});

  // The level dialog's and sweep screen's buttons: the checks, then the request. A refusal floats its reason.
  void tryFight(int level_id);
  void trySweep(int level_id, int method);
  // With `explain`, a refusal floats its reason; without, a refused offer shows nothing.
  void offerReset(int level_id, bool explain = true);

 private:
  void onCreate() override;
  void buildChapters();
  HeroBattleChapterData* chapter(int chapter_id, int mode);
  HeroBattleData* level(int level_id);
  HeroBattlePlace bestChapter(int mode) const;
  std::string eliteRemindKey() const;

  void onFetch(const TarvoProto::hero_battle::FetchRsp& reply, const std::optional<HeroBattleChapterArgs>& open);
  void applyMode(const TarvoProto::hero_battle::ModeProgress& progress, int mode);
  void onFightStart(int level_id);
  void onFightEnd(const TarvoProto::hero_battle::FightEndRsp& reply, int star,
                  const std::vector<HeroBattleStarRow>& additions);
  std::optional<HeroBattleChapterArgs> recordWin(int level_id, int star);
  void onFightLost(int level_id) const;
  void onSweep(const TarvoProto::hero_battle::SweepRsp& reply);
  void onReset(const TarvoProto::hero_battle::ResetRsp& reply);
  void onChestAward(const TarvoProto::hero_battle::ChsetAwardRsp& reply);
  HeroBattleChapterArgs lossArgs(int level_id) const;

  Chapters com_chapter_list_;
  Chapters eltie_chapter_list_;
  mutable std::optional<HeroBattlePlace> pre_com_chapter_info_;  // none while dirty
  mutable std::optional<HeroBattlePlace> pre_eltie_chapter_info_;
  bool data_ready_ = false;
  std::optional<bool> new_elite_remind_;
  std::pair<int, int> com_battle_{};  // the last fetch's current level and chapter; kept, and read by nobody
  std::pair<int, int> eltie_battle_{};
};

inline HeroBattleProxy& retrieveHeroBattleProxy() { return retrieveProxy<HeroBattleProxy>(); }

}  // namespace tarvo
