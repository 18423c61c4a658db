// A skill's life cycle, and the units that it holds off the field.
#include "battle/skill/skill.h"

#include <limits>
#include <utility>

#include "base/log.h"
#include "base/strings.h"
#include "battle/physics/astar_proxy.h"
#include "battle/physics/physics_layer.h"
#include "battle/skill/skill_kit.h"

namespace tarvo {
namespace {

// The physics agents of parked units wait at this cell until land teleports the units to their
// destinations.
constexpr TilePos PARKING_CELL{1, 1};
constexpr int ANNOUNCED = 2;            // the no_highlight mode that only pops the name up
constexpr std::size_t FEW_TARGETS = 4;  // that most casts aim at

// A frozen battle would stall the other player, and the campaign's enemies do not get the limelight.
bool onlyAnnounces(const EffectContext& engine, Camp camp) {
  return engine.isRanked() || (camp == CAMP_ENEMY && (engine.mode() == MODE_PVE || engine.mode() == MODE_PVE_WAVE));
}

}  // namespace

// Condenses a pair of table rows into the values that skills start from. Members are initialised
// in the order of their declaration, so buff_points must be declared after buff_slots, and
// instant_rows after the members that asksForInstantCast reads through *this.
Skill::RowReading::RowReading(const SkillData& skill_data)
    : target_rules(*skill_data.data),
      area_origin(parseAreaOrigin(skill_data.info->aoe_origin)),
      round_area(skill_data.info->aoe_shape == "circle" || skill_data.info->aoe_shape == "sector"),
      track(parseTrack(skill_data.info->track_type)),
      slot{.normal_attack = skill_data.info->skill_type == SKL_TYPE_NORMAL_ATK,
           .damage_type = skill_data.data->damage_type,
           .max_range = static_cast<double>(skill_data.info->target_max_range)},
      skill_type(skill_data.info->skill_type),
      special_point(skill_data.info->specialEffectPoint),
      facts(RowFacts::ofRows(*skill_data.data, *skill_data.info)),
      growth(growthOf(*skill_data.data)),
      cooldown(skill_data.data->cd / 1000.0),
      no_highlight(skill_data.info->no_highlight),
      chance(skill_data.data->skill_chance),
      trigger_type(skill_data.data->trigger_type),
      once(skill_data.data->trigger_once == 1 || skill_data.data->empty_alive > 0),
      nearest_alone(skill_data.data->target_number <= 1 && skill_data.data->target_strategy == NEAREST_SEL),
      charges(skill_data.info->charge_range > 0),
      asks_requirement(skill_data.data->trigger_require_type != CastRequirement{}),
      last_breath(skill_data.data->empty_alive > 0),
      call_limit(skill_data.data->call_limit.empty() ? std::nullopt
                                                     : std::optional(skill_data.data->call_limit.integer())),
      shift_points(parseShiftPoints(*skill_data.info)),
      on_attack_slots(std::ranges::any_of(
          skill_data.buffSlots(),
          [](const BuffData& slot) { return slot.buff_point == BUFF_PERFOM_POINT_ON_ATTACK && slot.buff_id != 0; })),
      buff_slots(skill_data.buffSlots()),
      buff_points(buffPointsOf(buff_slots, false)),
      instant_rows(asksForInstantCast(skill_data, *this)) {}

Skill::Skill(BattleUnit& caster, const SkillData& skill_data)
    : Skill(caster, skill_data, EffectContext::of(caster.engine()).skillFactory()) {}

Skill::Skill(BattleUnit& caster, const SkillData& skill_data, SkillFactory& factory)
    : Skill(caster, skill_data, factory.readingOf(skill_data), factory.listRoom()) {}

Skill::Skill(BattleUnit& caster, const SkillData& skill_data, const RowReading& reading,
             std::pmr::memory_resource& room)
    : SkillSlot(caster, skill_data, reading.slot, room),
      SkillGate(EffectContext::of(caster.engine()), reading.on_attack_slots, reading.buff_points),
      SkillLife(room),
      target_rules_(reading.target_rules),
      area_origin_(reading.area_origin),
      round_area_(reading.round_area),
      instant_rows_(reading.instant_rows),
      track_(reading.track),
      buff_slots_(reading.buff_slots),
      reading_(reading),
      skill_type(reading.skill_type),
      special_point_(reading.special_point) {}

// Packs the slots' moments into a bit mask: buffs at points 2 and 5 give 4 + 32 = 36. Empty slots
// add nothing, inactive ones count only when dormant is set, and points outside 0 to 7 are skipped
// because the mask has eight bits.
std::uint8_t Skill::buffPointsOf(const std::array<BuffData, 3>& slots, bool dormant) {
  std::uint8_t points = 0;
  for (const BuffData& slot : slots) {
    const bool gives = slot.buff_id != 0 && (dormant || !slot.buff_unactive);
    if (!gives || slot.buff_point < 0 || slot.buff_point >= 8) continue;
    points |= static_cast<std::uint8_t>(1U << slot.buff_point);
  }
  return points;
}

Skill::AreaOrigin Skill::parseAreaOrigin(std::string_view origin) {
  if (origin.empty()) return AreaOrigin::ABSENT;
  if (origin == "none") return AreaOrigin::NONE;
  // Any other text falls back to TARGET, so an unknown word in the table is not reported here.
  return origin == "self" ? AreaOrigin::SELF : AreaOrigin::TARGET;
}

// Reads pairs such as "1,0|0,1" into offsets. The list must be empty or hold one offset for each
// direction; with any other length it is logged and dropped whole, so callers never get a partial
// list.
std::vector<Vec2> Skill::parseShiftPoints(const CardSkillRow& row) {
  std::vector<Vec2> points;
  for (const std::string& part : split(row.shift_points, '|')) {
    std::vector<double> offset = Arg(part).numbers(',');
    // Pads a missing coordinate with 0 and cuts off extra ones: "3" becomes (3, 0).
    offset.resize(2);
    points.push_back({offset[0], offset[1]});
  }
  if (points.empty() || std::ssize(points) == DIRECTION_COUNT) return points;
  logError("[BAD CONFIG]bad shift points in CardSkillConfig row {}!", row.id);
  return {};
}

std::string Skill::getDebugDisplayName() const { return fmt::format("skill {}", id()); }

BattleEventPool& Skill::events() const { return engine_.events(); }
BattleRandom& Skill::random() const { return engine_.random(); }
UnitRegistry& Skill::units() const { return engine_.units(); }

// The modifiers are allocated at the first edit, so written_modifiers stays null for a skill that
// nobody has changed.
SkillModifiers& Skill::editModifiers() {
  if (!written_modifiers) written_modifiers = std::make_unique<SkillModifiers>();
  return *written_modifiers;
}

// Prepares the skill for a life on the field, and can run again for a later one. The order
// matters: the cooldown must be set before initTriggerKind derives the starting wait from it, and
// castsInstantly comes last because it judges the finished state.
void Skill::initialize() {
  restartLife();
  // A new skill holds all of this as it was made, and every deployment makes its skills anew.
  if (std::exchange(lived_, true)) forgetLastLife();
  noteIdleWork();

  camp = caster_.camp;
  rescale(caster_.getScale());
  // The cut is counted in ten-thousandths, so a ratio of 10000 would bring the cooldown down to
  // zero.
  origin_cd = reading_.cooldown * (1 - caster_.base_property.skill_cd_cut_ratio / 10000);
  setCooldown(origin_cd);
  no_highlight = reading_.no_highlight;
  // Only a row value of 0 is replaced; a row that already asks for another mode keeps it.
  if (no_highlight == 0 && !is_normalattack && onlyAnnounces(engine_, camp)) no_highlight = ANNOUNCED;
  if (reading_.call_limit) caster_.call_limit = *reading_.call_limit;
  initTriggerKind();
  rebuildPhaseList();
  target_list.reserve(FEW_TARGETS);  // once, in place of growing step by step in the first casts
  aimAt(&caster_);
  attachBuffsAt(BUFF_PERFOM_POINT_SKILL_ADD);
  initTriggerEvent();
  // The hook sees the skill fully set up, and what it changes still counts in the castsInstantly
  // check below.
  if (modify_) modify_(*this);
  instant_ = castsInstantly();
}

// Each cast picks out one base of the skill, so the assignment resets that part alone. The members
// outside those bases have to be cleared one by one.
void Skill::forgetLastLife() {
  static_cast<SkillSlotAim&>(*this) = {};
  static_cast<SkillCastClock&>(*this) = {};
  static_cast<SkillLife&>(*this) = {};
  ever_attached_.clear();
  buff_extra_time_.clear();
  buff_current_count_ = 0;
  protal_delay_.stop();
  cost_changes_.clear();
}

// A skill whose every event cast is one effect on its caster at once: no phases, shot, area, charge, chance,
// requirement, highlight, looks or buff at the start of the cast, and no rule of a death, an arrival or a gauge. Its
// class leaves the cast's hooks alone.
bool Skill::castsInstantly() const {
  // A card or ultimate skill is highlighted when its mode is 0 or less, or whatever its mode if it
  // is a repeatable QTE. The announcing mode counts for any skill type.
  const bool highlighted =
      no_highlight == ANNOUNCED || ((skill_type == SKL_TYPE_CARD_SKILL || skill_type == SKL_TYPE_ULT_SKILL) &&
                                    (no_highlight <= 0 || trigger_type == SKL_TRIGGER_QTE_REPEAT));
  const bool gauged = trigger_type == SKL_TRIGGER_STAGE || trigger_type == SKL_TRIGGER_FULLPOWER ||
                      trigger_type == SKL_TRIGGER_ENERGY || trigger_type == SKL_TRIGGER_ENERGY_QTE ||
                      trigger_type == SKL_TRIGGER_QTE_REPEAT;
  return instant_class_ && instant_rows_ && !readsEveryEvent() && !is_normalattack && phase_list.empty() &&
         takesEffectAtOnce() && !trigger_once_limit && !dead_trigger && !gauged && !highlighted;
}

// What castsInstantly asks of the rows alone, read once a battle for each pair of rows.
bool Skill::asksForInstantCast(const SkillData& skill_data, const RowReading& reading) {
  // Only what the rows fix for good belongs here. Whatever initialize or a modifier can still
  // change is checked by castsInstantly for each skill.
  const CardSkillRow& row = *skill_data.info;
  const SkillDataRow& rules = *skill_data.data;
  const bool looks = !row.launch_effect.empty() || !row.attack_effect.empty() || !row.attack_voice.empty() ||
                     !row.attack_point_effect.empty() || !row.attack_point_voice.empty() ||
                     !row.attack_point_target_effect.empty() || !row.point_effect.empty();
  const auto at_action = [](const BuffData& slot) {
    return slot.buff_point == BUFF_PERFOM_POINT_ACTION && slot.buff_id != 0;
  };
  return row.actions.empty() && reading.area_origin == AreaOrigin::ABSENT && row.charge_range <= 0 &&
         reading.target_rules.strategy == CASTER && rules.skill_chance >= 10000 &&
         rules.trigger_require_type == CastRequirement{} && rules.empty_alive <= 0 && !looks &&
         std::ranges::none_of(reading.buff_slots, at_action);
}

void Skill::initTriggerKind() {
  trigger_type = reading_.trigger_type;
  // In a trial only the player's own heroes have a button.
  if (trigger_type == SKL_TRIGGER_QTE_REPEAT && engine_.isTrialArena() && (caster_.is_summoned || camp == CAMP_ENEMY)) {
    trigger_type = SKL_TRIGGER_ENERGY;
  }
  // These three trigger types are limited to one cast even when the row does not ask for it.
  trigger_once_limit = reading_.once || trigger_type == SKL_TRIGGER_QTE || trigger_type == SKL_TRIGGER_BY_HP ||
                       trigger_type == SKL_TRIGGER_HALF_HP;
  // A normal attack with a cooldown of 2 seconds starts with 0.2 left. A count-down skill waits
  // out its full cooldown first, and that later assignment wins if both apply.
  if (is_normalattack) setCooldownLeft(0.1 * cooldown());
  if (trigger_type == SKL_TRIGGER_COUNT_DOWN) setCooldownLeft(cooldown());
  // The check's earlier refusals draw nothing either, and a death's skill takes another way through it.
  const int chance = reading_.chance;
  // A chance such as 5000 needs a random draw, so the shortcut is left to chances that are certain
  // either way.
  refused_in_cooldown = plain_cast_check_ && trigger_type != SKL_TRIGGER_SELF_DIE && (chance <= 0 || chance >= 10000);
  row_chance_ = chance;
  // Gathers the yes-or-no answers in one set of bits. PLAIN_REACH needs both the plain selection
  // and a row without a charge.
  row_marks_ = (is_normalattack ? NORMAL_ATTACK : 0) | (reading_.nearest_alone ? NEAREST_ALONE : 0) |
               (reading_.charges ? CHARGES : 0) | (plain_select_ && !reading_.charges ? PLAIN_REACH : 0) |
               (reading_.asks_requirement ? ASKS_REQUIREMENT : 0) |
               (target_rules_.without_target ? WITHOUT_TARGET : 0) | (reading_.last_breath ? LAST_BREATH : 0) |
               (target_rules_.strategy == RANDOM ? RANDOM_PICK : 0);
}

// Starts from org_max_range each time, so repeated calls do not multiply the scales. A rounded
// square of 0 turns into infinity, which makes a row without a range pass any distance comparison,
// while max_range itself stays as computed.
void Skill::rescale(double caster_scale) {
  max_range = org_max_range * caster_scale * PHYS_ATTACK_SCALE;
  max_range_sq = utils::round(max_range * max_range);
  if (max_range_sq == 0) max_range_sq = std::numeric_limits<double>::infinity();
}

// Takes one branch per tick: the cooldown does not run while the skill charges or plays its phases
// as the current skill. The waits run in each case, so parked units land on time whatever the
// skill is doing.
void Skill::update(double dt) {
  if (charging()) {
    updateCharge();
  } else if (casting() && markedCurrent()) {  // isCurrentSkill, without reading the caster
    advancePhase(dt);
  } else {
    countDown(dt);
  }
  updateWaits(dt);
}

void Skill::playDueEvent(double dt) {
  advanceEvent();
  updateWaits(dt);
}

// noteIdleWork comes last, after this tick's finished landings have left the list.
void Skill::tickWaits(double dt) {
  if (protal_delay_.tick(dt)) handOutRowCards();
  if (hasParked()) updateLandings(dt);
  noteIdleWork();
}

void Skill::onRemoved() {
  // The flag goes up before the landings, so a unit that is parked from onLanded meanwhile is
  // landed at once by park. The handlers go first, so that the landings raise no events in this
  // skill.
  removed = true;
  events().unRegisterEvent(handlers_);
  landParked();
}

void Skill::onUnitCome() { attachBuffsAt(BUFF_PERFOM_POINT_UNIT_COME); }

// Looks among the caster's skills before adding one, so repeated requests for an id can share the
// same skill.
Skill* Skill::ownSkill(int skill_id) const {
  Skill* skill = skillOf(caster_.getSkillById(skill_id));
  return skill ? skill : skillOf(caster_.addSkill(skill_id, 1, true));
}

// Takes a unit off the field until its landing. A unit has one landing after this call: older ones
// are dropped, and a parked one is unparked first so that park and unpark stay paired. Without
// seconds no delay is started, and the unit waits until something else lands it, such as
// landParked.
void Skill::park(BattleUnit& unit, Vec2 destination, std::optional<double> seconds) {
  std::erase_if(landings_, [&](const Landing& landing) {
    if (landing.unit != &unit) return false;
    if (landing.parked) unit.motion.unpark();
    return true;
  });
  landings_.push_back({&unit, destination, {}, true});
  setUpdateWhenIdle(true);
  unit.motion.park();
  // Thrown through the air, a unit lets go of what it was casting.
  if (&unit != &caster_) unit.interruptCurrentSkill();
  if (seconds) landings_.back().delay.start(*seconds);
  const Vec2 corner = PhysicsLayer::getScreenPos(engine_.astar().tileToPhy(PARKING_CELL));
  engine_.physics().setAgentPosition(unit.rvo_index, corner);
  // onRemoved has already made its landing pass by now, so the unit must be brought back here.
  if (removed) landParked();
}

// Unlike park, this leaves the unit on the field and keeps its earlier landings, so several moves
// can be pending for one unit.
void Skill::moveLater(BattleUnit& unit, Vec2 destination, double seconds) {
  landings_.push_back({&unit, destination, {}});
  setUpdateWhenIdle(true);
  landings_.back().delay.start(seconds);
  if (removed) landParked();
}

void Skill::updateLandings(double dt) {
  // Goes by index because land erases the entry and onLanded may add others, either of which can
  // invalidate iterators. After a landing the index stays: with A, B and C, once B has landed, C
  // is at place 1.
  for (std::size_t place = 0; place < landings_.size();) {
    if (landings_[place].delay.tick(dt)) {
      land(place);
    } else {
      ++place;
    }
  }
}

void Skill::landParked() {
  while (hasParked()) land(0);
}

void Skill::land(std::size_t place) {
  // The entry is copied and erased before anything else happens, so that onLanded may park the
  // same unit again without meeting its old entry. It runs last, when the unit is already unparked
  // and at its destination.
  const Landing landing = landings_[place];
  landings_.erase(landings_.begin() + static_cast<std::ptrdiff_t>(place));
  if (landing.parked) landing.unit->motion.unpark();
  teleport(*landing.unit, landing.destination);
  cueFigure(*landing.unit, FigureCue::FOLLOW_UNIT);
  onLanded(*landing.unit);
}

}  // namespace tarvo
