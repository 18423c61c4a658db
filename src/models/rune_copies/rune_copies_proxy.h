// The rune vaults: three kinds of daily fight built like the material copies, with tables of their own. A level is
// named on the wire by its row; one price ladder serves every kind; a kind's deck may be limited to kinds of hero, and
// the enemies of the first two kinds fight under the kind's buff. The messages travel on the copies' resource channel.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame/facade.h"
#include "frame/verdict.h"
#include "models/bag/bag_item.h"
#include "models/deck/deck_vo.h"
#include "models/flows/daily_mode.h"

namespace TarvoProto::resource {
class FetchRsp_Info;
}  // namespace TarvoProto::resource

namespace tarvo {

struct RuneLevelInfoRow;
struct RuneLevelDataRow;

struct RuneCopiesLevelData {
  int level_id = 0;  // the row, which names the level on the wire
  const RuneLevelDataRow* config = nullptr;
  bool is_sweep = false;

  void setSweepEnabled(bool flag) { is_sweep = flag; }
  bool isSweepEnabled() const { return is_sweep; }
};

class RuneCopiesData {
 public:
  explicit RuneCopiesData(const RuneLevelInfoRow& row);

  int copies_type = 0;
  const RuneLevelInfoRow* config = nullptr;
  std::map<int, RuneCopiesLevelData> level_datas;  // by level number
  WeekdayOpening open_time;
  std::vector<int> hero_types;
  DeckPtr deck_vo;
  int times = 0;
  int buy_times = 0;

  void setDataWithCSCode(const TarvoProto::resource::FetchRsp_Info& info);
  DeckVO& getDeckVO() const { return *deck_vo; }
  const RuneCopiesLevelData* levelDataByLevel(int level) const;
  void doChallengeOnce(int level);
  int timesTotal() const;
  int timesChallenge() const { return times; }
  int timesRemainChallenge() const { return timesTotal() - times; }
  std::vector<const RuneCopiesLevelData*> listLevelData() const;
  const std::vector<CardPtr>& listDeckList() const { return deck_vo->unit_list; }
  std::vector<int> listDeckCardIds() const { return deck_vo->getCardIds(); }
  const std::vector<int>& listAvailableHeroType() const { return hero_types; }
  const ItemList& listDisplayItems() const;
  // Whether the deck may hold the card: one of the hero kinds allowed takes it. Kind 1 takes units of attack type 2,
  // kind 2 those of attack type 1, kind 3 heroines.
  bool admits(const UnitData& card) const;

 private:
  mutable std::optional<ItemList> display_items_;
};

class RuneCopiesProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.RuneCopiesProxy";
  static constexpr int DECK_RACES = 5;  // the sixth race never fights here

  int openLevel() const { return open_lv_; }
  Verdict isOpenSys() const;
  bool dataReady() const { return data_ready_; }
  const RuneCopiesData* dataCopies(int type) const;
  const RuneCopiesLevelData* dataCopiesLevel(int type, int level) const;
  Verdict isUnlockCopies(int type) const;
  Verdict isTodayOpenCopies(int type) const;
  int timesTotalCopies(int type) const;
  int timesRemainCopies(int type) const;
  int timesAllCanChallenge() const;
  int timesMaxBuy() const;
  // With the question and the price when allowed.
  std::pair<Verdict, int> isCanBuyCopiesTimes(int type, std::string* question = nullptr) const;
  bool checkCanChallengeOrSweepByTimes(int type) const { return timesRemainCopies(type) > 0; }
  Verdict checkCanChallengeOrSweep(int type, int level) const;

  bool reqFetchData(int type);
  void reqFetchAllCopiesData(bool open = true);
  void tryFetchData();
  void reqOpenRuneCopiesLayer() { reqFetchAllCopiesData(true); }
  void openRuneCopiesLayer();
  void openRuneCopiesDifferentLayer(int type);
  void openDeckScene(int type);
  bool reqStartFight(int type, int level);
  bool reqFightEnd(int type, int level, bool win);
  bool reqSweeping(int type, int level);
  bool reqBuyTimes(int type);
  bool reqSaveDeck(int type, const std::vector<int>& card_ids, int laird_id);
  bool startFight(int type, int level);
  bool retryChallenge(int type, int level) { return startFight(type, level); }
  void startEditDeck(int type);
  void saveDeck(int type);
  // Another kind, another lord, another number of cards, or a card not among those remembered; order alone is none.
  bool checkEditDeckHasChg(int type, const std::vector<int>& card_ids, int laird_id) const;
  // The purchase's question, then the store or the purchase; with none left, the VIP notice unless only if it can.
  void offerBuyTimes(int type, bool only_if_can = false);

 private:
  void onCreate() override;
  RuneCopiesData* copies(int type);
  void countFetched();

  std::map<int, RuneCopiesData> copies_datas_;
  int open_lv_ = 0;
  bool data_ready_ = false;
  int delay_reference_count_ = 0;
  bool is_open_layer_ = false;
  std::pair<int, int> save_challenge_{};
  std::pair<int, int> save_sweep_{};
  int save_edit_deck_type_ = 0;
  int save_edit_laird_id_ = 0;
  std::vector<int> save_edit_card_ids_;
};

inline RuneCopiesProxy& retrieveRuneCopiesProxy() { return retrieveProxy<RuneCopiesProxy>(); }

}  // namespace tarvo
