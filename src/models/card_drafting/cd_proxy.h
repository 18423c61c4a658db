// Card drafting: on its open days a run drafts a deck one offer at a time, then fights real-time matches with it
// until the server ends the run, whose chest then waits. The server decides every state; each reply's state is copied.
// The matches themselves are FightProxy's, of type 2.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/facade.h"
#include "frame/verdict.h"
#include "models/card_drafting/cd_deck.h"
#include "models/card_drafting/routes.h"

namespace TarvoProto::card_drafting {
class FetchRsp;
class FightOverRsp;
class StarListRsp;
class ReportPlayer;
}  // namespace TarvoProto::card_drafting

namespace tarvo {

class ConfigReader;
struct DailySysRow;

// Whether the mode is open, and the seconds until its window closes, or else until the next one opens.
struct CDOpenTime {
  bool open = false;
  int seconds = 0;
};

// By the weekday (1 Sunday to 7 Saturday) and the second of the server's day.
CDOpenTime openTimeAt(const DailySysRow& row, int weekday, int second_of_day);
// The advert is due on an open day until the window ends, before the window as in it.
bool advertDueAt(const DailySysRow& row, int weekday, int second_of_day);
std::vector<int> openDaysOf(const DailySysRow& row);

// The wins and losses of a run from the server's mask: bit k is the k-th match, 1 won.
struct CDRunResults {
  std::vector<int> result_list;  // 1 won, 0 lost
  int fight_count = 0;
  int lose_count = 0;
};
CDRunResults decodeResults(std::int32_t mask, int challenge_count);

// A card as a list shows it, the lord first and the rest heroes, then magic, by cost, then by id, descending.
std::vector<CDCardEntry> unpackCardList(const ConfigReader& config, const std::vector<int>& ids);

class CDProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.CDProxy";
  static constexpr int STAR_LIST_SINGLE = 10;
  static constexpr int STAR_LIST_TOTAL = 11;

  void reqFetchData();
  void reqFetchState();
  void reqRandCard();
  void reqChoose(int card_id);
  // Refused while the mode is closed or outside the fight stage.
  Verdict reqMatch();
  void reqMatchCancel();
  // False while no chest waits or within ten seconds of the last request.
  bool reqOpenChest();
  void reqStarList(int type);
  void reqWonderfulReport();
  void reqWonderfulVideo(std::int64_t seq);
  // result 1 won, -1 lost, 0 a draw; the record already packed.
  void reqFightOver(int result, std::string video, int duration, bool surrender, int highlight);
  void reqCancel();
  void reqGiftState();
  void reqFetchGift();

  CDOpenTime getOpenTimeInfo() const;
  bool needShowAd() const;
  void setShowState(bool shown) { has_show_ad_ = shown; }
  Verdict isOpenSys() const;
  std::vector<int> openDay() const;
  std::string openDayStr() const;
  int openLv() const;
  std::pair<int, int> openSecInDay() const;
  bool canFetchTicket() const { return ticket_award_state_ == 1; }

  // A drafted card at the table's strength; null for a card that is not draftable.
  CardPtr makeUnit(int card_id) const;
  std::vector<CardPtr> makeUnitList(const std::vector<int>& ids) const;
  // The card's position from 1, 0 for a lord; a refusal leaves the deck as it was.
  struct Added {
    int index = 0;
    Verdict verdict = ALLOWED;
  };
  Added addCardToDeck(const CardPtr& unit);

  int state() const { return state_; }
  int getWinCount() const { return std::max(0, fight_count_ - lose_count_); }
  int getLoseCount() const { return lose_count_; }
  const std::vector<int>& resultList() const { return result_list_; }
  int awardState() const { return award_state_; }
  bool getAndResetWinAnim() { return std::exchange(play_win_anim_, false); }
  bool getAndResetLoseAnim() { return std::exchange(play_lose_anim_, false); }
  const std::vector<CDReport>& getWonderfulReportList() const { return report_list_; }
  // Shared with the screens, never copied.
  CDDeckVO& deck() { return deck_vo_; }
  void showCards(const std::vector<int>& ids);
  const std::vector<CardPtr>& currentOffer() const { return offer_; }
  // The single-run rows' decks, in the order of their rows.
  const std::vector<std::vector<CDCardEntry>>& singleRunCards() const { return cd_single_cards_; }

  // For tests: what a reply does.
  void onFetch(const TarvoProto::card_drafting::FetchRsp& reply);
  void onFightOver(const TarvoProto::card_drafting::FightOverRsp& reply);

 private:
  void onCreate() override;
  void onRandCard(int stat, const std::vector<int>& ids);
  void onChoose(int stat);
  void closeRun(int stat);
  void countResult(bool won);
  void onStarList(const TarvoProto::card_drafting::StarListRsp& reply);
  void answerStarList() const;
  void onVideo(const std::string& video);
  CDReportSide unpackPlayerInfo(const TarvoProto::card_drafting::ReportPlayer& player) const;

  CDDeckVO deck_vo_;
  int state_ = 0;
  int fight_count_ = 0;
  int lose_count_ = 0;
  std::vector<int> result_list_;
  int award_state_ = 0;
  int ticket_award_state_ = 0;
  bool play_win_anim_ = false;
  bool play_lose_anim_ = false;
  bool has_show_ad_ = false;
  std::optional<int> save_result_;
  int save_type_ = STAR_LIST_SINGLE;
  std::vector<RankEntry> cd_single_data_;
  std::vector<std::vector<CDCardEntry>> cd_single_cards_;
  std::vector<RankEntry> cd_total_data_;
  std::optional<RankEntry> mine_cd_total_data_;
  std::int64_t cd_stamp_t_ = 0;
  std::int64_t award_stamp_t_ = 0;
  std::vector<CDReport> report_list_;
  std::vector<CardPtr> offer_;  // the last, kept for a screen that opens after it came
};

inline CDProxy& retrieveCDProxy() { return retrieveProxy<CDProxy>(); }

}  // namespace tarvo
