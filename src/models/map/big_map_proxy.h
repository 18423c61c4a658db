// What the rest of the game needs of the campaign map: its opening, the battle reports of the player's castle and
// points with their one-time castle-fall notices, and the player's next plot challenge.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frame/facade.h"
#include "models/bag/bag_item.h"
#include "wire/envelope.h"

namespace TarvoProto::map {
class ReportRsp;
}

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

// A marker of the map: here only the plot and elite challenges.
struct BigMapEventVO {
  int event_id = 0;
  int challenge_id = 0;  // a level id; 0 while the marker is empty
  int point = 0;
};

class BigMapProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.BigMapProxy";
  static constexpr int MAX_REPORT_COUNT = 50;
  static constexpr int MAX_REPORT_ONE_REQ = 5;

  // Fetches the map, learns of new reports, then its markers, and opens the map scene.
  void reqBigMapInfo();
  void reqEventFetch(bool open_map = false);
  void reqReportSeq();
  void reqReport(int wanted);

  // Newest first, one entry a report number.
  const std::vector<BigMapReportVO>& getAllReportData() const { return report_data_; }
  // By its place in the list, from 1: marks it read and tells the server. False when there is none or it was read.
  bool openReport(int position);

  bool isNotifyEnabled() const { return true; }
  bool checkReportHasCastleFall();
  // The castle-fall reports not yet announced, newest first; from now on they count as announced.
  std::vector<BigMapReportVO> getNoticeCastleReportAndRemoveIfNeed();
  void cancelNotifyReport(const std::vector<int>& seqs);
  // Has the map scene open that report's panel once the scene is current.
  void makeAutoOpenReportLayer(int seq);

  // None before the markers first came.
  std::optional<int> challengeId() const;
  const std::optional<BigMapEventVO>& challengeEvent() const { return challenge_event_; }

 private:
  void onCreate() override;
  void learnReportSeq(int seq);
  void doReqReport(int anchor, int start, int wanted);
  void onReportPage(const TarvoProto::map::ReportRsp& page);
  void finishPaging();
  void insertSorted(BigMapReportVO report);
  void reqCancelReportNotify(const std::vector<int>& seqs);

  std::vector<BigMapReportVO> report_data_;
  int max_report_seq_ = 0;
  int need_report_count_ = 0;
  int curr_req_count_ = 0;
  bool report_dirty_ = true;
  std::vector<int> report_notice_seq_tab_;
  std::optional<int> auto_open_hook_;

  std::optional<BigMapEventVO> challenge_event_;
  std::optional<BigMapEventVO> elite_event_;
};

inline BigMapProxy& retrieveBigMapProxy() { return retrieveProxy<BigMapProxy>(); }

}  // namespace tarvo
