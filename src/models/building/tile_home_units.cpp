// The town's figures and their kinds: a hero that walks between way points to its works, a monster that strolls
// about its den and waits to be fought, and a coach that brings the income to the castle.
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
#include "config/tables/hero_words_config.h"
#include "config/tables/home_work_config.h"
#include "config/tables/unit_info_config.h"
#include "frame/facade.h"
#include "frame/prompts.h"
#include "models/building/income_proxy.h"
#include "models/building/notifications.h"

namespace tarvo {
namespace {

constexpr double WALK_SPEED_SHARE = 0.7;
constexpr std::size_t TOUCH_WORDS = 14;  // word_15
constexpr std::size_t WAY_WORDS = 9;     // word_10
constexpr std::size_t START_WORDS = 12;  // word_13
// Both radii are kept squared because they are compared with vectorDistanceSq(), which saves a
// square root: 10 units for a way point, 20 for either end of a coach's way.
constexpr double AT_POINT_SQ = 10 * 10;
constexpr double AT_DROP_SQ = 20 * 20;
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
  // Direction and res_name have to be set before idle() is called below, since the name of the
  // idle clip is built from both.
  if (params.direction) direction = *params.direction;
  info = data ? data->info : nullptr;
  if (info) {
    res_name = info->res_name;
    unit_type = static_cast<int>(info->type);
    is_boss = unit_type == 2;
    radius = info->collide_radius * scale;
    race = info->race;
    // Without a height in the table the figure counts as twice its centre: a center_y of 40 gives
    // 80, which scale then turns into height.
    real_height = info->height > 0 ? info->height : 2.0 * info->center_y;
  }
  height = real_height * scale;
  hp = hp_limit = data ? data->baseProperty().hp : 0;
  idle();
}

std::string CommonUnit::getDirectedActionName(std::string_view name) const {
  return fmt::format("{}_{}_{}", res_name, name, directionName(direction));
}

// The direction is part of the full name, so a loop asked for again runs on undisturbed, while a
// turn to another direction starts a new one. A one-shot action starts over even when it is the
// same.
void CommonUnit::setAction(std::string_view name, bool loop, bool restart) {
  const std::string full = getDirectedActionName(name);
  if (loop && action_loop && full == action_name) return;
  const double left = std::max(action_duration - action_elapsed, 0.0);
  action_name = full;
  action_loop = loop;
  action_elapsed = restart ? 0 : (action_duration > 0 ? left : 0);
  action_duration = 0;
  if (!loop) {
    // Clips are filed under res_name and the plain action name, without the direction. An action
    // missing there keeps duration 0, and advanceAction() then never reports its end.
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
  // With a speed of 100, no offset and a multiplier of 1 the pace is 70; toward a point 30 away in
  // x and 40 in y the length is 50, so walk_v becomes (42, 56). A point underfoot has length 0 and
  // gives a standstill instead of a division by zero.
  const double speed = (data ? data->baseProperty().speed : BaseProperty{}.speed) * WALK_SPEED_SHARE + speed_offset;
  walk_v = length > 0 ? toward * (speed * walk_speed_multiplier / length) : Vec2{};
}

// Along its walk, or else toward the unit it fights.
void CommonUnit::checkDirection() {
  if (stable_direction_) return;
  const auto face = [this](Vec2 toward) {
    direction = utils::screenDegreeToDirection(std::atan2(toward.y, toward.x) * 180 / 3.141592653589793);
  };
  if (walk_v.x != 0 && walk_v.y != 0) {
    face(walk_v);
  } else if (target && target->isAlive() && target->position != position) {
    face(target->position - position);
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
  // The overrun is taken off before the hook runs, because the hook may start an action with a
  // duration and elapsed time of its own. At 0.6 seconds into a clip of 0.5, 0.1 is left.
  action_elapsed -= action_duration;
  onActionFinished();
}

void CommonUnit::walkOn(double dt) {
  previous_position = position;
  velocity = walk_v;
  checkDirection();
  // The move is not cut short at the goal and may pass it, so arrival has to be tested with a
  // radius and not for equal positions.
  position = position + velocity * (dt * speeder);
}

CommonUnit::~CommonUnit() {
  if (listener_.gone) listener_.gone();
}

// The steps of the hero, the monster and the coach call think() after this one, so a walk chosen
// there moves the unit at the next step.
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

// The works keep plain pointers to their workers and targets, so the hero must be taken out before
// its memory goes. The home has to outlive its units for this.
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
    // curr_point moves on first: the words and the call to the monster go by the point just
    // reached, and nextPoint() is asked again from there.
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
    // The destination is set once, and until the hero is within 20 units the method returns
    // without starting, so it must be called again on the way. A place without a position lets the
    // work start where the hero stands.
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
  work_seconds_ = work_left_ = seconds;
  outdoors_ = outdoors;
  // Zero lets an outdoor hero strike at its first step of work.
  attack_left_ = 0;
  state = STATE_WORK;
  walk_v = {};
  hidden = !outdoors;
  // setAction() is called directly, as idle() would turn STATE_WORK into STATE_IDLE and stop the
  // countdown in step().
  setAction("idle", true, true);
  HomeWorkData* work = home_.works().getHomeWorkInfoById(worked_at_);
  if (outdoors && work && work->isMonsterWork()) {
    // Most ways to a monster's entrance never pass the point after it: the hero calls the monster on arrival.
    if (!work->need_prepare) work->prepare(*this);
    speak(*this, START_WORDS);
  }
  facade().sendNotification(NOTI_HOME_PLAY_ANIM, workAnim());
}

double HomeUnit::workDone() const {
  // A work of 60 seconds with 15 left gives 0.75; a hero without work gives 0.
  return worked_at_ != 0 && work_seconds_ > 0 ? std::clamp(1 - work_left_ / work_seconds_, 0.0, 1.0) : 0;
}

HomeWorkAnim HomeUnit::workAnim() const { return {.building_id = worked_at_, .gender = info ? info->mate : 0}; }

void HomeUnit::endWork() {
  // Clearing the call is what ends the fight: the monster finds need_prepare gone at its next step
  // and falls.
  if (HomeWorkData* work = home_.works().getHomeWorkInfoById(worked_at_)) work->clearNeedPrepare();
  home_.works().removeWorker(*this, worked_at_);
  facade().sendNotification(NOTI_HOME_STOP_ANIM, workAnim());
  if (worked_at_ == CASTLE_WORK) {
    // Called away by the castle: another of the player's cards comes in its place.
    die();
    home_.addStandIn(position, curr_point);
  }
  // This is cleared last, since removing the worker, the stop notification and the castle test
  // above still read worked_at_.
  worked_at_ = 0;
  home_work_id = 0;
  hidden = false;
  state = STATE_BORN;
  idle();
}

void HomeUnit::onActionFinished() {
  if (state == STATE_WORK) {
    // An attack ends in the idle loop without leaving STATE_WORK. The base version would set
    // STATE_IDLE, and the work would no longer run down.
    setAction("idle", true, true);
  } else {
    CommonUnit::onActionFinished();
  }
}

void HomeUnit::step(double dt) {
  if (is_dead) return;
  CommonUnit::step(dt);
  if (state == STATE_WORK) {
    // The work runs down with speeder, the pause between strikes in plain time.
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
  // The result is at least 1, so that draws from 1 up to it never get a reversed range.
  return work && work->config ? std::max(work->config->time, 1) : 1;
}

bool MonsterUnit::workNeedsPreparing() const {
  const HomeWorkData* work = home_.works().getHomeWorkInfoById(work_id);
  return work && work->need_prepare;
}

// A point at the stroll's distance from home, in a direction of whole degrees.
void MonsterUnit::startStroll() {
  // Degrees 1 to 360 cover the circle once, as 0 and 360 are the same direction. A draw of 90 puts
  // the goal straight along y from home.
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
  // attack_left_ runs on below zero in step(), so a call after a long pause strikes at once, while
  // calls within the interval are dropped.
  if (attack_left_ > 0) return;
  setAction("attack", false, true);
  attack_left_ = ATTACK_INTERVEL;
}

void MonsterUnit::strollWait() {
  idle();
  // The wait is drawn once; later calls leave it to run down, and step() then clears work_dest
  // along with it.
  if (!wait_left_) wait_left_ = home_.randomBetween(1, workSeconds());
}

void MonsterUnit::step(double dt) {
  const HomeWorkData* work = home_.works().getHomeWorkInfoById(work_id);
  // The target is fetched anew at each step, before CommonUnit::step() may turn the monster to
  // face it. The pointer is not owned: forget() clears it in the work when the hero is destroyed,
  // and an old copy would dangle.
  target = work && work->need_prepare ? work->target : nullptr;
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
    // With a work time of 60 the monster stays away for 1 to 60 seconds, and while hidden it does
    // not think.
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
  // One call moves the coach one state on: start, come, wait, back, end. After that, working stays
  // true until needMoveToPath(), canTriggerAction() or a tap clears it.
  working = true;
  switch (coach_state) {
    case STATE_START:
      // path_ maps a point to the one that follows it on the way.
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
  // Both tests count: curr_point shows that the path was followed to its end, the distance that
  // the coach is near it. findPath() moves curr_point on within 10 units, well inside the 20 asked
  // here.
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
  // The path is looked up again because curr_point may just have changed. On a path from 1 over 5
  // to 9, a coach that comes within 10 units of 5 gets curr_point 5 and makes for 9; at 9 no hop
  // is left and 9 stays the goal.
  const auto after = path_.find(curr_point);
  const int goal = after == path_.end() || after->second == 0 ? curr_point : after->second;
  return home_.pointToPos(goal);
}

bool CoachUnit::canTriggerAction() {
  // In STATE_WAIT working stays true, which holds the coach at its drop until a tap; other states
  // give way to the next.
  if (coach_state == STATE_WAIT) return true;
  working = false;
  return false;
}

// A waiting coach is emptied by a tap; on its way it only says where it goes.
void CoachUnit::onTouch() {
  if (coach_state == STATE_WAIT) {
    // Only a true result frees the coach; otherwise it goes on waiting and can be tapped again.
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

}  // namespace tarvo
