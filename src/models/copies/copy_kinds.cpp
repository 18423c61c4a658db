/*
 * Holds the rules for a kind's opening days, its deck on the wire, its battle and the sale of
 * attempts. On the wire a deck is one flat list of ids, in which the laird is told from the cards
 * by its id range alone, so reading and writing must agree on that range.
 */
#include "models/copies/copy_kinds.h"

#include "base/log.h"
#include "base/strings.h"
#include "config/client_localize.h"
#include "models/deck/deck_proxy.h"
#include "models/fight/battle_launch.h"
#include "proto/resource.h"

namespace tarvo {
namespace {

constexpr int LORD_FIRST = 500;
constexpr int LORD_LAST = 999;

}  // namespace

// Looks at the first part alone to find "every day": an empty text, "0" and even "0_3" open all
// seven days.
WeekdayOpening kindOpening(const std::string& text) {
  const std::vector<std::string> days = split(text, '_');
  if (days.empty() || trim(days.front()).empty() || trim(days.front()) == "0")
    return WeekdayOpening({1, 2, 3, 4, 5, 6, 7});
  return WeekdayOpening::parse(text);
}

bool isLordId(int id) { return id >= LORD_FIRST && id <= LORD_LAST; }

// The ids 12, 503, 0, 7 give cards 12 and 7, in that order, with laird 503. Zero and negative ids
// are empty places; of several lairds the last one counts.
void loadWireDeck(DeckVO& deck, const google::protobuf::RepeatedField<std::int32_t>& ids) {
  std::vector<int> card_ids;
  int laird_id = 0;
  for (const int id : ids) {
    if (isLordId(id)) {
      laird_id = id;
    } else if (id > 0) {
      card_ids.push_back(id);
    }
  }
  retrieveDeckProxy().loadDeck(deck, card_ids, laird_id);
}

void putWireDeck(pb::resource::SaveDeckReq& save, const std::vector<int>& card_ids, int laird_id) {
  for (const int id : card_ids) save.mutable_attackdeack()->add_card(id);
  // The laird goes in even when it is 0, which loadWireDeck skips on the way back.
  save.mutable_attackdeack()->add_card(laird_id);
}

Verdict modeOpen(int open_lv) {
  if (retrievePlayerProxy().playerLevel() < open_lv) return refuse("COPIES_SYS_OPEN_TIPS", open_lv);
  return ALLOWED;
}

std::optional<FightParams> kindBattle(int type, int level_id, const DeckVO& deck) {
  FightParams params = styledParams(MODE_PVE, BATTLE_PARAM_PVE, type == 1 || type == 3 ? MAP_COMMON : MAP_COMMON_1);
  if (const Result<> taken = takeLevel(params, level_id, {.stories = false, .scripted_up_to = 0}); !taken) {
    logError("Error challenge id : {}", level_id);
    return std::nullopt;
  }
  for (const CardPtr& card : deck.unit_list) params.battle.player.deck.push_back(*card);
  if (deck.getLaird()) params.battle.player.laird_unit = *deck.getLaird();
  return params;
}

void offerKindAttempt(const Owner& owner, std::pair<Verdict, int> can_buy, std::string question, int vip_privilege,
                      bool only_if_can, std::function<void()> buy) {
  const auto& [verdict, price] = can_buy;
  // A refusal either ends here silently or goes on without a price, which leaves offerAttempt the
  // none_left text to tell.
  if (!verdict && only_if_can) return;
  offerAttempt(owner,
               {.price = verdict ? std::optional(price) : std::nullopt,
                .confirm = std::move(question),
                .confirm_label = tr("ARENA_BUY"),
                .vip_privilege = vip_privilege,
                .none_left = "COPIES_BUY_TIMES_MAX"},
               std::move(buy));
}

}  // namespace tarvo
