// The campaign map's reports: every battle for or on the player's castle, newest last, with the record of its replay,
// what a revenge wins back, and the rewards of a castle that another player took as prey.
#include "proto/map.h"

#include <algorithm>
#include <ranges>

#include "base/compression.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "devserver/feature.h"
#include "devserver/features/map_records.h"
#include "devserver/possessions.h"

namespace tarvo::devserver {
namespace {

using namespace pb::map;

constexpr int MAX_ONE_PAGE = 5;
constexpr std::array RAIDERS{"Grisla the Red", "Osric Blackmoor", "Vekk", "Lady Hune", "Torvald Ashgrip"};

// A raid on the player's castle that took what the numbers say, gold first and then wood, as far as they were held.
void raidCastle(const Player& player, const std::vector<int>& losses) {
  // The report is written even when nothing can be taken. The reference points into the stored
  // vector, so no second report may be added while it is in use.
  ReportRsp::Report& report = addReport(player, "CSMapReportType_HomeFire", SELF_MAP_ID);
  auto& base = *report.mutable_baseinfo();
  for (int slot = 0; const int item : {ITEM_ID_GOLD, ITEM_ID_WOOD}) {
    // A number missing from `losses` counts as 0, and the loss is capped at what is held so that
    // the payment can be met. With losses {500} and 300 gold held, 300 gold goes and wood is
    // skipped.
    const int lost = std::min(slot < std::ssize(losses) ? losses[slot] : 0, held(player, item));
    ++slot;
    if (lost <= 0) continue;
    pay(player, item, lost);
    addItem(*base.mutable_itemlistlost(), item, lost);
  }
  auto& raider = *report.mutable_playerinfo();
  // The raider is invented from the report's number: report 7 gets uid 900007 and, as 7 % 5 is 2,
  // the name Vekk.
  raider.set_uid(900000 + base.seq());
  raider.set_name(RAIDERS[base.seq() % RAIDERS.size()]);
  raider.set_lv(levelOf(player) + 2);
  player.tell(pb::CSMapCmd_NoticeHomeFire, {});
}

// The newest first, at or below `max_seq`.
std::vector<const ReportRsp::Report*> below(const MapReports& held, int max_seq) {
  // These pointers lead into the stored reports and hold only until a report is added.
  std::vector<const ReportRsp::Report*> listed;
  for (const auto& report : std::views::reverse(held.reports)) {
    if (report.baseinfo().seq() <= max_seq) listed.push_back(&report);
  }
  return listed;
}

// Indexes count down from `maxseq`, so a report that arrives while the player is paging shifts
// nothing. With reports 1 to 12, maxseq 10, startidx 5 and reqnum 9, the list is 10 down to 1, the
// count is cut to 5, and reports 5 to 1 are sent.
void page(Call& call, const ReportReq& request, ReportRsp& reply) {
  const auto listed = below(call.state<MapReports>(), request.maxseq());
  const int start = std::clamp(request.startidx(), 0, static_cast<int>(listed.size()));
  const int count = std::clamp(request.reqnum(), 0, MAX_ONE_PAGE);
  for (int index = start; index < std::min<int>(start + count, std::ssize(listed)); ++index) {
    *reply.mutable_reportlist()->add_reports() = *listed[index];
  }
  // This is the newest number of all, which may be above the one asked for.
  reply.set_maxseq(call.state<MapReports>().maxSeq());
  reply.set_startidx(start);
}

// The index means the same row as in a page only if the request carries the same `maxseq`. The
// list gives read-only pointers, so the report is found again by number to be marked.
void openReport(Call& call, const OpenReportReq& request) {
  const auto listed = below(call.state<MapReports>(), request.maxseq());
  require(request.reportidx() >= 0 && request.reportidx() < std::ssize(listed), ERR_ILLEGAL_REQ);
  const int seq = listed[request.reportidx()]->baseinfo().seq();
  call.state<MapReports>().find(seq)->mutable_baseinfo()->set_isopen(1);
}

void installReports(DevServer& server) {
  server.on(pb::CSMapCmd_GetReportSeq,
            [](Call& call, const auto&, auto& reply) { reply.set_reportseq(call.state<MapReports>().maxSeq()); });
  server.on(pb::CSMapCmd_Report, page);
  server.on(pb::CSMapCmd_OpenReport, [](Call& call, const auto& request, auto&) { openReport(call, request); });
  server.on(pb::CSMapCmd_CancelNotice, [](Call& call, const auto& request, auto&) {
    for (const int seq : request.noticelist().seqlist()) {
      // Numbers without a report are passed over, and the rest are still marked.
      if (auto* report = call.state<MapReports>().find(seq)) report->mutable_baseinfo()->set_isnotify(1);
    }
  });
  server.on(pb::CSMapCmd_GetVideo, [](Call& call, const auto& request, auto& reply) {
    // Called for its check alone. An unknown report is refused, while a known one without a stored
    // battle gets a reply with no video.
    ownReport(call, request.reportseq());
    const auto& videos = call.state<MapReports>().videos;
    if (const auto found = videos.find(request.reportseq()); found != videos.end()) {
      reply.set_video(utils::zip(found->second));
    }
  });
  server.on(pb::CSMapCmd_GetRevengeRsc, [](Call& call, const auto& request, auto& reply) {
    const auto& reports = call.state<MapReports>().reports;
    // Reports are stored oldest first, so with several unavenged ones from the same player the
    // oldest is priced. Nothing is marked here.
    const auto found = std::ranges::find_if(reports, [&](const ReportRsp::Report& report) {
      return report.playerinfo().uid() == request.revengeuid() && report.baseinfo().isrevenge() == 0;
    });
    require(found != reports.end(), ERR_ILLEGAL_REQ);
    *reply.mutable_itemlist() = revengeAward(*found);
  });
  server.on(pb::CSMapCmd_GetChangePreyReward, [](Call& call, const auto& request, auto& reply) {
    ReportRsp::Report& report = ownReport(call, request.reportseq());
    auto& base = *report.mutable_baseinfo();
    require(base.type() == "CSMapReportType_ChangePrey", ERR_ILLEGAL_REQ);
    // addReport sets this flag to 1, so a report can be claimed only if its maker cleared it, as
    // preyNotice does.
    require(base.isgetchangepreyreward() == 0, ERR_ALREADY_CLAIMED);
    base.set_isgetchangepreyreward(1);
    // In this type of report the list of lost items holds the reward.
    for (const auto& entry : base.itemlistlost().iteminfo()) give(call, entry.id(), entry.num());
    *reply.mutable_itemlist() = base.itemlistlost();
  });
}

// A notice that another player has taken this one's castle as prey, with a reward to claim.
void preyNotice(const Player& player, const std::vector<int>&) {
  ReportRsp::Report& report = addReport(player, "CSMapReportType_ChangePrey", SELF_MAP_ID);
  auto& base = *report.mutable_baseinfo();
  base.set_isgetchangepreyreward(0);
  addItem(*base.mutable_itemlistlost(), ITEM_ID_GOLD, 500);
  addItem(*base.mutable_itemlistlost(), ITEM_ID_DIAMOND, 10);
  auto& other = *report.mutable_playerinfo();
  other.set_uid(900000 + base.seq());
  // The shift by 2 gives another name than a raid with the same number would: for report 7, 9 % 5
  // is 4, Torvald Ashgrip.
  other.set_name(RAIDERS[(base.seq() + 2) % RAIDERS.size()]);
  other.set_lv(levelOf(player));
}

}  // namespace

// ---- Reports

ReportRsp::Report& addReport(const Player& player, std::string_view type, int map_id) {
  MapReports& reports = player.state<MapReports>();
  // The number must be taken before the new report is appended, since maxSeq reads the last
  // element and would then find the blank one.
  const int seq = reports.maxSeq() + 1;
  ReportRsp::Report& report = reports.reports.emplace_back();
  auto& base = *report.mutable_baseinfo();
  base.set_seq(seq);
  base.set_isopen(0);
  base.set_gentime(static_cast<int>(player.now()));
  base.set_type(std::string(type));
  base.set_mapid(map_id);
  // 1 means there is nothing to claim.
  base.set_isgetchangepreyreward(1);
  return report;
}

void nameOther(ReportRsp::Report& report, const Player& other) {
  const Role& role = other.state<Role>();
  auto& info = *report.mutable_playerinfo();
  info.set_uid(other.uid());
  info.set_name(role.name);
  info.set_image(role.head);
  info.set_cup(held(other, ITEM_ID_CUP));
  info.set_lv(role.level);
}

// Turns an unknown number into ERR_ILLEGAL_REQ, so callers need no null check.
ReportRsp::Report& ownReport(const Player& player, int seq) {
  ReportRsp::Report* report = player.state<MapReports>().find(seq);
  require(report != nullptr, ERR_ILLEGAL_REQ);
  return *report;
}

// What avenging a fallen castle wins: back what was lost, and as many cups again.
pb::ItemList revengeAward(const ReportRsp::Report& report) {
  // Works on a copy, so the report keeps its own list. The cups and war coins are fixed: a loss of
  // 300 gold is answered with 300 gold, 3 cups and 5 war coins.
  pb::ItemList award = report.baseinfo().itemlistlost();
  addItem(award, ITEM_ID_CUP, 3);
  addItem(award, ITEM_ID_WAR_COIN, 5);
  return award;
}

void installMapReports(DevServer& server) {
  installReports(server);
  server.onGrant("castle_fall", raidCastle);
  server.onGrant("prey_notice", preyNotice);
}

}  // namespace tarvo::devserver
