#include "models/fight/fight_settings.h"

#include <cmath>

#include "config/config_reader.h"
#include "config/tables/param_base_config.h"
#include "models/player/player_proxy.h"
#include "platform/settings_store.h"

namespace tarvo::utils {
namespace {

constexpr char ZOOM_KEY[] = "fight_scene_scale_f";

std::string speedKey(std::string_view battle_kind) { return std::string("game_speed_").append(battle_kind); }

}  // namespace

double getFightSceneScaleSetting(std::optional<double> most, std::optional<double> least, double fallback) {
  const double stored = settingsStore().getDouble(ZOOM_KEY, fallback);
  const double zoom = std::min(stored, most.value_or(stored));
  return std::max(zoom, least.value_or(zoom));
}

bool saveFightSceneScaleSetting(double zoom) {
  if (std::abs(zoom - settingsStore().getDouble(ZOOM_KEY, 0)) <= 0.001) return false;
  settingsStore().setDouble(ZOOM_KEY, zoom);
  return true;
}

Verdict isCanChangeFightGameSpeed() {
  const int level = configReader().param(Param::BATTLE_SPEED_LEVEL);
  const int vip_level = configReader().param(Param::BATTLE_SPEED_VIP_LEVEL);
  const PlayerProxy& player = retrievePlayerProxy();
  if (player.playerLevel() >= level || player.playerVipLevel() >= vip_level) return ALLOWED;
  return refuse("FIGHT_SCENE_CHANGE_GAME_SPEED_TIPS", level, vip_level);
}

std::optional<int> isCanOpenFightGameSpeed(std::string_view battle_kind, int fallback) {
  if (battle_kind.empty()) return std::nullopt;
  return isCanChangeFightGameSpeed() ? settingsStore().getInt(speedKey(battle_kind), fallback) : 1;
}

bool saveFightGameSpeed(std::string_view battle_kind, int speed) {
  if (battle_kind.empty() || settingsStore().getInt(speedKey(battle_kind), 0) == speed) return false;
  settingsStore().setInt(speedKey(battle_kind), speed);
  return true;
}

}  // namespace tarvo::utils
