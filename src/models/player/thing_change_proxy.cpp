/*
 * Spreads one pushed report of gains and spends over the models. A table pairs player fields with
 * the message's presence tests and getters, so that the fields that were sent reach PlayerProxy
 * together, as one batch. Item counts then go to the bag, new card ids to the deck, and card items
 * to the bag's onDrawCardToPiece. The handler is registered when the proxy is created, so the
 * proxy has to be retrieved before a push can be heard.
 */
#include "models/player/thing_change_proxy.h"

#include "base/log.h"
#include "frame/request.h"
#include "models/bag/bag_proxy.h"
#include "models/deck/deck_proxy.h"
#include "models/player/player_proxy.h"
#include "proto/thing.h"

namespace tarvo {
namespace {

using pb::thing::Change;
using Data = PlayerDataVO;

struct PushedField {
  PlayerField field;
  bool (Change::*present)() const;
  std::int32_t (Change::*value)() const;
};

constexpr PushedField PLAYER_CHANGE_LIST[] = {
    {&Data::act_power, &Change::has_actpower, &Change::actpower},
    {&Data::arena_coin, &Change::has_arenapoint, &Change::arenapoint},
    {&Data::curr_exp, &Change::has_roleexp, &Change::roleexp},
    {&Data::diamond, &Change::has_diamond, &Change::diamond},
    {&Data::equip_coin, &Change::has_drawingfragments, &Change::drawingfragments},
    {&Data::food, &Change::has_food, &Change::food},
    {&Data::gold, &Change::has_gold, &Change::gold},
    {&Data::honor, &Change::has_honor, &Change::honor},
    {&Data::master_coin, &Change::has_mastercoin, &Change::mastercoin},
    {&Data::player_level, &Change::has_rolelv, &Change::rolelv},
    {&Data::stone, &Change::has_stone, &Change::stone},
    {&Data::treasure_coin, &Change::has_treasurecoin, &Change::treasurecoin},
    {&Data::trial_coin, &Change::has_trailstone, &Change::trailstone},
    {&Data::trophy, &Change::has_trophy, &Change::trophy},
    {&Data::union_contribution, &Change::has_lmcontribution, &Change::lmcontribution},
    {&Data::vip_exp, &Change::has_vipexp, &Change::vipexp},
    {&Data::vip_lv, &Change::has_viplv, &Change::viplv},
    {&Data::war_coin, &Change::has_warcoin, &Change::warcoin},
    {&Data::wood, &Change::has_wood, &Change::wood},
};

// A field that is present with 0 is passed on as 0, while an absent one is left out and keeps its
// old value in the record. A push with gold 500 alone gives the single change {gold, 500}.
std::vector<PlayerChange> playerChanges(const Change& change) {
  std::vector<PlayerChange> changes;
  for (const auto& [field, present, value] : PLAYER_CHANGE_LIST) {
    if ((change.*present)()) changes.push_back({field, (change.*value)()});
  }
  return changes;
}

// An entry without its id or count is dropped and the rest still go on, so the result can be
// shorter than the list.
std::vector<ItemCountChange> itemCounts(const google::protobuf::RepeatedPtrField<Change::Item>& items) {
  std::vector<ItemCountChange> counts;
  for (const Change::Item& item : items) {
    if (item.has_itemid() && item.has_num()) {
      counts.push_back({item.itemid(), item.num(), item.isfull() == 1});
    } else {
      logWarn("Skipped a pushed item without its id or count");
    }
  }
  return counts;
}

void gameThingChangeHandle(const pb::thing::Ntf& push) {
  logDebug("=========== Thing change");
  const Change& change = push.ntfparam().change();
  if (const auto changes = playerChanges(change); !changes.empty()) retrievePlayerProxy().chgPlayerByList(changes);
  retrieveBagProxy().chgItems(itemCounts(change.items()));

  std::vector<int> card_ids;
  for (const Change::NewCard& card : change.cards()) card_ids.push_back(card.cardid());
  if (!card_ids.empty()) retrieveDeckProxy().chgUnitLibrary(card_ids);
  // This tests the raw list, so the bag can still get an empty one if the entries all lacked an id
  // or count.
  if (change.carditem_size() > 0) retrieveBagProxy().onDrawCardToPiece(itemCounts(change.carditem()));
}

}  // namespace

void ThingChangeProxy::onCreate() {
  onPush(*this, pb::CS_MSGID_THING_NTF, gameThingChangeHandle);
  retrieveItemManagerProxy();  // from now on it hears of shortages
}

}  // namespace tarvo
