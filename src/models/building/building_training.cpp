// The building model's hero training and magic college.
#include <algorithm>

#include "base/log.h"
#include "base/lookup.h"
#include "base/numbers.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/hero_training_config.h"
#include "config/tables/hero_training_info_config.h"
#include "config/tables/magic_data_config.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "models/building/building_proxy.h"
#include "models/building/notifications.h"
#include "models/deck/deck_proxy.h"
#include "models/player/player_proxy.h"
#include "proto/building.h"

namespace tarvo {
namespace {

// The status in a reply that means a training is counting down; with another value the reply's
// time is ignored.
constexpr int TRAINING_RUNS = 1;

}  // namespace

// Builds both lists from the config tables. The trainings are linked in a second pass, because a
// row may need a training that comes later in the table.
void BuildingProxy::createTrainAndMagicItems() {
  for (const HeroTrainingInfoRow& row : configReader().rows(HERO_TRAIN_INFO_CONFIG)) {
    // The first row of a repeated type wins, as try_emplace leaves an existing entry alone.
    train_items_.try_emplace(row.train_type, row);
  }
  for (auto& [type, item] : train_items_) {
    const HeroTrainingRow* first = item.levelConfigByLevel(1);
    // The first level alone decides the place in the tree: if it needs type 3, this training
    // becomes a child of 3. When need_type matches no training, parent stays unset and trainTree
    // takes the item for a root.
    if (BuildingTrainData* parent = first ? lookup(train_items_, first->need_type) : nullptr) {
      parent->children.push_back(type);
      item.parent = parent->train_type;
    }
  }
  for (const MagicDataRow& row : configReader().rows(MAGIC_DATA_CONFIG)) {
    // A hidden spell gets no entry at all, so dataMagicItem finds nothing for it and the college
    // does not list it.
    if (row.visble != 0) magic_items_.try_emplace(row.magic_id, row);
  }
  for (const auto& [type, item] : train_items_) {
    if (item.missingRows()) logWarn("[BuildingProxy] Training {} has no first level; its cell is greyed", type);
  }
  for (const auto& [id, item] : magic_items_) {
    if (item.missingRows()) logWarn("[BuildingProxy] Spell {} lacks its unit or first level; its card is greyed", id);
  }
}

const BuildingTrainData* BuildingProxy::dataTrainItem(int type) const { return lookup(train_items_, type); }

// A level needs either another programme or the training ground, never both.
Verdict BuildingProxy::checkTrainRequirement(const HeroTrainingRow& level) const {
  // A need_type that names a known training settles the matter by itself, and the training ground
  // is not looked at. Otherwise the check falls through to the building level.
  if (const BuildingTrainData* needed = dataTrainItem(level.need_type)) {
    if (needed->train_level >= level.need_type_lv) return ALLOWED;
    return refuse("BUILDING_TRAIN_NEED_TRAIN_LEVEL_LIMIT", needed->info_config->name, level.need_type_lv);
  }
  if (levelOf(BUILDING_TRAIN_ID) >= level.need_build_lv) return ALLOWED;
  // The building may be absent, and the refusal then carries an empty name.
  const BuildingDataVO* ground = dataBuildingByID(BUILDING_TRAIN_ID);
  return refuse("BUILDING_TRAIN_BUILDING_LEVEL_LIMIT", ground ? ground->config_base_info->name : "",
                level.need_build_lv);
}

// Judged by the first level's requirement, whatever level has been reached. An unknown type or one
// without a first level counts as locked.
bool BuildingProxy::isUnlockTrain(int type) const {
  const BuildingTrainData* item = dataTrainItem(type);
  const HeroTrainingRow* first = item ? item->levelConfigByLevel(1) : nullptr;
  return first && checkTrainRequirement(*first);
}

// Checks the requirement of the next level, not the current one. Having no next row is reported as
// the maximum level. Gold plays no part here; checkTrainFeeByResource deals with it.
Verdict BuildingProxy::checkCanTrainingByLevel(int type) const {
  const BuildingTrainData* item = dataTrainItem(type);
  if (!item) return refuse("BUILDING_TRAIN_DATA_ERROR");
  const HeroTrainingRow* next = item->levelConfigByNextLevel();
  return next ? checkTrainRequirement(*next) : refuse("BUILDING_TRAIN_MAX_LEVEL");
}

// The price of the gold that the player lacks for the next level, rounded up. With 250 gold
// missing and a gold_price of 100 it is 3. It is 0 when the gold suffices, but also when the type
// is unknown or has no next level, so 0 alone does not mean that training is possible.
int BuildingProxy::checkTrainFeeByResource(int type) const {
  const BuildingTrainData* item = dataTrainItem(type);
  const HeroTrainingRow* next = item ? item->levelConfigByNextLevel() : nullptr;
  const int missing_gold = next ? std::max(next->gold - retrievePlayerProxy().playerGold(), 0) : 0;
  return ceilToInt(ratio(missing_gold, params_.gold_price));
}

// The level check has to stand beside the fee check, since the fee is also 0 for a training that
// has no next level.
bool BuildingProxy::checkTrainCanUpgrade(int type) const {
  return checkCanTrainingByLevel(type) && checkTrainFeeByResource(type) == 0;
}

bool BuildingProxy::checkHaveTrainCanUp() const {
  return std::ranges::any_of(train_items_, [this](const auto& entry) { return checkTrainCanUpgrade(entry.first); });
}

int BuildingProxy::trainBuildingAvgLevel() const {
  double levels = 0;
  for (const auto& [type, item] : train_items_) levels += item.train_level;
  return ceilToInt(ratio(levels, static_cast<double>(train_items_.size())));
}

// Adds up what the player's trainings give to one property at their current levels. The slots of
// prop_type and per_value run in parallel, and a property named in two slots counts twice.
int BuildingProxy::additionByPropertyID(int property_id) const {
  int sum = 0;
  for (const auto& [type, item] : train_items_) {
    // Level 0 means untrained and adds nothing; the null row ends the slot loop before it starts.
    const HeroTrainingRow* row = item.train_level > 0 ? item.levelConfigByCurLevel() : nullptr;
    for (std::size_t slot = 0; row && slot < row->prop_type.size(); ++slot) {
      if (row->prop_type[slot] == property_id) sum += row->per_value[slot];
    }
  }
  return sum;
}

// What a player would gain with every training at this level; it reads the config only and ignores
// the player's own levels. The result can be fed with trainBuildingAvgLevel's kind of figure.
PropertySet BuildingProxy::additionsByTrainAvgLv(int level) {
  PropertySet sum = PropertySet::zero();
  for (const HeroTrainingRow& row : configReader().rows(HERO_TRAIN_CONFIG)) {
    // The level test sits in the loop condition, so rows of other levels are passed over at their
    // first slot.
    for (std::size_t slot = 0; row.train_lv == level && slot < row.prop_type.size(); ++slot) {
      // A property id that findProperty does not know is skipped.
      if (const PropertyField* field = findProperty(row.prop_type[slot])) sum[*field] += row.per_value[slot];
    }
  }
  return sum;
}

// Sums the bonus of the buildings of the training type as if each stood at building_level; their
// real levels are not used. Percentages and flat values are added up separately.
BuildingAddition BuildingProxy::getBuidlingAddition(int building_level, int property_id) const {
  BuildingAddition sum;
  for (const auto& [id, building] : building_data_) {
    if (building.config_base_info->type != BUILDING_TYPE::TRAIN) continue;
    // A building without a row for that level adds nothing.
    const BuildingLvInfoRow* row = building.levelConfig(building_level);
    for (std::size_t slot = 0; row && slot < row->prop_type.size(); ++slot) {
      if (row->prop_type[slot] != property_id) continue;
      sum.percent += row->prop_num[slot];
      sum.value += row->prop_value[slot];
    }
  }
  return sum;
}

BuildingAddition getGrowthByBuildingLevel(std::optional<int> building_lv, std::string_view property_key) {
  // No building level means no bonus: both parts stay at their defaults.
  if (!building_lv) return {};
  return retrieveBuildingProxy().getBuidlingAddition(*building_lv, getPropertyIdByName(property_key));
}

// Nothing changes locally until the reply arrives. The reply's own type and status are then
// applied, and the level is passed as empty because starting does not alter it.
void BuildingProxy::reqStartTrain(int type) {
  auto start = request(*this, pb::CSBuildingCmd_HeroTrainingStart);
  start->set_trainingtype(type);
  start.send([this](const pb::building::TrainingStartRsp& reply) {
    const bool runs = reply.trainingstat() == TRAINING_RUNS;
    setTraining(reply.trainingtype(), std::nullopt, runs ? std::optional(reply.cdtime()) : std::nullopt);
    // Sent after setTraining, so listeners that read the model see the new state.
    sendNotification(NOTI_BUILDING_TRAIN_CHANGED, reply.trainingtype());
  });
}

void BuildingProxy::reqCancelTrain(int type) {
  auto cancel = request(*this, pb::CSBuildingCmd_HeroTrainingCancel);
  cancel->set_trainingtype(type);
  cancel.send([this](const pb::building::TrainingRsp& reply) {
    // An empty time stops the countdown, and the empty level keeps the one reached.
    setTraining(reply.trainingtype(), std::nullopt, std::nullopt);
    sendNotification(NOTI_BUILDING_TRAIN_CHANGED, reply.trainingtype());
  });
}

// Claims a training whose time is up. A refusal goes to onFinishRefused; success shares
// onTrainingFinished with reqImmediateTrain and differs only in how the player is told.
void BuildingProxy::reqDoneTrain(int type) {
  auto finish = request(*this, pb::CSBuildingCmd_HeroTrainingDone);
  finish->set_trainingtype(type);
  finish.onFailure([this](int result) { onFinishRefused(result); });
  finish.send([this](const pb::building::TrainingRsp& reply) { onTrainingFinished(reply, false); });
}

void BuildingProxy::reqImmediateTrain(int type, Immediate imm_type) {
  auto train = request(*this, pb::CSBuildingCmd_HeroTrainingImm);
  train->set_trainingtype(type);
  train->set_immtype(static_cast<int>(imm_type));
  train.send([this](const pb::building::TrainingRsp& reply) { onTrainingFinished(reply, true); });
}

// Takes over a full list from the server. At most one type is named as running, and only its entry
// receives the countdown; the others are set to idle.
void BuildingProxy::applyTrainings(const pb::building::TrainingInfo& info) {
  // Forgotten first, so a training that the new list does not name as running is no longer ticked.
  cur_training_data_ = nullptr;
  for (const auto& entry : info.trainings()) {
    const bool runs = info.trainingstat() == TRAINING_RUNS && entry.trainingtype() == info.trainingtype();
    setTraining(entry.trainingtype(), entry.traininglv(), runs ? std::optional(info.trainingcd()) : std::nullopt);
  }
  sendNotification(NOTI_BUILDING_TRAIN_CHANGED, std::nullopt);
}

// The state changes of a training meet here. An empty level keeps the present one; an empty
// remain_time means that it is not running. Returns null, after a warning, for a type that the
// config does not have.
const BuildingTrainData* BuildingProxy::setTraining(int type, std::optional<int> level,
                                                    std::optional<int> remain_time) {
  BuildingTrainData* item = lookup(train_items_, type);
  if (!item) {
    logWarn("[BuildingProxy] The server speaks of the unknown training {}", type);
    return nullptr;
  }
  item->train_level = level.value_or(item->train_level);
  item->is_upgrading = remain_time.has_value();
  // A negative time from the server becomes 0, which tickTraining treats as finished.
  item->remain_time = std::max(remain_time.value_or(0), 0);
  item->start_upgrade_stamp = remain_time ? floorToInt(scheduler().now()) : 0;
  if (remain_time) {
    cur_training_data_ = item;
  } else if (cur_training_data_ == item) {
    // Cleared only if this very training was the running one: a reply about training 2 must not
    // stop the countdown of training 1.
    cur_training_data_ = nullptr;
  }
  return item;
}

// An unknown type shows no message, yet the deck is still fetched and both notifications still go
// out.
void BuildingProxy::onTrainingFinished(const pb::building::TrainingRsp& reply, bool at_once) {
  const int type = reply.trainingtype();
  // Without a new level in the reply, the level held so far is kept and shown.
  const auto level = reply.has_newtraininglv() ? std::optional(reply.newtraininglv()) : std::nullopt;
  if (const BuildingTrainData* item = setTraining(type, level, std::nullopt)) {
    const std::string tip = tr("BUILDING_TRAIN_FINISH_TIPS", item->info_config->name, item->train_level);
    at_once ? floatMsg(tip) : popBuilidngTips(tip);
  }
  retrieveDeckProxy().reqDeckInfo(true);  // Every hero's properties have changed.
  sendNotification(NOTI_BUILDING_TRAIN_CHANGED, type);
  sendNotification(NOTI_BUILDING_TRAIN_UPGRADE, type);
}

// Counts the running training down and asks for its completion at zero. With automatic finishing
// off, it goes on being ticked even at zero.
void BuildingProxy::tickTraining(double dt) {
  if (!cur_training_data_) return;
  if (cur_training_data_->remain_time <= 0 && auto_up_enabled_) {
    // The pointer is emptied before the request goes out. Otherwise each further tick would ask
    // again while the answer is on its way.
    reqDoneTrain(std::exchange(cur_training_data_, nullptr)->train_type);
  } else {
    cur_training_data_->onTick(dt);
  }
}

const BuildingMagicData* BuildingProxy::dataMagicItem(int magic_id) const { return lookup(magic_items_, magic_id); }

// The pointers lead into magic_items_ and must not outlive its entries.
std::vector<const BuildingMagicData*> BuildingProxy::listMagicItemsByOpenLevel(int level) const {
  std::vector<const BuildingMagicData*> items;
  for (const auto& [id, item] : magic_items_) {
    if (item.info_config->open_lv == level) items.push_back(&item);
  }
  return items;
}

// Reaching the opening level is enough: a spell with open_lv 3 opens at college level 3.
bool BuildingProxy::isUnlockMagic(int magic_id) const {
  const BuildingMagicData* item = dataMagicItem(magic_id);
  return item && item->info_config->open_lv <= levelOf(BUILDING_MAGIC_ID);
}

// The deck model decides for each spell, and the search stops at the first that can be upgraded.
bool BuildingProxy::checkHasCanUpgradeMagic() const {
  return std::ranges::any_of(magic_items_, [](const auto& entry) {
    return static_cast<bool>(retrieveDeckProxy().checkMagicUpgrade(entry.first));
  });
}

}  // namespace tarvo
