#include "battle/match/battle_recorder.h"

#include "base/log.h"
#include "battle/core/battle_events.h"
#include "battle/core/battle_trace.h"
#include "battle/deck/deck_data.h"
#include "battle/match/battle_engine.h"
#include "battle/match/battle_params.h"
#include "battle/match/player_input.h"
#include "battle/match/wave_rules.h"
#include "battle/record/operation_sender.h"
#include "battle/record/record_text.h"
#include "battle/skill/skill.h"
#include "battle/stage/battle_rect.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_registry.h"

namespace tarvo {
namespace {

constexpr std::string_view RECORD_FILE = "record_data.json";  // table text, despite the name

RecordSide recordSide(const DeckData& deck, const PlayerDesc& desc) {
  RecordSide side{.desc = desc, .lords_info = deck.lordsInfo(), .treasure_list = deck.treasureInfoList()};
  for (const CardPtr& card : deck.deckListOrig()) side.deck.push_back(UnitBasicData::initByUnitData(*card));
  if (deck.lordUnitData()) side.lord_basic_data = UnitBasicData::initByUnitData(*deck.lordUnitData());
  return side;
}

std::optional<RecordOpData> readAction(std::string_view action) {
  auto operation = operationFromText(action);
  if (!operation) logWarn("dropped an unreadable battle operation");
  return operation;
}

}  // namespace

BattleRecorder::BattleRecorder(BattleEngine& engine)
    : engine_(engine), replayed_(engine.params().record_input ? &*engine.params().record_input : nullptr) {
  if (replayed_) pending_.assign(replayed_->op_list.begin(), replayed_->op_list.end());
}

void BattleRecorder::startRecord() {
  const BattleParams& params = engine_.params();
  record_start_ = true;
  record_output_ = {.record_id = 1,
                    .random_seed = params.random_seed,
                    .mode = params.mode,
                    .map = params.map,
                    .view = engine_.needMirror() ? VIEW_DEFEND : VIEW_ATTACK,
                    .min_stage = engine_.isRanked() ? params.min_stage : 0,
                    .start_wave = params.start_wave,
                    .robot_pk_type = params.robot_pk_type,
                    .sides = {recordSide(engine_.getDeckData(CAMP_PLAYER), params.player_desc),
                              recordSide(engine_.getDeckData(CAMP_ENEMY), params.enemy_desc)}};
  logDebug("startRecord : {}", params.random_seed);
}

const RecordData& BattleRecorder::stopRecord() {
  record_output_.stopRecord(engine_.ticks());
  return record_output_;
}

Result<> BattleRecorder::saveRecord(const Path& folder) {
  if (!record_start_) return {};
  return writeFileAtomic(folder / RECORD_FILE, toText(stopRecord()));
}

RecordOpData BattleRecorder::buildRecordOperation(const Deployment& deployment) const {
  return {.op = RECORD_OP_ADD_UNIT,
          .camp = deployment.camp,
          .ticks = engine_.ticks(),
          .unit_basic_data = UnitBasicData::initByUnitData(*deployment.card),
          .pos = deployment.position,
          .born_dir = deployment.direction,
          .by_hand = deployment.by_hand};
}

void BattleRecorder::recordLord(const Deployment& deployment, const BattleUnit* lord) {
  record_output_.op_list.push_back(buildRecordOperation(deployment));
  if (lord) record_output_.op_list.back().entity_id = lord->entity_id;
}

void BattleRecorder::pushAddUnit(const Deployment& deployment) {
  if (!record_start_) return;
  if (engine_.mode() != MODE_REALTIME) return record_output_.op_list.push_back(buildRecordOperation(deployment));
  if (deployment.card->sending) return logDebug("==============unit_data.sending=========");
  deployment.card->sending = send(buildRecordOperation(deployment));
}

bool BattleRecorder::pushQte(const Skill& skill) {
  const BattleUnit& caster = skill.caster();
  const RecordOpData operation{.op = RECORD_OP_QTE,
                               .camp = caster.camp,
                               .ticks = engine_.ticks(),
                               .unit_basic_data = UnitBasicData::initByUnitData(*caster.data),
                               .entity_id = caster.entity_id,
                               .skill_id = skill.id()};
  if (engine_.mode() == MODE_REALTIME) return send(operation);
  doOperation(operation);
  return true;
}

void BattleRecorder::recordBlessing(int skill_id) {
  if (!record_start_) return;
  record_output_.op_list.push_back(
      {.op = RECORD_OP_BLESS, .camp = CAMP_PLAYER, .ticks = engine_.ticks(), .skill_id = skill_id});
}

bool BattleRecorder::send(const RecordOpData& operation) const {
  return sender_ && sender_->sendDoAction(toText(operation));
}

void BattleRecorder::doAction(std::string_view action) {
  if (!engine_.running()) return;
  if (const auto operation = readAction(action)) doOperation(*operation);
}

void BattleRecorder::batchPlayFrames(const FixFrames& frames) {
  logDebug("batchPlayFrames: {}", frames.frame_no);
  for (const FixFrames::Action& action : frames.op_list) {
    auto operation = action.frame >= engine_.ticks() ? readAction(action.text) : std::nullopt;
    if (!operation) continue;
    operation->ticks = action.frame;
    pending_.push_back(std::move(*operation));
  }
  catching_up_ = true;
  engine_.hideFromObserver();  // the scene shows where the catch-up ends, not the way there
  while (engine_.running() && engine_.ticks() <= frames.frame_no) engine_.tick();
  // Actions that came after the last empty frame: the other client has applied them too.
  while (engine_.running() && !pending_.empty()) applyNextOperation();
  pending_.clear();
  catching_up_ = false;
  engine_.showToObserver();
}

void BattleRecorder::applyOperationsBeforeTick() {
  while (operationIsDue()) {
    const RecordOpData& next = pending_.front();
    const bool by_rule = next.op == RECORD_OP_ADD_UNIT && !next.by_hand && !engine_.isRanked();
    // What stands on the field at the start is there before the first tick; only cards are played in that tick.
    const bool opening = next.ticks == 0 && (next.unit_basic_data.deck_index == 0 || engine_.mode() == MODE_ARENA);
    if (by_rule && !opening) return;
    applyNextOperation();
  }
}

void BattleRecorder::applyOperationsOfRules() {
  while (operationIsDue()) applyNextOperation();
}

bool BattleRecorder::replayIsOver() const {
  return replayed_ && replayed_->total_ticks > 0 && engine_.ticks() >= replayed_->total_ticks;
}

// One whose tick is already past is applied late.
bool BattleRecorder::operationIsDue() const { return !pending_.empty() && pending_.front().ticks <= engine_.ticks(); }

void BattleRecorder::applyNextOperation() {
  RecordOpData operation = std::move(pending_.front());
  pending_.pop_front();
  doOperation(std::move(operation));
}

// A ranked match takes only what its side could have done: a card of that side's hand, with the deck's own card as it
// was loaded, paid in full, on ground that side may deploy on. Both clients hold the same battle, so both drop alike.
bool BattleRecorder::onOwnGround(const RecordOpData& operation, const UnitData& card) const {
  const BattleRect& ground = engine_.getBattleRect(operation.camp);
  if (ground.checkPosCanPlace(operation.pos, card.placeType())) return true;
  if (!operation.by_hand) return false;
  // A hand chose the ground under the finger and dropped the unit lower, on its player's screen: the defender's turned.
  const double held = operation.camp == CAMP_PLAYER ? heldHeight(card) : -heldHeight(card);
  return ground.checkPosCanPlace(operation.pos + Vec2{0, held}, card.placeType());
}

std::optional<BattleRecorder::Refusal> BattleRecorder::refusalOfRelayed(const RecordOpData& operation) const {
  if (operation.camp != CAMP_PLAYER && operation.camp != CAMP_ENEMY) return Refusal{"of no camp"};
  if (operation.op == RECORD_OP_QTE) return std::nullopt;  // the caster's own skill, checked as it is cast
  if (operation.op != RECORD_OP_ADD_UNIT) return Refusal{"of no kind that a player makes"};
  const UnitBasicData& entry = operation.unit_basic_data;
  const DeckData& deck = engine_.getDeckData(operation.camp);
  const CardList& hand = deck.getHandList();
  const auto card = std::ranges::find_if(hand, [&](const CardPtr& held) {
    return entry.deck_index > 0 && held->deck_index == entry.deck_index && held->id == entry.id;
  });
  if (card == hand.end()) return Refusal{"of no card in the hand"};
  if (!onOwnGround(operation, **card)) return Refusal{"off the side's ground", PICK_CARD_OFF_GROUND};
  if (deck.power() < (*card)->variables.power_realtime) {
    return Refusal{"without the power to pay for it", PICK_CARD_NOT_ENOUGH_POWER};
  }
  return std::nullopt;
}

void BattleRecorder::doOperation(RecordOpData operation) {
  if (engine_.mode() == MODE_REALTIME && !replayed_) {
    if (const auto refusal = refusalOfRelayed(operation)) return dropRelayed(operation, *refusal);
  }
  operation.ticks = engine_.ticks();
  traceLockStep("operation {} of camp {} at tick {}", int{operation.op}, int{operation.camp}, operation.ticks);
  if (record_start_) record_output_.op_list.push_back(operation);
  switch (operation.op) {
    case RECORD_OP_QTE:
      return doQte(operation);
    case RECORD_OP_BLESS:
      return doBlessing(operation);
    default:
      return doAddUnit(operation);
  }
}

void BattleRecorder::dropRelayed(const RecordOpData& operation, const Refusal& refusal) {
  logWarn("dropped a play of camp {} {} at tick {}", int{operation.camp}, refusal.why, engine_.ticks());
  if (operation.camp != CAMP_PLAYER && operation.camp != CAMP_ENEMY) return;
  DeckData& deck = engine_.getDeckData(operation.camp);
  const int deck_index = operation.unit_basic_data.deck_index;
  const CardPtr card = deck_index > 0 ? deck.findCardByDeckIndex(deck_index) : nullptr;
  if (!card) return;
  // A play of this client's own that came back too late to be made: its card may be played again.
  deck.releaseSending(card);
  engine_.events().fireEvent(EVENT_NET_PICK_DROPPED, {card, operation.camp, refusal.code});
}

void BattleRecorder::doAddUnit(const RecordOpData& operation) {
  const UnitBasicData& entry = operation.unit_basic_data;
  DeckData& deck = engine_.getDeckData(operation.camp);
  // The deck's own card is the one played, as in a live battle: it holds what skills have written on it. Index 0 is
  // a card from outside the deck (a lord, a wave, a defence line), never one that a skill pushed into the pile.
  CardPtr card = entry.deck_index > 0 ? deck.findCardByDeckIndex(entry.deck_index) : nullptr;
  if (card && card->id == entry.id) {
    deck.doNetPickCard(card);
  } else {
    logDebug("doNetPickCard error");  // no card of the deck: its unit is made from the operation's own
    card = cardFromRecord(engine_.config(), entry);
  }
  if (!card) return logWarn("dropped a battle operation with the unknown unit {}", entry.unit_id);

  BattleUnit* unit = engine_.units().addUnit({.card = card,
                                              .camp = operation.camp,
                                              .position = operation.pos,
                                              .direction = operation.born_dir,
                                              .no_record = true,
                                              .by_hand = operation.by_hand});
  // A resource layout's base is no lord.
  if (unit && unit->isBase() && engine_.mode() != MODE_RESOURCE) deck.buildTreasureSkills(*unit);
}

void BattleRecorder::doQte(const RecordOpData& operation) {
  BattleUnit* caster = engine_.units().findUnitByEntityId(operation.camp, operation.entity_id);
  Skill* skill = caster ? skillOf(caster->getSkillById(operation.skill_id)) : nullptr;
  if (!skill || !skill->canCastWithTarget({.by_hand = true})) return;
  engine_.unfreeze();
  caster->interruptCurrentSkill(true);
  skill->triggerSkill();
}

// Only an endless battle's replay meets one; anywhere else it is dropped.
void BattleRecorder::doBlessing(const RecordOpData& operation) {
  if (auto* endless = dynamic_cast<EndlessRules*>(&engine_.rules())) endless->fightforeverBless(operation.skill_id);
}

}  // namespace tarvo
