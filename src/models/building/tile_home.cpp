#include "models/building/tile_home.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "battle/core/angles.h"
#include "battle/unit/unit_data.h"
#include "config/config_reader.h"
#include "config/tables/anim_duration.h"
#include "config/tables/building_info.h"
#include "config/tables/hero_words_config.h"
#include "config/tables/home_work_config.h"
#include "config/tables/unit_info_config.h"
#include "frame/facade.h"
#include "models/building/building_proxy.h"
#include "models/building/notifications.h"

namespace tarvo {
namespace {

constexpr double WALK_SPEED_SHARE = 0.7;
constexpr int WORK_DRAWS = 4;
constexpr std::size_t TOUCH_WORDS = 14;  // word_15

double lengthOf(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

// ---- The unit

CommonUnit::CommonUnit(std::shared_ptr<const UnitData> unit, const CommonUnitParams& params)
    : data(std::move(unit)),
      entity_id(params.entity_id),
      camp(params.camp),
      scale(params.scale),
      ai_behavior(params.ai_behavior) {
  if (params.direction) direction = *params.direction;
  info = data ? data->info : nullptr;
  if (info) {
    res_name = info->res_name;
    unit_type = static_cast<int>(info->type);
    is_boss = unit_type == 2;
    radius = info->collide_radius * scale;
    race = info->race;
    real_height = info->height > 0 ? info->height : 2.0 * info->center_y;
  }
  height = real_height * scale;
  hp = hp_limit = data ? data->base_property.hp : 0;
  idle();
}

std::string CommonUnit::getDirectedActionName(std::string_view name) const {
  return fmt::format("{}_{}_{}", res_name, name, directionName(direction));
}

void CommonUnit::setAction(std::string_view name, bool loop, bool restart) {
  const std::string full = getDirectedActionName(name);
  if (loop && action_loop && full == action_name) return;
  const double left = std::max(action_duration - action_elapsed, 0.0);
  action_name = full;
  action_loop = loop;
  action_elapsed = restart ? 0 : (action_duration > 0 ? left : 0);
  action_duration = 0;
  if (!loop) {
    const AnimDurationRow* clips = configReader().read(ANIM_DURATION_CONFIG, res_name);
    const AnimClip* clip = clips ? clips->actions.find(name) : nullptr;
    if (clip && clip->duration) {
      action_duration = *clip->duration;
    } else {
      logWarn("nil action duration in table AnimDuration puppetName -> {}", res_name);
      logWarn("nil action duration in table AnimDuration action_name -> {}", name);
    }
  }
  if (action_elapsed == 0 && listener_.restart_action) listener_.restart_action();
}

void CommonUnit::idle() {
  if (!isAlive() || state == STATE_IDLE) return;
  state = STATE_IDLE;
  walk_v = {};
  setAction("idle", true, true);
}

void CommonUnit::walkTowards(Vec2 point) {
  if (!isAlive()) return;
  state = STATE_WALK;
  setAction("walk", true, true);
  const Vec2 toward = point - position;
  const double length = lengthOf(toward);
  const double speed = (data ? data->base_property.speed : 0) * WALK_SPEED_SHARE + speed_offset;
  walk_v = length > 0 ? toward * (speed * walk_speed_multiplier / length) : Vec2{};
}

void CommonUnit::checkDirection() {
  if (stable_direction_) return;
  if (walk_v.x != 0 && walk_v.y != 0) {
    direction = utils::screenDegreeToDirection(std::atan2(walk_v.y, walk_v.x) * 180 / 3.141592653589793);
  }
}

void CommonUnit::onActionFinished() {
  if (state == STATE_DYING) {
    state = STATE_DEAD;
  } else if (state != STATE_DEAD && state != STATE_ATTACK) {
    state = STATE_BORN;  // so that idle() starts the idle loop again
    idle();
  }
}

void CommonUnit::advanceAction(double dt) {
  if (action_loop || action_duration <= 0) return;
  action_elapsed += dt * speeder;
  if (action_elapsed < action_duration) return;
  action_elapsed -= action_duration;
  onActionFinished();
}

void CommonUnit::showWords(const std::string& text) {
  if (listener_.words) listener_.words(text);
}

void CommonUnit::onTouch() {
  const HeroWordsRow* words = data ? configReader().read(HERO_WORDS_CONFIG, data->id) : nullptr;
  if (words && !words->word[TOUCH_WORDS].empty()) showWords(words->word[TOUCH_WORDS]);
}

// ---- Works

bool HomeWorkData::isWorkFull() const { return config && std::ssize(worker_list) >= config->max_num; }
bool HomeWorkData::isMonsterWork() const { return config && config->type == 2; }
int HomeWorkData::enterPoint() const { return config ? config->enter_point : 0; }

bool HomeWorkMgr::initialize() {
  home_work_list_.clear();
  total_weight_ = 0;
  for (const HomeWorkRow& row : configReader().rows(HOME_WORD_CONFIG)) {
    if (home_work_list_.contains(row.type_para)) {
      logError("error - item already have home_work_data");
      return false;
    }
    home_work_list_[row.type_para] = {.config = &row,
                                      .weight_low = total_weight_,
                                      .weight_high = total_weight_ + row.prop,
                                      .building_id = row.type_para};
    total_weight_ += row.prop;
  }
  return true;
}

HomeWorkData* HomeWorkMgr::getHomeWorkInfoById(int building_id) {
  const auto found = home_work_list_.find(building_id);
  return found == home_work_list_.end() ? nullptr : &found->second;
}

// The draw stops below the total, which lies in no work's range.
int HomeWorkMgr::randomHomeWork(const std::function<int(int low, int high)>& random_between) {
  if (total_weight_ <= 0) return 0;
  for (int draw = 0; draw < WORK_DRAWS; ++draw) {
    const int r = random_between(0, total_weight_ - 1);
    for (const auto& [id, work] : home_work_list_) {
      if (r >= work.weight_low && r < work.weight_high && !work.isWorkFull() && !isNotBuilt(id)) return id;
    }
  }
  return 0;
}

int HomeWorkMgr::addWorker(const CommonUnit& unit, int work_id) {
  HomeWorkData* work = work_id != 0 ? getHomeWorkInfoById(work_id) : nullptr;
  if (!work) return 0;
  if (!work->isWorkFull()) work->worker_list.push_back(&unit);
  facade().sendNotification(NOTI_BUILDING_INFO_CHANGED, {{work->building_id}});
  return work->config->time;
}

void HomeWorkMgr::removeWorker(const CommonUnit& unit, int work_id) {
  HomeWorkData* work = getHomeWorkInfoById(work_id);
  if (!work) return;
  std::erase(work->worker_list, &unit);
  facade().sendNotification(NOTI_BUILDING_INFO_CHANGED, {{work->building_id}});
}

bool HomeWorkMgr::isNotBuilt(int building_id) {
  const BuildingDataVO* building = retrieveBuildingProxy().dataBuildingByID(building_id);
  return !building || building->isShowCanBuilt();
}

// ---- Placed buildings

TilePos ItemData::tileEnterPos() const { return {tile_pos.x, tile_pos.y - tile_size.height / 2}; }

bool ItemData::homeWorkEnable() const {
  return state == ITEM_STATE::IDLE || state == ITEM_STATE::HOMEWORKING || state == ITEM_STATE::HOMEWORKING_CLICK;
}

// The selectable states and their selected twins lie ten apart.
ITEM_STATE ItemData::findNormalState(ITEM_STATE state) {
  switch (state) {
    case ITEM_STATE::BUILDING_CLICK:
    case ITEM_STATE::IDLE_CLICK:
    case ITEM_STATE::UPGRADING_CLICK:
    case ITEM_STATE::WORKING_CLICK:
    case ITEM_STATE::HOMEWORKING_CLICK:
      return static_cast<ITEM_STATE>(static_cast<int>(state) - 10);
    default:
      return state;
  }
}

ITEM_STATE ItemData::findClickState(ITEM_STATE state) {
  switch (state) {
    case ITEM_STATE::BUILDING:
    case ITEM_STATE::IDLE:
    case ITEM_STATE::UPGRADING:
    case ITEM_STATE::WORKING:
    case ITEM_STATE::HOMEWORKING:
      return static_cast<ITEM_STATE>(static_cast<int>(state) + 10);
    default:
      return state;
  }
}

// ---- The town

TileHome::TileHome() {
  static constexpr std::initializer_list<std::initializer_list<int>> MAP{{1, 2, 3, 4, 5, 6, 7, 8},
                                                                         {1, 2, 3, 9, 10, 11, 12, 13, 14},
                                                                         {1, 2, 3, 9, 10},
                                                                         {1, 15, 16, 17},
                                                                         {1, 8, 7, 18, 19, 20},
                                                                         {1, 8, 7, 21, 22, 23, 24},
                                                                         {1, 8, 7, 21, 22, 23, 25},
                                                                         {1, 2, 3, 4, 5, 26, 27, 28, 29, 30},
                                                                         {27, 45},
                                                                         {27, 47},
                                                                         {27, 46},
                                                                         {32, 33, 58, 36, 39, 42}};
  for (const auto& chain : MAP) {
    for (auto point = chain.begin(); std::next(point) != chain.end(); ++point) {
      graph_.insertTwoWayEdge(*point, *std::next(point));
    }
  }
  works_.initialize();
}

std::optional<Vec2> TileHome::pointToPos(int point) const {
  const auto found = positions_.find(point);
  return found == positions_.end() ? std::nullopt : std::optional(found->second);
}

void TileHome::update(double dt) {
  if (!running_) return;
  next_tick_ -= dt;
  if (next_tick_ > 0) return;
  while (next_tick_ <= 0) next_tick_ += TICK_INTERVAL;
  for (const auto& unit : units_) {
    if (unit->is_dead) continue;
    unit->advanceAction(TICK_INTERVAL);
    unit->previous_position = unit->position;
    unit->velocity = unit->walk_v;
    unit->checkDirection();
    unit->position = unit->position + unit->velocity * (TICK_INTERVAL * unit->speeder);
  }
  std::erase_if(units_, [](const auto& unit) { return unit->is_dead; });
  ++ticks_;
}

}  // namespace tarvo
