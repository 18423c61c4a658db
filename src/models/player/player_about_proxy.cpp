/*
 * Sends questions to the game server and turns the replies into plain records. Drops, tables and
 * player infos each wait in their own queue: add() sends at once only when nothing is under way,
 * and a reply or a failure calls next() to start the following one. The other requests go out
 * directly. PlayerBaseInfoCacheProxy sits on top and asks only for players it has not seen.
 */
#include "models/player/player_about_proxy.h"

#include <fmt/ranges.h>

#include "base/log.h"
#include "base/lookup.h"
#include "frame/request.h"
#include "proto/player_info.h"

namespace tarvo {
namespace {

using namespace pb::player_info;

bool refuseWithoutCallback(std::string_view operation) {
  logWarn("PlayerAboutProxy:{} invalid argument", operation);
  return false;
}

DropContents dropContents(const GetDropRsp& reply) {
  DropContents contents;
  for (const auto& drop : reply.droplist()) contents[drop.dropid()] = utils::unpackItemList(drop.itemlist());
  return contents;
}

PlayerBaseInfos baseInfos(const BaseInfoRsp& reply) {
  PlayerBaseInfos players;
  for (const BaseInfo& info : reply.roleinfos()) {
    // The record starts with its defaults, so fields not set here, such as player_icon, say
    // nothing about this player. A uid that comes twice keeps the later values.
    PlayerDataVO& player = players[info.uid()];
    player.uid = info.uid();
    player.name = info.name();
    player.player_level = info.attribute().level();
    player.player_head = info.attribute().image();
  }
  return players;
}

}  // namespace

void PlayerAboutProxy::RequestQueue::add(std::function<void()> send) {
  requests_.push_back(send);
  // A size of 1 means that the queue was empty before. The parameter is called rather than the
  // stored element, so it outlives a next() that pops the element during the call.
  if (requests_.size() == 1) send();
}

void PlayerAboutProxy::RequestQueue::next() {
  // The finished request stays at the front until now, which makes add() hold back later ones.
  // Call this exactly once for each finished request, since popping an empty deque is undefined.
  requests_.pop_front();
  if (requests_.empty()) return;
  const auto send = requests_.front();  // a copy: one that cannot be sent leaves the queue at once
  send();
}

void PlayerAboutProxy::RequestQueue::fail(int result) {
  showErrorInfo(result);
  next();
}

bool PlayerAboutProxy::reqFetchDropConfig(std::vector<int> drop_ids, Callback<const DropContents&> done) {
  if (!done) return refuseWithoutCallback("reqFetchDropConfig");
  // The request is built inside the closure, so it does not exist until its turn comes. The ids
  // are kept in the closure until then.
  drop_queue_.add([this, drop_ids = std::move(drop_ids), done] {
    auto fetch = request(*this, pb::CSPlayerInfoCmd_GetDrop);
    fetch->mutable_dropidlist()->Add(drop_ids.begin(), drop_ids.end());
    fetch.quietly().onFailure([this](int result) { drop_queue_.fail(result); });
    fetch.send([this, done](const GetDropRsp& reply) {
      // The queue moves on before the callback runs, so a callback that asks again finds its own
      // request already gone.
      drop_queue_.next();
      done(dropContents(reply));
    });
  });
  return true;
}

bool PlayerAboutProxy::reqFetchNetConfig(std::vector<std::string> config_names, Callback<const FetchConfigRsp&> done) {
  if (!done) return refuseWithoutCallback("reqFetchNetConfig");
  config_queue_.add([this, config_names = std::move(config_names), done] {
    auto fetch = request(*this, pb::CSPlayerInfoCmd_FetchConfig);
    fetch->mutable_configname()->Add(config_names.begin(), config_names.end());
    fetch.onFailure([this](int result) { config_queue_.fail(result); });
    fetch.send([this, done](const FetchConfigRsp& reply) {
      config_queue_.next();
      done(reply);
    });
  });
  return true;
}

bool PlayerAboutProxy::reqFetchPlayerInfos(std::vector<std::int64_t> uids, Callback<const PlayerBaseInfos&> done) {
  if (!done) return refuseWithoutCallback("reqFetchPlayerInfos");
  player_queue_.add([this, uids = std::move(uids), done] {
    logInfo("PlayerAboutProxy:reqFetchPlayerInfos {}", fmt::join(uids, ","));
    auto fetch = request(*this, pb::CSPlayerInfoCmd_BaseInfo);
    fetch->mutable_uid()->Add(uids.begin(), uids.end());
    fetch.onFailure([this](int result) { player_queue_.fail(result); });
    fetch.send([this, done](const BaseInfoRsp& reply) {
      player_queue_.next();
      done(baseInfos(reply));
    });
  });
  return true;
}

void PlayerAboutProxy::reqOpenIdList(const std::vector<std::int64_t>& uids) {
  auto fetch = request(*this, pb::CSPlayerInfoCmd_GetOpenIDList);
  fetch->mutable_uidlist()->Add(uids.begin(), uids.end());
  fetch.quietly().send([](const GetOpenIDListRsp& reply) {
    for (const auto& entry : reply.openidlist()) {
      // Players without an open id are passed over, and no event tells the caller about them.
      if (entry.openid().empty()) continue;
      ui_eventpool().fireEvent(EVENT_OPENID_READY, OpenIdOfPlayer{entry.uid(), entry.openid()});
    }
  });
}

void PlayerAboutProxy::reqFetchPlayerDailyTimes() {
  request(*this, pb::CSPlayerInfoCmd_DailyTimes).quietly().send([this](const DailyTimesRsp& reply) {
    // Stored before the notification, which carries the same values.
    daily_param_ = {reply.dailyqualifyingtimes(), reply.dailyarenatimes(), reply.dailyarenatotaltimes()};
    sendNotification(NOTI_PLAYER_INFO_DAILY_CHANGED, *daily_param_);
  });
}

void PlayerAboutProxy::reqFetchPlayerInfo(std::int64_t uid) {
  auto fetch = request(*this, pb::CSPlayerInfoCmd_info);
  fetch->set_uid(uid);
  fetch.send();
}

void PlayerBaseInfoCacheProxy::fetch(const std::vector<std::int64_t>& uids, Callback<const PlayerBaseInfos&> done) {
  PlayerBaseInfos known;
  std::vector<std::int64_t> unknown;
  for (const std::int64_t uid : uids) {
    if (const PlayerDataVO* player = getPlayerBaseInfoByUID(uid)) {
      known[uid] = *player;
    } else {
      unknown.push_back(uid);
    }
  }
  // With 7 cached and 8 not, only 8 is asked for and the answer holds both. If that request fails,
  // done is not called, not even with the known players.
  if (unknown.empty()) return done(known);

  // The lambda is mutable because it adds the fetched players to its own copy of known.
  const auto on_fetched = [this, known, done](const PlayerBaseInfos& fetched) mutable {
    for (const auto& [uid, player] : fetched) {
      logDebug("Base info of {}: {}, level {}", uid, player.name, player.player_level);
      cache_[uid] = known[uid] = player;
    }
    done(known);
  };
  retrievePlayerAboutProxy().reqFetchPlayerInfos(std::move(unknown), {*this, on_fetched});
}

const PlayerDataVO* PlayerBaseInfoCacheProxy::getPlayerBaseInfoByUID(std::int64_t uid) const {
  return lookup(cache_, uid);
}

}  // namespace tarvo
