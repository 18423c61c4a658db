/*
 * Serves the player's own panel: it builds the lists of heads and frames from the config tables
 * and from what the player has unlocked, and turns the panel's actions into requests. The values
 * themselves live in PlayerProxy, and this class keeps just a ready flag. A head or name is
 * written there when the reply arrives, and the screens are notified after that. The guide's
 * progress comes with the panel's fetch and is handed to the newbie guide.
 */
#include "models/player_info/player_info_proxy.h"

#include <algorithm>
#include <tuple>

#include "config/config_reader.h"
#include "config/constants.h"
#include "config/head_info.h"
#include "config/tables/avatar_info_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/param_base_config.h"
#include "frame/analytics.h"
#include "frame/request.h"
#include "models/activity/activity_proxy.h"
#include "models/bag/routes.h"
#include "models/deck/deck_proxy.h"
#include "models/guide/newbie_guide.h"
#include "models/guide/newbie_map_proxy.h"
#include "models/login/login_proxy.h"
#include "models/player/game_data.h"
#include "models/player/player_proxy.h"
#include "models/player_info/notifications.h"
#include "models/qualifying/fight_proxy.h"
#include "proto/role_panel.h"

namespace tarvo {
namespace {

// Cards from this id on are monsters, summons and lords.
constexpr int FIRST_HERO_WITHOUT_HEAD = 100;

int highestQualifyingStage() { return retrieveFightProxy().historyStage(); }

}  // namespace

const PlayerDataVO& PlayerInfoProxy::rolepannelData() const { return retrievePlayerProxy().playerData(); }

// A nameModFlag of 0 gives the defaults, a first rename at price 0; any other value gives the
// configured price.
RenameTerms PlayerInfoProxy::chgNameData() const {
  if (rolepannelData().nameModFlag == 0) return {};
  return {.is_first = false, .price = configReader().param(Param::RENAME_PRICE)};
}

std::vector<HeadEntry> PlayerInfoProxy::listAllHeadData() const {
  std::vector<HeadEntry> heads;
  if (retrieveLoginProxy().isFacebookLogin()) heads.push_back({.have = true, .icon_res = "default", .fb_flag = true});
  const int role = rolepannelData().role;
  heads.push_back({.id = role, .have = true, .icon_res = utils::headIdToHeadRes(role)});

  for (const HeroDataRow& hero : configReader().rows(HERO_DATA_CONFIG)) {
    if (hero.hero_id >= FIRST_HERO_WITHOUT_HEAD || hero.visible != 1) continue;
    HeadEntry head{hero.hero_id, retrieveDeckProxy().hasDeck(hero.hero_id), utils::headIdToHeadRes(hero.hero_id)};
    // A hero whose id yields no picture name is left out of the list.
    if (!head.icon_res.empty()) heads.push_back(std::move(head));
  }
  // It has to be stable: the social picture and the role's head stay in front, and the heroes keep
  // the table's order within each group. Heroes 3 (not owned), 5 (owned) and 7 (not owned) come
  // out as 5, 3, 7.
  std::ranges::stable_partition(heads, &HeadEntry::have);
  return heads;
}

std::vector<HeadFrameEntry> PlayerInfoProxy::listAllHeadFrameData() const {
  std::vector<HeadFrameEntry> frames;
  for (const AvatarInfoRow& row : configReader().rows(AVATAR_INFO_CONFIG)) {
    // The entry points at the config row and does not copy it, so the row must outlive the list.
    frames.push_back({row.id, checkHeadFrameUnlock(row), &row});
  }
  // False sorts before true, so the default frame leads whether it is unlocked or not, and ids
  // order the frames within each group.
  std::ranges::sort(frames, {}, [](const HeadFrameEntry& frame) {
    return std::tuple(frame.id != PLAYER_HEAD_INFO_FRAME_ID_DEFAULT, !frame.is_unlock, frame.id);
  });
  return frames;
}

std::vector<HeadFrameEntry> PlayerInfoProxy::listHeadFrameByType(int type) const {
  std::vector<HeadFrameEntry> frames = listAllHeadFrameData();
  // The config pointer needs no null test, because listAllHeadFrameData sets it for each frame.
  std::erase_if(frames, [type](const HeadFrameEntry& frame) { return frame.config->type != type; });
  return frames;
}

bool PlayerInfoProxy::checkHeadFrameUnlock(const AvatarInfoRow& frame) const {
  using namespace HEAD_FRAME_REQUIRE_TYPE;
  if (frame.require == ACTIVITY_FIRST_CHARGE) {
    const ActivityInfoVO* first_charge = retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_FIRST_CHARGE);
    // An activity that the model does not know leaves the frame locked.
    return first_charge && first_charge->isDone();
  }
  // Each of these codes is one less than the stage that it names.
  if (frame.require >= QUALIFYING_STAGE_3 && frame.require <= QUALIFYING_STAGE_8) {
    // QUALIFYING_STAGE_3 has the code 2, so a highest stage of 3 unlocks its frame and a stage of
    // 2 does not.
    return highestQualifyingStage() > frame.require;
  }
  // A code outside the enum, such as 0, stays locked.
  return frame.require == DEFAULT;
}

void PlayerInfoProxy::reqPlayerInfo() {
  request(*this, pb::CSRolePannelCmd_Fetch).send([this](const pb::role_panel::FetchRsp& reply) { onFetch(reply); });
}

void PlayerInfoProxy::onFetch(const pb::role_panel::FetchRsp& reply) {
  const auto& panel = reply.roleinfo();
  // Rank and points are stored before the notification, so that its listeners read the new ones.
  retrievePlayerProxy().chgPlayerRank(panel.ranking());
  retrievePlayerProxy().chgPlayerPoints(panel.points());
  sendNotification(NOTI_ROLEPANNEL_INFO_CHANGED);
  player_info_data_ready_ = true;
  newbieGuide().fromBin(panel.guide());
  newbieGuide().fromOptionalBin(panel.guidemt100());
}

void PlayerInfoProxy::reqChgHead(int head_value) {
  auto change = request(*this, pb::CSRolePannelCmd_ModifyImg);
  change->set_image(head_value);
  change.send([head_value](const pb::role_panel::ModifyImgRsp& reply) {
    // The head in the reply wins; without one, the requested head counts as accepted.
    retrievePlayerProxy().chgPlayerHead(reply.has_newimg() ? reply.newimg() : head_value);
    sendNotification(NOTI_ROLEPANNEL_HEAD_CHANGED_REQUEST_SUCCESS);
  });
}

void PlayerInfoProxy::reqChgName(const std::string& name) {
  auto change = request(*this, pb::CSRolePannelCmd_ModifyName);
  change->set_name(name);
  // The handler holds its own copy of the name, since the caller's string may be gone when the
  // reply arrives.
  change.send([name] {
    retrievePlayerProxy().chgPlayerName(name);
    sendNotification(NOTI_ROLEPANNEL_NICK_CHANGED_REQUEST_SUCCESS);
  });
}

void PlayerInfoProxy::reqUseCDKey(const std::string& code) {
  auto redeem = request(*this, pb::CSRolePannelCmd_CDKey);
  redeem->set_key(code);
  redeem.send(
      [](const pb::role_panel::CDKeyRsp& reply) { utils::showGainItemsLayer(utils::unpackItemList(reply.list())); });
  // This stands outside the reply handler, so a code that is refused is reported too.
  retrievePlayerInfoGatherProxy().onClickCDKey(code);
}

void PlayerInfoProxy::reqSetVoice(int switch_value) {
  auto voice = request(*this, pb::CSRolePannelCmd_Voice);
  voice->set_swich(switch_value);
  voice.send();
}

void PlayerInfoProxy::reqSetGuideMsg(int value) {
  auto save = request(*this, pb::CSRolePannelCmd_Guide);
  save->set_guide(value);
  save.send();
}

void PlayerInfoProxy::reqCancelGuide(Callback<bool> callback) {
  auto skip = request(*this, pb::CSRolePannelCmd_CancelGuide);
  // The callback must hear of a failure as well, or its caller would go on waiting.
  skip.onFailure([callback](int result) {
    showErrorInfo(result);
    callback(false);
  });
  skip.send([this, callback](const pb::role_panel::CancelGuideRsp& reply) { onGuideSkipped(reply, callback); });
}

void PlayerInfoProxy::onGuideSkipped(const pb::role_panel::CancelGuideRsp& reply, const Callback<bool>& callback) {
  renewGuide();
  newbieGuide().fromBin(reply.guide());
  newbieGuide().fromOptionalBin(0);
  retrieveNewbieMapProxy().setInfo(static_cast<int>(retrieveNewbieMapProxy().listPoints().size()), 1, 1);
  // Experience depends on the level's presence: a reply without a level changes neither, and with
  // one both go to the record in a single batch.
  if (reply.has_level()) {
    retrievePlayerProxy().chgPlayerByList(
        {{&PlayerDataVO::curr_exp, reply.exp()}, {&PlayerDataVO::player_level, reply.level()}});
  }
  // The callback runs before the deck is requested, so it must not count on the new cards being
  // there yet.
  callback(true);
  // The cards of the starter map have come with the skip.
  retrieveDeckProxy().reqDeckInfo(true, {*this, [] { retrieveDeckProxy().fillCurrDeck(); }});
}

}  // namespace tarvo
