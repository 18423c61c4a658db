/*
 * Keeps the client's copy of the campaign map, its points and areas, and of the battle reports,
 * and brings both up to date from server replies and pushes. A full fetch rebuilds the points,
 * then may start a report paging, and ends by asking for the markers. Single points are asked for
 * again by the timer, by a push or after an area is explored, and the reply replaces the whole
 * record. Reports arrive in pages that are merged by number into one newest-first list. The
 * castle-fall notices are worked out from that list when asked for, under a dirty flag.
 */
#include "models/map/big_map_proxy.h"

#include <algorithm>

#include "base/log.h"
#include "base/scheduler.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/map_info_config.h"
#include "frame/request.h"
#include "models/loading/loading_proxy.h"
#include "models/login/server_proxy.h"
#include "models/map/notifications.h"
#include "models/map/routes.h"
#include "models/player/player_proxy.h"
#include "models/screens/ui_manager_proxy.h"
#include "proto/map.h"

namespace tarvo {
namespace {

using namespace pb::map;

// Turns one wire entry into the list's own record. Flags sent as numbers become true for exactly
// 1, while is_opened stays a number. The award and the player stay empty when the entry does not
// carry them, and index stays 0 until finishPaging() numbers the list.
BigMapReportVO reportOf(const ReportRsp::Report& entry) {
  const ReportRsp::BaseInfo& base = entry.baseinfo();
  BigMapReportVO report{.base_info = {.seq = base.seq(),
                                      .is_opened = base.isopen(),
                                      .gen_time = base.gentime(),
                                      .report_type = base.type(),
                                      .point_id = base.mapid(),
                                      .is_revenged = base.isrevenge() == 1,
                                      .is_notify = base.isnotify() == 1,
                                      .is_fetch_prey = base.isgetchangepreyreward() == 1}};
  if (base.has_itemlistlost()) report.award = utils::unpackItemList(base.itemlistlost());
  if (entry.has_playerinfo()) {
    const ReportRsp::PlayerInfo& other = entry.playerinfo();
    report.player = {other.uid(), other.name(), other.image(), other.cup(), other.lv()};
  }
  return report;
}

bool isHomeFire(const BigMapReportVO& report) { return report.base_info.report_type == REPORT_TYPE_HOME_FIRE; }

}  // namespace

// The areas are filled from the table here, so they exist, locked, before the first fetch. The
// home-fire push brings no report itself; it makes the proxy ask for the newest number, and a
// higher one starts a paging.
void BigMapProxy::onCreate() {
  resetAreaInfo();
  onReply(*this, pb::CSMapCmd_NoticeHomeFire, [this] { reqReportSeq(); });
  onReply(*this, pb::CSMapCmd_RscPtChg, [this](const RscPtChgRsp& pushed) { reqPointInfo(pushed.mapid()); });
  refresh_scheduler_ =
      scheduler().everyElapsed(*this, REFRESH_TIME, [this](double elapsed) { updateRefreshTime(elapsed); });
}

void BigMapProxy::resetAreaInfo() {
  area_info_.clear();
  for (const MapInfoRow& row : configReader().rows(MAP_INFO_CONFIG)) {
    // Several points share an area, and the first row met for an area gives its level and food
    // cost. Later rows of the same area are skipped.
    if (area_info_.contains(row.area_number)) continue;
    area_info_[row.area_number] = {
        .area_id = row.area_number, .unlock_level = row.area_level, .unlock_food = row.area_need_act_power};
  }
}

void BigMapProxy::reset() {
  resetAreaInfo();
  report_data_.clear();
  // Back at 0, any positive number the server tells next counts as new and fetches the reports
  // again.
  max_report_seq_ = 0;
}

// ---- Points and areas

void BigMapProxy::reqBigMapInfo() {
  request(*this, pb::CSMapCmd_Fetch).send([this](const FetchRsp& reply) { onFetch(reply); });
}

void BigMapProxy::onFetch(const FetchRsp& reply) {
  // The points come first because the later steps lead to the map scene: reqEventFetch(true) opens
  // it once the markers are there, and by then the points are stored and the view is back at its
  // default.
  storePoints(reply);
  learnReportSeq(reply.reportmaxseq());
  resetMapPos();
  reqEventFetch(true);
}

// Rebuilds the points in three passes: the castle from the player's own data, the points the
// server sent, then the table's remaining rows without server data. After it, a table point is
// missing only if its record could not be created.
void BigMapProxy::storePoints(const FetchRsp& reply) {
  big_map_data_.clear();
  big_map_data_.emplace(SELF_MAP_ID, selfData());
  for (const MapInfo& info : reply.maplist().mapinfos()) {
    storePoint(info.mapid(), &info);
    // Being sent by the server is what marks a point's area as unlocked. The lookup gives null
    // when storePoint() refused an id outside the table.
    if (const BigMapDataVO* point = getMapDataVO(info.mapid())) area_info_[point->config->area_number].unlock = true;
  }
  for (const MapInfoRow& row : configReader().rows(MAP_INFO_CONFIG)) {
    if (!big_map_data_.contains(row.map_id)) storePoint(row.map_id, nullptr);
  }
}

BigMapDataVO BigMapProxy::selfData() const {
  const PlayerProxy& player = retrievePlayerProxy();
  MapInfo own;
  own.set_mapid(SELF_MAP_ID);
  own.set_name(tr("BIG_MAP_SELF_CASTLE"));
  own.set_image(player.playerHeadValue());
  own.set_lv(player.playerLevel());
  own.set_cup(player.playerData().trophy);
  // As the server tells the castle when it is asked for again, so that its label does not change then.
  if (const int server = retrieveServerProxy().getCurrentServerID(); server > 0) own.set_serverid(server);
  // Dereferenced without a check, so the table must have a row for SELF_MAP_ID.
  return *BigMapDataVO::create(SELF_MAP_ID, &own);
}

void BigMapProxy::storePoint(int map_id, const MapInfo* info) {
  // The record is built before the map is touched, so an id outside the table leaves the stored
  // points as they were.
  std::optional<BigMapDataVO> point = BigMapDataVO::create(map_id, info);
  if (!point) return logWarn("map point {} is not in the table", map_id);
  big_map_data_.insert_or_assign(map_id, std::move(*point));
}

void BigMapProxy::setSelfLevel(int level) {
  // Before the first fetch there is no castle to change, and none is needed: selfData() reads the
  // player's level when the castle is made.
  if (const auto own = big_map_data_.find(SELF_MAP_ID); own != big_map_data_.end()) own->second.level = level;
}

const BigMapDataVO* BigMapProxy::getMapDataVO(int map_id) const {
  const auto found = big_map_data_.find(map_id);
  return found == big_map_data_.end() ? nullptr : &found->second;
}

// A plain count that is not divided by the number of points: 12 held points give 12.
int BigMapProxy::completePercent() const {
  return static_cast<int>(std::ranges::count_if(
      big_map_data_, [](const auto& entry) { return entry.first != SELF_MAP_ID && entry.second.state == 1; }));
}

// Each point is asked for once per expiry: the reply replaces the record and so clears `need_update`.
void BigMapProxy::updateRefreshTime(double elapsed) {
  for (auto& [map_id, point] : big_map_data_) {
    // Points that are not opened do not count down, and the castle is never asked for from here.
    if (map_id == SELF_MAP_ID || !point.opened) continue;
    // Stops at zero: with 0.4 left and 1 elapsed the result is 0, not -0.6, and the point is due
    // in this same pass.
    point.refrsh_time = std::max(0.0, point.refrsh_time - elapsed);
    if (point.refrsh_time > 0 || point.need_update) continue;
    point.need_update = true;
    reqPointInfo(map_id);
  }
}

// Each request carries its own announce flag, so a later one cannot swallow an earlier one's.
void BigMapProxy::reqPointInfo(int map_id, bool announce) {
  auto info = request(*this, pb::CSMapCmd_GetMapInfo);
  info->set_mapid(map_id);
  info.quietly().send([this, announce](const GetMapInfoRsp& reply) { onPointInfo(reply, announce); });
}

void BigMapProxy::onPointInfo(const GetMapInfoRsp& reply, bool announce) {
  const int map_id = reply.mapinfo().mapid();
  // Checked ahead of storePoint(), which would merely log, so that no change is announced for a
  // point that was not stored.
  if (!BigMapDataVO::create(map_id)) {
    return logWarn("map point {} is not in the table", map_id);
  }
  if (map_id == SELF_MAP_ID) {
    // The server names the own castle after its holder, the player; the map calls it theirs whatever it holds.
    MapInfo own = reply.mapinfo();
    own.set_name(tr("BIG_MAP_SELF_CASTLE"));
    storePoint(map_id, &own);
  } else {
    storePoint(map_id, &reply.mapinfo());
  }
  if (announce) sendNotification(NOTI_BIG_MAP_MAP_INFO_CHANGED, map_id);
}

void BigMapProxy::reqExplore(int area_id) {
  // Refusing unknown areas here is what lets the reply use at() without throwing; reset() in
  // between rebuilds the same areas from the table.
  if (!area_info_.contains(area_id)) return logWarn("map area {} is not in the table", area_id);
  auto explore = request(*this, pb::CSMapCmd_Explore);
  explore->set_areaid(area_id);
  explore.send([this, area_id] {
    AreaInfo& area = area_info_.at(area_id);
    // Set before the notifications, as the second one carries this record and its listeners must
    // see the area unlocked.
    area.unlock = true;
    for (const auto& [map_id, point] : big_map_data_) {
      if (point.config->area_number == area_id) reqPointInfo(map_id);
    }
    reqEventFetch();
    sendNotification(NOTI_BIG_MAP_AREA_ULOCK, area_id);
    sendNotification(NOTI_BIG_MAP_MAP_UPDATE, area);
  });
}

// ---- Waiting for the map scene

void BigMapProxy::onInBigmapScene(std::function<void()> action) {
  in_cb_func_ = std::move(action);
  // One listener serves however many wishes come before the scene changes. A second call has by
  // now replaced the action and must not register again.
  if (uievent_id_) return;
  uievent_id_ = retrieveUIManagerProxy().addSceneChangeEventCallFunc(*this, [this] {
    UIManagerProxy& screens = retrieveUIManagerProxy();
    // A loading scene is a step on the way, so the wish and its listener stay for the next change.
    if (screens.curScene() && screens.curScene()->traits().is_loading_scene) return;
    screens.removeSceneChangeEventCallFunc(*std::exchange(uievent_id_, std::nullopt));
    // Taken out of the member before it runs, so the action may itself call onInBigmapScene()
    // without its new wish being cleared afterwards.
    auto action = std::exchange(in_cb_func_, std::nullopt);
    if (screens.isCurBigMapScene() && action) (*action)();
  });
}

void BigMapProxy::makeAutoScrollToPoint(int point_type, int param) {
  const MapScrollTarget target{point_type, param};
  if (retrieveUIManagerProxy().isCurBigMapScene()) return sendNotification(NOTI_BIG_MAP_AUTO_SCROLL_POINT, target);
  onInBigmapScene([target] { sendNotification(NOTI_BIG_MAP_AUTO_SCROLL_POINT, target); });
}

void BigMapProxy::makeAutoOpenReportLayer(int seq) {
  if (retrieveUIManagerProxy().isCurBigMapScene()) return sendNotification(NOTI_BIG_MAP_OPEN_REPORT, seq);
  onInBigmapScene([seq] { sendNotification(NOTI_BIG_MAP_OPEN_REPORT, seq); });
}

// ---- Reports

void BigMapProxy::reqReportSeq() {
  request(*this, pb::CSMapCmd_GetReportSeq).quietly().send([this](const GetReportSeqRsp& reply) {
    learnReportSeq(reply.reportseq());
  });
}

// Every fetch asks for at least the newest 50, which also refreshes the flags of those already held.
void BigMapProxy::learnReportSeq(int seq) {
  // Numbers not above the highest known are ignored, so a repeated push starts no second paging.
  // The new number is stored before the request goes out for the same reason.
  if (seq <= max_report_seq_) return;
  const int previous = std::exchange(max_report_seq_, seq);
  // From 100 to 103 this asks for 50, from 100 to 170 for 70, and from 0 to 120 for all 120.
  reqReport(std::max(seq - previous, MAX_REPORT_COUNT));
}

void BigMapProxy::reqReport(int wanted) {
  need_report_count_ = wanted;
  doReqReport(max_report_seq_, 0, wanted);
}

// Asks for one page: start counts from the report numbered anchor. curr_req_count_ is the size
// below which onReportPage() takes the reply for the last one, at most MAX_REPORT_ONE_REQ.
void BigMapProxy::doReqReport(int anchor, int start, int wanted) {
  curr_req_count_ = std::min(wanted, MAX_REPORT_ONE_REQ);
  auto page = request(*this, pb::CSMapCmd_Report);
  page->set_maxseq(anchor);
  page->set_startidx(start);
  page->set_reqnum(wanted);
  page.quietly().send([this](const ReportRsp& reply) { onReportPage(reply); });
}

// Merges a page, then ends or asks for the next. With 50 wanted, a page of 5 leaves 45 and the
// next starts 5 further on; a page of 3 is short and ends the paging. An empty page is short too,
// so the paging cannot go on without progress.
void BigMapProxy::onReportPage(const ReportRsp& page) {
  const int got = page.reportlist().reports_size();
  for (const ReportRsp::Report& entry : page.reportlist().reports()) insertSorted(reportOf(entry));
  if (got < curr_req_count_) {
    // The server has no more. Newer reports may have come meanwhile.
    if (page.maxseq() > max_report_seq_) {
      // Finished first, so that the reports already merged are numbered and shown while the newer
      // ones are still being fetched.
      finishPaging();
      return learnReportSeq(page.maxseq());
    }
    return finishPaging();
  }
  need_report_count_ -= got;
  if (need_report_count_ > 0) return doReqReport(max_report_seq_, page.startidx() + got, need_report_count_);
  finishPaging();
}

void BigMapProxy::finishPaging() {
  // Merging shifts places, so the whole list is numbered again. The dirty flag makes the next
  // notice check look through the new list.
  for (int index = 0; BigMapReportVO & report : report_data_) report.base_info.index = index++;
  report_dirty_ = true;
  sendNotification(NOTI_BIG_MAP_REPORTS_CHANGED);
}

void BigMapProxy::insertSorted(BigMapReportVO report) {
  const int seq = report.base_info.seq;
  // Finds the first held number not above the new one. With 9, 7, 5 held, a 7 replaces the old 7,
  // a 6 goes before the 5, and a 4 goes to the end.
  const auto place =
      std::ranges::find_if(report_data_, [seq](const BigMapReportVO& held) { return held.base_info.seq <= seq; });
  if (place != report_data_.end() && place->base_info.seq == seq) {
    *place = std::move(report);
  } else {
    report_data_.insert(place, std::move(report));
  }
}

bool BigMapProxy::openReport(int position) {
  if (position < 1 || position > std::ssize(report_data_)) return false;
  BigMapReportVO& report = report_data_[position - 1];
  // Opening a castle-fall report also counts as having announced it, even if it was read before.
  // The call changes flags without moving entries, so the reference stays valid.
  if (isHomeFire(report) && !report.base_info.is_notify) cancelNotifyReport({report.base_info.seq});
  if (report.base_info.is_opened == 1) return false;
  // Marked here without waiting for the reply, so a second tap returns false and sends nothing.
  // The server is then told the report's place from 0 together with the highest number: position 1
  // after a finished paging is sent as index 0.
  setReportOpen(position);
  auto open = request(*this, pb::CSMapCmd_OpenReport);
  open->set_reportidx(report.base_info.index);
  open->set_maxseq(max_report_seq_);
  open.quietly().send([] { sendNotification(NOTI_BIG_MAP_REPORTS_CHANGED); });
  return true;
}

void BigMapProxy::setReportOpen(int position) {
  if (position >= 1 && position <= std::ssize(report_data_)) report_data_[position - 1].base_info.is_opened = 1;
}

// ---- Castle-fall notices

bool BigMapProxy::checkReportHasCastleFall() {
  // The numbers are gathered again only after a change; otherwise the earlier result answers.
  // Taking them in the list's order keeps them newest first.
  if (std::exchange(report_dirty_, false)) {
    report_notice_seq_tab_.clear();
    for (const BigMapReportVO& report : report_data_) {
      if (isHomeFire(report) && !report.base_info.is_notify) report_notice_seq_tab_.push_back(report.base_info.seq);
    }
  }
  return !report_notice_seq_tab_.empty();
}

std::vector<BigMapReportVO> BigMapProxy::getNoticeCastleReportAndRemoveIfNeed() {
  // Called for its effect on the gathered numbers; the answer itself is not needed.
  checkReportHasCastleFall();
  std::vector<BigMapReportVO> taken;
  std::vector<int> seqs;
  for (const int seq : report_notice_seq_tab_) {
    const auto found =
        std::ranges::find(report_data_, seq, [](const BigMapReportVO& held) { return held.base_info.seq; });
    if (found == report_data_.end()) continue;
    // Set before copying, so the returned reports carry the flag as well. The server is told of
    // all of them in one request.
    found->base_info.is_notify = true;
    taken.push_back(*found);
    seqs.push_back(seq);
  }
  report_notice_seq_tab_.clear();
  if (!seqs.empty()) {
    report_dirty_ = true;
    reqCancelReportNotify(seqs);
  }
  return taken;
}

void BigMapProxy::cancelNotifyReport(const std::vector<int>& seqs) {
  std::vector<int> found;
  for (BigMapReportVO& report : report_data_) {
    // Numbers that match no held report are dropped, and if none match, no request is sent.
    if (std::ranges::find(seqs, report.base_info.seq) == seqs.end()) continue;
    report.base_info.is_notify = true;
    found.push_back(report.base_info.seq);
  }
  if (found.empty()) return;
  report_dirty_ = true;
  reqCancelReportNotify(found);
}

// Sends without a reply handler, because both callers have already set the flags here.
void BigMapProxy::reqCancelReportNotify(const std::vector<int>& seqs) {
  auto cancel = request(*this, pb::CSMapCmd_CancelNotice);
  for (const int seq : seqs) cancel->mutable_noticelist()->add_seqlist(seq);
  cancel.quietly().send();
}

}  // namespace tarvo
