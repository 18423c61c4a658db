/*
 * Turns the server's arena messages into rivals and log rows, and a rival into a side for battle.
 * An offered rival starts with its profile alone; a player's cards and treasures are set on it
 * later, and makeDeck puts them together. A robot needs neither, as its team is read from the
 * config by its uid. Log rows have their ranks brought to the state after the fight as they are
 * parsed.
 */
#include "models/arena/arena_data.h"

#include <algorithm>
#include <span>

#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/robot_data_config.h"
#include "models/deck/card_data.h"
#include "models/deck/deck_proxy.h"
#include "models/player/game_data.h"
#include "proto/arena.h"
#include "proto/card.h"

namespace tarvo {

RivalParam RivalParam::fromReply(const pb::card::RivalCardList& list) {
  RivalParam param{.lords = utils::unpackLairdInfoList(list.lordlist()), .using_lord_id = list.usinglordid()};
  for (const pb::Card& wire : list.cards()) {
    const CardPtr card = utils::makeCardFromInfo(wire);
    // If the lord in use is among the cards dropped here, makeDeck finds no match for its id and
    // falls back to the default lord.
    if (card && card->id != 0 && card->unit_id != 0) param.cards.push_back(card);
  }
  return param;
}

// The cards and treasures stay unset here, so a player's deck is not ready until setPlayerParam is
// given a value.
ArenaChallengeDataVO ArenaChallengeDataVO::initializeWithCSCode(const pb::arena::Rival& row) {
  return {.player_uid = row.uid(),
          .player_rank = row.players().rank(),
          .player_imageid = row.players().imageid(),
          .player_lv = row.players().lv(),
          .player_name = row.players().name(),
          .player_flag = row.flag()};
}

namespace {

constexpr std::size_t ARENA_ROBOT_CARDS = 10;  // of its row's columns, the first ten

// A robot's cards and lord are its enemy rows as they stand.
RivalDeck robotDeck(std::int64_t robot_id) {
  const RobotDataRow* row = configReader().read(ROBOTS_CONFIG, static_cast<int>(robot_id));
  // Without a row the deck is empty and has no lord.
  if (!row) return {};
  RivalDeck deck;
  for (const int enemy_id : std::span(row->npc_id).first<ARENA_ROBOT_CARDS>()) {
    // A column of 0 or less is an unused slot, so a robot may field fewer than ten cards.
    if (enemy_id <= 0) continue;
    if (const CardPtr card = utils::enemyCardOfRow(enemy_id)) deck.cards.push_back(*card);
  }
  if (const CardPtr lord = utils::enemyCardOfRow(row->laird_id)) deck.lord = *lord;
  return deck;
}

}  // namespace

RivalDeck ArenaChallengeDataVO::makeDeck() const {
  // Returns ahead of the default lord below, so a robot has just the lord its row yields.
  if (isRobot()) return robotDeck(player_uid);
  RivalDeck deck{.treasures = player_treasure_infos.value_or(std::vector<TreasureInfo>{})};
  if (param) {
    deck.lords = param->lords;
    for (const CardPtr& card : param->cards) {
      // The lord arrives among the cards and is told apart by its id; it goes to its own field and
      // is not repeated in the cards.
      if (card->id == param->using_lord_id) {
        deck.lord = *card;
      } else {
        deck.cards.push_back(*card);
      }
    }
  }
  // Reached both when the cards have not come and when none of them is the lord in use. The list
  // of lords is replaced as a whole, so that it agrees with the lord that fights.
  if (!deck.lord) {
    if (const CardPtr lord = DeckProxy::makeUnitDataByID(LAIRD_DEFAULT_ID, 1)) deck.lord = *lord;
    deck.lords = {LordInfo{.id = LAIRD_DEFAULT_ID, .level = 1, .star = 0}};
  }
  return deck;
}

PlayerDesc ArenaChallengeDataVO::describe() const {
  PlayerDesc desc{.uid = player_uid,
                  .nick = player_name,
                  .icon = utils::headIdToHeadRes(player_imageid),
                  .image = player_imageid,
                  .level = player_lv};
  // The score carries the arena rank.
  desc.score = player_rank;
  return desc;
}

namespace {

ArenaSideInfo sideOf(const pb::arena::ArenaLog::Side& side, std::int64_t uid, bool won) {
  return {.uid = uid, .rank = side.rank(), .name = side.name(), .imageid = side.imageid(), .result = won};
}

}  // namespace

// The ranks come as they were before the fight: a winner placed below the loser takes the loser's place.
ArenaRecordDataVO ArenaRecordDataVO::initializeWithCSCode(const pb::arena::ArenaLog& row,
                                                          std::optional<int> read_value) {
  ArenaRecordDataVO vo{.time_space = row.timespace(),
                       .arena_flag = row.arenaflag(),
                       .result = row.result() == 1,
                       .is_read = row.readflag() == read_value.value_or(0),
                       .seq = row.seq()};
  vo.user_info = sideOf(row.preuserinfo(), row.preuserinfo().uid(), vo.result);
  vo.rival_info = sideOf(row.rivalinfo(), row.rivalinfo().uid(), !vo.result);
  // A smaller number is the better rank. An owner at 50 who attacks and beats 30 ends at 30, with
  // the rival at 50; one at 20 who beats 30 stays at 20. The defender's case mirrors it: an owner
  // at 30 who loses to 50 drops to 50.
  const bool attacked_and_climbed = vo.arena_flag == 1 && vo.result && vo.user_info.rank > vo.rival_info.rank;
  const bool defended_and_fell = vo.arena_flag == 0 && !vo.result && vo.user_info.rank < vo.rival_info.rank;
  if (attacked_and_climbed || defended_and_fell) {
    std::swap(vo.user_info.rank, vo.rival_info.rank);
    // Both sides are marked together, and only when the ranks were swapped.
    vo.user_info.rank_chg = vo.rival_info.rank_chg = true;
  }
  return vo;
}

void sortNewestFirst(std::vector<ArenaRecordDataVO>& rows) {
  // The stable sort leaves rows of equal time in the order they came.
  std::ranges::stable_sort(rows, std::greater{}, &ArenaRecordDataVO::time_space);
}

}  // namespace tarvo
