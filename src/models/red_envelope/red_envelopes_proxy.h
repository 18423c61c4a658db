// The spring festival's red envelopes: the system's envelopes in their windows of the day, the envelopes that players
// give for diamonds (announced in world chat) and grab shares of, a daily limit of grabs, and a draw paid with spring
// keys from a pool of 21 awards that the server refreshes, with five chests for the number of draws.
//
// The kinds, the pool's awards and the chests are the server's tables "ActivityPacketInfo", "ActivityPacketDraw" and
// "ActivityPacketBox", which take the place of the shipped ones in the config reader once they come.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/calendar.h"
#include "base/scheduler.h"
#include "frame/facade.h"
#include "models/player/net_config_proxy.h"
#include "models/red_envelope/notifications.h"
#include "models/red_envelope/red_envelope_data.h"

namespace TarvoProto::activity {
class SpringFestivalFetchRsp;
class SpringFestivalGetPacketRsp;
class SpringFestivalSendPacketRsp;
class SpringFestivalDrawPacketRsp;
class SpringFestivalDrawAwardRsp;
class SpringFestivalPacketInfoRsp;
class SpringFestivalFreshDrawRsp;
class SpringFestivalHadGotPacketRsp;
}  // namespace TarvoProto::activity

namespace tarvo {

class RedEnvelopesProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.RedEnvelopesProxy";
  static constexpr int POOL_SIZE = 21;
  static constexpr int CHESTS = 5;
  static constexpr int ROW_LENGTH = 4;  // the grab page's row: finished envelopes are listed by whole rows
  static constexpr int PAGE_LENGTH = 12;

  // The tables first, then the state; with `open_layer` the activity screen opens once the envelopes' drops are known,
  // unless a later fetch says otherwise.
  void reqFetchData(bool open_layer = true);
  void reqOpenLayer() { reqFetchData(true); }
  // A system envelope goes without its only key.
  void reqGrabRedEnvelopes(int packet_id, std::optional<std::int64_t> only_key = {});
  void reqGiveRedEnvelopes(int packet_id);
  void reqDrawRedEnvelopes(int count);
  void reqGetDrawTimesAward(int chest_id);
  void reqFetchInfoOnRedEnvelopes(int packet_id, std::optional<std::int64_t> only_key = {});
  // `timed`: the refresh that the clock brings; otherwise the one paid with diamonds.
  void reqRefreshDrawAwards(bool timed);
  void reqFetchInvalidRedEnvelopesInfo();

  // The broadcast service's news of other players.
  void onBroadcastGiveRedEnvelopes(int packet_id, std::int64_t only_key, const std::string& giver);
  void onBroadcastDrawRedEnvelopes(const std::string& name, int item_id, int count);

  bool isLoaded() const { return loaded_; }
  // By id.
  std::vector<const ActivityRedEnvelopeDataVO*> listGiveData() const;
  std::vector<const ActivityRedEnvelopeDataVO*> listSysRedEnvelopes() const;
  // The live ones not yet taken, then the taken, each newest first; then the finished ones by whole rows.
  std::vector<const ActivityRedEnvelopeDataVO*> listPlayerRedEnvelopes() const;
  bool isCanFetchMoreRedEnvelopes() const { return has_more_; }
  const ActivityRedEnvelopeDataVO* dataRedEnvelopes(int packet_id, std::optional<std::int64_t> only_key = {}) const;
  // The pool in a new order at each call: the first two in place, each further one at a random place.
  ItemList listDrawAwards() const;
  // The rare awards: numbered in pool order, those labelled "100" last.
  ItemList listDisplayDrawAwards() const;
  const std::vector<DrawPoolEntry>& drawPool() const { return pool_; }
  // Newest first.
  std::vector<DrawRecord> listDrawRecords() const;
  const std::map<int, ActivityRedEnvelopesChestDataVO>& listDrawChests() const { return chests_; }
  const ActivityRedEnvelopesChestDataVO* dataChestByID(int chest_id) const;
  bool isCanGetChestByID(int chest_id) const;
  int timesDrawRedEnvelopes() const { return draw_times_; }
  // Draws left in the cycle of the special draw.
  int timesDrawSpecialRedEnvelopes() const;
  // Seconds to the timed refresh of the pool.
  int timeDrawAwardsReset() const;
  int timesRemainGrabRedEnvelopesOnToday() const { return timesMaxGrabRedEnvelopesOnToday() - daily_grabs_; }
  int timesMaxGrabRedEnvelopesOnToday() const;
  int priceResetDrawAwards() const;
  int getComsumeItemIDOnDraw() const;
  // Whether the player has the diamonds for a paid refresh; short, with `on_shortage`, the store's handling runs.
  bool checkCanReset(bool on_shortage) const;

  bool checkGrabRemind() const;
  bool checkDrawRemind() const;
  // The activity's red flag: forced to `value`, or as the rules find it. Tells NOTI_ACTIVITY_CHANGE when it changes.
  void checkHasRemind(bool force = false, bool value = false);

  // The server's second of the day.
  static int secondOfDay();

 private:
  bool takeTables(const NetConfigs& delivered);
  bool tablesReady() const { return tables_ready_; }
  void sendFetch(bool open_layer);
  void onFetchData(const TarvoProto::activity::SpringFestivalFetchRsp& reply);
  void onGrabRedEnvelopes(const TarvoProto::activity::SpringFestivalGetPacketRsp& reply);
  void onGiveRedEnvelopes(const TarvoProto::activity::SpringFestivalSendPacketRsp& reply);
  void onDrawRedEnvelopes(const TarvoProto::activity::SpringFestivalDrawPacketRsp& reply, int count);
  void onGetDrawTimesAward(const TarvoProto::activity::SpringFestivalDrawAwardRsp& reply);
  void onFetchInfoOnRedEnvelopes(const TarvoProto::activity::SpringFestivalPacketInfoRsp& reply);
  void onRefreshDrawAwards(const TarvoProto::activity::SpringFestivalFreshDrawRsp& reply);
  void onFetchInvalidRedEnvelopesInfo(const TarvoProto::activity::SpringFestivalHadGotPacketRsp& reply);
  ActivityRedEnvelopeDataVO* findEnvelope(int packet_id, std::optional<std::int64_t> only_key);
  void openActivityLayer() const;

  bool tables_ready_ = false;
  bool is_open_layer_ = false;  // the word of the latest fetch
  bool loaded_ = false;
  int daily_grabs_ = 0;
  int draw_times_ = 0;
  std::vector<DrawPoolEntry> pool_;
  std::map<int, ActivityRedEnvelopeDataVO> give_entries_;
  std::map<int, ActivityRedEnvelopeDataVO> system_;
  std::vector<ActivityRedEnvelopeDataVO> live_;      // newest first
  std::vector<ActivityRedEnvelopeDataVO> finished_;  // as the pages came
  bool has_more_ = true;
  int finished_index_ = 0;  // entries of the pages so far
  std::vector<DrawRecord> records_;
  std::map<int, ActivityRedEnvelopesChestDataVO> chests_;
  std::optional<TimeStamp> awards_reset_time_;
  static constexpr int RESULT_TOO_FREQUENT = 1000113;
  static constexpr int TIMED_RETRIES = 3;
  static constexpr double TIMED_RETRY_SECONDS = 2;
  int timed_retries_ = 0;
  Timer retry_;
};

inline RedEnvelopesProxy& retrieveRedEnvelopesProxy() { return retrieveProxy<RedEnvelopesProxy>(); }

}  // namespace tarvo
