// Endless waves: one deck kept on the server, a few attempts a day, each a battle of waves from a start wave until the
// battle ends; the server credits the last wave passed. Wave chests unlock as the best wave reaches them and are
// claimed in order; from the sweep wave on an attempt may be swept. The mode's timed activity ranks the best waves of
// its period and gives supply gifts for wave targets.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "frame/facade.h"
#include "frame/verdict.h"
#include "models/deck/mode_deck.h"
#include "models/forever_fight/gift_data.h"
#include "models/rank/rank_data.h"

namespace TarvoProto::fight_to_end {
class FetchRsp;
class FetchRankRsp;
class FetchSupplyRsp;
class ItemsRsp;
class GetSupplyRsp;
class WaveItemsRsp;
}  // namespace TarvoProto::fight_to_end

namespace tarvo {

class Fight;
struct FightForeverRandomEventRow;

// A place of the activity's ranking with its reward. A place that nobody holds has only its rank.
struct ForeverFightRankRow {
  RankEntry entry{};
  ItemList drop_items{};
};

class ForeverFightProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.ForeverFightProxy";
  static constexpr int ENEMY_CARD = 15;  // the hero that stands for the waves
  static constexpr int RANK_TYPE = 10;
  static constexpr int BLOCK = 5;  // waves of the start rule
  static constexpr int START_FIGHT = 1;
  static constexpr int SWEEP = 2;

  const DeckVO& deckVO() const { return *decks_->decks().front(); }
  int openLevel() const { return open_level_; }
  int timesMax() const { return free_times_; }
  // Both none before the first fetch.
  std::optional<int> timesFight() const;
  std::optional<int> levelMaxPass() const;
  int levelStartFightByPlayerLevel() const;
  int levelStartFight() const;
  std::optional<int> levelNextAward() const { return next_award_wave_; }
  int gotAwardWave() const { return got_award_wave_; }
  bool dataReady() const { return data_ready_; }

  Verdict isOpenSys() const;
  Verdict isCanFight() const;
  bool isCanFightByDeck() const { return !deckVO().unit_list.empty(); }
  bool isCanFightByTimes() const { return remain_times_ > 0; }
  Verdict isCanSweep() const;
  bool isCanSweepByPassWave() const { return max_wave_ >= sweep_wave_; }
  bool isCanGetAward() const { return next_award_wave_ && max_wave_ >= *next_award_wave_; }
  // Three blessings drawn by weight, without repeats; all of them when there are no more.
  static std::vector<const FightForeverRandomEventRow*> randomBuffs();
  // The waves that a battle has passed so far, counted from wave 1.
  static int passedWaves(const Fight& fight);

  // The activity. A stale list is asked for quietly and reads as empty until its reply tells.
  const ActivityForverFightGiftDataVO* dataActivitySupplyByID(int id) const;
  const std::vector<ForeverFightRankRow>& listActivityRankData();
  std::vector<const ActivityForverFightGiftDataVO*> listActivitySupplyData();
  int waveActivity() const { return activity_mine_wave_; }
  int waveActivityOffset() const { return activity_mine_offset_wave_; }
  int rankActivity() const { return activity_mine_rank_; }
  int rankActivityOffset() const { return activity_mine_offset_rank_; }

  // With `open` the reply opens the info scene. Each request remembers its own.
  bool reqFetchData(bool open = true);
  // Once, quietly, while nothing was fetched and the mode is open.
  void tryFetchData();
  bool reqStartFight();
  bool reqSweeping();
  bool reqEndFight(int wave);
  // The next chest when none is named.
  bool reqGetAward(std::optional<int> wave = {});
  bool reqSetDeck(const std::vector<int>& ids);

  // The deck scene lends the deck to the editor; leaving sends it, changed or not.
  ModeDeckArgs deckSceneArgs();
  void saveDeck();

  bool reqFetchActivityRankData(bool open = true);
  bool reqFetchActivitySupplyData(bool open = true);
  bool reqGetActivitySupply(int id);
  // Both lists go stale, and the page's is fetched for the screen: 1 the ranking, else the supplies.
  void reqOpenActivityLayer(int page = 1);
  // The server's supply reminder.
  void onActivitySupllyChg();
  // The activity's lists from their replies, as they come; `open` opens the activity's screen once they are complete.
  void onFetchActivityRank(const TarvoProto::fight_to_end::FetchRankRsp& reply, bool open);
  void onFetchActivitySupply(const TarvoProto::fight_to_end::FetchSupplyRsp& reply, bool open);
  void checkSupplyRemind();

 private:
  void onCreate() override;
  DeckVO& deck() { return *decks_->decks().front(); }
  void setGotAwardWave(int wave);
  void onFetchData(const TarvoProto::fight_to_end::FetchRsp& reply, bool open);
  void onStartFight(int type, const TarvoProto::fight_to_end::ItemsRsp& reply);
  bool startFight();
  void onEndFight(const TarvoProto::fight_to_end::WaveItemsRsp& reply);
  void onGetAward(const TarvoProto::fight_to_end::WaveItemsRsp& reply);
  void onGethActivitySupply(const TarvoProto::fight_to_end::GetSupplyRsp& reply);
  void openActivityLayer();

  std::shared_ptr<ModeDecks> decks_;
  int open_level_ = 0;
  int free_times_ = 0;
  int sweep_wave_ = 0;
  int remain_times_ = 0;
  int max_wave_ = 0;
  int got_award_wave_ = 0;
  std::optional<int> next_award_wave_;
  bool data_ready_ = false;

  std::vector<ForeverFightRankRow> activity_rank_datas_;
  int activity_mine_rank_ = 0;
  int activity_mine_wave_ = 0;
  int activity_mine_offset_rank_ = 0;
  int activity_mine_offset_wave_ = 0;
  std::map<int, ActivityForverFightGiftDataVO> activity_supply_datas_;
  bool activity_rank_dirty_ = true;
  bool activity_supply_dirty_ = true;
};

inline ForeverFightProxy& retrieveForeverFightProxy() { return retrieveProxy<ForeverFightProxy>(); }

}  // namespace tarvo
