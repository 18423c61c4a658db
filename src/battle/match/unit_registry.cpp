/*
 * Keeps the battle's units, spells and projectiles, and the deployments that wait for a freeze to
 * end. owned_, shots_ and retired_shots_ own the objects; the lists that are walked hold plain
 * pointers. addUnit takes a deployment through the people limit, the recorder and the queue, then
 * deploy creates and lists the object. updateObjs runs the tick and drops what has terminated.
 * onUnitDie takes a unit out of the living lists at once, and rebornUnit puts it back.
 */
#include "battle/unit/unit_registry.h"

#include <algorithm>
#include <utility>

#include "battle/core/battle_events.h"
#include "battle/core/battle_observer.h"
#include "battle/core/battle_trace.h"
#include "battle/core/hash_chain.h"
#include "battle/deck/deck_data.h"
#include "battle/match/battle_engine.h"
#include "battle/match/battle_params.h"
#include "battle/match/battle_recorder.h"
#include "battle/match/mode_rules.h"
#include "battle/physics/astar_proxy.h"
#include "battle/physics/physics_layer.h"
#include "battle/projectile/skill_shot.h"
#include "battle/stage/battle_rect.h"
#include "battle/stage/vector_math.h"
#include "battle/unit/unit_factory.h"
#include "config/config_reader.h"
#include "config/tables/formation.h"

namespace tarvo {
namespace {

constexpr std::string_view CHARM_EFFECT = "Effect/00jineng/tongyong/meihuo.csb";
constexpr int RUNE_COPY_BUFF_OF_TYPE_1 = 2007;
// What a projectile leaves behind, its last puff or beam, is drawn for a moment after it ends.
constexpr int SHOT_AFTERLIFE_TICKS = 24;
constexpr int RUNE_COPY_BUFF_OF_TYPE_2 = 2006;

bool contains(const UnitList& list, const BattleUnit& unit) { return std::ranges::find(list, &unit) != list.end(); }

bool inVanguard(const BattleUnit& unit) { return !unit.isBase() && !unit.data->isAssassin(); }

template <typename Predicate>
void filterInto(UnitList& kept, const UnitList& list, Predicate keep) {
  std::ranges::copy_if(list, std::back_inserter(kept), [&](const BattleUnit* unit) { return keep(*unit); });
}

template <typename Predicate>
BattleUnit* findFirst(const UnitList& list, Predicate matches) {
  const auto found = std::ranges::find_if(list, [&](const BattleUnit* unit) { return matches(*unit); });
  return found == list.end() ? nullptr : *found;
}

// By index, because an update may append to the list; what it appends is walked in the same pass. `between` runs after
// each update.
template <typename Object, typename Dropped, typename Between = decltype([] {})>
void updateList(std::vector<Object*>& list, double dt, Dropped dropped, Between between = {}) {
  // The index stays put after an erase, since the next object slides into the freed place. A
  // frozen model is not updated but still leaves the list once terminated.
  for (size_t index = 0; index < list.size();) {
    Object& object = *list[index];
    if (!object.frozen_model) object.update(dt);
    between();
    if (object.terminated) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
      dropped(object);
    } else {
      ++index;
    }
  }
}

template <typename Object>
void removeAll(std::vector<Object*>& list) {
  for (Object* object : std::vector(list)) object->onRemoved();
  list.clear();
}

}  // namespace

bool isUnitHero(const BattleUnit& unit) { return unit.isHero(); }

// The size of target_type picks the kind and a minus sign bars bosses: -SKL_TARGET_TYPE_HERO
// matches heroes that are not bosses. Zero has no negative, so it cannot bar them. A type outside
// the cases matches nothing.
bool isUnitMatch(const BattleUnit& unit, Camp camp, int target_type) {
  if (camp != CAMP_BOTH && camp != unit.camp) return false;
  if (target_type < 0 && unit.isBoss()) return false;
  switch (std::abs(target_type)) {
    case 0:  // a row that names no type
    case SKL_TARGET_TYPE_HERO_AND_LITTLE:
      return true;
    case SKL_TARGET_TYPE_HERO:
      return unit.isHero();
    case SKL_TARGET_TYPE_LITTLE:
      return unit.unit_type == UNIT_TYPE_LITTLE;
    default:
      return false;
  }
}

UnitRegistry::UnitRegistry(BattleEngine& engine) : engine_(engine) {}

UnitRegistry::~UnitRegistry() = default;

// Gives null when the limit refuses the unit, when MODE_REALTIME has just handed it to the
// recorder, and when a freeze queues it, so null does not always mean refused. Summoned units skip
// all three steps and come even during a freeze.
BattleUnit* UnitRegistry::addUnit(Deployment deployment) {
  deployment.position = utils::vectorRound(deployment.position);
  if (deployment.summoned) return &deploy(deployment);

  // A deployment that has to wait meets the limit when its turn comes.
  if (!engine_.frozen() && overPeopleLimit(deployment)) {
    // A card played by hand was paid for when the field still had room: a freeze held it back, or the fight server.
    if (deployment.by_hand) engine_.getDeckData(deployment.camp).takeBack(deployment.card);
    if (deployment.camp == engine_.localCamp()) engine_.events().fireEvent(EVENT_PEOPLE_OVERFLOW, deployment.card);
    return nullptr;
  }
  if (!deployment.no_record) {
    engine_.recorder().pushAddUnit(deployment);
    if (engine_.mode() == MODE_REALTIME) return nullptr;
    // Marks it as recorded: a queued deployment passes through here again when the queue drains
    // and must not be recorded twice.
    deployment.no_record = true;
  }
  if (engine_.frozen()) {
    unit_waiting_queue_.push_back(std::move(deployment));
    return nullptr;
  }
  return &deploy(deployment);
}

void UnitRegistry::addUnitFormation(std::string_view formation, const Deployment& deployment) {
  const auto* row = engine_.config().read(FORMATION_CONFIG, formation);
  if (!row) {
    addUnit(deployment);
    return;
  }
  // Each member meets the limit by itself, so a formation may arrive in part: with 9 of 10 places
  // taken and nothing frozen, a formation of three people-type units gets one in.
  for (const FormationOffset& offset : *row) {
    Deployment member = deployment;
    member.position = utils::vectorRound(deployment.position) + Vec2{offset.x, offset.y};
    addUnit(std::move(member));
  }
}

void UnitRegistry::addWaitingUnits() {
  // Should a birth freeze the battle again, the rest go back into the queue for the next drain.
  for (Deployment& deployment : std::exchange(unit_waiting_queue_, {})) addUnit(std::move(deployment));
}

// Counts the camp's queued people as if they had landed. With 8 on the field, 2 waiting and a
// limit of 10, one more is over the limit here, though the field alone still has room.
bool UnitRegistry::overPeopleLimitAfterWaiting(const Deployment& deployment) const {
  const auto waits = [&](const Deployment& waiting) {
    return waiting.camp == deployment.camp && isPeopleType(waiting.card->unit_type);
  };
  return overPeopleLimit(deployment, static_cast<int>(std::ranges::count_if(unit_waiting_queue_, waits)));
}

// The limit binds both camps in a ranked match or when the engine has a robot; otherwise it binds
// just the player's camp, outside the opener. A full field already refuses: 10 of 10 is over.
bool UnitRegistry::overPeopleLimit(const Deployment& deployment, int waiting) const {
  const DeckData& deck = engine_.getDeckData(deployment.camp);
  const bool both_camps = engine_.isRanked() || engine_.hasRobot();
  const bool limited = both_camps || (deployment.camp == CAMP_PLAYER && engine_.mode() != MODE_OPENER);
  return limited && deck.actived() && isPeopleType(deployment.card->unit_type) &&
         getPeopleCount(deployment.camp) + waiting >= deck.peopleLimit();
}

BattleUnit& UnitRegistry::deploy(const Deployment& deployment) {
  auto created = createUnit(unit_pool_, engine_, deployment);
  BattleUnit& unit = *created;
  owned_.push_back(std::move(created));

  if (unit.isMagic()) {
    magic_list_.push_back(&unit);
  } else {
    if (unit.isBase() || (unit.isBoss() && engine_.mode() == MODE_BOSS)) camps_[unit.camp].bases.push_back(&unit);
    enterField(unit);
    unit.onAdded();
    addAgent(unit);
    if (deployment.master) ++deployment.master->summoned_count;
    giveRuneCopyBuff(unit);
  }
  // A summoned unit skips the queue and can arrive during a freeze, so it has to be stopped like
  // the rest.
  if (engine_.frozen()) unit.freeze();
  if (engine_.tracing())
    traceLockStep("add {} at tick {}: {}, {}", unit.res_name, engine_.ticks(), unit.position.x, unit.position.y);
  // The opening lesson's cards land where they are dropped: its lord throws none of them.
  if (deployment.by_hand && engine_.mode() != MODE_OPENER) engine_.events().fireEvent(EVENT_PLAY_CARD, unit);
  return unit;
}

void UnitRegistry::enterField(BattleUnit& unit) {
  // One reborn in the tick of its death has not left the list yet.
  if (!contains(unit_list_, unit)) unit_list_.push_back(&unit);
  camps_[unit.camp].alive.push_back(&unit);
  if (inVanguard(unit)) camps_[unit.camp].vanguard.push_back(&unit);
  all_alive_.push_back(&unit);
  ++size_changes_;
  countIn(unit);
}

// Runs on rebirth too, because onUnitDie removed the agent. The agent is made first: the position
// read back and the pinning of a base both depend on it.
void UnitRegistry::addAgent(BattleUnit& unit) {
  engine_.physics().addUnitInfo(unit);
  unit.phys_position = unit.getRvoPosition();
  if (unit.isBase()) engine_.physics().setFixed(unit.rvo_index, true);
}

void UnitRegistry::countIn(BattleUnit& unit) {
  camps_[unit.camp].counted.push_back(&unit);
  countPeople(unit, unit.camp, 1);
}

// Looks in both camps, because a temporary change of side leaves the unit counted in the camp it
// came from, which unit.camp no longer names.
void UnitRegistry::countOut(BattleUnit& unit) {
  for (const Camp camp : CAMPS) {
    if (std::erase(camps_[camp].counted, &unit) > 0) countPeople(unit, camp, -1);
  }
}

void UnitRegistry::countPeople(const BattleUnit& unit, Camp camp, int change) {
  if (engine_.mode() == MODE_ARENA || !isPeopleType(unit.unit_type)) return;
  camps_[camp].people_count += change;
  if (camp != engine_.localCamp()) return;
  engine_.events().fireEvent(change > 0 ? EVENT_POPULACE_ADD : EVENT_POPULACE_DEC, unit.data);
}

void UnitRegistry::giveRuneCopyBuff(BattleUnit& unit) const {
  const CopiesInfo& copies = engine_.params().copies_info;
  if (!copies.rune_copies || unit.camp != CAMP_ENEMY || unit.isBase()) return;
  if (copies.copies_type == 1) unit.createBuff(RUNE_COPY_BUFF_OF_TYPE_1, -1);
  if (copies.copies_type == 2) unit.createBuff(RUNE_COPY_BUFF_OF_TYPE_2, -1);
}

// Moves a living hero between camps; a dead one passes when the change is temporary. The erasures
// read unit.camp, so they must come before setCamp. A temporary change leaves the people count
// alone: a charmed player hero still fills one of the player's places, and its death frees that
// place.
void UnitRegistry::changeUnitCamp(BattleUnit& unit, Camp camp, bool temporary) {
  if (!unit.isHero() || (!unit.isAlive() && !temporary)) return;
  engine_.events().fireEvent(EVENT_QTE_KILL, unit);
  const bool listed = std::erase(camps_[unit.camp].alive, &unit) > 0;
  if (listed) camps_[camp].alive.push_back(&unit);
  if (std::erase(camps_[unit.camp].vanguard, &unit) > 0) camps_[camp].vanguard.push_back(&unit);
  ++size_changes_;
  unit.setCamp(camp);
  unit.onChangeCamp();
  // After setCamp the negated camp is the one it left. A unit not counted there, such as one
  // returning home from a temporary change, needs no recount.
  if (!temporary && contains(camps_[-unit.camp].counted, unit)) {
    countOut(unit);
    countIn(unit);
  }
  engine_.observer().popupCreate(unit, {.style = Popup::CSB, .text = CHARM_EFFECT});
}

void UnitRegistry::rebornUnit(BattleUnit& unit) {
  // Blinking away and dying do not count as alive either, but such a unit is still on the field.
  if (unit.isAlive() || unit.isMagic() || contains(all_alive_, unit)) return;
  unit.position = utils::vectorRound(engine_.getBattleRect(unit.camp).calcBornPos());
  unit.onReborn();
  addAgent(unit);
  std::erase(dead_unit_list_, &unit);
  enterField(unit);
  // The graveyard is not thawed with the rest of the battle.
  if (!engine_.frozen()) unit.unfreeze();
}

void UnitRegistry::onUnitDie(BattleUnit& unit) {
  unit.terminate();
  // Membership in all_alive_ guards the rest: a second call for the same death, or a call for a
  // spell, ends here, so the counts and the agent are taken back once.
  if (std::erase(all_alive_, &unit) == 0) return;
  if (unit.master && unit.master->summoned_count > 0) --unit.master->summoned_count;
  engine_.astar().setCellWeight1(unit.phys_position, ASTAR_WEIGHT_NORMAL);
  engine_.physics().removeUnit(unit.rvo_index);
  unit.rvo_index = INVALID_RVO_INDEX;
  for (const Camp camp : CAMPS) {
    std::erase(camps_[camp].alive, &unit);
    std::erase(camps_[camp].vanguard, &unit);
    std::erase(camps_[camp].bases, &unit);
  }
  ++size_changes_;
  countOut(unit);
  // Runs last, so the mode's rules see the living lists and counts without the dead unit.
  // unit_list_ still holds it until updateList drops it.
  engine_.rules().onUnitDie(unit);
}

SkillShot& UnitRegistry::addProjectile(Pooled<SkillShot> shot) {
  SkillShot& added = *shot;
  shots_.push_back(std::move(shot));
  projectile_list_.push_back(&added);
  if (engine_.runWithScene()) added.shown = true;
  engine_.observer().onProjectileAdded(added);
  return added;
}

SkillShot* UnitRegistry::findProjectile(int entity_id) const {
  if (entity_id <= 0) return nullptr;  // chains have none
  const auto found = std::ranges::find(projectile_list_, entity_id, &SkillShot::entity_id);
  return found == projectile_list_.end() ? nullptr : *found;
}

// A drawn shot that ends at tick 100 is kept until tick 124. In either case the observer is told
// before the shot is destroyed, here or in releaseRetiredShots.
void UnitRegistry::retire(SkillShot& shot) {
  const auto found = std::ranges::find(shots_, &shot, &Pooled<SkillShot>::get);
  if (shot.shown || engine_.runWithScene()) {
    retired_shots_.push_back({std::move(*found), engine_.ticks() + SHOT_AFTERLIFE_TICKS});
  } else {
    // Nothing draws what it leaves behind: its room serves the next shot while its lines are still in the cache.
    engine_.observer().onProjectileReleased(shot);
    found->reset();
  }
  shots_.erase(found);
}

void UnitRegistry::releaseRetiredShots() {
  // Each shot waits the same number of ticks, so the list is in order of release and the loop may
  // stop at the first that is not due.
  while (first_retired_ < retired_shots_.size() && retired_shots_[first_retired_].release_tick <= engine_.ticks()) {
    RetiredShot& retired = retired_shots_[first_retired_++];
    engine_.observer().onProjectileReleased(*retired.shot);
    retired.shot.reset();
  }
  // The released places are dropped now and then, once they are most of the list, so that it keeps its room.
  constexpr std::size_t FEWEST = 32;
  // With 40 released of 70 the front is cut off and 30 stay; with 40 of 100, or 20 of 30, the
  // places wait.
  if (first_retired_ >= FEWEST && first_retired_ * 2 >= retired_shots_.size()) {
    retired_shots_.erase(retired_shots_.begin(), retired_shots_.begin() + static_cast<std::ptrdiff_t>(first_retired_));
    first_retired_ = 0;
  }
}

void UnitRegistry::insertExlusion(const BattleUnit* a, const BattleUnit* b) {
  if (a && b) engine_.physics().insertExclusion(a->rvo_index, b->rvo_index);
}

void UnitRegistry::removeExlusion(const BattleUnit* a, const BattleUnit* b) {
  if (a && b) engine_.physics().removeExclusion(a->rvo_index, b->rvo_index);
}

UnitLease UnitRegistry::getAliveHeroUnits(Camp camp, int target_type) const {
  UnitLease heroes = lists_.lend();
  filterInto(*heroes, getAliveUnits(camp),
             [&](const BattleUnit& unit) { return isUnitMatch(unit, camp, target_type); });
  return heroes;
}

UnitLease UnitRegistry::getStagedHeroUnits(Camp camp) const {
  UnitLease heroes = lists_.lend();
  filterInto(*heroes, getAliveUnits(camp),
             [](const BattleUnit& unit) { return unit.isHero() && unit.lifespan.deployed(); });
  return heroes;
}

BattleUnit* UnitRegistry::firstBase(Camp camp) const {
  const UnitList& bases = aliveBaseUnits(camp);
  return bases.empty() ? nullptr : bases.front();
}

BattleUnit* UnitRegistry::findUnitByEntityId(Camp camp, int entity_id) const {
  return findFirst(getAliveUnits(camp), [&](const BattleUnit& unit) { return unit.entity_id == entity_id; });
}

BattleUnit* UnitRegistry::getUnitById(Camp camp, int card_id) const {
  return findFirst(getAliveUnits(camp), [&](const BattleUnit& unit) { return unit.data->id == card_id; });
}

// Units run first, so a shot that a unit fires is updated in the same tick, while one launched by
// a spell waits for the next.
void UnitRegistry::updateObjs(double dt) {
  // A few of the hashes' mixes after each unit's update, which runs beside them: a shot's is too short.
  HashChain& hashes = engine_.tickHashes();
  updateList(
      unit_list_, dt, [this](BattleUnit& unit) { bury(unit); }, [&hashes] { hashes.mixSome(); });
  updateList(projectile_list_, dt, [this](SkillShot& shot) { retire(shot); });
  updateList(magic_list_, dt, [](BattleUnit&) {});
  releaseRetiredShots();
}

// rebornUnit takes units back out of the graveyard. One that skips it is reported to the observer
// as released, though owned_ still holds the object.
void UnitRegistry::bury(BattleUnit& unit) {
  if (unit.not_to_graveyard) {
    engine_.observer().onUnitReleased(unit);
  } else {
    dead_unit_list_.push_back(&unit);
  }
}

void UnitRegistry::freeze() {
  for (BattleUnit* unit : unit_list_) unit->freeze();
  for (SkillShot* shot : projectile_list_) shot->freeze();
  for (BattleUnit* spell : magic_list_) spell->freeze();
}

void UnitRegistry::unfreeze() {
  for (BattleUnit* unit : unit_list_) unit->unfreeze();
  for (SkillShot* shot : projectile_list_) shot->unfreeze();
  for (BattleUnit* spell : magic_list_) spell->unfreeze();
}

// The objects themselves stay in owned_ and shots_; the pointer lists, the queue and the camps'
// records are emptied.
void UnitRegistry::onRemoved() {
  removeAll(dead_unit_list_);
  removeAll(unit_list_);
  removeAll(projectile_list_);
  removeAll(magic_list_);
  unit_waiting_queue_.clear();
  all_alive_.clear();
  camps_ = {};
  ++size_changes_;
}

// Scans again when size_changes_ has moved since the stored answer, so code that alters the living
// lists must raise it. Slot 0 is the player's, 1 the enemy's, 2 both together.
double UnitRegistry::largestHeroRadius(Camp camp) const {
  LargestHero& largest = largest_heroes_[camp == CAMP_BOTH ? 2 : camp == CAMP_PLAYER ? 0 : 1];
  if (largest.as_of != size_changes_) {
    largest = {.as_of = size_changes_};
    for (const BattleUnit* unit : getAliveUnits(camp)) {
      if (unit->isHero()) largest.radius = std::max(largest.radius, unit->radius);
    }
  }
  return largest.radius;
}

}  // namespace tarvo
