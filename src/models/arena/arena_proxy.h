// The arena: the player's place on the server's ladder, attempts a day, three rivals, the attack and defence decks,
// fights fought here against a rival's stored deck or a robot, and the log of fights with their records.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/facade.h"
#include "frame/verdict.h"
#include "models/arena/arena_data.h"
#include "models/deck/mode_deck.h"

namespace TarvoProto::arena {
class FetchDeckRsp;
class FetchSelfRsp;
class PKEndRsp;
class PKStartRsp;
}  // namespace TarvoProto::arena

namespace tarvo {

class Fight;

struct ArenaChallengeConfig {
  int days_times = 0;         // free attempts a day
  int days_buy_base_fee = 0;  // diamonds, times the number of the purchase
  int open_level = 0;
  int change_challenge_time = 0;  // seconds between rival refreshes
};

struct ArenaSelfData {
  std::int64_t timestamp = 0;
  int today_honor = 0;
  int today_arena_times = 0;  // used
  int arena_rank = 0;
  int challenge_cd_time = 0;
  int cur_buy_times = 0;
};

// A row of the top twenty.
struct ArenaRankRow {
  std::int64_t uid = 0;
  int rank = 0;
  int lv = 0;
  std::string name{};
  int image_id = 0;
};

// The attack deck as a battle takes it.
struct ArenaAttackDeck {
  std::vector<CardPtr> cards;
  CardPtr lord;
  std::vector<LordInfo> lords;
};

class ArenaProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.ArenaProxy";
  static constexpr int ATTACK = 1;
  static constexpr int DEFENCE = 2;

  // ---- What the screens read.
  const ArenaChallengeConfig& challengeConfig() const { return challenge_config_; }
  const std::vector<DeckPtr>& dataDeckList() const { return decks_->decks(); }
  int arenaCoin() const { return shop_total_honor_.value_or(0); }
  int arenaPlayerRank() const { return self_ ? self_->arena_rank : 0; }
  int arenaPlayerTodayHonor() const { return self_ ? self_->today_honor : 0; }
  const std::vector<ArenaRankRow>& listRankData() const { return rank_data_; }
  const std::vector<ArenaChallengeDataVO>& listChallengeData() const { return challenge_data_; }
  const std::vector<ArenaRecordDataVO>& listArenaRecordData() const { return arena_record_data_; }
  int buyChallengeCurTimes() const { return self_ ? self_->cur_buy_times : 0; }
  int buyChallengeMaxTimes() const;
  int buyChallengeFee() const { return challenge_config_.days_buy_base_fee * (buyChallengeCurTimes() + 1); }
  int challengeCurTimes() const { return self_ ? self_->today_arena_times : 0; }
  int challengeMaxTimes() const { return challenge_config_.days_times + buyChallengeCurTimes(); }
  int remianChellengeTimes() const { return std::max(0, challengeMaxTimes() - challengeCurTimes()); }
  int remianTimeChgChellenge() const;
  Verdict checkCanReplaceChallenge() const;
  Verdict checkCanBuyChallenge() const;
  Verdict checkCanChellenge() const;
  bool checkLevelCanArena() const;
  bool hasUnreadLog() const { return has_unread_log_; }
  // In the attack or the defence deck.
  bool hasDeck(int card_id) const;
  bool isRemind() const { return challenge_flag_ == 1; }
  ArenaAttackDeck getAttackDeck() const;

  // ---- Opening: the own data, the rivals and the top list, the decks and the log, then the screen.
  void reqArenaLayerInfo();
  void reqOpenArenaLayer() { reqArenaLayerInfo(); }
  void reqFetchSelf();
  // After login: without the busy indicator and opening nothing, when the arena is open.
  void tryFetchSelf();
  void tryFetchArenaDeck();
  void reqFetchRankAndChallenge();
  void reqFetchArenaDeck();
  void openArenaShopLayer() const;

  // ---- Attempts and rivals.
  void reqChangeChallenge();
  void reqBuyChallengeTimes();
  // The question first; the store for a player short of diamonds.
  void offerChallengeTimes();

  // ---- The shop's older requests, which no screen sends.
  void reqArenaShopInfo(int page);
  void reqArenaShopping(int item_id, int count);
  void reqUpdateLaird(int attack_laird_id, int defence_laird_id);
  void reqAddHonor(int amount);

  // ---- Decks. The deck scene lends them to the editor and saves through `saveDeck` when they changed.
  ModeDeckArgs deckSceneArgs();
  void startEditDeck() { decks_->snapshot(); }
  // Sends both decks when either changed; answers whether it sent.
  bool saveDeck();

  // ---- Fights. Slots count from 1.
  bool reqStartChallenge(int slot);
  void setEnemyCardInfo(RivalParam card_data);
  void setEnemyTreasureInfo(std::vector<TreasureInfo> treasures);
  bool checkCanStartChallenge();
  void arenaChallengeFinish(bool won, Fight& fight);

  // ---- The log.
  void reqArenaRecord(bool open = true);
  void reqPKVideo(std::int64_t time_space);
  void reqSetReadStateIfNeed();
  // A video reply's record: none shows nothing, and one that cannot be read says so.
  void playArenaRecord(const std::string& video);

  // ---- The attempts-left flag.
  bool chgArenaChallengeFlag(int value, bool notify);
  void checkFlag(bool notify) { chgArenaChallengeFlag(remianChellengeTimes() > 0 ? 1 : 0, notify); }

  void reset();

 private:
  void onCreate() override;
  void onFetchSelf(const TarvoProto::arena::FetchSelfRsp& reply);
  void onFetchDeck(const TarvoProto::arena::FetchDeckRsp& reply);
  template <class Reply>
  void onRivals(const Reply& rivals);
  void onStart(const TarvoProto::arena::PKStartRsp& reply);
  void refreshAfterRefusal();
  void startArenaChallenge();
  void reportFight(bool won, Fight& fight);
  void onFightEnd(const TarvoProto::arena::PKEndRsp& reply);
  void onQuit(Fight& fight);
  template <class Rows>
  void setRecordData(const Rows& rows);
  ArenaChallengeDataVO* currentSlot();

  ArenaChallengeConfig challenge_config_{};
  std::optional<ArenaSelfData> self_{};
  std::optional<std::int64_t> challenge_refresh_timestamp_{};
  std::vector<ArenaRankRow> rank_data_{};
  std::vector<ArenaChallengeDataVO> challenge_data_{};
  std::vector<ArenaRecordDataVO> arena_record_data_{};
  bool has_unread_log_ = false;
  int challenge_flag_ = 0;
  std::shared_ptr<ModeDecks> decks_;
  std::optional<int> shop_total_honor_{};
  std::optional<int> cur_challenge_index_{};
  bool is_can_start_ = false;
  std::optional<ArenaChallengeDataVO> cur_challeger_data_vo_{};
  bool cur_challenge_result_ = false;
  bool show_result_layer_ = false;
  bool fight_unreported_ = false;
};

inline ArenaProxy& retrieveArenaProxy() { return retrieveProxy<ArenaProxy>(); }

}  // namespace tarvo
