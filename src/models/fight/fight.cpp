#include "models/fight/fight.h"

#include <cmath>

#include "base/event_pool.h"
#include "base/tile_map_data.h"
#include "battle/core/battle_events.h"
#include "battle/match/battle_statistics.h"
#include "config/art_constants.h"
#include "config/config_reader.h"
#include "models/clock/msg_server_proxy.h"
#include "models/fight/solo_proxy.h"

namespace tarvo {
namespace {

constexpr double HIGHLIGHT_MIN_SECONDS = 10;
constexpr int HIGHLIGHT_MIN_CARDS = 5;
constexpr int HIGHLIGHT_MIN_STAGE = 3;

}  // namespace

MapResources styledMap(MapStyleId style, std::string_view bg_tmx) {
  const MapStyle& scenery = MAP_STYLE[style];
  return {.bg_res = std::string(scenery.bg_res),
          .bg_type = std::string(BG_TYPE::CSB),
          .bg_tmx = std::string(bg_tmx),
          .sky_res = std::string(scenery.sky_res),
          .ground_res = std::string(scenery.ground_res)};
}

void Fight::empty() {
  if (engine_) engine_->selfRemove();
  retrieveSoloProxy().setCanSolo(true);
}

Result<> Fight::load() {
  BattleParams& battle = params.battle;
  Result<TileMapData> map = loadTileMap(battle.map.bg_tmx);
  if (!map) return Failure{map.error()};
  // Both clients of a match must keep the server's seed, whatever it is.
  if (battle.random_seed == 0 && battle.mode != MODE_REALTIME) battle.random_seed = serverNow();

  engine_ = std::make_unique<BattleEngine>(configReader(), std::make_shared<TileMapData>(std::move(*map)), battle);
  engine_->events().registerEvent(EVENT_PICK_CARD, *this, [this](const PickCardEvent& pick) {
    wonderfull_value_ += 1 + static_cast<int>(std::ceil(pick.unit_data->variables.power_realtime / 3.0));
    ++total_pick_card_[pick.camp];
  });
  return {};
}

bool Fight::isLocalWin(bool attacker_won) const {
  if (!engine_->needMirror()) return attacker_won;
  const bool draw = engine_->isRanked() && engine_->result() && engine_->result()->reason == BattleResult::TIME_UP;
  return !attacker_won && !draw;
}

int Fight::getWonderFullValue(bool force) const {
  if (!engine_ || engine_->timeElapsed() < HIGHLIGHT_MIN_SECONDS) return 0;
  if (std::min(total_pick_card_.player, total_pick_card_.enemy) < HIGHLIGHT_MIN_CARDS) return 0;
  if (force) return wonderfull_value_;
  if (params.battle.robot_pk_type) return 0;
  const MatchExtras* match = params.extras.get<MatchExtras>();
  if (engine_->mode() == MODE_REALTIME && (match ? match->rank_stage : 0) < HIGHLIGHT_MIN_STAGE) return 0;
  return wonderfull_value_;
}

std::optional<int> Fight::mvpHeroId() const {
  if (!engine_) return std::nullopt;
  const StatisticEntry* best = nullptr;
  for (const auto& [entity_id, entry] : engine_->statistics().table(engine_->localCamp(), Statistic::HIT)) {
    if (entry.summoned || entry.card->unit_type != UNIT_TYPE_NORMAL) continue;
    if (!best || entry.value > best->value) best = &entry;
  }
  return best ? std::optional(best->card->hero_id) : std::nullopt;
}

}  // namespace tarvo
