// The developers' panel: each request sets a part of the signed-in player's data, or raises it to the top.
#include "proto/gm.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/tables/building_info.h"
#include "config/tables/hero_advance_config.h"
#include "config/tables/hero_lv_config.h"
#include "config/tables/hero_star_config.h"
#include "config/tables/hero_training_info_config.h"
#include "config/tables/item_info_config.h"
#include "config/tables/magic_data_config.h"
#include "config/tables/magic_lv_config.h"
#include "config/tables/player_lv_config.h"
#include "config/tables/rank_battle_config.h"
#include "config/tables/treasure_info_config.h"
#include "config/tables/treasure_item_lv_config.h"
#include "config/tables/treasure_lv_config.h"
#include "devserver/cards.h"
#include "devserver/feature.h"
#include "devserver/features/qualifying_records.h"
#include "devserver/possessions.h"
#include "devserver/results.h"
#include "devserver/town.h"
#include "devserver/treasures.h"

namespace tarvo::devserver {
namespace {

using namespace pb::gm;

// What no other feature of the stand-in keeps yet.
struct GmMarks {
  int tf_count = 0;
  int union_level = 0;            // no longer written: the union keeps its level
  std::map<int, int> challenges;  // the last challenge passed, by type: 0 normal, 1 elite

  TARVO_STORED(GmMarks, tf_count, union_level, challenges)
};

using Params = std::array<std::optional<int>, 5>;

// Keeps an absent field apart from a field sent as 0: the first leaves a value alone, the second
// sets it to 0.
Params paramsOf(const OptReq& request) {
  const auto get = [&](bool has, int value) { return has ? std::optional(value) : std::nullopt; };
  return {get(request.has_param1(), request.param1()), get(request.has_param2(), request.param2()),
          get(request.has_param3(), request.param3()), get(request.has_param4(), request.param4()),
          get(request.has_param5(), request.param5())};
}

// The highest of `level` among the rows that `pick` takes; 0 when there are none.
template <typename Row, typename Key, typename Pick, typename Level>
int highest(const Player& player, const TableRef<Row, Key>& table, Pick pick, Level level) {
  // Starting at 0 means that negative levels never count. std::invoke lets callers pass a member
  // pointer such as &PlayerLvRow::player_lv as the level.
  int top = 0;
  for (const Row& row : player.config().rows(table)) {
    if (pick(row)) top = std::max(top, std::invoke(level, row));
  }
  return top;
}

// For tables whose rows apply alike to all heroes or players, so none has to be filtered out.
constexpr auto ANY = [](const auto&) { return true; };

void changePlayer(const Player& player, const OptReq& request) {
  // Raising to the top concerns the level alone; experience and VIP values keep what they were,
  // and the fields of the request are not read.
  if (request.optsectype() == CSGMOptSecType_Top) {
    return setLevel(player, highest(player, PLAYER_LEVEL_CONFIG, ANY, &PlayerLvRow::player_lv));
  }
  const Params params = paramsOf(request);
  if (params[0]) setLevel(player, *params[0]);
  if (params[1]) setExp(player, *params[1]);
  if (params[2]) setVipLevel(player, *params[2]);
  if (params[3]) setVipExp(player, *params[3]);
  if (params[4]) player.state<GmMarks>().tf_count = *params[4];
}

void changeResources(const Player& player, const OptReq& request) {
  // The place in this array is also the number of the request's field: params[0] is gold and
  // params[3] diamonds. A new resource in the middle would shift the meaning of the fields after
  // it.
  constexpr std::array RESOURCES{ITEM_ID_GOLD, ITEM_ID_WOOD, ITEM_ID_STONE, ITEM_ID_DIAMOND};
  if (request.optsectype() == CSGMOptSecType_Full) {
    for (const int id : RESOURCES) give(player, id, storageRoom(player, id));
    // Food is filled apart from the others because no field of the request stands for it.
    return give(player, ITEM_ID_FOOD, storageRoom(player, ITEM_ID_FOOD));
  }
  const Params params = paramsOf(request);
  for (std::size_t i = 0; i < RESOURCES.size(); ++i) {
    // An absent field counts as 0 here and passes; the next line then skips it.
    require(params[i].value_or(0) >= 0, ERR_ILLEGAL_REQ);
    if (params[i]) player.server().grantTo(player, "exactly", {RESOURCES[i], *params[i]});
  }
}

void changeBuildings(const Player& player, const OptReq& request) {
  if (request.optsectype() != CSGMOptSecType_AllTop) {
    const BuildingInfoRow& building = required(player.config().read(BUILDING_INFO, request.id()));
    // Level 0 is allowed and so is the limit itself: with a limit of 20, 0 to 20 pass and 21 is
    // refused.
    require(request.param1() >= 0 && request.param1() <= building.lv_limit, ERR_ILLEGAL_REQ);
    return player.server().grantTo(player, "building", {building.id, request.param1()});
  }
  for (const BuildingInfoRow& building : player.config().rows(BUILDING_INFO)) {
    player.server().grantTo(player, "building", {building.id, building.lv_limit});
  }
}

// The highest values the tables offer for one card. A magic card has a level only, so its star and
// gradation stay 0.
struct CardTop {
  int level = 0;
  int star = 0;
  int gradation = 0;
};

CardTop cardTop(const Player& player, int card_id) {
  // Presence in the magic table decides the kind of card; any other id is treated as a hero.
  if (player.config().read(MAGIC_DATA_CONFIG, card_id)) {
    const auto of_card = [card_id](const MagicLvRow& row) { return row.magic_id == card_id; };
    return {.level = highest(player, MAGIC_LV_CONFIG, of_card, &MagicLvRow::magic_lv)};
  }
  const auto of_card = [card_id](const HeroAdvanceRow& row) { return row.hero_id == card_id; };
  // Level and star come from tables shared by all heroes, while the gradation is looked up among
  // the rows of this hero alone.
  return {.level = highest(player, HERO_LV_CONFIG, ANY, &HeroLvRow::hero_lv),
          .star = highest(player, HERO_STAR_CONFIG, ANY, &HeroStarRow::hero_star),
          .gradation = highest(player, HERO_ADVANCE_CONFIG, of_card, &HeroAdvanceRow::advance_lv)};
}

// The panel's fields hold the level, star, exclusive level and gradation, in that order; the card grant takes the
// gradation before the exclusive level, so the last two change places here. An absent field keeps what the card has.
void setCard(const Player& player, int card_id, const Params& params) {
  // Given first, so that there is a card whose present values can stand in for the absent fields.
  giveCard(player, card_id);
  const OwnedCard& card = ownedCard(player, card_id);
  // For example, fields 30, 5, absent and 2 on a card with exclusive level 1 become level 30, star
  // 5, gradation 2, exclusive level 1.
  const std::vector<int> values{card_id, params[0].value_or(card.level), params[1].value_or(card.star),
                                params[3].value_or(card.gradation), params[2].value_or(card.exclusive_lv)};
  // The level must be at least 1, while star, gradation and exclusive level may be 0. Checked as a
  // whole before the grant, so no part of a bad request is applied.
  require(std::ranges::all_of(values, [](int value) { return value >= 0; }) && values[1] >= 1, ERR_ILLEGAL_REQ);
  player.server().grantTo(player, "card", values);
}

void raiseCard(const Player& player, int card_id) {
  const CardTop top = cardTop(player, card_id);
  // A card without level rows has a top of 0, which setCard() would refuse, so the level is at
  // least 1. The exclusive level is left absent and keeps its present value.
  setCard(player, card_id, {std::max(top.level, 1), top.star, {}, top.gradation, {}});
}

void changeCards(const Player& player, const OptReq& request) {
  switch (request.optsectype()) {
    case CSGMOptSecType_Top:
      return raiseCard(player, request.id());
    case CSGMOptSecType_AllTop:
      // Loops over a copy of the owned cards, as raiseCard() works on the same collection and a
      // change to it could invalidate the loop.
      for (const auto& [id, card] : std::map(player.state<Cards>().owned)) raiseCard(player, id);
      return;
    default:
      return setCard(player, request.id(), paramsOf(request));
  }
}

// Filling and emptying the bag share this test, so both leave cards, currencies and the low ids up
// to the equipment coin alone.
bool isBagItem(const ItemInfoRow& item) {
  return item.item_id > ITEM_ID_EQUIP_COIN && item.item_type != ITEM_TYPE_CARDS &&
         item.item_type != ITEM_TYPE_BINDING_CARDS && item.item_type != ITEM_TYPE_CURRENCY;
}

// The panel asks for a ranked stage as a count of this item: the player's points then stand at that stage's start.
constexpr int RANK_STAGE_ITEM = 30;

// The start is the stage's total less its own points: a total of 500 with 200 for the stage puts
// the player at 300. A stage without a row is refused.
void setRankStage(const Player& player, int stage) {
  const RankBattleRow& row = required(player.config().read(RANK_BATTLE_CONFIG, stage));
  setScore(player, row.total_point - row.rank_point);
}

void changeItems(const Player& player, const OptReq& request) {
  switch (request.optsectype()) {
    case CSGMOptSecType_Full:
      for (const ItemInfoRow& item : player.config().rows(ITEM_INFO_CONFIG)) {
        // Tops an item up to its stacking ceiling: with a ceiling of 999 and 990 held, 9 are
        // given. Somebody already above the ceiling gets 0, not a negative count.
        if (isBagItem(item))
          give(player, item.item_id, std::max(item.stacking_ceiling - held(player, item.item_id), 0));
      }
      return;
    case CSGMOptSecType_EmptyBag:
      // A copy again, since paying changes the very map being walked.
      for (const auto& [id, count] : std::map(player.state<Role>().items)) {
        // Items without a table row stay in the bag, as there is nothing to tell their type by.
        const ItemInfoRow* item = player.config().read(ITEM_INFO_CONFIG, id);
        if (item && isBagItem(*item)) pay(player, id, count);
      }
      return;
    default:
      // Must come before the ordinary gift, or the stage number would be handed out as a count of
      // the item.
      if (request.id() == RANK_STAGE_ITEM) return setRankStage(player, request.param1());
      // Read only for its refusal of unknown ids; the row itself is not needed.
      required(player.config().read(ITEM_INFO_CONFIG, request.id()));
      return give(player, request.id(), request.param1());
  }
}

void changeTraining(const Player& player, const OptReq& request) {
  // The grant takes the programme's type and not its row, so both forms of raising go through this
  // one helper with the row's own limit as the level.
  const auto raise = [&player](const HeroTrainingInfoRow& programme) {
    player.server().grantTo(player, "training", {programme.train_type, programme.limit_lv});
  };
  switch (request.optsectype()) {
    case CSGMOptSecType_Top:
      return raise(required(player.config().read(HERO_TRAIN_INFO_CONFIG, request.id())));
    case CSGMOptSecType_AllTop:
      for (const HeroTrainingInfoRow& programme : player.config().rows(HERO_TRAIN_INFO_CONFIG)) raise(programme);
      return;
    default:
      // Level 0 is written straight into the record instead of through the grant. The table is
      // read first because indexing the map would otherwise create an entry for any id sent.
      if (request.param1() == 0) {
        required(player.config().read(HERO_TRAIN_INFO_CONFIG, request.id()));
        player.state<Estate>().training[request.id()] = 0;
        return;
      }
      return player.server().grantTo(player, "training", {request.id(), request.param1()});
  }
}

void setTreasure(const Player& player, int treasure_id, int level) {
  required(player.config().read(TREASURE_INFO_CONFIG, treasure_id));
  // Rows are keyed by 100 times the treasure plus the level: treasure 12 at level 7 is row 1207.
  // Level 0 has no row to find and is let through, which takes the treasure back to nothing.
  require(level == 0 || player.config().read(TREASURE_LV_CONFIG, 100 * treasure_id + level), ERR_ILLEGAL_REQ);
  player.state<Treasures>().levels[treasure_id] = level;
}

// Gives 0 for a treasure without level rows, and setTreasure() accepts that.
int treasureTop(const Player& player, int treasure_id) {
  const auto of_treasure = [treasure_id](const TreasureLvRow& row) { return row.treasure_id == treasure_id; };
  return highest(player, TREASURE_LV_CONFIG, of_treasure, &TreasureLvRow::treasure_lv);
}

void changeTreasures(const Player& player, const OptReq& request) {
  switch (request.optsectype()) {
    case CSGMOptSecType_Top:
      return setTreasure(player, request.id(), treasureTop(player, request.id()));
    case CSGMOptSecType_AllTop:
      // Walks the table and not the player's record, so treasures the player never had are set
      // too.
      for (const TreasureInfoRow& treasure : player.config().rows(TREASURE_INFO_CONFIG)) {
        setTreasure(player, treasure.treasure_id, treasureTop(player, treasure.treasure_id));
      }
      return;
    default:
      return setTreasure(player, request.id(), request.param1());
  }
}

// Follows the same key rule as setTreasure(), so part 305 at level 4 is row 30504, but the level
// is kept in the Estate record and the id must be a known item.
void setPart(const Player& player, int part_id, int level) {
  required(player.config().read(ITEM_INFO_CONFIG, part_id));
  require(level == 0 || player.config().read(TREASURE_ITEM_LV_CONFIG, 100 * part_id + level), ERR_ILLEGAL_REQ);
  player.state<Estate>().treasure_parts[part_id] = level;
}

int partTop(const Player& player, int part_id) {
  const auto of_part = [part_id](const TreasureItemLvRow& row) { return row.item_id == part_id; };
  return highest(player, TREASURE_ITEM_LV_CONFIG, of_part, &TreasureItemLvRow::item_lv);
}

void changeParts(const Player& player, const OptReq& request) {
  switch (request.optsectype()) {
    case CSGMOptSecType_Top:
      return setPart(player, request.id(), partTop(player, request.id()));
    case CSGMOptSecType_AllTop:
      // The table has a row for each level of a part, so the same part can come up several times.
      // Each pass writes the same top level, so the repeats change nothing.
      for (const TreasureItemLvRow& row : player.config().rows(TREASURE_ITEM_LV_CONFIG)) {
        setPart(player, row.item_id, partTop(player, row.item_id));
      }
      return;
    default:
      return setPart(player, request.id(), request.param1());
  }
}

void changeChallenge(const Player& player, const OptReq& request) {
  constexpr int TOP = 999;
  // Here param1 is the type of challenge and the request's id the level; only types 0 and 1 exist.
  require(request.param1() == 0 || request.param1() == 1, ERR_ILLEGAL_REQ);
  const bool top = request.optsectype() == CSGMOptSecType_Top;
  // The top is kept as the mark 999 in this record, while the grant below gets the largest int, so
  // that no level lies beyond it.
  player.state<GmMarks>().challenges[request.param1()] = top ? TOP : request.id();
  // Type 0 is the challenge map's easy order, 1 its hard one; the levels up to the one named are won with three stars.
  const int last = top ? std::numeric_limits<int>::max() : request.id() + (request.param1() == 1 ? 1000 : 0);
  // The grant numbers the orders from 1. Type 0 with id 12 becomes order 1 up to level 12; type 1
  // with id 12 becomes order 2 up to level 1012, each with 3 stars.
  player.server().grantTo(player, "challenge", {request.param1() + 1, last, 3});
}

void changeUnion(const Player& player, const OptReq& request) {
  // A union level starts at 1, so 0 and negative numbers are refused before the grant.
  require(request.param1() > 0, ERR_ILLEGAL_REQ);
  player.server().grantTo(player, "union_level", {request.param1()});
}

void opt(Call& call, const OptReq& request, OptRsp& reply) {
  // A kind that matches no case changes nothing and is still answered with the echo below. A
  // refused change leaves through require() and never reaches it.
  switch (request.opttype()) {
    case CSGMOptType_Player:
      changePlayer(call, request);
      break;
    case CSGMOptType_Res:
      changeResources(call, request);
      break;
    case CSGMOptType_Card:
      changeCards(call, request);
      break;
    case CSGMOptType_Item:
      changeItems(call, request);
      break;
    case CSGMOptType_Build:
      changeBuildings(call, request);
      break;
    case CSGMOptType_Train:
      changeTraining(call, request);
      break;
    case CSGMOptType_Challenge:
      changeChallenge(call, request);
      break;
    case CSGMOptType_Lm:
      changeUnion(call, request);
      break;
    case CSGMOptType_Treasure:
      changeTreasures(call, request);
      break;
    case CSGMOptType_TreasurePart:
      changeParts(call, request);
      break;
  }
  reply.set_opttype(request.opttype());
  reply.set_optsectype(request.optsectype());
  // The id is echoed only if the request had one, so an absent id is not turned into 0.
  if (request.has_id()) reply.set_id(request.id());
}

}  // namespace

// The panel hands out anything to whoever asks, so it answers only on a stand-in started with it switched on.
void installGm(DevServer& server) {
  server.on(pb::CSGMCmd_Opt, [](Call& call, const OptReq& request, OptRsp& reply) {
    // Asked on each request and before opt(), so with the panel switched off the command is
    // refused with no data touched.
    require(call.server().options().gm_panel, ERR_ILLEGAL_REQ);
    opt(call, request, reply);
  });
}

}  // namespace tarvo::devserver
