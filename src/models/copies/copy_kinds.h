// What the material copies and the rune vaults share, kind by kind: the opening days, the deck on the wire, the gates,
// the battle of a level and the offer of an attempt.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame/verdict.h"
#include "models/deck/deck_vo.h"
#include "models/fight/fight_params.h"
#include "models/flows/daily_mode.h"
#include "models/player/player_proxy.h"

namespace google::protobuf {
template <typename Element>
class RepeatedField;
}  // namespace google::protobuf

namespace TarvoProto::resource {
class SaveDeckReq;
}  // namespace TarvoProto::resource

namespace tarvo {

// The days of a kind's table: an empty list, or one that starts with 0, opens every day.
WeekdayOpening kindOpening(const std::string& text);

bool isLordId(int id);

// The deck as the server keeps it: card ids, the lord's among them; 0 is an empty place.
void loadWireDeck(DeckVO& deck, const google::protobuf::RepeatedField<std::int32_t>& ids);
// The cards in deck order, then the lord id or 0.
void putWireDeck(TarvoProto::resource::SaveDeckReq& save, const std::vector<int>& card_ids, int laird_id);

// The mode opens at its level.
Verdict modeOpen(int open_lv);

// A kind (with its table row in `config` and its days in `open_time`) that exists and that the player's level reaches.
template <typename Kind>
Verdict kindUnlocked(const Kind* kind) {
  if (!kind) return refuse("COPIES_COPIES_UNOPEN");
  if (retrievePlayerProxy().playerLevel() < kind->config->open_lv)
    return refuse("COPIES_COPIES_LOCK", kind->config->open_lv);
  return ALLOWED;
}

// Also: the kind opens today.
template <typename Kind>
Verdict kindOpenToday(const Kind* kind) {
  if (Verdict unlocked = kindUnlocked(kind); !unlocked) return unlocked;
  if (!kind->open_time.isOpenToday()) return refuse("COPIES_COPIES_UNOPEN");
  return ALLOWED;
}

// The battle of the level with the kind's deck, on the kind's map: kinds 1 and 3 fight on the common map, the others on
// the second one. None when the level's row is wrong.
std::optional<FightParams> kindBattle(int type, int level_id, const DeckVO& deck);

// The buy button: the question, then the store for a player short of diamonds, or the purchase. With none left, the VIP
// notice, or nothing at all when only offered if one can be bought.
void offerKindAttempt(const Owner& owner, std::pair<Verdict, int> can_buy, std::string question, int vip_privilege,
                      bool only_if_can, std::function<void()> buy);

}  // namespace tarvo
