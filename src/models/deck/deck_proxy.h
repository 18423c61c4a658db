// The player's cards, lords and decks, and the rules and requests that raise them.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "frame/facade.h"
#include "frame/socket_mgr.h"
#include "frame/verdict.h"
#include "models/bag/item_manager_proxy.h"
#include "models/deck/card_data.h"
#include "models/deck/deck_vo.h"
#include "models/deck/routes.h"

namespace TarvoProto::card {
class FetchRsp;
class FetchDeckRsp;
}  // namespace TarvoProto::card

namespace tarvo {

struct EquipLvRow;

// What a check does about a missing item; it fails either way. SHOW opens a dialog with the held and the needed count,
// FETCH a way to get the item.
enum class WhenShort { NOTHING, FETCH, SHOW };

enum class RuneStrengthen { SINGLE_SINGLE = 1, SINGLE_MULTI, MULTI_MULTI };  // runes, then levels

// A card of the gallery, owned or not.
struct CardListEntry {
  int id = 0;
  bool have = false;
  // It is in a normal deck, an arena deck, the map's defence, a master-arena deck; `up` is any of these.
  bool pick = false;
  bool arena = false;
  bool editer = false;
  bool ma = false;
  bool up = false;
  CardPtr unit{};  // null unless owned
  const UnitInfoRow* config = nullptr;
};

// How near a hero's runes are to their next gradation.
enum class RuneReadiness { NONE, REACHABLE, PAID };

struct GradationCheck {
  Verdict verdict;  // yes when the hero or one of its runes can rise
  RuneReadiness readiness = RuneReadiness::NONE;
};

struct ActivationCost {
  int pieces = 0;
  int gold = 0;
};

// Each owned card is one shared object, which every reply rewrites in place.
class DeckProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.DeckProxy";

  bool dataReady() const { return card_data_ready_ && deck_data_ready_; }
  void reset();

  // ---- The library (card_library.cpp). Race 0 is any; cost 0 is any, and 6 is 6 or more.

  // Null unless owned.
  CardPtr dataCardUnitByID(int id) const;
  CardPtr dataLairdByID(int id) const;
  // Owned, and no lord.
  bool hasDeck(int id) const { return unit_library_.contains(id); }

  // Visible cards by cost, then race.
  std::vector<CardPtr> getCardLibrary(int race = 0, int cost = 0) const;
  std::vector<CardPtr> getCardLibraryByRacesAndPower(const std::vector<int>& races, int cost = 0) const;
  std::vector<CardListEntry> getCardsFromAll(int race = 0, int cost = 0, bool owned_only = false,
                                             bool heroes_only = false) const;
  std::vector<LairdListEntry> getAllLairds(const std::vector<int>& ids_in_use = {}) const;
  // These three put the highest id first.
  std::vector<CardPtr> getLibraryUnitList() const;
  std::vector<CardPtr> getLibraryLairdList() const;
  std::vector<LordInfo> getLairdInfoList() const;
  int getHeroNumByLevel(int level) const;
  CardPtr randomUnit(const std::set<int>& excluded = {}) const;
  // A card for display, in no library; null when the tables lack it.
  static CardPtr makeUnitDataByID(int id, int level = 1);

  // Lords do not count.
  int getCardsCEValue() const;
  void chcekCardsCEValue() const;

  // Stores a card of a reply; null when the tables lack it.
  CardPtr parseCardInfo(const TarvoProto::Card& card);
  // Cards that the player has gained: those that are new are fetched and queued for display.
  void chgUnitLibrary(const std::vector<int>& card_ids);

  // ---- The decks being edited: the three normal ones, or those that a mode has lent (deck_editing.cpp). Ids from 1.

  const std::vector<DeckPtr>& deckList() const { return editedDecks().decks; }
  DeckPtr getDeck(int deck_id) const;
  void setDeck(int deck_id, DeckPtr deck);
  int currentDeckId() const { return editedDecks().current_id; }
  // An id without a deck is ignored.
  void setCurrentDeckId(int deck_id) { editedDecks().select(deck_id); }
  // The same for the normal decks, whatever is lent.
  void setNormalDeckId(int deck_id) { normal_.select(deck_id); }
  DeckVO& getCurrDeckVO() const { return *getDeck(currentDeckId()); }
  const std::vector<CardPtr>& getCurrDeckList() const { return getCurrDeckVO().unit_list; }
  int getCurrentLairdID() const { return getCurrDeckVO().getLairdID(); }
  double getCurrDeckAvgCost() const { return getCurrDeckVO().avgCost(); }
  // In any of the decks; in the current one.
  bool hasPickDeck(int id) const;
  bool unitIsPicked(const UnitData& unit) const { return getCurrDeckVO().hasCard(unit.id); }

  // None of these saves.
  Verdict addUnitToCurrDeck(const CardPtr& unit) { return addUnitToDeck(currentDeckId(), unit); }
  Verdict addUnitToDeck(int deck_id, const CardPtr& unit);
  void removeCardFromCurrDeck(CardPtr unit);
  void cleanCurrentDeck();
  void setLairdIdToCurrDeck(int laird_id);
  void exchangeCardFromCurrDeck(int from, int to);
  // Adds the library's cards, cheapest first, until one does not fit; then saves, and clears the new marks.
  void fillCurrDeck();
  // Gives any deck the owned cards of these ids, and that lord or else the owned one of the highest id.
  void loadDeck(DeckVO& deck, const std::vector<int>& card_ids, int laird_id) const;

  // A mode's deck scene has the editor work on its own decks. False, and nothing happens, when that mode is already in
  // force (or, for the second, is not).
  bool lendDecks(EDIT_DECK_MODE mode, std::vector<DeckPtr> decks);
  bool returnDecks(EDIT_DECK_MODE mode);
  // A mode's deck scene: entering lends its decks, from deck 1, and remembers them; leaving gives the normal decks back
  // and has the mode save when its decks changed. Either does nothing when the mode is (or, leaving, is not) in force.
  void onEnterModeDeckScene(const ModeDeckArgs& args);
  void onExitModeDeckScene(const ModeDeckArgs& args);

  // ---- Requests (card_messages.cpp).

  void buildReqDeckInfo(Batch& batch);
  // Fetches all cards, and then the decks unless told not to. `done` runs after the last page of cards. Fetches
  // leave one after another.
  void reqDeckInfo(bool skip_decks = false, Callback<> done = {});
  void reqDeckList();
  void getCardInfo(int card_id);
  // False when nothing was sent: the deck is unchanged, or a mode's.
  bool saveCurrDeck();
  bool saveDeck(int deck_id);
  void reqSetUsingDeck(int deck_id);

  // These check first. The first two take heroes and lords.
  Verdict heroUpgrade(int card_id);
  Verdict heroUpStar(int card_id);
  Verdict magicUpgrade(int card_id, bool fetch = false);
  Verdict reqHeroPieceExchange(int card_id, int count, PieceKind kind = PieceKind::HERO);

  // These do not. Rune indexes count from 0.
  void reqHeroGradationUp(int card_id);
  void reqRuneStrengthenUp(int card_id, int rune_index, RuneStrengthen type);
  void reqRuneGradationUp(int card_id, int rune_index);
  void reqEquipUpgrade(int card_id);
  void reqActiveCard(int card_id);
  void reqBuildingAltarDraw();

  // ---- What can be raised now (card_rules.cpp). `fetch` is WhenShort::FETCH.

  Verdict checkHeroUpgrade(int card_id, WhenShort when_short = WhenShort::NOTHING) const;
  Verdict checkLairdUpgrade(int laird_id, WhenShort when_short = WhenShort::NOTHING) const;
  int getHeroUpNeedExpItemNumber(int card_id) const;

  Verdict checkCardOpenStarUp() const;
  Verdict checkHeroUpStar(int card_id, WhenShort when_short = WhenShort::NOTHING) const;
  Verdict checkLairdUpStar(int laird_id, WhenShort when_short = WhenShort::NOTHING) const;
  // A card's piece items, how many of them are held, and how many lead from that star to the next.
  std::vector<int> cardResIDs(int card_id) const;
  int cardRes(int card_id) const;
  int heroStarUpNeedRes(const UnitData& card, int star) const;

  Verdict checkMagicUpgrade(int card_id, bool fetch = false) const;

  Verdict checkCardRuneCanStrengthenUp(int card_id, bool fetch = false) const;
  // Slots count from 1.
  Verdict checkCardSingleRuneCanStrengthenUp(int card_id, int slot, bool fetch = false) const;
  // Gradation has no opening level.
  Verdict checkCardOpenGradation() const { return ALLOWED; }
  GradationCheck checkCardCanGradationUp(int card_id) const;

  Verdict checkCardOpenExclusive() const;
  Verdict checkCardCanUpgradeExclusive(int card_id, bool fetch = false) const;

  struct PieceCheck {
    bool enough = false;
    int held = 0;
    int need = 0;
    explicit operator bool() const { return enough; }
  };
  PieceCheck checkCanActiveByPiece(int card_id, bool fetch = false) const;
  bool checkCanActiveByGold(int card_id, bool fetch = false) const;
  ActivationCost cardActiveNeedRes(int card_id) const;
  Verdict checkLairdCanActive(int laird_id, bool fetch = false) const;
  Verdict isOpenLairdSys() const;

  // For badges and tasks.
  bool checkAllCradHaveUpgrade() const;
  bool checkAllCardCanActive() const;
  bool checkAllLairdCanActive() const;
  bool checkAllLairdCanUp() const;
  std::vector<int> listHeroCanUpgrade() const;
  std::vector<int> listHeroCanUpStar() const;
  std::vector<int> listHeroCanUpExclusive() const;

  // ---- Where a card's properties come from (card_properties.cpp).

  // What level, star and gradation give; speed, crit_damage and suck_blood are left 0.
  PropertySet listBasePropertyFromLevel(int hero_id, int level, int star, int gradation = 0) const;
  // What an owned hero has beyond that: from training, runes, equipment and treasures.
  PropertySet propertyFromBuildingAndStar(int card_id) const;
  // Ten-thousandths.
  PropertySet additionsByUnitExclusive(int unit_id, int exclusive_lv) const;
  const EquipLvRow* levelEquipConfigByUnitIDAndLv(int unit_id, int exclusive_lv) const;
  LairdProperty getLairdProperty() const;

  // ---- New cards: each is shown once, and marked until it has been looked at (new_cards.cpp).

  // New cards wait in the reveal queue (models/screens/reveal_queue.h) with the other reveals.
  // It is still to be shown, or not owned.
  bool hasActivate(int card_id) const;
  bool removeActivate(int card_id);
  void displayNewCardLayer(int card_id, Callback<> callback = {}, std::optional<NewCardOrigin> origin = {});
  // Each new-card layer calls it as it closes, before its callback.
  void onNewCardLayerExit();

  bool isNewCard(int card_id) const;
  bool hasNewCard() const { return !remind_cards_.empty(); }
  // Only visible heroes and lords get a mark. False when it had one.
  bool insertRemindCard(int card_id);
  bool removeRemindCard(int card_id);
  void reqRemoveRemidCard(const std::vector<int>& card_ids);
  void reqRemoveRemidAllCards();
  void clearRemindCard() { remind_cards_.clear(); }

 private:
  using Library = std::map<int, CardPtr>;

  struct DeckSet {
    std::vector<DeckPtr> decks;
    int current_id = 1;

    DeckPtr find(int deck_id) const;
    void select(int deck_id);
  };

  struct UpgradedCard {
    CardPtr unit;
    std::optional<UnitDataParam> old;
  };

  struct PendingFetch {
    bool skip_decks = false;
    Callback<> done{};
    int serial = 0;
  };

  void onCreate() override;

  const DeckSet& editedDecks() const { return edit_deck_mode_ == EDIT_DECK_MODE::NORMAL ? normal_ : lent_; }
  DeckSet& editedDecks() { return edit_deck_mode_ == EDIT_DECK_MODE::NORMAL ? normal_ : lent_; }
  static void insertInLibraryOrder(std::vector<CardPtr>& cards, const CardPtr& card);
  CardPtr storeCard(const TarvoProto::Card& card, bool visible);
  CardListEntry listEntry(int id, const UnitInfoRow& unit) const;
  std::vector<int> visibleHeroes(const std::function<bool(int)>& passes) const;

  void listenForCards();
  void sendNextFetch();
  std::function<void(int)> fetchRefusal(int serial);
  void onCardPage(const pb::card::FetchRsp& page);
  void onDecks(const pb::card::FetchDeckRsp& reply);
  void applyUpgrade(const TarvoProto::Card& card, const std::function<void(const UpgradedCard&)>& announce);

  bool insertActivate(int card_id);
  void showGainedCardOnce();

  Library unit_library_;
  Library laird_library_;
  mutable std::optional<int> cards_ce_value_;  // absent after a card was stored
  bool card_data_ready_ = false;
  bool deck_data_ready_ = false;
  std::deque<PendingFetch> pending_fetches_;  // the first is under way
  int last_fetch_serial_ = 0;

  DeckSet normal_;
  DeckSet lent_;
  EDIT_DECK_MODE edit_deck_mode_ = EDIT_DECK_MODE::NORMAL;

  std::set<int> already_activate_cards_;
  std::vector<int> remind_cards_;
};

inline DeckProxy& retrieveDeckProxy() { return retrieveProxy<DeckProxy>(); }

}  // namespace tarvo
