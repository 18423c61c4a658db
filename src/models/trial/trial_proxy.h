// The trial: fifteen rivals in three areas of five, fought in order with one attack deck. Nothing heals between
// fights: each hero keeps the health and energy its last trial fight left it, a dead one stays out of the deck until
// a reset, and a rival who wins keeps its wounds for the next attempt. A won trial's chest must be claimed before the
// next trial opens. Resets, some granted and more bought with diamonds under the VIP cap, restore everything.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/facade.h"
#include "frame/verdict.h"
#include "models/deck/mode_deck.h"
#include "models/trial/trial_data.h"

namespace TarvoProto::expedition {
class ExpeditionInfo;
class ChestRsp;
class FightStartRsp;
}  // namespace TarvoProto::expedition

namespace tarvo {

class Fight;

// What the player's side brings to a trial fight.
struct TrialAttackDeck {
  std::vector<UnitData> cards;  // with their carried health and energy
  std::optional<UnitData> lord;
  std::vector<LordInfo> lords;
};

class TrialProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.TrialProxy";
  static constexpr int AREA_TRIAL_NUM = 5;
  static constexpr int TRIAL_MAX_NUM = 15;

  static int areaOf(int trial_id) { return (trial_id + AREA_TRIAL_NUM - 1) / AREA_TRIAL_NUM; }

  Verdict isOpenTrialSys() const;
  bool dataReady() const { return data_ready_; }
  bool isCurTrial(int trial_id) const;
  bool isEmptyDeck() const { return deckVO().isEmptyDeck(); }
  bool isPassAllTrial() const;
  int timesReset() const { return data_ready_ ? reset_times_ : 0; }
  int timesMaxBuyReset() const;
  // With the question, formatted with the price and the counts, when a purchase is left.
  std::pair<Verdict, std::string> isCanBuyResetTimes() const;
  std::optional<int> nextResetPrice() const;
  const TrialEnemyData* dataTrialByID(int trial_id) const;
  // Positions 1 to 5; empty for an area that is not there.
  std::vector<const TrialEnemyData*> listTrialByAreaID(int area) const;
  bool isDieByCardID(int card_id) const;
  std::optional<TrialHpInfo> getMineHeroInfo(int card_id) const;
  // Out of 100 each: full and empty when the card has no record.
  CardWounds heroWounds(int card_id) const;
  bool checkCanReset() const { return true; }
  std::optional<int> curTrialID() const { return cur_trial_id_; }
  int openLevel() const { return open_lv_; }
  const DeckVO& deckVO() const { return *decks_->decks().front(); }
  // The area to show: that of the current trial, or of an unclaimed chest just before it.
  int currentArea() const;

  // The fetch whose reply opens the trial scene.
  bool reqFetchData();
  // Once, quietly, when the trial is open: the state for the reminders.
  void tryReqFetchData();
  bool reqBuyTimes();
  bool reqSaveDeck(const std::vector<int>& card_ids, int laird_id);
  bool reqFetchChest(int trial_id);
  bool reqGetChest(int trial_id);
  bool reqStartFight(int trial_id);
  bool reqFightResult(int trial_id, const TrialHpMap& mine, const TrialHpMap& enemy, bool win);
  bool reqResetTrial();
  // The reset button: a confirm unless all is done, and a purchase offer when no reset is left.
  void offerReset();
  void offerBuyReset();

  // The deck scene lends the attack deck to the editor, and saves it on leaving when it changed.
  ModeDeckArgs deckSceneArgs();
  void startEditDeck() { decks_->snapshot(); }
  void saveDeck();
  void gotoCurrentArea(bool open);
  void openTrialLayer(int area);
  void checkAreaEnd(int area);
  // What the fight left each card of a side: its health share, at least 1 for a living unit, and its energy.
  static TrialHpMap makeDeckAliveInfo(const Fight& fight, const std::vector<int>& deck, Camp camp, bool by_time);
  TrialAttackDeck getAttackDeck() const;

 private:
  void onCreate() override;
  DeckVO& deck() { return *decks_->decks().front(); }
  void makeTrialInfo(const TarvoProto::expedition::ExpeditionInfo& info);
  void onFetchTrialInfo(const TarvoProto::expedition::ExpeditionInfo& info, bool open);
  void onPreviewChest(const TarvoProto::expedition::ChestRsp& reply);
  void onClaimChest(const TarvoProto::expedition::ChestRsp& reply);
  void onStartFight(int trial_id, const TarvoProto::expedition::FightStartRsp& reply);
  void startTrialFight(const TrialEnemyData& trial, CampSetup enemy);
  void onFightResult(int trial_id, const TrialHpMap& mine, const TrialHpMap& enemy, bool win);

  bool data_ready_ = false;
  int open_lv_ = 0;
  std::shared_ptr<ModeDecks> decks_;
  TrialHpMap hero_info_library_;
  std::map<int, TrialEnemyData> trial_list_;
  std::optional<int> cur_trial_id_ = 1;
  int reset_times_ = 0;
  int buy_times_ = 0;
};

inline TrialProxy& retrieveTrialProxy() { return retrieveProxy<TrialProxy>(); }

}  // namespace tarvo
