/*
 * Wraps one BattleEngine: load builds it from the description, the scene then drives it through
 * show, start and update, and empty winds it down without destroying it. Calls such as view, show,
 * start, tellStories, setUpOpener, saveRecord and isLocalWin use the engine unchecked, so load
 * must have succeeded first. A listener set up in load counts the cards played, and
 * getWonderFullValue later judges the battle by those counts.
 */
#include "models/fight/fight.h"

#include <array>
#include <cmath>

#include "base/event_pool.h"
#include "base/log.h"
#include "base/resources.h"
#include "base/tile_map_data.h"
#include "battle/core/battle_events.h"
#include "battle/deck/deck_data.h"
#include "battle/match/battle_engine.h"
#include "battle/match/battle_recorder.h"
#include "battle/match/battle_view.h"
#include "battle/script/script_driver.h"
#include "battle/script/story_trigger.h"
#include "battle/unit/battle_statistics.h"
#include "battle/unit/unit_registry.h"
#include "config/art_constants.h"
#include "config/config_reader.h"
#include "models/clock/msg_server_proxy.h"
#include "models/fight/solo_proxy.h"

namespace tarvo {
namespace {

constexpr double HIGHLIGHT_MIN_SECONDS = 10;
constexpr int HIGHLIGHT_MIN_CARDS = 5;
constexpr int HIGHLIGHT_MIN_STAGE = 3;

// Who stands on the field of the opening battle from the first moment.
struct FixedUnit {
  int card_id;
  Camp camp;
  Vec2 position;
  Direction direction;
};
constexpr std::array FIXED_UNITS{FixedUnit{105, CAMP_PLAYER, {1805, 916}, UP_RIGHT},
                                 FixedUnit{109, CAMP_ENEMY, {1890, 935}, DOWN_LEFT},
                                 FixedUnit{110, CAMP_ENEMY, {1931, 886}, LEFT}};

}  // namespace

MapResources styledMap(MapStyleId style, std::string_view bg_tmx) {
  const MapStyle& scenery = MAP_STYLE[style];
  return {.bg_res = std::string(scenery.bg_res),
          .bg_type = std::string(BG_TYPE::CSB),
          .bg_tmx = std::string(bg_tmx),
          .sky_res = std::string(scenery.sky_res),
          .ground_res = std::string(scenery.ground_res)};
}

Fight::Fight(FightParams fight_params) : params(std::move(fight_params)) {}

// StoryGate and ScriptDriver are only declared in the header, and deleting them needs their full
// types, so the destructor is defined here.
Fight::~Fight() = default;

BattleView Fight::view() const { return BattleView(*engine_); }

void Fight::show(BattleObserver& observer) { engine_->initViews(observer); }

void Fight::start(double delay) { engine_->start(delay); }

void Fight::update(double dt) { engine_->update(dt); }

void Fight::tellStories(ScriptHost& host, bool level_stories) {
  if (level_stories && params.story_data) {
    stories_ = std::make_unique<StoryTrigger>(*engine_, host, *params.story_data);
  } else {
    stories_ = std::make_unique<OpenerStoryTrigger>(*engine_, host);
  }
  if (!params.script_config.empty()) {
    // The driver is given *stories_, so the stories have to exist before it.
    script_ = std::make_unique<ScriptDriver>(*engine_, host, *stories_, params.script_config);
  }
}

bool Fight::storyOnScreen() const { return stories_ && stories_->hasStory(); }

void Fight::afterStory(Callback<> step) { storyOnScreen() ? stories_->pushFunc(std::move(step)) : step(); }

void Fight::saveRecord() const {
  if (const Result<> saved = engine_->recorder().saveRecord(resources().writablePath()); !saved) {
    logWarn("the battle's record was not saved: {}", saved.error());
  }
}

void Fight::empty() {
  // The scene that they tell through is going.
  if (stories_) std::exchange(stories_, nullptr)->exit();
  if (script_) std::exchange(script_, nullptr)->exit();
  if (engine_) engine_->selfRemove();
  retrieveSoloProxy().setCanSolo(true);
}

Result<> Fight::load() {
  BattleParams& battle = params.battle;
  Result<TileMapData> map = loadTileMap(battle.map.bg_tmx);
  if (!map) return Failure{map.error()};
  // Both clients of a match must keep the server's seed, whatever it is.
  if (battle.random_seed == 0 && battle.mode != MODE_REALTIME) battle.random_seed = serverNow();

  // The engine is given the seed along with battle, so the seed has to be settled before this.
  engine_ = std::make_unique<BattleEngine>(configReader(), std::make_shared<TileMapData>(std::move(*map)), battle);
  engine_->events().registerEvent(EVENT_PICK_CARD, *this, [this](const PickCardEvent& pick) {
    // A card counts 1 plus a third of its power, rounded up: power 4 gives 1 + 2 = 3. Dividing by
    // 3.0 keeps the fraction that ceil needs.
    wonderfull_value_ += 1 + static_cast<int>(std::ceil(pick.unit_data->variables.power_realtime / 3.0));
    ++total_pick_card_[pick.camp];
  });
  return {};
}

void Fight::setUpOpener() {
  for (const Camp camp : CAMPS) engine_->getDeckData(camp).freeze();  // the script runs the decks at first
  for (const FixedUnit& fixed : FIXED_UNITS) {
    DeckData& deck = engine_->getDeckData(fixed.camp);
    const CardPtr card = deck.findCardByMonsterId(fixed.card_id);
    if (!card) {
      logWarn("the opening battle has no card {} to put on the field", fixed.card_id);
      continue;
    }
    engine_->units().addUnit(
        {.card = card, .camp = fixed.camp, .position = fixed.position, .direction = fixed.direction});
    if (fixed.camp == CAMP_PLAYER) deck.pickCard(card);
  }
}

bool Fight::isLocalWin(bool attacker_won) const {
  // A mirrored client reads attacker_won the other way round. When a ranked match runs out of time
  // with attacker_won false, the unmirrored client gets false here and the mirrored one gets false
  // through `draw`, so neither has won.
  if (!engine_->needMirror()) return attacker_won;
  const bool draw = engine_->isRanked() && engine_->result() && engine_->result()->reason == BattleResult::TIME_UP;
  return !attacker_won && !draw;
}

int Fight::getWonderFullValue(bool force) const {
  if (!engine_ || engine_->timeElapsed() < HIGHLIGHT_MIN_SECONDS) return 0;
  // This limit and the one on time hold even with `force`. The smaller count decides: 12 and 4
  // cards give 0, as 4 is below 5.
  if (std::min(total_pick_card_.player, total_pick_card_.enemy) < HIGHLIGHT_MIN_CARDS) return 0;
  if (force) return wonderfull_value_;
  if (params.battle.robot_pk_type) return 0;
  const MatchExtras* match = params.extras.get<MatchExtras>();
  // A MODE_REALTIME battle without MatchExtras counts as stage 0, so it gives 0 as well.
  if (engine_->mode() == MODE_REALTIME && (match ? match->rank_stage : 0) < HIGHLIGHT_MIN_STAGE) return 0;
  return wonderfull_value_;
}

std::optional<int> Fight::mvpHeroId() const {
  if (!engine_) return std::nullopt;
  const StatisticEntry* best = nullptr;
  for (const auto& [entity_id, entry] : engine_->statistics().table(engine_->localCamp(), Statistic::HIT)) {
    if (entry.summoned || entry.card->unit_type != UNIT_TYPE_NORMAL) continue;
    // On equal damage the entry met first stays. Summoned units and those not of the normal type
    // were passed over above, so there may be no hero to name.
    if (!best || entry.value > best->value) best = &entry;
  }
  return best ? std::optional(best->card->hero_id) : std::nullopt;
}

}  // namespace tarvo
