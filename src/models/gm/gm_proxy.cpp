/*
 * Turns each command into one request made of a target type, an operation and, where needed, an id
 * and a single numbered value. The public methods hold only this mapping, and opt() does the
 * sending for all of them. Nothing is changed locally when a command returns: the reply goes to
 * onOpt(), which hands the change to the feature registry so that the data is fetched again.
 */
#include "models/gm/gm_proxy.h"

#include <array>

#include "base/log.h"
#include "frame/feature_registry.h"
#include "frame/request.h"
#include "proto/gm.h"

namespace tarvo {

using namespace pb::gm;

// The first number in Value picks the attribute and the second is its new value, so setVIPLv(6)
// fills only param3, with 6.
void GMProxy::setPlayerLevel(int level) { opt(CSGMOptType_Player, CSGMOptSecType_NULL, {}, Value{1, level}); }
void GMProxy::setPlayerExp(int exp) { opt(CSGMOptType_Player, CSGMOptSecType_NULL, {}, Value{2, exp}); }
void GMProxy::setVIPLv(int level) { opt(CSGMOptType_Player, CSGMOptSecType_NULL, {}, Value{3, level}); }
void GMProxy::setVIPExp(int exp) { opt(CSGMOptType_Player, CSGMOptSecType_NULL, {}, Value{4, exp}); }
void GMProxy::setTFCount(int count) { opt(CSGMOptType_Player, CSGMOptSecType_NULL, {}, Value{5, count}); }
void GMProxy::setPlayerFullLevel() { opt(CSGMOptType_Player, CSGMOptSecType_Top); }

// The numbering starts afresh for each type: 1 is gold here but the level for a player, so a
// number means something only together with its type.
void GMProxy::setGold(int amount) { opt(CSGMOptType_Res, CSGMOptSecType_NULL, {}, Value{1, amount}); }
void GMProxy::setWood(int amount) { opt(CSGMOptType_Res, CSGMOptSecType_NULL, {}, Value{2, amount}); }
void GMProxy::setStone(int amount) { opt(CSGMOptType_Res, CSGMOptSecType_NULL, {}, Value{3, amount}); }
void GMProxy::setDiamond(int amount) { opt(CSGMOptType_Res, CSGMOptSecType_NULL, {}, Value{4, amount}); }
void GMProxy::fullResource() { opt(CSGMOptType_Res, CSGMOptSecType_Full); }

void GMProxy::setBuildingLevel(int building_id, int level) {
  opt(CSGMOptType_Build, CSGMOptSecType_NULL, building_id, Value{1, level});
}
void GMProxy::allBuildingFullGrowth() { opt(CSGMOptType_Build, CSGMOptSecType_AllTop); }

void GMProxy::setCardLevel(int card_id, int level) {
  opt(CSGMOptType_Card, CSGMOptSecType_NULL, card_id, Value{1, level});
}
void GMProxy::setCardStar(int card_id, int star) {
  opt(CSGMOptType_Card, CSGMOptSecType_NULL, card_id, Value{2, star});
}
void GMProxy::setCardExtLevel(int card_id, int level) {
  opt(CSGMOptType_Card, CSGMOptSecType_NULL, card_id, Value{3, level});
}
void GMProxy::setCardGradationLevel(int card_id, int level) {
  opt(CSGMOptType_Card, CSGMOptSecType_NULL, card_id, Value{4, level});
}
// Top raises the one card named by the id, while AllTop goes without an id.
void GMProxy::cardFullGrowth(int card_id) { opt(CSGMOptType_Card, CSGMOptSecType_Top, card_id); }
void GMProxy::allCardFullGrowth() { opt(CSGMOptType_Card, CSGMOptSecType_AllTop); }

void GMProxy::addItem(int item_id, int count) { opt(CSGMOptType_Item, CSGMOptSecType_NULL, item_id, Value{1, count}); }
void GMProxy::fullItems() { opt(CSGMOptType_Item, CSGMOptSecType_Full); }
void GMProxy::clearItems() { opt(CSGMOptType_Item, CSGMOptSecType_EmptyBag); }

// The challenge goes in the id and its type in param1, the reverse of the argument order.
// fullChallenge() has no id and still passes the type in param1, whereas fullTrain() passes its
// type as the id.
void GMProxy::setChallenge(int type, int challenge_id) {
  opt(CSGMOptType_Challenge, CSGMOptSecType_NULL, challenge_id, Value{1, type});
}
void GMProxy::fullChallenge(int type) { opt(CSGMOptType_Challenge, CSGMOptSecType_Top, {}, Value{1, type}); }

void GMProxy::setTrainLv(int train_type, int level) {
  opt(CSGMOptType_Train, CSGMOptSecType_NULL, train_type, Value{1, level});
}
void GMProxy::fullTrain(int train_type) { opt(CSGMOptType_Train, CSGMOptSecType_Top, train_type); }
void GMProxy::fullAllTrain() { opt(CSGMOptType_Train, CSGMOptSecType_AllTop); }

void GMProxy::setUnionLv(int level) { opt(CSGMOptType_Lm, CSGMOptSecType_NULL, {}, Value{1, level}); }

void GMProxy::setTreasureLevel(int treasure_id, int level) {
  opt(CSGMOptType_Treasure, CSGMOptSecType_NULL, treasure_id, Value{1, level});
}
void GMProxy::setTreasureFullGrowth(int treasure_id) { opt(CSGMOptType_Treasure, CSGMOptSecType_Top, treasure_id); }
void GMProxy::allTreasureFullGrowth() { opt(CSGMOptType_Treasure, CSGMOptSecType_AllTop); }
void GMProxy::setTILevel(int part_id, int level) {
  opt(CSGMOptType_TreasurePart, CSGMOptSecType_NULL, part_id, Value{1, level});
}
void GMProxy::setTIFullGrowth(int part_id) { opt(CSGMOptType_TreasurePart, CSGMOptSecType_Top, part_id); }
void GMProxy::allTIFullGrowth() { opt(CSGMOptType_TreasurePart, CSGMOptSecType_AllTop); }

void GMProxy::opt(OptType type, OptSecType sec_type, std::optional<int> id, std::optional<Value> value) {
  logInfo("GM {} {}", OptType_Name(type), OptSecType_Name(sec_type));
  auto change = request(*this, pb::CSGMCmd_Opt);
  change->set_opttype(type);
  change->set_optsectype(sec_type);
  // Tests presence, not value, so an id of 0 is still set.
  if (id) change->set_id(*id);
  if (value) {
    // Param numbers count from 1 and the array from 0: Value{3, 6} takes index 2, which is
    // set_param3. For a number outside 1 to 5, at() throws before anything is sent.
    constexpr std::array SETTERS{&OptReq::set_param1, &OptReq::set_param2, &OptReq::set_param3, &OptReq::set_param4,
                                 &OptReq::set_param5};
    ((*change).*SETTERS.at(value->param - 1))(value->value);
  }
  change.send([this](const OptRsp& reply) { onOpt(reply); });
}

// The features concerned declare what they fetch again; the reply may come after the panel has closed, or after a
// relogin.
void GMProxy::onOpt(const OptRsp& reply) const {
  // Type and id come from the reply, so nothing has to remember which command was sent, even with
  // several under way.
  featureRegistry().afterGmChange({.type = reply.opttype(), .sec_type = reply.optsectype(), .id = reply.id()});
}

}  // namespace tarvo
