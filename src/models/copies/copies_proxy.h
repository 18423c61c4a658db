// The material copies: three kinds of daily fight for materials, each open on weekdays of the server's calendar, with
// its own difficulties, attempts a day, attempts bought with diamonds and an attack deck limited to some races. A won
// level can then be swept. The model owns the resource channel, which the rune copies share.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "frame/facade.h"
#include "frame/verdict.h"
#include "models/deck/mode_deck.h"
#include "models/flows/daily_mode.h"

namespace TarvoProto::resource {
class FetchRsp_Info;
}  // namespace TarvoProto::resource

namespace tarvo {

struct ResourceLvInfoRow;
struct ResourceLvDataRow;

struct CopiesLevel {
  int level = 0;
  const ResourceLvDataRow* config = nullptr;
  bool is_sweep = false;
};

struct CopiesData {
  int copies_type = 0;
  const ResourceLvInfoRow* config = nullptr;
  std::map<int, CopiesLevel> lv_data_tab;  // by level number
  WeekdayOpening open_time;
  std::vector<int> deck_race;  // the races the deck may hold
  DeckPtr deck;
  int times = 0;      // attempts used today
  int buy_times = 0;  // attempts bought today
};

class CopiesProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.CopiesProxy";

  Verdict isOpenSys() const;
  int openLevel() const { return open_lv_; }
  const CopiesData* dataCopies(int type) const;
  const CopiesLevel* dataLevel(int type, int level) const;
  bool dataReady() const { return data_ready_; }
  Verdict isUnlockCopies(int type) const;
  Verdict isTodayOpenCopies(int type) const;
  int timesTatolCopies(int type) const;
  int timesRemainCopies(int type) const;
  int timesAllCanChallenge() const;
  int timesMaxBuy() const;
  // With the question and the price when allowed.
  std::pair<Verdict, int> isCanBuyCopiesTimes(int type, std::string* question = nullptr) const;
  bool checkCanChallengeOrSweepByTimes(int type) const { return timesRemainCopies(type) > 0; }
  Verdict checkCanChallengeOrSweep(int type, int level) const;

  bool reqFetchData(int type);
  void reqFetchAllData(bool no_open = false);
  void reFetchSvTimeAndAllData();
  void tryReqFetchAllData(bool force = false);
  void startEditDeck(int type);
  bool checkEditDeckHasChg() const;
  void saveDeck();
  bool reqSaveAttackDeck(int type, const std::vector<int>& card_ids, int laird_id);
  bool reqStartChallenge(int type, int level);
  // The battle of a level whose start the server took; again after a defeat.
  bool startChallenge(int type, int level);
  bool retryChallenge(int type, int level);
  bool reqChallengeDone(int type, int level, bool win);
  bool reqSweep(int type, int level);
  bool reqBuyTimes(int type);
  // The buy button: the question, then the store for a player short of diamonds, or the purchase. With none left, the
  // VIP notice, or nothing at all when only offered if one can be bought.
  void offerBuyTimes(int type, bool only_if_can = false);
  void openMaterialCopiesLayer();
  // The deck editor on the kind's deck alone, its races limited; leaving it saves a changed deck.
  void openDeckScene(int type);

 private:
  void onCreate() override;
  CopiesData* copies(int type);
  void onFetched(const TarvoProto::resource::FetchRsp_Info& info);
  void countFetched();

  std::map<int, CopiesData> copies_data_;
  int open_lv_ = 0;
  std::map<int, std::map<int, int>> buy_times_configs_;  // diamonds by kind, then purchase number
  bool data_ready_ = false;
  int delay_reference_count_ = 0;
  bool is_not_open_ = false;
  int cur_edit_copies_type_ = 0;
  std::vector<int> cur_edit_old_cards_;
  int cur_edit_old_laird_ = 0;
  std::pair<int, int> save_challenge_{};
  std::pair<int, int> save_sweep_{};
};

inline CopiesProxy& retrieveCopiesProxy() { return retrieveProxy<CopiesProxy>(); }

}  // namespace tarvo
