/*
 * Fetches ranking lists and other players' cards, keeps the latest replies and tells screens by
 * notification when to read them. reqRankInfo either reuses a recent list or sends a request,
 * whose reply goes to onRankInfo: it refills the list of that type, works out the player's own row
 * through mineOf, stamps the time and notifies. Screens then read a list by page with
 * getDataByType. The arena's top players come through a separate request, and the last fetched
 * card is held apart from the lists.
 */
#include "models/rank/rank_proxy.h"

#include <cmath>

#include "base/log.h"
#include "base/scheduler.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/id_ranges.h"
#include "config/tables/master_arena_robots.h"
#include "config/tables/param_base_config.h"
#include "config/tables/robot_data_config.h"
#include "frame/error_display.h"
#include "frame/request.h"
#include "models/achievement/notifications.h"
#include "models/activity/notifications.h"
#include "models/forever_fight/forever_fight_proxy.h"
#include "models/player/player_proxy.h"
#include "models/player_info/routes.h"
#include "models/qualifying/fight_proxy.h"
#include "models/rank/notifications.h"
#include "models/rank/routes.h"
#include "models/union/union_proxy.h"
#include "proto/arena.h"
#include "proto/player_info.h"
#include "proto/rank.h"

namespace tarvo {
namespace {

using namespace pb::rank;

// Both the stamps and the age check use this clock, so a list's age is a plain difference of whole
// seconds.
std::int64_t deviceSeconds() { return static_cast<std::int64_t>(std::floor(scheduler().now())); }

bool isUnionType(int type) { return type == RANK_TYPE::UNION || type == RANK_TYPE::UNION_ALL; }
bool isMasterType(int type) { return type == RANK_TYPE::MASTER || type == RANK_TYPE::MASTER_ALL; }

// The place that the server sent, 0 being none.
std::optional<int> placed(int self_rank) { return self_rank > 0 ? std::optional(self_rank) : std::nullopt; }

// A union's score goes into cup_num, and rank_value stays empty. The place comes from the row's
// order in the reply.
RankEntry unionRow(const RankRow& row, int position) {
  return {.uid = row.uid(),
          .name = row.name(),
          .rank = position,
          .people_num = row.lmnums(),
          .server_id = row.svrid(),
          .cup_num = row.rankvalue(),
          .image = row.imageid()};
}

// Builds the player's own row from local data, for when the reply's rows don't supply it. The
// caller chooses the value and the place, and either may be none.
RankEntry mineWith(std::optional<std::int64_t> value, std::optional<int> rank) {
  const PlayerDataVO& player = retrievePlayerProxy().playerData();
  // Null while the player is in no union; the row's union name is then empty.
  const UnionDataVO* own_union = retrieveUnionProxy().mineUnion();
  return {.uid = player.uid,
          .name = player.name,
          .lv = player.player_level,
          .hero_id = player.player_head,
          .rank = rank,
          .rank_value = value,
          .union_name = own_union ? own_union->name.value_or("") : std::string()};
}

PlayerInfoVO::Cards cardsOf(const google::protobuf::RepeatedPtrField<pb::player_info::InfoList::Card>& list) {
  PlayerInfoVO::Cards cards;
  for (const auto& card : list) {
    cards.push_back({.id = card.id(),
                     .star = card.starlv(),
                     .lv = card.level(),
                     .equip_lv = card.equiplv(),
                     .gradation_lv = card.step()});
  }
  return cards;
}

}  // namespace

// The level is read once here, and isCanOpen and openLevel answer from this copy.
void RankProxy::onCreate() { open_lv_ = configReader().param(Param::RANK_OPEN_LEVEL); }

bool RankProxy::isCanOpen() const { return retrievePlayerProxy().playerLevel() >= open_lv_; }

// A parent page gives the same type as its first child, so both read one list. The card-drafting
// pages fall through to none.
std::optional<int> RankProxy::typeOfPage(int page) {
  switch (page) {
    case TABLE_PAGE::TROPHY:
    case TABLE_PAGE::TROPHY_CURRENT:
      return RANK_TYPE::CUP;
    case TABLE_PAGE::TROPHY_ALL:
      return RANK_TYPE::CUP_ALL;
    case TABLE_PAGE::AREN:
      return RANK_TYPE::ARENA;
    case TABLE_PAGE::QUALIFYING:
    case TABLE_PAGE::QUALIFYING_CURRENT:
      return RANK_TYPE::QUALIFYING;
    case TABLE_PAGE::QUALIFYING_ALL:
      return RANK_TYPE::QUALIFYING_ALL;
    case TABLE_PAGE::UNION:
    case TABLE_PAGE::UNION_CURRENT:
      return RANK_TYPE::UNION;
    case TABLE_PAGE::UNION_ALL:
      return RANK_TYPE::UNION_ALL;
    case TABLE_PAGE::COMBAT_EFFECTIVENESS:
      return RANK_TYPE::COMBAT_POWER;
    case TABLE_PAGE::MASTER:
    case TABLE_PAGE::MASTER_CURRENT:
      return RANK_TYPE::MASTER;
    case TABLE_PAGE::MASTER_ALL:
      return RANK_TYPE::MASTER_ALL;
    case TABLE_PAGE::FOREVER_FIGHT:
      return RANK_TYPE::FOREVER_FIGHT;
    default:
      return std::nullopt;
  }
}

// The pointer leads into the proxy's own storage, so the next reply of that type changes what it
// shows. A list that was never fetched is empty, not null.
const RankList* RankProxy::getDataByType(int page) const {
  const std::optional<int> type = typeOfPage(page);
  return type ? &lists_[*type] : nullptr;
}

void RankProxy::clearDataByServerRankType(int type) {
  // The type is used as an array index, so one outside the range must stop here.
  if (type < 0 || type >= RANK_TYPE::COUNT) return logWarn("rankType error!");
  lists_[type] = {};
}

// Extra signals for features outside the rankings screen. Callers send NOTI_SYS_RANK_INFO
// themselves.
void RankProxy::announce(int type) {
  if (type == RANK_TYPE::CUP) sendNotification(NOTI_AWARD_SHOW, AWARD_ID_CUP_RANK);
  // The union-ranking page of the activity screen reads this server's list.
  if (type == RANK_TYPE::UNION) sendNotification(NOTI_ACTIVITY_SHOW, ACTIVITY_ID_UNION_RANKED);
}

// True means that a request went out, and false that it did not, either for a bad type or for a
// list still fresh.
bool RankProxy::reqRankInfo(int type) {
  if (type < 0 || type >= RANK_TYPE::COUNT) return false;
  // With a stamp of 100, a call at 109 reuses the list and one at 110 fetches again. A type
  // without a stamp is fetched at once.
  if (stamps_[type] && deviceSeconds() - *stamps_[type] < REUSE_SECONDS) {
    sendNotification(NOTI_SYS_RANK_INFO);
    if (type == RANK_TYPE::CUP || type == RANK_TYPE::UNION) announce(type);
    return false;
  }
  auto fetch = request(*this, pb::CSRandCmd_info);
  fetch->set_type(type);
  // A refusal still notifies, but it leaves the old rows and the old stamp, so the next call asks
  // the server again.
  fetch
      .onFailure([](int result) {
        sendNotification(NOTI_SYS_RANK_INFO);
        showErrorInfo(result);
      })
      .send([this](const InfoRsp& reply) { onRankInfo(reply); });
  return true;
}

// Takes the server's fields first, then replaces name, level and head for a robot, whose details
// come from the config tables.
RankEntry RankProxy::makeRankInfo(const RankRow& row, int type, int position) {
  RankEntry entry{.uid = row.uid(),
                  .name = row.name(),
                  .lv = row.level(),
                  .hero_id = row.imageid(),
                  .rank = position,
                  .rank_value = row.rankvalue(),
                  .people_num = row.lmnums(),
                  .server_id = row.svrid(),
                  .union_name = row.lmname()};
  if (!utils::isRobotID(row.uid())) return entry;
  const ConfigReader& config = configReader();
  const int id = static_cast<int>(row.uid());
  // Blanked before the lookup, so a robot missing from its table shows an empty name and zeros,
  // not the server's values.
  entry.name.clear();
  entry.lv = entry.hero_id = 0;
  // The master lists have their own robot table, so the same id must be looked up by the kind of
  // list.
  if (isMasterType(type)) {
    if (const MasterArenaRobotsRow* robot = config.read(MA_ROBOTS_CONFIG, id)) {
      entry.name = robot->robot_name;
      entry.lv = robot->robot_level;
      entry.hero_id = robot->robot_res;
    }
  } else if (const RobotDataRow* robot = config.read(ROBOTS_CONFIG, id)) {
    entry.name = robot->robot_name;
    entry.lv = robot->robot_level;
    entry.hero_id = robot->robot_res;
  }
  return entry;
}

// Finds the player's own row, or their union's. It searches the stored rows of this type, so they
// must be filled from the same reply beforehand.
std::optional<RankEntry> RankProxy::mineOf(int type, const InfoRsp& info) const {
  const PlayerProxy& player = retrievePlayerProxy();
  if (isUnionType(type)) {
    const UnionDataVO* own = retrieveUnionProxy().mineUnion();
    // Without a union there is no own row at all.
    if (!own) return std::nullopt;
    RankEntry entry{.uid = own->id,
                    .name = own->name.value_or(""),
                    .lv = own->level,
                    .rank = info.rolelminfo().rank() > 0 ? std::optional<int>(info.rolelminfo().rank()) : std::nullopt,
                    .people_num = own->player_num,
                    .server_id = own->server_id,
                    .union_name = own->name.value_or("")};
    entry.cup_num = own->total_cup;
    entry.image = own->image_id;
    return entry;
  }
  // The trophy list skips this search because its own row must carry the offset, which the listed
  // rows lack.
  if (type != RANK_TYPE::CUP) {
    for (const RankEntry& row : lists_[type].rows) {
      if (row.uid == player.playerUID()) return row;
    }
  }
  // Reached by the trophy list, and by other player lists when the player is not among the rows.
  // The value then comes from local data and the place, where there is one, from the reply.
  switch (type) {
    case RANK_TYPE::CUP: {
      RankEntry mine = mineWith(player.playerData().trophy, placed(info.selfrank()));
      mine.offset = info.param1();
      return mine;
    }
    case RANK_TYPE::CUP_ALL:
      return mineWith(player.playerData().trophy, info.selfrank());
    case RANK_TYPE::QUALIFYING:
    case RANK_TYPE::QUALIFYING_ALL:
      // The ranked score as the lobby last read it; before any fetch, the player's own record of it.
      return mineWith(retrieveFightProxy().hasScore() ? retrieveFightProxy().allScore() : player.playerData().points,
                      std::nullopt);
    case RANK_TYPE::COMBAT_POWER:
      return mineWith(player.playerCEValue(), placed(info.selfrank()));
    case RANK_TYPE::MASTER:
    case RANK_TYPE::MASTER_ALL:
      return mineWith(std::nullopt, placed(info.selfrank()));
    case RANK_TYPE::FOREVER_FIGHT:
      // With no level passed yet, the value is 0.
      return mineWith(retrieveForeverFightProxy().levelMaxPass().value_or(0), placed(info.selfrank()));
    default:
      return mineWith(std::nullopt, std::nullopt);
  }
}

void RankProxy::onRankInfo(const InfoRsp& info) {
  // The type is read from the reply, not remembered from the request, so it is checked again
  // before it indexes the arrays.
  const int type = info.type();
  if (type < 0 || type >= RANK_TYPE::COUNT) {
    logWarn("server rankType error");
    // Listeners are told even now, though no list has changed.
    sendNotification(NOTI_SYS_RANK_INFO);
    return;
  }
  // The rows below are appended, so without this the old ones would stay in front of them.
  clearDataByServerRankType(type);
  int position = 0;
  for (const RankRow& row : info.rankinfos()) {
    ++position;
    lists_[type].rows.push_back(isUnionType(type) ? unionRow(row, position) : makeRankInfo(row, type, position));
  }
  // This must follow the loop, since mineOf looks for the player among the new rows.
  lists_[type].mine = mineOf(type, info);
  // Stamped on success alone; this starts the ten seconds of reuse.
  stamps_[type] = deviceSeconds();
  announce(type);
  sendNotification(NOTI_SYS_RANK_INFO);
}

// Fills the arena list without looking at or setting a stamp, so each call sends a request.
void RankProxy::reqPkRankInfo() {
  auto fetch = request(*this, pb::CSArenaCmd_FetchPlayer);
  fetch->set_pad(0);
  fetch
      .onFailure([](int result) {
        sendNotification(NOTI_SYS_RANK_INFO);
        showErrorInfo(result);
      })
      .send([this](const pb::arena::FetchPlayerRsp& reply) {
        clearDataByServerRankType(RANK_TYPE::ARENA);
        for (const pb::arena::PlayerRow& row : reply.front20().players()) {
          // Place and value stay unset here; the order of the rows is the reply's.
          lists_[RANK_TYPE::ARENA].rows.push_back(
              {.uid = row.uid(), .name = row.name(), .lv = row.lv(), .hero_id = row.imageid()});
        }
        sendNotification(NOTI_SYS_RANK_INFO);
      });
}

bool RankProxy::reqPlayerInfo(std::int64_t uid, bool no_open) {
  if (utils::isRobotID(uid)) {
    logDebug("No card for the robot {}", uid);
    return false;
  }
  auto fetch = request(*this, pb::CSPlayerInfoCmd_info);
  fetch->set_uid(uid);
  // The uid is captured because the card takes it from the request, not from the reply.
  fetch.send([this, uid, no_open](const pb::player_info::InfoRsp& reply) {
    // Stored before the notification, so a listener can read personalInfo() at once. Each new
    // reply replaces the card before it.
    personal_info_ = playerInfoFrom(uid, reply.infolist());
    if (no_open) return sendNotification(NOTI_OTHER_PLAYER_INFO);
    openView(PLAYER_INFO_CARD, personal_info_);
  });
  return true;
}

PlayerInfoVO playerInfoFrom(std::int64_t uid, const pb::player_info::InfoList& info) {
  PlayerInfoVO card{.uid = uid,
                    .player_name = info.name(),
                    .player_level = info.lv(),
                    .vip_lv = info.has_viplv() ? std::optional(info.viplv()) : std::nullopt,
                    .head_id = info.image(),
                    .cup_num = info.cupnum(),
                    .rank_num = info.pkrank(),
                    .score = info.score(),
                    .qualify_stage = info.qualifystage(),
                    .pk_attack_data = cardsOf(info.pkattacklist()),
                    .pk_defense_data = cardsOf(info.pksdefencelist()),
                    .use_deck1 = cardsOf(info.cardslist1()),
                    .use_deck2 = cardsOf(info.cardslist2()),
                    .use_deck3 = cardsOf(info.cardslist3())};
  const PlayerInfoVO::Cards defence = cardsOf(info.cardpositions().defence());
  // Cuts the flat list into decks of four and drops an incomplete tail: ten cards give two decks
  // and leave two out. Adding to first, not subtracting from the unsigned size, keeps a list
  // shorter than four from wrapping round.
  for (std::size_t first = 0; first + 4 <= defence.size(); first += 4) {
    card.defence_deck.emplace_back(defence.begin() + static_cast<std::ptrdiff_t>(first),
                                   defence.begin() + static_cast<std::ptrdiff_t>(first + 4));
  }
  return card;
}

}  // namespace tarvo
