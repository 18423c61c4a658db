// The arena's rivals and log rows. The master arena's log uses the same rows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/record/record_data.h"
#include "battle/unit/unit_data.h"

namespace TarvoProto::arena {
class ArenaLog;
class Rival;
}  // namespace TarvoProto::arena
namespace TarvoProto::card {
class RivalCardList;
}

namespace tarvo {

// A player rival's cards as their card reply brings them, parsed; cards that the tables lack are left out.
struct RivalParam {
  std::vector<CardPtr> cards;
  std::vector<LordInfo> lords;
  int using_lord_id = 0;

  static RivalParam fromReply(const TarvoProto::card::RivalCardList& list);
};

// The rival's side of a battle.
struct RivalDeck {
  std::vector<UnitData> cards;
  std::optional<UnitData> lord;
  std::vector<LordInfo> lords;
  std::vector<TreasureInfo> treasures;
};

// One offered rival.
struct ArenaChallengeDataVO {
  std::int64_t player_uid = 0;  // for a robot the key of its row
  int player_rank = 0;
  int player_imageid = 1;
  int player_lv = 0;
  std::string player_name{};
  int player_flag = 1;  // 1 a real player
  std::optional<RivalParam> param{};
  std::optional<std::vector<TreasureInfo>> player_treasure_infos{};

  static ArenaChallengeDataVO initializeWithCSCode(const TarvoProto::arena::Rival& row);
  void setPlayerParam(std::optional<RivalParam> card_data) { param = std::move(card_data); }
  void setPlayerTreasureInfos(std::optional<std::vector<TreasureInfo>> list) {
    player_treasure_infos = list.value_or(std::vector<TreasureInfo>{});
  }
  bool isRobot() const { return player_flag != 1; }
  bool isDeckReady() const { return isRobot() || param.has_value(); }
  // A robot's team from its row, a player's from their cards; without a lord a player's side has the default one.
  RivalDeck makeDeck() const;
  // As a record names the rival.
  PlayerDesc describe() const;
};

// One side of a log row, with its rank after the fight.
struct ArenaSideInfo {
  std::int64_t uid = 0;
  int rank = 0;
  std::string name{};
  int imageid = 0;
  bool result = false;  // this side won
  bool rank_chg = false;
};

// One fight of the log, as the owner sees it.
struct ArenaRecordDataVO {
  std::int64_t time_space = 0;  // also the key of the arena's video
  int arena_flag = 0;           // 1 the owner attacked
  bool result = false;          // the owner won
  bool is_read = false;
  ArenaSideInfo user_info{};
  ArenaSideInfo rival_info{};
  std::int64_t seq = 0;  // the key of the master arena's video

  // The arena reads a row as read when its flag is 0, the master arena when it is 1.
  static ArenaRecordDataVO initializeWithCSCode(const TarvoProto::arena::ArenaLog& row,
                                                std::optional<int> read_value = std::nullopt);
  const ArenaSideInfo& playerInfoAttack() const { return arena_flag == 0 ? rival_info : user_info; }
  const ArenaSideInfo& playerInfoDefend() const { return arena_flag == 1 ? rival_info : user_info; }
  const ArenaSideInfo& mineInfo() const { return user_info; }
  void setRead(bool read) { is_read = read; }
  bool isRead() const { return is_read; }
};

// Newest first.
void sortNewestFirst(std::vector<ArenaRecordDataVO>& rows);

}  // namespace tarvo
