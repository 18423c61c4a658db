// The master arena: three attack and three defence lines, rivals across servers, best-of-three challenges run by the
// manager, the place on this server and on all, master coins earned by the hour, attempts a day and the log.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/facade.h"
#include "frame/verdict.h"
#include "models/arena/arena_data.h"
#include "models/deck/deck_vo.h"

namespace TarvoProto::master_arena {
class DeckSet;
class FetchRsp;
class PKEndRsp;
class PKStarRsp;
class RivalList;
}  // namespace TarvoProto::master_arena

namespace tarvo {

class Fight;
struct MasterArenaRobotsRow;
struct RecordSetData;

struct MARival {
  int player_rank = 0;
  int player_lv = 0;
  std::string player_name{};
  int player_imageid = 0;
  std::int64_t player_uid = 0;
  std::string server_name{};
  const MasterArenaRobotsRow* config = nullptr;  // a robot's row
};

// The answers of the challenge check.
enum class MAChallenge { ALLOWED = 0, NO_CARD = 1, NO_TIMES = 2 };

struct MABuyOffer {
  bool can_buy = false;
  std::string text{};
  int price = 0;
};

class MAProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.MAProxy";
  static constexpr int MAX_TYPE = 2;  // 1 attack, 2 defence
  static constexpr int MAX_LINE = 3;

  // ---- Queries.
  int openLevel() const;
  bool isSystemOpen() const;
  bool checkOpenLevel() const;
  int challengeCurTimes() const { return left_times_; }
  int challengeMaxTimes() const;
  int challengeMaxCanBuy() const;
  MABuyOffer isCanBuyResetTimes() const;
  std::pair<MAChallenge, Verdict> checkCanChellenge() const;
  int remianTimeChgChellenge() const;
  Verdict checkCanReplaceChallenge() const;
  int currentRank() const { return rank_; }
  int allRank() const { return all_rank_; }
  int masterCoinLeft() const { return master_coin_left_; }
  bool hasUnreadLog() const { return has_unread_log_; }
  const std::vector<MARival>& listChallengeData() const { return challenge_data_; }
  const std::vector<ArenaRecordDataVO>& listArenaRecordData() const { return arena_record_data_; }
  bool fetchRed() const;
  DeckPtr getDeckVO(int type, int line) const;
  bool hasDeck(int card_id) const;
  // The coins an hour at this server's place.
  int coinRate() const;

  // ---- Requests.
  void reqOpenArenaLayer();
  void tryFetchSelfInfo();
  void tryFetchDeck();
  bool reqFetchSelf();
  bool reqFetchDeck();
  bool reqChangeRival();
  bool reqBuyTimes();
  // Asks first, then the store for a player short of diamonds.
  void offerBuyTimes();
  bool reqFetchLog(bool open = true);
  bool reqPKStart(int index);
  bool reqFetchVideo(std::int64_t seq);
  // For tests: what a video reply does.
  void playVideo(const std::string& video);
  bool reqReadLog();
  bool reqFetchMasterCoin();
  bool reqSetReadStateIfNeed();
  // Opens the line editor on the six lines.
  void reqOperateDeck();
  Verdict checkCanSaveDeck() const;
  bool reqSaveDeck();
  void setNeedSave() { need_save_ = true; }
  void resetNeedSave() { need_save_ = false; }
  void openArenaShopLayer() const;

 private:
  void onCreate() override;
  void onFetchSelf(const TarvoProto::master_arena::FetchRsp& reply);
  void rivalsHandler(const TarvoProto::master_arena::RivalList& rivals);
  void netDeckHandler(int type, const TarvoProto::master_arena::DeckSet& set);
  void sendSave();
  void refreshAfterRefusal();
  void onStart(const MARival& rival, const TarvoProto::master_arena::PKStarRsp& reply);
  void arenaChallengeFinish(bool won, const RecordSetData& records);
  void onFightEnd(bool won, const TarvoProto::master_arena::PKEndRsp& reply);
  template <class Rows>
  void setRecordData(const Rows& rows);

  std::array<std::array<DeckPtr, MAX_LINE>, MAX_TYPE> decks_{};
  int all_rank_ = 0;
  int rank_ = 0;
  int master_coin_left_ = 0;
  std::optional<std::int64_t> get_coin_last_{};
  int left_times_ = 0;
  int buy_times_ = 0;
  std::vector<MARival> challenge_data_{};
  std::int64_t challenge_refresh_timestamp_ = 0;
  std::vector<ArenaRecordDataVO> arena_record_data_{};
  bool has_unread_log_ = false;
  std::optional<MARival> save_target_{};
  bool need_save_ = false;
  bool self_fetched_ = false;  // asked or in, until the screen is opened again
};

inline MAProxy& retrieveMAProxy() { return retrieveProxy<MAProxy>(); }

}  // namespace tarvo
