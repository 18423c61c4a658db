/*
 * Runs the player's town: timed building upgrades, timed hero trainings and the goods that
 * buildings produce. A timed step is checked and paid first, then kept as a Job in Town until a
 * request finishes, cancels or buys it out; the level in the Estate rises when it completes.
 * Production isn't counted up in the background but worked out from a start time when somebody
 * asks. The output and storage figures at the end are worked out from the rows of the buildings'
 * current levels.
 */
#include "proto/building.h"

#include <algorithm>
#include <limits>

#include "base/calendar.h"
#include "base/lookup.h"
#include "base/numbers.h"
#include "config/config_reader.h"
#include "config/economy_lookups.h"
#include "config/game_codes.h"
#include "config/tables/building_info.h"
#include "config/tables/building_lv_info.h"
#include "config/tables/hero_training_config.h"
#include "config/tables/hero_training_info_config.h"
#include "config/tables/param_base_config.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"
#include "devserver/recharges.h"
#include "devserver/town.h"

namespace tarvo::devserver {
namespace {

using namespace pb::building;

constexpr int ERR_NO_FREE_BUILDER = 1011501;
constexpr int ERR_ALREADY_UNDER_WAY = 1011502;

constexpr int AT_ONCE = 1;  // the other kind of immediate step finishes a running one
constexpr int DIAMOND_QUEUE = 1;
// A double, so that dividing by it keeps the fraction. Hourly output and the price of a minute are
// both counted in this unit: an item_num of 1000000 is 100 items an hour.
constexpr double TEN_THOUSANDTHS = 10000;

// An upgrade or a training that takes its time.
struct Job {
  // Both times are in seconds on the clock of player.now().
  std::int64_t began = 0;
  std::int64_t ends = 0;

  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Job, began, ends)
};
using Jobs = std::map<int, Job>;

// The levels themselves are in the Estate.
struct Town {
  Jobs upgrades;                                // by building id
  Jobs trainings;                               // by type; one at most
  // An entry appears when the building's level is first set, and moves forward as its goods are
  // collected.
  std::map<int, std::int64_t> producing_since;  // by building id
  bool diamond_queue = false;
  bool first_recharge_queue = false;

  TARVO_STORED(Town, upgrades, trainings, producing_since, diamond_queue, first_recharge_queue)
};

int secondsLeft(const Player& player, const Job& job) {
  return static_cast<int>(std::max<std::int64_t>(job.ends - player.now(), 0));
}

// The job is copied before the erase, since lookup points into the map. An id with no job is
// refused, so the same job can't be finished or cancelled twice.
Job takeJob(Jobs& jobs, int id) {
  const Job job = required(lookup(jobs, id), ERR_ILLEGAL_REQ);
  jobs.erase(id);
  return job;
}

// Up to the free limit nothing is paid; above it the whole time is priced, not just the excess.
// Started minutes count in full: 90 seconds are 2 minutes, and at a price of 15000 they cost 3
// diamonds.
void payForTime(const Player& player, int seconds) {
  if (seconds <= player.config().param(Param::BUILD_FREE_SECONDS)) return;
  const double minutes = std::ceil(ratio(seconds, SECONDS_PER_MINUTE));
  pay(player, ITEM_ID_DIAMOND, ceilToInt(minutes * player.config().param(Param::BUILD_MINUTE_PRICE) / TEN_THOUSANDTHS));
}

// What is missing is bought with diamonds.
void payMaterial(const Player& player, int item_id, int count) {
  // With a count of 1000, 750 held and 100 per diamond, the player pays 750 of the material and 3
  // diamonds for the missing 250. Anything but gold is priced at the wood rate, so this fits those
  // two materials alone.
  const int own = std::min(count, held(player, item_id));
  const int per_diamond =
      player.config().param(item_id == ITEM_ID_GOLD ? Param::GOLD_PER_DIAMOND : Param::WOOD_PER_DIAMOND);
  pay(player, item_id, own);
  pay(player, ITEM_ID_DIAMOND, ceilToInt(ratio(count - own, per_diamond)));
}

// ---- Buildings

const BuildingLvInfoRow& levelRow(const Player& player, int id) {
  const BuildingInfoRow& building = required(player.config().read(BUILDING_INFO, id));
  return required(player.config().read(BUILDING_LV_INFO, buildingLvKey(building.id, buildingLevel(player, id))));
}

// A building that already has a level counts as unlocked even if the castle is below unlock_lv.
bool isUnlocked(const Player& player, const BuildingInfoRow& building) {
  return buildingLevel(player, building.id) > 0 || buildingLevel(player, BUILDING_CASTLE_ID) >= building.unlock_lv;
}

// One builder comes for free and each flag adds another, so the maximum runs from 1 to 3.
UpQue describeQueue(const Town& town) {
  UpQue queue;
  queue.set_curliveupque(static_cast<int>(town.upgrades.size()));
  queue.set_curmaxupque(1 + town.diamond_queue + town.first_recharge_queue);
  queue.set_flagusedmoneyup(town.diamond_queue);
  queue.set_flagfirstpayup(town.first_recharge_queue);
  return queue;
}

// A building without a start time has produced for 0 seconds.
int secondsProducing(const Player& player, int id) {
  const std::int64_t since = lookupOr(player.state<Town>().producing_since, id, player.now());
  return static_cast<int>(std::max<std::int64_t>(player.now() - since, 0));
}

void setBuildingLevel(const Player& player, int id, int level) {
  held(player, ITEM_ID_FOOD);  // What has grown so far did so under the old cap.
  player.state<Estate>().buildings[id] = level;
  // Checked after the write because levelRow looks up the level now stored. Comparing the id also
  // catches a key that lands on another building's row.
  require(levelRow(player, id).building_id == id, ERR_CONFIG_NOT_FOUND);
  // An existing start time is kept, so an upgrade doesn't lose uncollected goods. The whole
  // uncollected time then counts at the new level's rate.
  player.state<Town>().producing_since.try_emplace(id, player.now());
}

// The step that the building may take next.
const BuildingLvInfoRow& nextStep(const Player& player, int id) {
  // The price and time of a step stand in the row of the level it starts from, so going from level
  // 3 to 4 uses row 3. The castle is held back by the player's own level, the other buildings by
  // the castle's.
  const BuildingInfoRow& building = required(player.config().read(BUILDING_INFO, id));
  const BuildingLvInfoRow& step = levelRow(player, id);
  const int reached = id == BUILDING_CASTLE_ID ? levelOf(player) : buildingLevel(player, BUILDING_CASTLE_ID);
  require(!player.state<Town>().upgrades.contains(id), ERR_ALREADY_UNDER_WAY);
  require(step.building_lv < building.lv_limit, ERR_MAX_LEVEL);
  require(isUnlocked(player, building) && reached >= step.need_player_lv, ERR_LEVEL_NOT_ENOUGH);
  return step;
}

// Answers how long the step takes.
int payForUpgrade(const Player& player, int id) {
  const BuildingLvInfoRow& step = nextStep(player, id);
  payMaterial(player, ITEM_ID_GOLD, step.gold_num);
  payMaterial(player, ITEM_ID_WOOD, step.wood_num);
  return step.time;
}

// A builder takes it on, when one is free.
const Town& beginUpgrade(const Player& player, int id, int seconds) {
  Town& town = player.state<Town>();
  // The new job is entered before the count, so the check includes it: with one builder and one
  // upgrade running, 2 is more than 1 and the step is refused.
  town.upgrades[id] = {player.now(), player.now() + seconds};
  const UpQue queue = describeQueue(town);
  require(queue.curliveupque() <= queue.curmaxupque(), ERR_NO_FREE_BUILDER);
  return town;
}

// Leaves the upgrades alone: the caller must have taken out a running job beforehand, or the reply
// would still count its builder as busy.
void completeUpgrade(const Player& player, int id, UpDoneRsp& reply) {
  setBuildingLevel(player, id, buildingLevel(player, id) + 1);
  countTask(player, TASK_TYPE::BUILDING_UP);
  reply.set_id(id);
  reply.set_newlv(buildingLevel(player, id));
  *reply.mutable_upque() = describeQueue(player.state<Town>());
}

void describeBuildings(const Player& player, BuildingInfo& info) {
  const Town& town = player.state<Town>();
  *info.mutable_upque() = describeQueue(town);
  for (const BuildingInfoRow& building : player.config().rows(BUILDING_INFO)) {
    auto& record = *info.add_buildings();
    record.set_id(building.id);
    record.set_lock(isUnlocked(player, building));
    record.set_lv(buildingLevel(player, building.id));
    record.set_lastprotimediff(secondsProducing(player, building.id));
    // An upgrade whose time is up is still listed, with 0 seconds left, until it is taken out by a
    // request.
    if (const Job* upgrade = lookup(town.upgrades, building.id)) {
      record.set_lastupstat(1);
      record.set_lastuptime(upgrade->began);
      record.set_remaincdtime(secondsLeft(player, *upgrade));
    }
  }
}

void startUpgrade(Call& call, const UpReq& request, UpStartRsp& reply) {
  // Paying has to come first: nextStep, called in there, refuses a building with an upgrade under
  // way, and after beginUpgrade it would find the very job just entered.
  const int seconds = payForUpgrade(call, request.id());
  const Town& town = beginUpgrade(call, request.id(), seconds);
  reply.set_id(request.id());
  reply.set_upstarttime(call.now());
  reply.set_cdtime(seconds);
  *reply.mutable_upque() = describeQueue(town);
}

// Half of the materials come back.
void cancelUpgrade(Call& call, const UpReq& request, UpCancelRsp& reply) {
  // Taking the job first means that nothing is refunded without a running upgrade. The level
  // hasn't risen yet, so levelRow still gives the row that was charged. Half is taken of the row's
  // full price, even where diamonds covered a part, and rounds down: 75 gives back 37.
  takeJob(call.state<Town>().upgrades, request.id());
  const BuildingLvInfoRow& step = levelRow(call, request.id());
  give(call, {{ITEM_ID_GOLD, step.gold_num / 2}, {ITEM_ID_WOOD, step.wood_num / 2}});
  reply.set_id(request.id());
  *reply.mutable_upque() = describeQueue(call.state<Town>());
}

void finishUpgrade(Call& call, const UpReq& request, UpDoneRsp& reply) {
  // The job is already out of the map when its time is checked, so the upgrade survives a refusal
  // only if the failed call's changes are dropped.
  require(secondsLeft(call, takeJob(call.state<Town>().upgrades, request.id())) == 0, ERR_NOT_FINISHED);
  completeUpgrade(call, request.id(), reply);
}

// An immediate step from scratch pays the materials and the full time. Otherwise the materials
// were dealt with at the start, and just the seconds left on the running job are charged.
void upgradeNow(Call& call, const UpImmReq& request, UpDoneRsp& reply) {
  payForTime(call, request.type() == AT_ONCE ? payForUpgrade(call, request.id())
                                             : secondsLeft(call, takeJob(call.state<Town>().upgrades, request.id())));
  completeUpgrade(call, request.id(), reply);
}

void addQueue(Call& call, const UpQueReq& request, UpQueRsp& reply) {
  Town& town = call.state<Town>();
  const bool for_diamonds = request.type() == DIAMOND_QUEUE;
  // The exchange sets the flag and hands back its old value, so a queue that was already added is
  // refused. Any type other than DIAMOND_QUEUE means the recharge queue.
  require(!std::exchange(for_diamonds ? town.diamond_queue : town.first_recharge_queue, true), ERR_ALREADY_CLAIMED);
  require(for_diamonds || hasRecharged(call), ERR_NOT_FINISHED);
  if (for_diamonds) pay(call, ITEM_ID_DIAMOND, call.config().param(Param::BUILD_QUEUE_PRICE));
  *reply.mutable_upque() = describeQueue(town);
}

// Gives what fits into the storage and leaves the rest to be collected later. With an item_num of
// 1000000 an item takes 36 seconds, so 1000 seconds produce 27. If there is room for 10, the start
// time moves on by 360 seconds, and the 640 left are still worth the remaining 17.
void collectProduce(Call& call, const GainStuffReq& request, GainStuffRsp& reply) {
  const BuildingLvInfoRow& row = levelRow(call, request.id());
  // Also keeps the division below from dividing by zero.
  require(row.item_num > 0, ERR_ILLEGAL_REQ);
  const double seconds_each = SECONDS_PER_HOUR * TEN_THOUSANDTHS / row.item_num;
  const int seconds = secondsProducing(call, request.id());
  // The leading 1.0 makes the product a double; as an int it would overflow, as with 3000 seconds
  // times 1000000.
  const int produced = floorToInt(1.0 * seconds * row.item_num / (SECONDS_PER_HOUR * TEN_THOUSANDTHS));
  const int taken = std::min(produced, storageRoom(call, row.item_id));
  give(call, row.item_id, taken);
  // Just the time spent on the taken items is used up, so a part-made item carries over. The
  // rounding up could pass the present moment, hence the cap at seconds.
  call.state<Town>().producing_since[request.id()] =
      call.now() - seconds + std::min(ceilToInt(taken * seconds_each), seconds);
  reply.set_itemid(row.item_id);
  reply.set_itemnum(taken);
  reply.set_remainitemnum(produced - taken);
  reply.set_isstorefull(taken < produced);
}

// ---- Training

int trainingLevel(const Player& player, int type) { return lookupOr(player.state<Estate>().training, type, 0); }

// Answers how long the level takes.
int payForTraining(const Player& player, int type) {
  // Unlike a building's step, a training is priced by the row of the level it leads to, and a
  // missing row means that the top is reached. The requirement is either a level in another
  // training or, when need_type isn't set, a level of the training building.
  const HeroTrainingInfoRow& programme = required(player.config().read(HERO_TRAIN_INFO_CONFIG, type));
  const int key = heroTrainingKey(programme.train_type, trainingLevel(player, type) + 1);
  const HeroTrainingRow& next = required(player.config().read(HERO_TRAIN_CONFIG, key), ERR_MAX_LEVEL);
  require(!player.state<Town>().trainings.contains(type), ERR_ALREADY_UNDER_WAY);
  require(next.need_type > 0 ? trainingLevel(player, next.need_type) >= next.need_type_lv
                             : buildingLevel(player, BUILDING_TRAIN_ID) >= next.need_build_lv,
          ERR_LEVEL_NOT_ENOUGH);
  payMaterial(player, ITEM_ID_GOLD, next.gold);
  return next.time;
}

// A type never trained before starts from 0 in the map and so becomes 1. As with upgrades, the
// caller has to take out a running job.
void completeTraining(const Player& player, int type, TrainingRsp& reply) {
  reply.set_trainingtype(type);
  reply.set_newtraininglv(++player.state<Estate>().training[type]);
}

void describeTrainings(const Player& player, TrainingInfo& info) {
  for (const HeroTrainingInfoRow& programme : player.config().rows(HERO_TRAIN_INFO_CONFIG)) {
    auto& entry = *info.add_trainings();
    entry.set_trainingtype(programme.train_type);
    entry.set_traininglv(trainingLevel(player, programme.train_type));
  }
  // startTraining refuses a second training, so the single set of fields in the reply is enough.
  // With none running they stay unset.
  for (const auto& [type, training] : player.state<Town>().trainings) {
    info.set_trainingstat(1);
    info.set_trainingtype(type);
    info.set_trainingcd(secondsLeft(player, training));
  }
}

void startTraining(Call& call, const TrainingReq& request, TrainingStartRsp& reply) {
  Jobs& trainings = call.state<Town>().trainings;
  // Stricter than the check in payForTraining, which looks at the same type alone: a training of
  // any type blocks a new timed one, but not an immediate one of another type.
  require(trainings.empty(), ERR_ALREADY_UNDER_WAY);
  const int seconds = payForTraining(call, request.trainingtype());
  trainings[request.trainingtype()] = {call.now(), call.now() + seconds};
  reply.set_trainingtype(request.trainingtype());
  reply.set_trainingstat(1);
  reply.set_cdtime(seconds);
}

// Unlike a cancelled upgrade, this gives no gold back.
void cancelTraining(Call& call, const TrainingReq& request, TrainingRsp& reply) {
  takeJob(call.state<Town>().trainings, request.trainingtype());
  reply.set_trainingtype(request.trainingtype());
}

void finishTraining(Call& call, const TrainingReq& request, TrainingRsp& reply) {
  require(secondsLeft(call, takeJob(call.state<Town>().trainings, request.trainingtype())) == 0, ERR_NOT_FINISHED);
  completeTraining(call, request.trainingtype(), reply);
}

void trainNow(Call& call, const TrainingImmReq& request, TrainingRsp& reply) {
  const int type = request.trainingtype();
  payForTime(call, request.immtype() == AT_ONCE ? payForTraining(call, type)
                                                : secondsLeft(call, takeJob(call.state<Town>().trainings, type)));
  completeTraining(call, type, reply);
}

}  // namespace

// Hourly output by item id, summed over the buildings: rows of 1000000 and 500000 for one item
// make 150.
std::map<int, double> buildingOutput(const Player& player) {
  std::map<int, double> output;
  for (const BuildingInfoRow& building : player.config().rows(BUILDING_INFO)) {
    const BuildingLvInfoRow& row = levelRow(player, building.id);
    if (row.item_num > 0) output[row.item_id] += row.item_num / TEN_THOUSANDTHS;
  }
  return output;
}

// Items other than gold, wood and food have no cap of their own here. A player who holds more than
// the cap has room for 0, not a negative amount.
int storageRoom(const Player& player, int item_id) {
  const BuildingLvInfoRow& row = levelRow(player, BUILDING_STORAGE_ID);
  const std::map<int, int> capacities{
      {ITEM_ID_GOLD, row.gold_capacity}, {ITEM_ID_WOOD, row.wood_capacity}, {ITEM_ID_FOOD, row.food_capacity}};
  return std::max(lookupOr(capacities, item_id, std::numeric_limits<int>::max()) - held(player, item_id), 0);
}

void installBuilding(DevServer& server) {
  server.on(pb::CSBuildingCmd_Fetch, [](Call& call, const auto&, FetchRsp& reply) {
    describeBuildings(call, *reply.mutable_buildinginfo());
    describeTrainings(call, *reply.mutable_traininginfo());
  });
  server.on(pb::CSBuildingCmd_UpStart, startUpgrade);
  server.on(pb::CSBuildingCmd_UpCancel, cancelUpgrade);
  server.on(pb::CSBuildingCmd_UpDone, finishUpgrade);
  server.on(pb::CSBuildingCmd_UpImmediate, upgradeNow);
  server.on(pb::CSBuildingCmd_UpQue, addQueue);
  server.on(pb::CSBuildingCmd_GainStuff, collectProduce);
  server.on(pb::CSBuildingCmd_HeroTrainingStart, startTraining);
  server.on(pb::CSBuildingCmd_HeroTrainingCancel, cancelTraining);
  server.on(pb::CSBuildingCmd_HeroTrainingDone, finishTraining);
  server.on(pb::CSBuildingCmd_HeroTrainingImm, trainNow);

  server.onGrant("building", [](const Player& player, const auto& numbers) {
    setBuildingLevel(player, numbers.at(0), numbers.at(1));
  });
  // As if the player had started it and paid the materials.
  server.onGrant("upgrading", [](const Player& player, const auto& numbers) {
    beginUpgrade(player, numbers.at(0), nextStep(player, numbers.at(0)).time);
  });
  server.onGrant("training", [](const Player& player, const auto& numbers) {
    // Reading the row first refuses a type and level that the config doesn't have.
    const HeroTrainingRow& row =
        required(player.config().read(HERO_TRAIN_CONFIG, heroTrainingKey(numbers.at(0), numbers.at(1))));
    player.state<Estate>().training[row.train_type] = row.train_lv;
  });
}

}  // namespace tarvo::devserver
