// The tile-map town: figures that walk between way points, the works they take on at the buildings, monsters that
// wait for them and the coaches that bring income. The card-draw hall shows its featured heroes with `CommonUnit`.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/random.h"
#include "base/tile_map_data.h"
#include "battle/ai/home_behaviors.h"
#include "battle/core/battle_define.h"
#include "battle/stage/graph.h"

namespace tarvo {

struct BuildingInfoRow;
struct HomeWorkAnim;
struct HomeWorkRow;
struct UnitInfoRow;
class UnitData;

// The states of the town's placed buildings, each with a selected twin ten above it; and of the defence editor's units.
enum class ITEM_STATE : int {
  NONE = -1,
  PRE_BUILD = 0,
  BUILDING = 10,
  BUILDING_CLICK = 20,
  IDLE = 30,
  IDLE_CLICK = 40,
  UPGRADING = 50,
  UPGRADING_CLICK = 60,
  WORKING = 70,
  WORKING_CLICK = 80,
  HOMEWORKING = 90,
  HOMEWORKING_CLICK = 100,
};
enum class UNIT_STATE : int { NONE = -1, IDLE = 30, IDLE_CLICK = 40 };

struct CommonUnitParams {
  int entity_id = 0;
  Camp camp = CAMP_PLAYER;
  double scale = 1;
  Behavior ai_behavior = BEHAVIOR_HOME;
  std::optional<Direction> direction;
};

// What the figure's actor reads besides the action: whether to show the resource bubble.
struct UnitUIState {
  bool shown = true;
  bool bubble = false;
  bool words = false;
};

// A unit outside battle: its look, its action and where it walks.
class CommonUnit {
 public:
  CommonUnit(std::shared_ptr<const UnitData> data, const CommonUnitParams& params);
  CommonUnit(const CommonUnit&) = delete;
  CommonUnit& operator=(const CommonUnit&) = delete;
  // A fallen unit is freed at the town's next tick while its figure may still stand: the figure hears of it.
  virtual ~CommonUnit();

  // Looping actions already playing are left alone; a one-shot one takes its length from the clip table.
  void setAction(std::string_view name, bool loop, bool restart);
  std::string getDirectedActionName(std::string_view name) const;
  void idle();
  bool isAlive() const { return state != STATE_DEAD && state != STATE_DYING; }
  void walkTowards(Vec2 point);
  void checkDirection();
  void setStableDirection(bool stable) { stable_direction_ = stable; }
  virtual void onActionFinished();
  // Advances a one-shot action, and finishes it when its length has passed.
  void advanceAction(double dt);
  double getScale() const { return scale; }
  double getCurrentScale() const { return scale; }
  void showWords(const std::string& text);
  virtual void onTouch();
  void die() { is_dead = true; }
  UnitState getState() const { return state; }
  virtual UnitUIState getUIState() const { return {.shown = !hidden}; }
  // The fixed tick of the town: the action, the walk and, for the kinds that think, their tree.
  virtual void step(double dt);

  // The actor that draws the unit: told to restart its figure, to show words, and that the unit is gone.
  struct Listener {
    std::function<void()> restart_action;
    std::function<void(const std::string&)> words;
    std::function<void()> gone;
  };
  void setListener(Listener listener) { listener_ = std::move(listener); }

  std::shared_ptr<const UnitData> data;
  const UnitInfoRow* info = nullptr;
  std::string res_name;
  int res_type = 0;  // the item that the resource bubble shows
  int unit_type = 0;
  bool is_boss = false;
  int entity_id = 0;
  Camp camp = CAMP_PLAYER;
  double scale = 1;
  Behavior ai_behavior = BEHAVIOR_HOME;
  Direction direction = DOWN;
  double radius = 0;
  int race = 0;
  double real_height = 0;
  double height = 0;
  UnitState state = STATE_BORN;
  double hp = 0;
  double hp_limit = 0;
  Vec2 position;
  Vec2 walk_v;
  Vec2 velocity;
  Vec2 previous_position;
  double walk_speed_multiplier = 1;
  double speeder = 1;
  double speed_offset = 0;
  std::string action_name;
  bool action_loop = true;
  double action_duration = 0;
  double action_elapsed = 0;
  std::optional<Vec2> destination;
  const CommonUnit* target = nullptr;  // the unit it fights, which it faces while it stands
  bool is_dead = false;
  bool hidden = false;

 protected:
  void walkOn(double dt);

 private:
  bool stable_direction_ = false;
  Listener listener_;
};

// One work of the town: where it is entered and who works there.
struct HomeWorkData {
  const HomeWorkRow* config = nullptr;
  int weight_low = 0;   // inclusive
  int weight_high = 0;  // exclusive
  std::vector<const CommonUnit*> worker_list;
  int building_id = 0;
  bool need_prepare = false;
  const CommonUnit* target = nullptr;

  bool isWorkFull() const;
  bool isMonsterWork() const;
  // A hero on its way to a monster's work is marked as it passes the point before the entrance.
  void checkNeedPrepare(int point, const CommonUnit& unit);
  // Calls the monster to the hero, also one that came to the entrance by another way.
  void prepare(const CommonUnit& unit);
  void clearNeedPrepare();
  // Worked outside the building, where the figure stays in sight.
  bool isOpen() const;
  int enterPoint() const;
  int monsterPoint() const { return enterPoint() + 2; }
};

class HomeWorkMgr {
 public:
  // One work a row, by building; a second row for one building is refused with an error.
  bool initialize();
  HomeWorkData* getHomeWorkInfoById(int building_id);
  // Up to four draws by weight for a work that is not full and whose building stands (a monster work has none); 0
  // without one.
  int randomHomeWork(const std::function<int(int low, int high)>& random_between);
  // The work's seconds, or 0 when the unit has no work or it is full.
  int addWorker(const CommonUnit& unit, int work_id);
  void removeWorker(const CommonUnit& unit, int work_id);
  // Drops every mention of a unit that is being freed, quietly.
  void forget(const CommonUnit& unit);
  static bool isNotBuilt(int building_id);
  int totalWeight() const { return total_weight_; }
  // The buildings of the works where a monster waits.
  std::vector<int> monsterWorks() const;

 private:
  std::map<int, HomeWorkData> home_work_list_;
  int total_weight_ = 0;
};

// A building placed on the town's grid.
struct ItemData {
  int item_id = 0;
  const BuildingInfoRow* building_info = nullptr;
  TileExtent tile_size;
  TilePos tile_pos;
  ITEM_STATE state = ITEM_STATE::NONE;

  TilePos tileEnterPos() const;
  bool homeWorkEnable() const;
  static ITEM_STATE findNormalState(ITEM_STATE state);
  static ITEM_STATE findClickState(ITEM_STATE state);
};

class TileHome;

// A hero of the deck that walks to works at the buildings.
class HomeUnit final : public CommonUnit, public HomeWorker {
 public:
  static constexpr double ATTACK_INTERVEL = 2;

  HomeUnit(TileHome& home, std::shared_ptr<const UnitData> data, const CommonUnitParams& params, int point);
  ~HomeUnit() override;

  void step(double dt) override;
  Vec2 homePosition() const override { return position; }
  void walkTowards(Vec2 goal) override { CommonUnit::walkTowards(goal); }
  void idle() override { CommonUnit::idle(); }
  int randomHomeWork() override;
  HomeWorkInfo homeWorkInfo(int work_id) const override;
  const Graph& wayPoints() const override;
  int randomBetween(int low, int high) override;
  std::optional<Vec2> findPath() override;
  void doWorkInDoor() override { startWork(false); }
  void doWorkOutDoor() override;
  // Between the attacks of an outdoor work the figure idles, still at work.
  void onActionFinished() override;
  // The share of its current work that is done, from 0 to 1; 0 out of work.
  double workDone() const;

 private:
  void startWork(bool outdoors);
  void endWork();
  HomeWorkAnim workAnim() const;

  TileHome& home_;
  int worked_at_ = 0;
  double work_seconds_ = 0;
  double work_left_ = 0;
  double attack_left_ = 0;
  bool outdoors_ = false;
};

// Brings a resource from the town's gate to its drop point, waits there to be tapped, and goes back.
class CoachUnit final : public CommonUnit, public HomeCoach {
 public:
  enum State { STATE_START = 0, STATE_COME = 1, STATE_WAIT = 2, STATE_BACK = 3, STATE_END = 10 };
  static constexpr int START_POINT = 32;
  static constexpr int END_POINT_1 = 36;  // gold
  static constexpr int END_POINT_2 = 39;  // wood
  static constexpr int END_POINT_3 = 42;  // food

  CoachUnit(TileHome& home, std::shared_ptr<const UnitData> data, const CommonUnitParams& params, int item_id);

  void step(double dt) override;
  Vec2 homePosition() const override { return position; }
  void walkTowards(Vec2 goal) override { CommonUnit::walkTowards(goal); }
  void idle() override { CommonUnit::idle(); }
  void selectState() override;
  bool needMoveToPath() override;
  std::optional<Vec2> findPath() override;
  bool canTriggerAction() override;
  void triggerAction() override { idle(); }
  void onTouch() override;
  UnitUIState getUIState() const override { return {.shown = !hidden, .bubble = coach_state == STATE_WAIT}; }
  void reset();

  int item_id;
  State coach_state = STATE_START;
  int curr_point = START_POINT;

 private:
  int dropPoint() const;

  TileHome& home_;
  Graph::NextHops path_;
};

// Strolls near its work until a hero comes to fight it there.
class MonsterUnit final : public CommonUnit, public HomeMonster {
 public:
  enum State { STATE_STROLL = 1, STATE_WORK = 2 };
  static constexpr double STROLL_DISTANCE = 50;
  static constexpr double ATTACK_INTERVEL = 2;

  MonsterUnit(TileHome& home, std::shared_ptr<const UnitData> data, const CommonUnitParams& params, int work_id);

  void step(double dt) override;
  Vec2 homePosition() const override { return position; }
  void walkTowards(Vec2 goal) override { CommonUnit::walkTowards(goal); }
  void idle() override { CommonUnit::idle(); }
  bool workNeedsPreparing() const override;
  void startStroll() override;
  void startWork() override;
  bool isWorkState() const override { return monster_state == STATE_WORK; }
  void triggerAttack() override;
  void strollWait() override;

  int work_id;
  State monster_state = STATE_STROLL;

 private:
  Vec2 home() const;
  int workSeconds() const;

  TileHome& home_;
  std::optional<double> wait_left_;
  std::optional<double> reborn_left_;
  double attack_left_ = 0;
};

// The way points of the town and the fixed tick that moves its figures.
class TileHome {
 public:
  static constexpr int MAP_VERTEX = 58;
  static constexpr double TICK_INTERVAL = 0.1;

  TileHome();

  const Graph& graph() const { return graph_; }
  void setPointToPosMap(std::map<int, Vec2> positions) { positions_ = std::move(positions); }
  std::optional<Vec2> pointToPos(int point) const;
  HomeWorkMgr& works() { return works_; }

  void onEnter() { running_ = true; }
  void onExit() { running_ = false; }
  void update(double dt);
  int ticks() const { return ticks_; }
  void addUnit(std::unique_ptr<CommonUnit> unit) { units_.push_back(std::move(unit)); }
  // A hero at a way point, facing down-right.
  HomeUnit& addUnit(std::shared_ptr<const UnitData> data, Vec2 position, int point);
  CoachUnit& addCoach(int item_id);
  // A monster at each monster work's point, from a random one of the monster rows.
  MonsterUnit& addMonster(int work_id);
  void addAllMonsters();
  // The player's heroes again: up to three of the current deck's first cards, on random way points.
  void resetAllUnits();
  // A card of the player's that is not in the town yet, neither magic nor kept out, at a way point.
  void addStandIn(Vec2 position, int point);
  // For gold, wood and food as the mask asks: a coach when there is none, and a new round for one that has ended.
  void addAllCoaches(const std::map<int, bool>& mask);
  std::optional<Vec2> getCoachPosition(int item_id) const;
  // The cards of the live figures.
  std::vector<int> getUnitMask() const;
  void clearHomeUnits();
  void clearDieUnits();

  // Buildings on the grid. A footprint anchored at a tile covers the columns and rows just above it.
  void setMapSize(TileExtent size) { map_size_ = size; }
  ItemData& addItem(int building_id, TilePos tile, ITEM_STATE state);
  ItemData* itemData(int item_id);
  bool isFreePlace(const ItemData& item, TilePos tile) const;
  void moveItem(int item_id, TilePos tile);
  // A building being placed stays where it is free; false where it is not.
  bool confirmItem(int item_id);
  void removeItem(int item_id) { items_.erase(item_id); }
  void clearSelection();
  const std::map<int, ItemData>& items() const { return items_; }
  int randomBetween(int low, int high) { return randomInt(low, high); }
  const std::vector<std::unique_ptr<CommonUnit>>& units() const { return units_; }
  int nextEntityId() { return ++entity_ids_; }

 private:
  Graph graph_{MAP_VERTEX};
  std::map<int, Vec2> positions_;
  HomeWorkMgr works_;
  std::vector<std::unique_ptr<CommonUnit>> units_;
  bool running_ = false;
  double next_tick_ = 0;
  int ticks_ = 0;
  int entity_ids_ = 0;
  TileExtent map_size_;
  std::map<int, ItemData> items_;
  int item_ids_ = 0;
};

}  // namespace tarvo
