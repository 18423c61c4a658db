#include "proto/map.h"
#include "proto/event.h"

#include <algorithm>
#include <ranges>

#include "config/economy_codes.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"

namespace tarvo::devserver {
namespace {

using namespace pb::map;

constexpr int MAX_ONE_PAGE = 5;
constexpr int FIRST_PLOT_LEVEL = 1;
constexpr int FIRST_ELITE_LEVEL = 2001;
constexpr std::array RAIDERS{"Grisla the Red", "Osric Blackmoor", "Vekk", "Lady Hune", "Torvald Ashgrip"};

// Newest last; numbers count from 1.
struct MapReports {
  std::vector<ReportRsp::Report> reports;

  int maxSeq() const { return reports.empty() ? 0 : reports.back().baseinfo().seq(); }
  ReportRsp::Report* find(int seq) {
    const auto found = std::ranges::find(reports, seq, [](const auto& report) { return report.baseinfo().seq(); });
    return found == reports.end() ? nullptr : &*found;
  }

  TARVO_STORED(MapReports, reports)
};

// What the campaign map's markers point at; campaign battles move them on.
struct MapEvents {
  int plot_level = FIRST_PLOT_LEVEL;
  int elite_level = FIRST_ELITE_LEVEL;

  TARVO_STORED(MapEvents, plot_level, elite_level)
};

// The reports at or below `max_seq`, newest first.
std::vector<const ReportRsp::Report*> below(const MapReports& held, int max_seq) {
  std::vector<const ReportRsp::Report*> listed;
  for (const auto& report : std::views::reverse(held.reports)) {
    if (report.baseinfo().seq() <= max_seq) listed.push_back(&report);
  }
  return listed;
}

void page(Call& call, const ReportReq& request, ReportRsp& reply) {
  const auto listed = below(call.state<MapReports>(), request.maxseq());
  const int start = std::clamp(request.startidx(), 0, static_cast<int>(listed.size()));
  const int count = std::clamp(request.reqnum(), 0, MAX_ONE_PAGE);
  for (int index = start; index < std::min<int>(start + count, std::ssize(listed)); ++index) {
    *reply.mutable_reportlist()->add_reports() = *listed[index];
  }
  reply.set_maxseq(call.state<MapReports>().maxSeq());
  reply.set_startidx(start);
}

void openReport(Call& call, const OpenReportReq& request, auto&) {
  const auto listed = below(call.state<MapReports>(), request.maxseq());
  require(request.reportidx() >= 0 && request.reportidx() < std::ssize(listed), ERR_ILLEGAL_REQ);
  const int seq = listed[request.reportidx()]->baseinfo().seq();
  call.state<MapReports>().find(seq)->mutable_baseinfo()->set_isopen(1);
}

// A raid on the player's castle that took what the numbers say, gold first and then wood, as far as they were held.
void raidCastle(const Player& player, const std::vector<int>& losses) {
  MapReports& reports = player.state<MapReports>();
  ReportRsp::Report report;
  auto& base = *report.mutable_baseinfo();
  base.set_seq(reports.maxSeq() + 1);
  base.set_isopen(0);
  base.set_gentime(static_cast<int>(player.now()));
  base.set_type("CSMapReportType_HomeFire");
  base.set_mapid(1);
  for (int slot = 0; const int item : {ITEM_ID_GOLD, ITEM_ID_WOOD}) {
    const int lost = std::min(slot < std::ssize(losses) ? losses[slot] : 0, held(player, item));
    ++slot;
    if (lost <= 0) continue;
    pay(player, item, lost);
    auto& entry = *base.mutable_itemlistlost()->add_iteminfo();
    entry.set_id(item);
    entry.set_num(lost);
  }
  auto& raider = *report.mutable_playerinfo();
  raider.set_uid(900000 + base.seq());
  raider.set_name(RAIDERS[base.seq() % RAIDERS.size()]);
  raider.set_lv(levelOf(player) + 2);
  reports.reports.push_back(report);
  player.tell(pb::CSMapCmd_NoticeHomeFire, {});
}

}  // namespace

void installMap(DevServer& server) {
  // TODO(map): the points and areas of the map
  server.on(pb::CSMapCmd_Fetch,
            [](Call& call, const auto&, auto& reply) { reply.set_reportmaxseq(call.state<MapReports>().maxSeq()); });
  server.on(pb::CSMapCmd_GetReportSeq,
            [](Call& call, const auto&, auto& reply) { reply.set_reportseq(call.state<MapReports>().maxSeq()); });
  server.on(pb::CSMapCmd_Report, page);
  server.on(pb::CSMapCmd_OpenReport,
            [](Call& call, const auto& request, auto& reply) { openReport(call, request, reply); });
  server.on(pb::CSMapCmd_CancelNotice, [](Call& call, const auto& request, auto&) {
    for (const int seq : request.noticelist().seqlist()) {
      if (auto* report = call.state<MapReports>().find(seq)) report->mutable_baseinfo()->set_isnotify(1);
    }
  });
  server.on(pb::CSEventCmd_Fetch, [](Call& call, const auto&, auto& reply) {
    reply.set_curplotlevel(call.state<MapEvents>().plot_level);
    reply.set_elitelevel(call.state<MapEvents>().elite_level);
  });
  server.onGrant("castle_fall", raidCastle);
}

}  // namespace tarvo::devserver
