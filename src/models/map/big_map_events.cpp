// The map's markers: the plot and elite challenges, random events and the points' first-visit chests; and the replays,
// revenge awards and prey rewards of the battle reports.
#include <algorithm>
#include <numeric>
#include <ranges>

#include "base/compression.h"
#include "base/log.h"
#include "base/random.h"
#include "battle/match/battle_recorder.h"
#include "battle/record/record_text.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/level_info_config.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "models/bag/routes.h"
#include "models/deck/card_data.h"
#include "models/deck/deck_proxy.h"
#include "models/fight/battle_launch.h"
#include "models/fight/record_loading.h"
#include "models/guide/story.h"
#include "models/loading/loading_proxy.h"
#include "models/loading/routes.h"
#include "models/map/big_map_proxy.h"
#include "models/map/notifications.h"
#include "models/map/routes.h"
#include "models/player/player_proxy.h"
#include "models/screens/ui_manager_proxy.h"
#include "proto/event.h"
#include "proto/map.h"

namespace tarvo {

namespace {

ViewRequest backToMap() { return LOADING_SCENE.with({.next_view = BIG_MAP_SCENE.with()}); }

}  // namespace

void BigMapProxy::reqEventFetch(bool open_map) {
  request(*this, pb::CSEventCmd_Fetch).send([this, open_map](const pb::event::FetchRsp& reply) {
    onEvents(reply, open_map);
  });
}

// Replaces all markers with those of the reply. The elite challenge has to be set before
// placeRandomEvents runs, because its place is kept free.
void BigMapProxy::onEvents(const pb::event::FetchRsp& reply, bool open_map) {
  // Bit 0 stands for point 1: a mask of 5, binary 101, marks the chests of points 1 and 3 as
  // claimed and all others as open.
  const auto mask = static_cast<std::uint32_t>(reply.lastrewardmapid());
  for (int point = 1; point <= std::ssize(last_award_map_id_); ++point) {
    last_award_map_id_[point - 1] = (mask >> (point - 1)) & 1U;
  }
  challenge_event_ = BigMapEventVO::initializeByChallengeId(reply.curplotlevel(), false);
  elite_event_ = BigMapEventVO::initializeByChallengeId(reply.elitelevel(), true);
  random_event_data_.clear();
  for (const auto& event : reply.randomev()) random_event_data_.push_back(BigMapEventVO::initializeByEvent(event));
  placeRandomEvents();
  // When the map is to be opened it loads with the new markers already in place, so only a map
  // that may be on screen is told of the change.
  if (open_map) {
    retrieveUIManagerProxy().closeAllLayer();
    retrieveLoadingProxy().startUILoading(BIG_MAP_SCENE.with());
  } else {
    sendNotification(NOTI_BIG_MAP_EVENT_CHANGED);
  }
  eventpool().fireEvent(EVENT_DATA_CHALLENGE_CHANGE);
}

// The events take distinct random places that grow with the explored map, never the elite challenge's; events beyond
// the free places get none and are not shown.
void BigMapProxy::placeRandomEvents() {
  // With area 4 the highest one unlocked, top becomes 6 and the places are 1 to 6; an elite
  // challenge at 3 leaves five of them. With no area unlocked there are still places 1 to 3.
  int top = 1;
  for (const auto& [number, area] : area_info_) {
    if (area.unlock) top = std::max(top, number);
  }
  top += 2;
  std::vector<int> free(top);
  std::iota(free.begin(), free.end(), 1);
  if (elite_event_ && elite_event_->event_type == BigMapEventVO::EVENT_TYPE_ELITE_CHALLENGE) {
    std::erase(free, elite_event_->point);
  }
  // A draw of distinct places: each takes one of those left.
  for (std::size_t index = 0; index + 1 < free.size(); ++index) {
    // The partner is drawn from this index to the end, so places already dealt out are not touched
    // again and none can come up twice.
    std::swap(free[index], free[randomInt(static_cast<int>(index), static_cast<int>(free.size()) - 1)]);
  }
  for (std::size_t index = 0; index < random_event_data_.size(); ++index) {
    // With five free places a sixth event gets 0, the mark for having no place.
    random_event_data_[index].point = index < free.size() ? free[index] : 0;
  }
  if (random_event_data_.size() > free.size()) {
    logWarn("{} map events for {} places", random_event_data_.size(), free.size());
  }
}

// Empty until the first events have come; after that it can still be 0, when the marker itself is
// empty.
std::optional<int> BigMapProxy::challengeId() const {
  return challenge_event_ ? std::optional(challenge_event_->challenge_id) : std::nullopt;
}

// A point outside the held range counts as not claimed, which also keeps the index within bounds.
bool BigMapProxy::chestClaimed(int map_id) const {
  return map_id >= 1 && map_id <= std::ssize(last_award_map_id_) && last_award_map_id_[map_id - 1];
}

// Fetches what a win would bring before the challenge's dialog is shown. The plot and elite
// challenges go under mod 1 and random events under mod 2, and a marker of kind NONE asks nothing.
void BigMapProxy::reqEventAward(const BigMapEventVO& marker) {
  if (marker.event_type == BigMapEventVO::EVENT_TYPE_NONE) return;
  auto fetch = request(*this, pb::CSEventCmd_WinFetch);
  fetch->set_mod(marker.isChallenge() ? 1 : 2);
  fetch->set_level(marker.challenge_id);
  fetch.send([marker](const pb::event::WinFetchRsp& reply) {
    const LevelInfoRow* level = configReader().read(LEVEL_INFO_CONFIG, marker.challenge_id);
    if (!level) return logWarn("Error challenge id : {}", marker.challenge_id);
    ChallengeInfoArgs args{.challenge_id = marker.challenge_id,
                           .award = utils::unpackItemList(reply.iteminfolist()),
                           .event_vo = marker,
                           .filter_by_level = !marker.isChallenge()};
    // Holds its own copy of the arguments, as the story may call it after this reply handler has
    // returned.
    const auto open = [args] {
      openView(
          args.event_vo.event_type == BigMapEventVO::EVENT_TYPE_DEFENCE ? DEFENCE_INFO_LAYER : CHALLENGE_INFO_LAYER,
          args);
    };
    // A missing story file does not keep the dialog shut.
    if (level->dialog_id > 0 &&
        utils::showStory(fmt::format("{}.txt", level->dialog_id), {retrieveBigMapProxy(), open})) {
      // The story was handed the callback that opens the dialog, so going on here would open it a
      // second time.
      return;
    }
    open();
  });
}

void BigMapProxy::reqEventWin(int mod, int level_id) {
  auto win = request(*this, pb::CSEventCmd_Win);
  win->set_mod(mod);
  win->set_level(level_id);
  win.send([this](const pb::event::WinRsp& reply) { onEventWin(reply); });
}

void BigMapProxy::onEventWin(const pb::event::WinRsp& reply) {
  const std::vector<CardExpVO> gains = utils::unpackCardExpList(reply.cardexplist());
  openView(CHALLENGE_WIN_LAYER, {.item_list = utils::unpackItemList(reply.iteminfolist()),
                                 .player_exp = reply.roleexp(),
                                 .exp_list = gains,
                                 .next_view = BIG_MAP_SCENE.with()});
  for (const CardExpVO& gain : gains) {
    if (gain.is_level_up) retrieveDeckProxy().getCardInfo(gain.card_id);
  }
  // A win can move the challenges on, so the markers are fetched anew.
  reqEventFetch();
}

void BigMapProxy::reqGetChest(const BigMapEventVO& marker) {
  auto chest = request(*this, pb::CSEventCmd_GetChest);
  chest->set_id(marker.event_id);
  chest.send([this](const pb::event::GetChestRsp& reply) {
    utils::showGainItemsLayer(utils::unpackItemList(reply.iteminfolist()));
    // The fetch rebuilds the whole set of markers, so the opened chest needs no removal here. The
    // other random events are given new places by it too.
    reqEventFetch();
  });
}

void BigMapProxy::reqMapChest(int map_id) {
  auto chest = request(*this, pb::CSEventCmd_MapChest);
  chest->set_mapid(map_id);
  chest.send([this](const pb::event::MapChestRsp& reply) {
    utils::showGainItemsLayer(utils::unpackItemList(reply.iteminfolist()));
    const int claimed = reply.mapid();
    // The point comes from the reply and not from the request, so its range is checked before it
    // serves as an index; point 1 is at index 0.
    if (claimed < 1 || claimed > std::ssize(last_award_map_id_)) return logWarn("chest of map point {}", claimed);
    last_award_map_id_[claimed - 1] = true;
    sendNotification(NOTI_BIG_MAP_CHEST_CHANGED, claimed);
  });
}

// ---- What reports lead to

BigMapReportVO* BigMapProxy::findReport(int seq) {
  // The pointer leads into report_data_ and holds only until that list changes, so callbacks keep
  // the number and search again.
  const auto found =
      std::ranges::find(report_data_, seq, [](const BigMapReportVO& held) { return held.base_info.seq; });
  return found == report_data_.end() ? nullptr : &*found;
}

// Shares the search of the other overload, which changes nothing itself; the result is handed out
// as const again.
const BigMapReportVO* BigMapProxy::findReport(int seq) const { return const_cast<BigMapProxy*>(this)->findReport(seq); }

std::pair<int, int> BigMapProxy::hasNewReport() const {
  int unread = 0;
  int prey = 0;
  // Only the first MAX_REPORT_COUNT reports count. One report can add to both numbers, when it is
  // unopened and its prey reward is still to be fetched.
  for (const BigMapReportVO& report : report_data_ | std::views::take(MAX_REPORT_COUNT)) {
    if (report.base_info.is_opened == 0) ++unread;
    if (!report.base_info.is_fetch_prey) ++prey;
  }
  return {unread, prey};
}

void BigMapProxy::reqRep(const BigMapReportVO& report) {
  auto video = request(*this, pb::CSMapCmd_GetVideo);
  video->set_reportseq(report.base_info.seq);
  // The number is copied because the report is only a reference, which need not last until the
  // reply.
  video.send([seq = report.base_info.seq](const pb::map::GetVideoRsp& reply) {
    // No video, or one that inflates to nothing, has no replay; a text that is no record shows nothing.
    const std::optional<std::string> text = reply.has_video() ? utils::unzip(reply.video()) : std::nullopt;
    if (!text || text->empty()) return floatMsg(tr("NO_REPLAY"));
    std::optional<RecordData> record = recordFromText(*text);
    if (!record) return logWarn("the replay of report {} is no record", seq);
    startRecordLoading({.rec_data = std::move(*record),
                        .view_uid = retrievePlayerProxy().playerUID(),
                        .fight_pause_cb = {retrieveBigMapProxy(), [] { openView(backToMap()); }}});
  });
}

void BigMapProxy::reqRevengeAward(const BigMapReportVO& report) {
  // The award is asked for by the player's uid, so a report without a player has nothing to send.
  if (!report.player) return;
  auto award = request(*this, pb::CSMapCmd_GetRevengeRsc);
  award->set_revengeuid(report.player->uid);
  // The items are only passed on in the notification; whoever listens has to show them.
  award.quietly().send([](const pb::map::GetRevengeRscRsp& reply) {
    sendNotification(NOTI_BIG_MAP_REVERGE_AWARD, utils::unpackItemList(reply.itemlist()));
  });
}

void BigMapProxy::reqChangePreyAward(const BigMapReportVO& report) {
  const int seq = report.base_info.seq;
  auto claim = request(*this, pb::CSMapCmd_GetChangePreyReward);
  claim->set_reportseq(seq);
  claim.send([this, seq](const pb::map::GetChangePreyRewardRsp& reply) {
    // The report may have left the list since the claim was sent. Then only the marking and its
    // two notifications are left out, while the items are still shown.
    if (BigMapReportVO* claimed = findReport(seq)) {
      claimed->base_info.is_fetch_prey = true;
      sendNotification(NOTI_BIG_MAP_REPORT_CHANGED);
      sendNotification(NOTI_BIG_MAP_PREY_AWARD);
    }
    sendNotification(NOTI_BIG_MAP_REPORTS_CHANGED);
    utils::showGainItemsLayer(utils::unpackItemList(reply.itemlist()));
  });
}

}  // namespace tarvo
