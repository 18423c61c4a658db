// The campaign map: its points and areas with their refreshes, scouting and attacks, the battle reports of the
// player's castle and points with their one-time castle-fall notices and revenges, and the map's markers and chests.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/scheduler.h"
#include "frame/facade.h"
#include "frame/verdict.h"
#include "models/bag/bag_item.h"
#include "models/map/big_map_data.h"
#include "wire/envelope.h"

namespace TarvoProto::map {
class ReportRsp;
class InvesteRsp;
class AttackRsp;
class GetMapInfoRsp;
class FetchRsp;
class MapInfo;
}  // namespace TarvoProto::map
namespace TarvoProto::event {
class FetchRsp;
class WinRsp;
}  // namespace TarvoProto::event

namespace tarvo {

inline constexpr std::string_view REPORT_TYPE_HOME_FIRE = "CSMapReportType_HomeFire";

struct BigMapReportVO {
  struct BaseInfo {
    int seq = 0;
    int is_opened = 1;
    int gen_time = 0;
    std::string report_type{};
    int point_id = 1;
    bool is_revenged = false;
    bool is_notify = false;
    bool is_fetch_prey = true;
    int index = 0;  // in the proxy's list, from 0; valid until the next paging ends
  };
  // The other player of the report.
  struct Player {
    Uid uid = 0;
    std::string name{};
    int head = 0;
    int cup = 0;
    int level = 0;
  };

  BaseInfo base_info{};
  std::optional<ItemList> award{};  // what the player lost, or a prey report's reward
  std::optional<Player> player{};
};

class BigMapProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.BigMapProxy";
  static constexpr int MAX_REPORT_COUNT = 50;
  static constexpr int MAX_REPORT_ONE_REQ = 5;
  static constexpr int INVESTE = 1;
  static constexpr int INVESTE_DEFENCE = 2;
  static constexpr int INVESTE_ATTACK = 3;
  static constexpr double REFRESH_TIME = 1;

  // ---- Points and areas

  // Fetches the map, learns of new reports, then its markers, and opens the map scene.
  void reqBigMapInfo();
  // The map's reply: every point anew.
  void onFetch(const TarvoProto::map::FetchRsp& reply);
  // Only its points and areas, as the gallery and the benchmark show them.
  void storePoints(const TarvoProto::map::FetchRsp& reply);
  // With `announce`, the new record is told with NOTI_BIG_MAP_MAP_INFO_CHANGED.
  void reqPointInfo(int map_id, bool announce = false);
  void reqExplore(int area_id);
  const BigMapDataVO* getMapDataVO(int map_id) const;
  const std::map<int, BigMapDataVO>& getAllMapData() const { return big_map_data_; }
  const std::map<int, AreaInfo>& getAreaInfo() const { return area_info_; }
  // Points other than the castle that the player holds.
  int completePercent() const;
  void updateRefreshTime(double elapsed);
  // The castle's level follows the player's.
  void setSelfLevel(int level);
  // Every area locked again and no report known.
  void reset();

  struct MapView {
    Vec2 anchor{0, 0};
    Vec2 position{-100, -100};
    double scale = 0.7;
  };
  const MapView& getMapPos() const { return map_view_; }
  void setMapPos(MapView view) { map_view_ = view; }
  void resetMapPos() { map_view_ = {}; }

  // Asks the map scene to scroll there, now or when it is next shown.
  void makeAutoScrollToPoint(int point_type, int param);
  // Runs once the map scene is current; a later wish replaces it, and another scene on the way drops it.
  void onInBigmapScene(std::function<void()> action);

  // ---- Scouting and attacks

  void reqInveste(int map_id, int purpose, std::optional<BigMapReportVO> report = std::nullopt);
  // Refused when the point is unknown, or with too little action power (which offers to buy some).
  Verdict reqInvesteForAttack(int map_id, std::optional<BigMapReportVO> report = std::nullopt);
  void reqDefenceInfoAndAutoOpenLayer(int map_id);
  void reqSaveResDefence(int map_id, std::vector<CardPtr> units, std::vector<int> card_ids, int laird_id,
                         std::vector<CardPtr> lairds);
  void reqChangePrey(int map_id);
  void getRsc(int map_id);
  // The point whose cell plays its win effect when next drawn; taken once.
  std::optional<int> takePlayWinId() { return std::exchange(save_play_win_id_, std::nullopt); }
  // What a revenge costs, whatever the point.
  static int revengeCost();

  // ---- Reports

  void reqReportSeq();
  void reqReport(int wanted);
  // Newest first, one entry a report number.
  const std::vector<BigMapReportVO>& getAllReportData() const { return report_data_; }
  const BigMapReportVO* findReport(int seq) const;
  BigMapReportVO* findReport(int seq);
  // By its place in the list, from 1: marks it read and tells the server. False when there is none or it was read.
  bool openReport(int position);
  // The same, here alone.
  void setReportOpen(int position);
  // Unread reports and unclaimed prey rewards among the newest 50.
  std::pair<int, int> hasNewReport() const;
  void reqRep(const BigMapReportVO& report);
  void reqRevengeAward(const BigMapReportVO& report);
  void reqChangePreyAward(const BigMapReportVO& report);

  bool isNotifyEnabled() const { return true; }
  bool checkReportHasCastleFall();
  // The castle-fall reports not yet announced, newest first; from now on they count as announced.
  std::vector<BigMapReportVO> getNoticeCastleReportAndRemoveIfNeed();
  void cancelNotifyReport(const std::vector<int>& seqs);
  // Has the map scene open that report's panel once the scene is current.
  void makeAutoOpenReportLayer(int seq);

  // ---- Markers and chests

  void reqEventFetch(bool open_map = false);
  // The markers' reply, which the gallery gives too; `open_map` then opens the map scene.
  void onEvents(const TarvoProto::event::FetchRsp& reply, bool open_map);
  void reqEventAward(const BigMapEventVO& marker);
  void reqEventWin(int mod, int level_id);
  void reqGetChest(const BigMapEventVO& marker);
  void reqMapChest(int map_id);
  // None before the markers first came.
  std::optional<int> challengeId() const;
  const std::optional<BigMapEventVO>& challengeEvent() const { return challenge_event_; }
  const std::vector<BigMapEventVO>& randomEvents() const { return random_event_data_; }
  // By point id from 1: its first-visit chest was claimed.
  bool chestClaimed(int map_id) const;

 private:
  void onCreate() override;
  void resetAreaInfo();
  void onPointInfo(const TarvoProto::map::GetMapInfoRsp& reply, bool announce);
  void storePoint(int map_id, const TarvoProto::map::MapInfo* info);
  BigMapDataVO selfData() const;

  void onInveste(const TarvoProto::map::InvesteRsp& reply, int purpose, std::optional<BigMapReportVO> report);
  void investeResource(const TarvoProto::map::InvesteRsp& reply, int purpose,
                       const std::optional<BigMapReportVO>& report);
  void makeDelayAutoOpenDefence(DefenceViewArgs args);
  struct Enemy;
  Enemy enemyOf(const TarvoProto::map::InvesteRsp& reply, bool by_lines) const;
  void attack(int map_id, Enemy enemy, std::optional<BigMapReportVO> report);
  void doAttack(int map_id, const Enemy& enemy, const std::optional<BigMapReportVO>& report);
  void reqMapAttack(int map_id, bool won, std::optional<std::string> record, std::optional<int> report_seq,
                    bool show_result);
  void onAttack(const TarvoProto::map::AttackRsp& reply, bool show_result, bool won, std::optional<int> report_seq);

  void learnReportSeq(int seq);
  void doReqReport(int anchor, int start, int wanted);
  void onReportPage(const TarvoProto::map::ReportRsp& page);
  void finishPaging();
  void insertSorted(BigMapReportVO report);
  void reqCancelReportNotify(const std::vector<int>& seqs);

  void placeRandomEvents();
  void onEventWin(const TarvoProto::event::WinRsp& reply);

  std::map<int, BigMapDataVO> big_map_data_;
  std::map<int, AreaInfo> area_info_;
  MapView map_view_;
  std::optional<int> save_play_win_id_;
  std::optional<std::function<void()>> in_cb_func_;
  std::optional<int> uievent_id_;

  std::vector<BigMapReportVO> report_data_;
  int max_report_seq_ = 0;
  int need_report_count_ = 0;
  int curr_req_count_ = 0;
  bool report_dirty_ = true;
  std::vector<int> report_notice_seq_tab_;

  std::optional<BigMapEventVO> challenge_event_;
  std::optional<BigMapEventVO> elite_event_;
  std::vector<BigMapEventVO> random_event_data_;
  std::array<bool, 32> last_award_map_id_{};
  Timer refresh_scheduler_;
};

inline BigMapProxy& retrieveBigMapProxy() { return retrieveProxy<BigMapProxy>(); }

}  // namespace tarvo
