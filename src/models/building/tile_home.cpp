#include "models/building/tile_home.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "battle/core/angles.h"
#include "battle/stage/vector_math.h"
#include "battle/unit/unit_data.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/anim_duration.h"
#include "config/tables/building_info.h"
#include "config/tables/hero_words_config.h"
#include "config/tables/home_work_config.h"
#include "config/tables/unit_info_config.h"
#include "frame/facade.h"
#include "frame/prompts.h"
#include "models/building/building_proxy.h"
#include "models/building/income_proxy.h"
#include "models/building/notifications.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/deck_vo.h"

namespace tarvo {
namespace {

constexpr double WALK_SPEED_SHARE = 0.7;
constexpr int WORK_DRAWS = 4;
constexpr std::size_t TOUCH_WORDS = 14;  // word_15
constexpr std::size_t WAY_WORDS = 9;     // word_10
constexpr std::size_t START_WORDS = 12;  // word_13
constexpr int MONSTER_FIRST = 90;
constexpr int MONSTER_LAST = 94;
constexpr double MONSTER_SCALE = 1.2;
constexpr int HERO_UNITS = 3;
constexpr std::array<int, 2> NOT_IN_TOWN{63, 48};
constexpr double AT_POINT_SQ = 10 * 10;
constexpr double AT_DROP_SQ = 20 * 20;
constexpr double UNIT_SCALE = 0.5;
constexpr double COACH_SCALE = 0.6;
constexpr int COACH_ENEMY = 95;
constexpr int CASTLE_WORK = 1005;
constexpr int TWO_PLACE_WORK = 1011;
constexpr std::array<int, 2> TWO_PLACE_POINTS{48, 49};

void speak(CommonUnit& unit, std::size_t index) {
  const HeroWordsRow* words = unit.data ? configReader().read(HERO_WORDS_CONFIG, unit.data->id) : nullptr;
  if (words && !words->word[index].empty()) unit.showWords(words->word[index]);
}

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
  const double speed = (data ? data->base_property.speed : BaseProperty{}.speed) * WALK_SPEED_SHARE + speed_offset;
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

void CommonUnit::walkOn(double dt) {
  previous_position = position;
  velocity = walk_v;
  checkDirection();
  position = position + velocity * (dt * speeder);
}

CommonUnit::~CommonUnit() {
  if (listener_.gone) listener_.gone();
}

void CommonUnit::step(double dt) {
  advanceAction(dt);
  walkOn(dt);
}

void CommonUnit::showWords(const std::string& text) {
  if (listener_.words) listener_.words(text);
}

void CommonUnit::onTouch() { speak(*this, TOUCH_WORDS); }

// ---- A hero at work

HomeUnit::HomeUnit(TileHome& home, std::shared_ptr<const UnitData> unit, const CommonUnitParams& params, int point)
    : CommonUnit(std::move(unit), params), home_(home) {
  curr_point = point;
}

HomeUnit::~HomeUnit() { home_.works().forget(*this); }

int HomeUnit::randomHomeWork() {
  return home_.works().randomHomeWork([this](int low, int high) { return randomBetween(low, high); });
}

HomeWorkInfo HomeUnit::homeWorkInfo(int work_id) const {
  const HomeWorkData* work = home_.works().getHomeWorkInfoById(work_id);
  if (!work) return {};
  return {.enter_point = work->enterPoint(),
          .enter_pos = home_.pointToPos(work->enterPoint()).value_or(Vec2{}),
          .is_full = work->isWorkFull(),
          .is_open = work->isOpen()};
}

const Graph& HomeUnit::wayPoints() const { return home_.graph(); }
int HomeUnit::randomBetween(int low, int high) { return home_.randomBetween(low, high); }

// At a way point the next one becomes the goal; a hero speaks at the point it chose for it.
std::optional<Vec2> HomeUnit::findPath() {
  const int next = nextPoint();
  const std::optional<Vec2> next_pos = next != 0 ? home_.pointToPos(next) : std::nullopt;
  if (next_pos && utils::vectorDistanceSq(position, *next_pos) < AT_POINT_SQ) {
    curr_point = next;
    if (curr_point == stroll_words_point) speak(*this, WAY_WORDS);
    if (HomeWorkData* work = home_.works().getHomeWorkInfoById(home_work_id)) work->checkNeedPrepare(curr_point, *this);
    const int after = nextPoint();
    return after != 0 ? home_.pointToPos(after) : home_.pointToPos(curr_point);
  }
  return next_pos ? next_pos : home_.pointToPos(curr_point);
}

// The work at the crystal den has two standing places outside: the first worker takes the first.
void HomeUnit::doWorkOutDoor() {
  if (home_work_id == TWO_PLACE_WORK) {
    const HomeWorkData* work = home_.works().getHomeWorkInfoById(home_work_id);
    const int point = TWO_PLACE_POINTS[work && !work->worker_list.empty() ? 1 : 0];
    const std::optional<Vec2> place = home_.pointToPos(point);
    if (place && !HomeWorker::destination) HomeWorker::destination = place;
    if (place && lengthOf(*place - position) >= 20) return;
    HomeWorker::destination.reset();
  }
  startWork(true);
}

void HomeUnit::startWork(bool outdoors) {
  const int seconds = home_.works().addWorker(*this, home_work_id);
  if (seconds <= 0) {
    home_work_id = 0;
    return;
  }
  worked_at_ = home_work_id;
  work_left_ = seconds;
  outdoors_ = outdoors;
  attack_left_ = 0;
  state = STATE_WORK;
  walk_v = {};
  hidden = !outdoors;
  setAction("idle", true, true);
  HomeWorkData* work = home_.works().getHomeWorkInfoById(worked_at_);
  if (outdoors && work && work->isMonsterWork()) {
    // Most ways to a monster's entrance never pass the point after it: the hero calls the monster on arrival.
    if (!work->need_prepare) work->prepare(*this);
    speak(*this, START_WORDS);
  }
  facade().sendNotification(NOTI_HOME_PLAY_ANIM, workAnim());
}

HomeWorkAnim HomeUnit::workAnim() const { return {.building_id = worked_at_, .gender = info ? info->mate : 0}; }

void HomeUnit::endWork() {
  if (HomeWorkData* work = home_.works().getHomeWorkInfoById(worked_at_)) work->clearNeedPrepare();
  home_.works().removeWorker(*this, worked_at_);
  facade().sendNotification(NOTI_HOME_STOP_ANIM, workAnim());
  if (worked_at_ == CASTLE_WORK) {
    // Called away by the castle: another of the player's cards comes in its place.
    die();
    home_.addStandIn(position, curr_point);
  }
  worked_at_ = 0;
  home_work_id = 0;
  hidden = false;
  state = STATE_BORN;
  idle();
}

void HomeUnit::onActionFinished() {
  if (state == STATE_WORK) {
    setAction("idle", true, true);
  } else {
    CommonUnit::onActionFinished();
  }
}

void HomeUnit::step(double dt) {
  if (is_dead) return;
  CommonUnit::step(dt);
  if (state == STATE_WORK) {
    work_left_ -= dt * speeder;
    if (outdoors_ && (attack_left_ -= dt) <= 0) {
      setAction("attack", false, true);
      attack_left_ = ATTACK_INTERVEL;
    }
    if (work_left_ <= 0) endWork();
    return;
  }
  if (state == STATE_IDLE || state == STATE_WALK) think();
}

// ---- A monster

MonsterUnit::MonsterUnit(TileHome& home, std::shared_ptr<const UnitData> unit, const CommonUnitParams& params, int work)
    : CommonUnit(std::move(unit), params), work_id(work), home_(home) {
  position = this->home();
}

Vec2 MonsterUnit::home() const {
  const HomeWorkData* work = home_.works().getHomeWorkInfoById(work_id);
  return work ? home_.pointToPos(work->monsterPoint()).value_or(position) : position;
}

int MonsterUnit::workSeconds() const {
  const HomeWorkData* work = home_.works().getHomeWorkInfoById(work_id);
  return work && work->config ? std::max(work->config->time, 1) : 1;
}

bool MonsterUnit::workNeedsPreparing() const {
  const HomeWorkData* work = home_.works().getHomeWorkInfoById(work_id);
  return work && work->need_prepare;
}

// A point at the stroll's distance from home, in a direction of whole degrees.
void MonsterUnit::startStroll() {
  const double radians = home_.randomBetween(1, 360) * 3.141592653589793 / 180;
  work_dest = home() + Vec2{std::cos(radians), std::sin(radians)} * STROLL_DISTANCE;
  monster_state = STATE_STROLL;
  wait_left_.reset();
}

void MonsterUnit::startWork() {
  work_dest = home();
  monster_state = STATE_WORK;
}

void MonsterUnit::triggerAttack() {
  if (attack_left_ > 0) return;
  setAction("attack", false, true);
  attack_left_ = ATTACK_INTERVEL;
}

void MonsterUnit::strollWait() {
  idle();
  if (!wait_left_) wait_left_ = home_.randomBetween(1, workSeconds());
}

void MonsterUnit::step(double dt) {
  CommonUnit::step(dt);
  attack_left_ -= dt;
  // A hero at its work calls a fallen monster back at once.
  if (reborn_left_ && ((*reborn_left_ -= dt) <= 0 || workNeedsPreparing())) {
    reborn_left_.reset();
    hidden = false;
  }
  // A stroll and its wait end early when a hero calls the monster to its work.
  const bool called = monster_state != STATE_WORK && workNeedsPreparing();
  if (wait_left_ && ((*wait_left_ -= dt) <= 0 || called)) {
    wait_left_.reset();
    work_dest.reset();
  }
  if (called) work_dest.reset();
  // The fight is over when the hero leaves: the monster falls, and comes back a while later.
  if (monster_state == STATE_WORK && !workNeedsPreparing()) {
    monster_state = STATE_STROLL;
    work_dest.reset();
    hidden = true;
    reborn_left_ = home_.randomBetween(1, workSeconds());
  }
  if (!hidden && (state == STATE_IDLE || state == STATE_WALK)) think();
}

// ---- A coach

CoachUnit::CoachUnit(TileHome& home, std::shared_ptr<const UnitData> unit, const CommonUnitParams& params, int item)
    : CommonUnit(std::move(unit), params), item_id(item), home_(home) {
  res_type = item;
  reset();
}

void CoachUnit::reset() {
  coach_state = STATE_START;
  curr_point = START_POINT;
  path_.clear();
  working = false;
  if (const std::optional<Vec2> gate = home_.pointToPos(START_POINT)) position = *gate;
}

int CoachUnit::dropPoint() const {
  switch (item_id) {
    case ITEM_ID_GOLD:
      return END_POINT_1;
    case ITEM_ID_WOOD:
      return END_POINT_2;
    default:
      return END_POINT_3;
  }
}

void CoachUnit::selectState() {
  working = true;
  switch (coach_state) {
    case STATE_START:
      path_ = home_.graph().dijkstra(START_POINT, dropPoint());
      hidden = false;
      coach_state = STATE_COME;
      break;
    case STATE_COME:
      coach_state = STATE_WAIT;
      break;
    case STATE_WAIT:
      path_ = home_.graph().dijkstra(curr_point, START_POINT);
      coach_state = STATE_BACK;
      break;
    case STATE_BACK:
      coach_state = STATE_END;
      break;
    case STATE_END:
      hidden = true;
      break;
  }
}

bool CoachUnit::needMoveToPath() {
  if (coach_state != STATE_COME && coach_state != STATE_BACK) return false;
  const int end = coach_state == STATE_COME ? dropPoint() : START_POINT;
  const std::optional<Vec2> goal = home_.pointToPos(end);
  if (curr_point == end && goal && utils::vectorDistanceSq(position, *goal) < AT_DROP_SQ) {
    walk_v = {};
    working = false;  // the next state follows
    return false;
  }
  return true;
}

std::optional<Vec2> CoachUnit::findPath() {
  const auto hop = path_.find(curr_point);
  const int next = hop == path_.end() ? 0 : hop->second;
  const std::optional<Vec2> next_pos = next != 0 ? home_.pointToPos(next) : std::nullopt;
  if (next_pos && utils::vectorDistanceSq(position, *next_pos) < AT_POINT_SQ) curr_point = next;
  const auto after = path_.find(curr_point);
  const int goal = after == path_.end() || after->second == 0 ? curr_point : after->second;
  return home_.pointToPos(goal);
}

bool CoachUnit::canTriggerAction() {
  if (coach_state == STATE_WAIT) return true;
  working = false;
  return false;
}

// A waiting coach is emptied by a tap; on its way it only says where it goes.
void CoachUnit::onTouch() {
  if (coach_state == STATE_WAIT) {
    if (retrieveIncomeProxy().reqGetIncome(item_id)) working = false;
  } else if (coach_state == STATE_COME) {
    floatMsg(tr("INCOME_COME"));
  } else if (coach_state == STATE_BACK) {
    floatMsg(tr("INCOME_BACK"));
  }
}

void CoachUnit::step(double dt) {
  CommonUnit::step(dt);
  if (state == STATE_IDLE || state == STATE_WALK) think();
}

// ---- Works

bool HomeWorkData::isWorkFull() const { return config && std::ssize(worker_list) >= config->max_num; }
bool HomeWorkData::isMonsterWork() const { return config && config->type == 2; }
bool HomeWorkData::isOpen() const { return config && config->is_open != 0; }
int HomeWorkData::enterPoint() const { return config ? config->enter_point : 0; }

void HomeWorkData::checkNeedPrepare(int point, const CommonUnit& unit) {
  if (point == enterPoint() + 1) prepare(unit);
}

void HomeWorkData::prepare(const CommonUnit& unit) {
  if (!isMonsterWork()) return;
  need_prepare = true;
  target = &unit;
}

void HomeWorkData::clearNeedPrepare() {
  need_prepare = false;
  target = nullptr;
}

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
      if (r >= work.weight_low && r < work.weight_high && !work.isWorkFull() &&
          (work.isMonsterWork() || !isNotBuilt(id))) {
        return id;
      }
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

void HomeWorkMgr::forget(const CommonUnit& unit) {
  for (auto& [id, work] : home_work_list_) {
    std::erase(work.worker_list, &unit);
    if (work.target == &unit) work.clearNeedPrepare();
  }
}

std::vector<int> HomeWorkMgr::monsterWorks() const {
  std::vector<int> buildings;
  for (const auto& [id, work] : home_work_list_) {
    if (work.isMonsterWork()) buildings.push_back(id);
  }
  return buildings;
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

HomeUnit& TileHome::addUnit(std::shared_ptr<const UnitData> data, Vec2 position, int point) {
  auto unit = std::make_unique<HomeUnit>(
      *this, std::move(data),
      CommonUnitParams{.entity_id = nextEntityId(), .scale = UNIT_SCALE, .direction = DOWN_RIGHT}, point);
  unit->position = position;
  HomeUnit& added = *unit;
  units_.push_back(std::move(unit));
  return added;
}

CoachUnit& TileHome::addCoach(int item_id) {
  auto unit = std::make_unique<CoachUnit>(*this, UnitData::initializeByPveId(configReader(), COACH_ENEMY),
                                          CommonUnitParams{.entity_id = nextEntityId(),
                                                           .camp = CAMP_BOTH,
                                                           .scale = COACH_SCALE,
                                                           .ai_behavior = BEHAVIOR_COACH,
                                                           .direction = DOWN_LEFT},
                                          item_id);
  CoachUnit& added = *unit;
  units_.push_back(std::move(unit));
  return added;
}

MonsterUnit& TileHome::addMonster(int work_id) {
  const int row = randomBetween(MONSTER_FIRST, MONSTER_LAST);
  auto unit = std::make_unique<MonsterUnit>(*this, UnitData::initializeByPveId(configReader(), row),
                                            CommonUnitParams{.entity_id = nextEntityId(),
                                                             .camp = CAMP_ENEMY,
                                                             .scale = MONSTER_SCALE,
                                                             .ai_behavior = BEHAVIOR_MONSTER,
                                                             .direction = UP_LEFT},
                                            work_id);
  MonsterUnit& added = *unit;
  units_.push_back(std::move(unit));
  return added;
}

void TileHome::addAllMonsters() {
  for (const int building : works_.monsterWorks()) addMonster(building);
}

void TileHome::resetAllUnits() {
  clearHomeUnits();
  const DeckPtr deck = retrieveDeckProxy().getDeck(retrieveDeckProxy().currentDeckId());
  int added = 0;
  for (const int card_id : deck ? deck->getCardIds() : std::vector<int>{}) {
    if (added == HERO_UNITS) break;
    const CardPtr card = retrieveDeckProxy().dataCardUnitByID(card_id);
    if (!card || card->isMagic() || std::ranges::count(NOT_IN_TOWN, card_id) > 0) continue;
    const int point = randomBetween(1, 20);
    addUnit(card, pointToPos(point).value_or(Vec2{}), point);
    ++added;
  }
}

void TileHome::addStandIn(Vec2 position, int point) {
  std::vector<CardPtr> free;
  for (const CardPtr& card : retrieveDeckProxy().getCardLibrary()) {
    const bool in_town = std::ranges::any_of(units_, [&](const auto& unit) {
      return dynamic_cast<const HomeUnit*>(unit.get()) && !unit->is_dead && unit->data && unit->data->id == card->id;
    });
    if (card && !card->isMagic() && std::ranges::count(NOT_IN_TOWN, card->id) == 0 && !in_town) {
      free.push_back(card);
    }
  }
  if (free.empty()) return;
  addUnit(free[static_cast<std::size_t>(randomBetween(0, static_cast<int>(free.size()) - 1))], position, point);
}

void TileHome::addAllCoaches(const std::map<int, bool>& mask) {
  for (const int item_id : {ITEM_ID_GOLD, ITEM_ID_WOOD, ITEM_ID_FOOD}) {
    const auto marked = mask.find(item_id);
    if (marked == mask.end() || !marked->second) continue;
    CoachUnit* coach = nullptr;
    for (const auto& unit : units_) {
      if (auto* each = dynamic_cast<CoachUnit*>(unit.get()); each && each->item_id == item_id) coach = each;
    }
    if (!coach) {
      addCoach(item_id);
    } else if (coach->coach_state == CoachUnit::STATE_END) {
      coach->reset();
    }
  }
}

std::optional<Vec2> TileHome::getCoachPosition(int item_id) const {
  for (const auto& unit : units_) {
    if (auto* coach = dynamic_cast<const CoachUnit*>(unit.get()); coach && coach->item_id == item_id) {
      return coach->position;
    }
  }
  return std::nullopt;
}

std::vector<int> TileHome::getUnitMask() const {
  std::vector<int> ids;
  for (const auto& unit : units_) {
    if (!unit->is_dead && unit->data) ids.push_back(unit->data->id);
  }
  return ids;
}

void TileHome::clearDieUnits() {
  std::erase_if(units_, [](const auto& unit) { return unit->is_dead; });
}

void TileHome::clearHomeUnits() {
  std::erase_if(units_, [](const auto& unit) { return dynamic_cast<const HomeUnit*>(unit.get()) != nullptr; });
}

ItemData& TileHome::addItem(int building_id, TilePos tile, ITEM_STATE state) {
  const int id = ++item_ids_;
  const BuildingInfoRow* info = configReader().read(BUILDING_INFO, building_id);
  return items_[id] = {.item_id = id,
                       .building_info = info,
                       .tile_size = info ? TileExtent{info->wide, info->length} : TileExtent{1, 1},
                       .tile_pos = tile,
                       .state = state};
}

ItemData* TileHome::itemData(int item_id) {
  const auto found = items_.find(item_id);
  return found == items_.end() ? nullptr : &found->second;
}

bool TileHome::isFreePlace(const ItemData& item, TilePos tile) const {
  const auto covers = [](TilePos anchor, TileExtent size) {
    return std::pair{TilePos{anchor.x - size.width, anchor.y - size.height}, anchor};
  };
  const auto [low, high] = covers(tile, item.tile_size);
  if (low.x < 0 || low.y < 0 || high.x > map_size_.width || high.y > map_size_.height) return false;
  return std::ranges::none_of(items_, [&](const auto& entry) {
    const ItemData& other = entry.second;
    if (other.item_id == item.item_id) return false;
    const auto [other_low, other_high] = covers(other.tile_pos, other.tile_size);
    return low.x < other_high.x && other_low.x < high.x && low.y < other_high.y && other_low.y < high.y;
  });
}

void TileHome::moveItem(int item_id, TilePos tile) {
  if (ItemData* item = itemData(item_id)) item->tile_pos = tile;
}

bool TileHome::confirmItem(int item_id) {
  ItemData* item = itemData(item_id);
  if (!item || !isFreePlace(*item, item->tile_pos)) return false;
  item->state = ITEM_STATE::IDLE;
  return true;
}

void TileHome::clearSelection() {
  for (auto& [id, item] : items_) item.state = ItemData::findNormalState(item.state);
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
  // A step may add a unit, so the list is walked by index.
  for (std::size_t i = 0; i < units_.size(); ++i) {
    if (!units_[i]->is_dead) units_[i]->step(TICK_INTERVAL);
  }
  clearDieUnits();
  ++ticks_;
}

}  // namespace tarvo
