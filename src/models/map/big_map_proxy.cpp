#include "models/map/big_map_proxy.h"

#include <algorithm>

#include "base/log.h"
#include "config/config_reader.h"
#include "config/tables/level_info_config.h"
#include "frame/request.h"
#include "models/map/notifications.h"
#include "models/map/routes.h"
#include "models/screens/ui_manager_proxy.h"
#include "proto/event.h"
#include "proto/map.h"

namespace tarvo {
namespace {

using namespace pb::map;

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

// A marker of a challenge: without its level's row it stays empty.
BigMapEventVO challengeMarker(int level_id) {
  const LevelInfoRow* level = configReader().read(LEVEL_INFO_CONFIG, level_id);
  if (!level) {
    if (level_id > 0) logWarn("pve level {} not exist, check it again!", level_id);
    return {};
  }
  return {.challenge_id = level_id, .point = level->area_id};
}

bool isHomeFire(const BigMapReportVO& report) { return report.base_info.report_type == REPORT_TYPE_HOME_FIRE; }

}  // namespace

void BigMapProxy::onCreate() {
  onReply(*this, pb::CSMapCmd_NoticeHomeFire, [this] { reqReportSeq(); });
}

// ---- Opening the map

void BigMapProxy::reqBigMapInfo() {
  // TODO(map): the points and areas of the reply
  request(*this, pb::CSMapCmd_Fetch).send([this](const FetchRsp& reply) {
    learnReportSeq(reply.reportmaxseq());
    reqEventFetch(true);
  });
}

void BigMapProxy::reqEventFetch(bool open_map) {
  request(*this, pb::CSEventCmd_Fetch).send([this, open_map](const pb::event::FetchRsp& reply) {
    challenge_event_ = challengeMarker(reply.curplotlevel());
    elite_event_ = challengeMarker(reply.elitelevel());
    if (open_map) {
      // TODO(map): LoadingProxy::startUILoading, once the scene and its layouts exist
      retrieveUIManagerProxy().closeAllLayer();
      openView(BIG_MAP_SCENE);
    }
    eventpool().fireEvent(EVENT_DATA_CHALLENGE_CHANGE);
  });
}

std::optional<int> BigMapProxy::challengeId() const {
  return challenge_event_ ? std::optional(challenge_event_->challenge_id) : std::nullopt;
}

// ---- Reports

void BigMapProxy::reqReportSeq() {
  request(*this, pb::CSMapCmd_GetReportSeq).quietly().send([this](const GetReportSeqRsp& reply) {
    learnReportSeq(reply.reportseq());
  });
}

// Every fetch asks for at least the newest 50, which also refreshes the flags of those already held.
void BigMapProxy::learnReportSeq(int seq) {
  if (seq <= max_report_seq_) return;
  const int previous = std::exchange(max_report_seq_, seq);
  reqReport(std::max(seq - previous, MAX_REPORT_COUNT));
}

void BigMapProxy::reqReport(int wanted) {
  need_report_count_ = wanted;
  doReqReport(max_report_seq_, 0, wanted);
}

void BigMapProxy::doReqReport(int anchor, int start, int wanted) {
  curr_req_count_ = std::min(wanted, MAX_REPORT_ONE_REQ);
  auto page = request(*this, pb::CSMapCmd_Report);
  page->set_maxseq(anchor);
  page->set_startidx(start);
  page->set_reqnum(wanted);
  page.quietly().send([this](const ReportRsp& reply) { onReportPage(reply); });
}

void BigMapProxy::onReportPage(const ReportRsp& page) {
  const int got = page.reportlist().reports_size();
  for (const ReportRsp::Report& entry : page.reportlist().reports()) insertSorted(reportOf(entry));
  if (got < curr_req_count_) {
    // The server has no more. Newer reports may have come meanwhile.
    if (page.maxseq() > max_report_seq_) {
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
  for (int index = 0; BigMapReportVO & report : report_data_) report.base_info.index = index++;
  report_dirty_ = true;
  sendNotification(NOTI_BIG_MAP_REPORTS_CHANGED);
}

void BigMapProxy::insertSorted(BigMapReportVO report) {
  const int seq = report.base_info.seq;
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
  if (isHomeFire(report) && !report.base_info.is_notify) cancelNotifyReport({report.base_info.seq});
  if (report.base_info.is_opened == 1) return false;
  report.base_info.is_opened = 1;
  auto open = request(*this, pb::CSMapCmd_OpenReport);
  open->set_reportidx(report.base_info.index);
  open->set_maxseq(max_report_seq_);
  open.quietly().send([] { sendNotification(NOTI_BIG_MAP_REPORTS_CHANGED); });
  return true;
}

// ---- Castle-fall notices

bool BigMapProxy::checkReportHasCastleFall() {
  if (std::exchange(report_dirty_, false)) {
    report_notice_seq_tab_.clear();
    for (const BigMapReportVO& report : report_data_) {
      if (isHomeFire(report) && !report.base_info.is_notify) report_notice_seq_tab_.push_back(report.base_info.seq);
    }
  }
  return !report_notice_seq_tab_.empty();
}

std::vector<BigMapReportVO> BigMapProxy::getNoticeCastleReportAndRemoveIfNeed() {
  checkReportHasCastleFall();
  std::vector<BigMapReportVO> taken;
  std::vector<int> seqs;
  for (const int seq : report_notice_seq_tab_) {
    const auto found =
        std::ranges::find(report_data_, seq, [](const BigMapReportVO& held) { return held.base_info.seq; });
    if (found == report_data_.end()) continue;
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
    if (std::ranges::find(seqs, report.base_info.seq) == seqs.end()) continue;
    report.base_info.is_notify = true;
    found.push_back(report.base_info.seq);
  }
  if (found.empty()) return;
  report_dirty_ = true;
  reqCancelReportNotify(found);
}

void BigMapProxy::reqCancelReportNotify(const std::vector<int>& seqs) {
  auto cancel = request(*this, pb::CSMapCmd_CancelNotice);
  for (const int seq : seqs) cancel->mutable_noticelist()->add_seqlist(seq);
  cancel.quietly().send();
}

// Waits for the map scene; another scene that is not a loading screen cancels the wish.
void BigMapProxy::makeAutoOpenReportLayer(int seq) {
  UIManagerProxy& screens = retrieveUIManagerProxy();
  if (auto_open_hook_) screens.removeSceneChangeEventCallFunc(*std::exchange(auto_open_hook_, std::nullopt));
  if (screens.isCurBigMapScene()) return sendNotification(NOTI_BIG_MAP_OPEN_REPORT, seq);
  auto_open_hook_ = screens.addSceneChangeEventCallFunc(*this, [this, seq] {
    UIManagerProxy& now = retrieveUIManagerProxy();
    const bool loading = now.getCurSceneName().find(".loading.") != std::string::npos;
    if (loading) return;
    now.removeSceneChangeEventCallFunc(*std::exchange(auto_open_hook_, std::nullopt));
    if (now.isCurBigMapScene()) sendNotification(NOTI_BIG_MAP_OPEN_REPORT, seq);
  });
}

}  // namespace tarvo
