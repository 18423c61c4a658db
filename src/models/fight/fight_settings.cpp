/*
 * Keeps the battle zoom and the speed for each kind of battle behind a cache that lives for the
 * run. A read asks the settings store only when the cache has no value yet; a save skips values
 * that have not changed and otherwise writes both the store and the cache. Speeds also depend on
 * the player's level or VIP level, which is checked before the cache is touched.
 */
#include "models/fight/fight_settings.h"

#include <cmath>
#include <map>

#include "base/runtime.h"
#include "config/config_reader.h"
#include "config/tables/param_base_config.h"
#include "models/player/player_proxy.h"
#include "platform/settings_store.h"

namespace tarvo::utils {
namespace {

constexpr char ZOOM_KEY[] = "fight_scene_scale_f";
// Measured from the last cached zoom, so small steps add up: after 1.0, a zoom of 1.0008 is
// skipped, but 1.0016 is written.
constexpr double ZOOM_EPSILON = 0.001;

// What was read or saved last, which is believed before the store for the rest of the run.
struct FightSettingsCache {
  std::optional<double> zoom;
  std::map<std::string, int, std::less<>> speeds;
};

FightSettingsCache& cache() { return service<FightSettingsCache>(); }

std::string speedKey(std::string_view battle_kind) { return std::string("game_speed_").append(battle_kind); }

}  // namespace

double getFightSceneScaleSetting(std::optional<double> most, std::optional<double> least, double fallback) {
  std::optional<double>& cached = cache().zoom;
  // The fallback is cached as well, so the one given at the first read holds until a save.
  if (!cached) cached = settingsStore().getDouble(ZOOM_KEY, fallback);
  // The limits shape only the result, not the cached value. With 1.5 cached, a `most` of 1.2 gives
  // 1.2. `least` is applied last and wins if the two conflict.
  const double zoom = std::min(*cached, most.value_or(*cached));
  return std::max(zoom, least.value_or(zoom));
}

bool saveFightSceneScaleSetting(double zoom) {
  std::optional<double>& cached = cache().zoom;
  if (cached && std::abs(zoom - *cached) <= ZOOM_EPSILON) return false;
  settingsStore().setDouble(ZOOM_KEY, zoom);
  cached = zoom;
  return true;
}

Verdict isFightGameSpeedLimit() {
  const int level = configReader().param(Param::BATTLE_SPEED_LEVEL);
  const int vip_level = configReader().param(Param::BATTLE_SPEED_VIP_LEVEL);
  const PlayerProxy& player = retrievePlayerProxy();
  // Either level is enough; a refusal carries both for its message.
  if (player.playerLevel() >= level || player.playerVipLevel() >= vip_level) return ALLOWED;
  return refuse("FIGHT_SCENE_CHANGE_GAME_SPEED_TIPS", level, vip_level);
}

std::optional<int> isCanOpenFightGameSpeed(std::string_view battle_kind, int fallback) {
  if (battle_kind.empty()) return std::nullopt;
  // Leaves before the cache is read, so a speed saved earlier is still there once speed change
  // opens.
  if (!isFightGameSpeedLimit()) return 1;
  auto& speeds = cache().speeds;
  auto cached = speeds.find(battle_kind);
  if (cached == speeds.end())
    cached = speeds.emplace(battle_kind, settingsStore().getInt(speedKey(battle_kind), fallback)).first;
  return cached->second;
}

bool saveFightGameSpeed(std::string_view battle_kind, int speed) {
  if (battle_kind.empty()) return false;
  auto& speeds = cache().speeds;
  const auto cached = speeds.find(battle_kind);
  if (cached != speeds.end() && cached->second == speed) return false;
  settingsStore().setInt(speedKey(battle_kind), speed);
  speeds.insert_or_assign(std::string(battle_kind), speed);
  return true;
}

}  // namespace tarvo::utils
