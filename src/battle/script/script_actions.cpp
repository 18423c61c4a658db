// What each event of a battle script does.
#include "base/log.h"
#include "base/strings.h"
#include "battle/core/battle_events.h"
#include "battle/core/battle_observer.h"
#include "battle/deck/deck_data.h"
#include "battle/record/record_data.h"
#include "battle/script/script_driver.h"
#include "battle/script/story_trigger.h"
#include "battle/skill/effect_context.h"
#include "battle/skill/skill.h"
#include "battle/stage/battle_rect.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_registry.h"
#include "config/config_reader.h"
#include "config/tables/pve_enemy_config.h"

namespace tarvo {
namespace {

constexpr std::string_view PLACEHOLDER_ICON = "default";
constexpr double WOUNDED_HP_SHARE = 0.35;
// About 28 hours, so in effect the freeze lasts until something calls unfreeze(), as the base
// lesson's `close` and forceUltimate() do.
constexpr double UNTIL_THAWED = 100'000;  // seconds
constexpr double BOSS_FREEZE = 3;

// Delays, in the driver's ticks.
constexpr int HERO_CARD_TICKS = 10;
constexpr int TEAM_CARD_TICKS = 20;
constexpr int FIGURE_READY_TICKS = 2;  // by then the scene has made the figure or the button

// "120,-40" gives (120, -40). One or three parts, or a part that is no number, give nothing, and
// land() then falls back on calcBornPos().
std::optional<Vec2> parsePosition(std::string_view text) {
  const std::vector<std::string> parts = split(text, ',');
  if (parts.size() != 2) return std::nullopt;
  const auto x = parseNumber<double>(parts[0]);
  const auto y = parseNumber<double>(parts[1]);
  return x && y ? std::optional(Vec2{*x, *y}) : std::nullopt;
}

}  // namespace

// The entries marked `true` are those whose actions see to it themselves that their row's end is
// reported, through ending() or onTriggerEnd(). The map is built at the first call and never
// changed, so the pointers into it stay good.
const ScriptDriver::Action* ScriptDriver::findAction(std::string_view event) {
  static const std::map<std::string, Action> ACTIONS{
      {"set_power", {&ScriptDriver::setPower}},
      {"dialog", {&ScriptDriver::dialog, true}},
      {"hero_hp", {&ScriptDriver::heroHp}},
      {"hero_skill", {&ScriptDriver::heroSkill}},
      {"monster_skill", {&ScriptDriver::monsterSkill}},
      {"monster_landing", {&ScriptDriver::monsterLanding}},
      {"hero_landing", {&ScriptDriver::heroLanding}},
      {"hero_card", {&ScriptDriver::heroCard, true}},
      {"learn_hero_skill", {&ScriptDriver::learnHeroSkill}},
      {"learn_hero_landing", {&ScriptDriver::learnHeroLanding, true}},
      {"learn_rule", {&ScriptDriver::learnRule}},
      {"learn_base", {&ScriptDriver::learnBase, true}},
      {"learn_move", {&ScriptDriver::learnMove, true}},
      {"monster_leave", {&ScriptDriver::monsterLeave}},
      {"boss_warn", {&ScriptDriver::bossWarn}},
      {"qte_open", {&ScriptDriver::nothing}},
      {"free_card", {&ScriptDriver::freeCard}},
      {"team_card", {&ScriptDriver::teamCard}},
      {"hero_tip_open", {&ScriptDriver::heroTipOpen}},
      {"hero_tip_close", {&ScriptDriver::heroTipClose}},
      {"num_tip", {&ScriptDriver::numTip}},
      {"monster_dialog", {&ScriptDriver::monsterDialog}},
      {"skill_show", {&ScriptDriver::skillShow}},
      {"nothing", {&ScriptDriver::nothing}},
  };
  // `_once` is dropped before the search, so "dialog_once" runs the same action as "dialog".
  const auto found = ACTIONS.find(replaceAll(event, "_once", ""));
  return found == ACTIONS.end() ? nullptr : &found->second;
}

// Units.

BattleUnit* ScriptDriver::unitOf(Camp camp, const OpenerStep& row) const {
  return engine_.units().getUnitById(camp, row.monster_id[0]);
}

void ScriptDriver::heroHp(const Cue& cue) {
  // With a limit of 2000 the hero is left at 700.
  if (BattleUnit* hero = unitOf(CAMP_PLAYER, cue.row)) hero->setHp(WOUNDED_HP_SHARE * hero->health.limit());
}

// The checks come before unfreeze(), so a missing unit or ultimate leaves a freeze in place. The
// running skill is interrupted before the ultimate picks its target and starts. Null tells the
// caller that nothing was cast.
BattleUnit* ScriptDriver::forceUltimate(Camp camp, const OpenerStep& row) {
  BattleUnit* unit = unitOf(camp, row);
  Skill* ultimate = unit ? skillOf(unit->getSkillById(unit->info->skill_ult_id)) : nullptr;
  if (!ultimate) return nullptr;
  engine_.unfreeze();
  unit->interruptCurrentSkill();
  ultimate->selectTarget();
  ultimate->triggerSkill();
  return unit;
}

void ScriptDriver::heroSkill(const Cue& cue) {
  const BattleUnit* hero = forceUltimate(CAMP_PLAYER, cue.row);
  if (!hero) return;
  host_.removeQteData(*hero);
  host_.setQteViewVisible(false);
}

void ScriptDriver::monsterSkill(const Cue& cue) { forceUltimate(CAMP_ENEMY, cue.row); }

// `slot` picks both the id and the position, so the two lists of a row have to run in step.
BattleUnit* ScriptDriver::land(Camp camp, const OpenerStep& row, size_t slot) {
  const CardPtr card = makeCard(row.monster_id[slot]);
  if (!card) return nullptr;
  const BattleRect& rect = engine_.getBattleRect(camp);
  const Vec2 position = parsePosition(row.position[slot]).value_or(rect.calcBornPos());
  BattleUnit* unit =
      engine_.units().addUnit({.card = card, .camp = camp, .position = position, .direction = rect.born_dir});
  if (camp == CAMP_ENEMY) engine_.events().fireEvent(EVENT_PICK_CARD, {.unit_data = card, .camp = camp});
  return unit;
}

void ScriptDriver::monsterLanding(const Cue& cue) {
  for (size_t slot = 0; slot < cue.row.monster_id.size(); ++slot) land(CAMP_ENEMY, cue.row, slot);
}

void ScriptDriver::heroLanding(const Cue& cue) {
  for (size_t slot = 0; slot < cue.row.monster_id.size(); ++slot) land(CAMP_PLAYER, cue.row, slot);
  if (engine_.mode() == MODE_OPENER) host_.setQteViewVisible(false);
}

void ScriptDriver::monsterDialog(const Cue& cue) {
  const BattleUnit* speaker = land(CAMP_ENEMY, cue.row, 0);
  const std::optional<std::string> words = host_.readStory(cue.row.dialog);
  // The unit lands even when the story is missing. Its words wait two ticks, until the scene has
  // its figure.
  if (speaker && words) pushDelayFunc(FIGURE_READY_TICKS, [speaker, words] { speaker->showWords(*words, true); });
}

void ScriptDriver::monsterLeave(const Cue& cue) {
  BattleUnit* monster = unitOf(CAMP_ENEMY, cue.row);
  if (!monster) return;
  pushDelayFunc(TICKS_PER_SECOND, [monster] {
    // The monster may have died during the second that passed, so this is asked when the delay
    // ends, not before.
    if (monster->isAlive()) monster->escape();
  });
}

void ScriptDriver::bossWarn(const Cue& cue) {
  if (!cue.born) return;
  freezeAndDim(BOSS_FREEZE);
  host_.playScreenEffect("boss_coming_effect");
  engine_.observer().playSound("boss_warning.mp3");
  // The callback keeps its own copy of `data`, so it needs nothing of the cue a second later.
  pushDelayFunc(TICKS_PER_SECOND, [this, boss = cue.born->data] { host_.showBossWarning(*boss); });
}

// Cards and power.

CardPtr ScriptDriver::makeCard(int enemy_id) const {
  const ConfigReader& config = engine_.config();
  const PveEnemyRow* row = config.read(PVE_ENEMY_CONFIG, enemy_id);
  const CardPtr card = row ? UnitData::initialize(config, *row) : nullptr;
  return card ? asRecorded(config, *card) : nullptr;
}

void ScriptDriver::setPower(const Cue& cue) {
  DeckData& deck = engine_.getDeckData(CAMP_PLAYER);
  // The row's first number is here the power to reach, not an id. addPower() takes the difference:
  // a goal of 10 gives +6 from 4 and -5 from 15.
  deck.addPower(cue.row.monster_id[0] - deck.power());
}

// The hand has no room before or after, so the tutorial alone decides which cards come.
void ScriptDriver::heroCard(const Cue& cue) {
  DeckData& deck = engine_.getDeckData(CAMP_PLAYER);
  host_.setHandFanSize(1);
  deck.setHandLimit(1);
  // The card has to be popped between the two limits, while there is room for one.
  deck.popCard(cue.row.monster_id[0]);
  host_.setHandFanSize(0);
  deck.setHandLimit(0);
  pushDelayFunc(HERO_CARD_TICKS, ending(cue.row));
}

void ScriptDriver::giveFreeCard(int enemy_id) {
  const CardPtr card = makeCard(enemy_id);
  if (!card) return;
  card->variables.power_realtime = 0;
  engine_.getDeckData(CAMP_PLAYER).getACard(card);
}

void ScriptDriver::freeCard(const Cue& cue) { giveFreeCard(cue.row.monster_id[0]); }

void ScriptDriver::teamCard(const Cue& cue) {
  // Cards come after 1, 21 and 41 ticks. An id without a row is passed over without using up a
  // turn, so no pause is left.
  int ticks_ahead = 1;
  for (const int id : cue.row.monster_id) {
    if (!engine_.config().read(PVE_ENEMY_CONFIG, id)) continue;
    pushDelayFunc(ticks_ahead, [this, id] { giveFreeCard(id); });
    ticks_ahead += TEAM_CARD_TICKS;
  }
}

// Stories and lessons.

void ScriptDriver::freezeAndDim(double seconds) {
  engine_.freeze(seconds);
  engine_.observer().onSceneFreezeBegin();
}

// A missing story opens no view, and so never ends: the rows that wait for it wait for good.
void ScriptDriver::dialog(const Cue& cue) {
  if (!stories_.triggerStory(cue.row.dialog, ending(cue.row))) logWarn("script step {} has no story", cue.row.id);
}

void ScriptDriver::learnHeroSkill(const Cue&) {
  host_.pointAtQteButton();
  // The freeze waits two ticks, so that the button exists by then. heroSkill() undoes both steps,
  // through forceUltimate() and setQteViewVisible(false).
  pushDelayFunc(FIGURE_READY_TICKS, [this] {
    freezeAndDim(UNTIL_THAWED);
    host_.setQteViewVisible(true);
  });
}

void ScriptDriver::learnHeroLanding(const Cue& cue) {
  const CardPtr card = engine_.getDeckData(CAMP_PLAYER).findCardByMonsterId(cue.row.monster_id[0]);
  // exchange() returns the old value, so `first` is true only if the flag was still unset; this
  // call and heroTipOpen() both set it.
  const bool first = !std::exchange(has_landed_, true);
  host_.showLandingLesson(card ? std::string_view(card->info->icon_res) : PLACEHOLDER_ICON, first, ending(cue.row));
}

void ScriptDriver::learnBase(const Cue& cue) {
  if (!host_.canMoveScene()) return;
  engine_.freeze(UNTIL_THAWED);
  BattleUnit* base = engine_.units().firstBase(CAMP_ENEMY);
  // The battle is frozen first and the base then released by itself; the other way round, the
  // freeze would come after the release. freezeAndDim() does not fit here, as the scene is told
  // only after this step.
  if (base) base->unfreeze();
  engine_.observer().onSceneFreezeBegin();
  host_.autoMoveScene();

  std::vector<EffectId> marks;
  for (const std::string_view name : {"laird_guide_cycle", "laird_guide_arrow"}) {
    if (base) marks.push_back(engine_.observer().playEffect({.name = name, .unit = base}));
  }
  // May run long after this method has returned. `marks` is therefore copied, whereas `row` is a
  // reference and needs the step to outlive the lesson.
  const auto close = [this, marks, &row = cue.row] {
    for (const EffectId mark : marks) engine_.observer().removeEffect(mark);
    engine_.unfreeze();
    onTriggerEnd(row);
  };
  host_.showBaseLesson({listener_, close});
}

void ScriptDriver::learnMove(const Cue& cue) {
  host_.autoMoveSceneToDefault();
  host_.showMoveLesson(ending(cue.row));
}

void ScriptDriver::learnRule(const Cue&) { host_.showRuleLesson(); }

void ScriptDriver::numTip(const Cue&) { host_.showPopulationLesson(); }

void ScriptDriver::skillShow(const Cue& cue) { host_.showSkillLesson(cue.row.monster_id[0]); }

void ScriptDriver::heroTipOpen(const Cue& cue) {
  CardPtr card = engine_.getDeckData(CAMP_PLAYER).findCardByMonsterId(cue.row.monster_id[0]);
  // The deck's own card comes first; one made from the table serves for the icon when the deck has
  // none.
  if (!card) card = makeCard(cue.row.monster_id[0]);
  has_landed_ = true;
  host_.showCardTip(card ? std::string_view(card->info->icon_res) : PLACEHOLDER_ICON,
                    host_.readStory(cue.row.dialog).value_or(""));
}

void ScriptDriver::heroTipClose(const Cue&) { engine_.events().fireEvent(EVENT_UI_CLOSE_HERO_TIP); }

// Gives events that need no work an entry of their own, so findAction() does not return null for
// them as for unknown ones.
void ScriptDriver::nothing(const Cue& cue) { logDebug("script step {} passes", cue.row.id); }

}  // namespace tarvo
