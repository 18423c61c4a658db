/*
 * Turns a list of units into file paths and queues each path as a job on a SmoothLoader.
 * smoothLoadAnim walks the units, cacheFigure takes a figure and cacheEffect looks up the effect
 * ids that a skill row names. Nothing is read here: the jobs run when the loader is updated, and a
 * path wanted twice is queued twice. makeRemoveUnuseResource stands apart as a loading step that
 * only sends the purge notification.
 */
#include "models/loading/preloading.h"

#include <fmt/format.h>

#include "battle/unit/unit_data.h"
#include "config/config_reader.h"
#include "config/tables/card_skill_config.h"
#include "config/tables/effect_config.h"
#include "frame/facade.h"

namespace tarvo::utils {
namespace {

constexpr std::string CardSkillRow::*EFFECT_FIELDS[] = {
    &CardSkillRow::tile_explode_effect, &CardSkillRow::chain_effect,
    &CardSkillRow::impact_effect,       &CardSkillRow::point_effect,
    &CardSkillRow::launch_effect,       &CardSkillRow::attack_effect,
    &CardSkillRow::attack_point_effect, &CardSkillRow::attack_point_target_effect,
    &CardSkillRow::call_effect,         &CardSkillRow::charge_puppet,
    &CardSkillRow::tile_resource};

void cacheFigure(SmoothLoader& loader, const UnitInfoRow* row) {
  if (row && !row->puppet.empty())
    smoothLoadRes(loader, (row->puppet_type == 1 ? "herodata/" : "flash/") + row->puppet);
}

}  // namespace

void cacheEffect(SmoothLoader& loader, const UnitData& unit, std::string_view effect_id) {
  const auto* row = configReader().read(EFFECT_CONFIG, effect_id);
  if (!row) return;
  for (const auto& [name, part] : *row) {
    // The file name of a tagged part comes from the unit, not from the effect: res_name "knight"
    // gives herodata/knight_skill_down.csb and herodata/knight_skill_up.csb.
    if (part.tag) {
      for (const char* side : {"down", "up"}) {
        smoothLoadRes(loader, fmt::format("herodata/{}_skill_{}.csb", unit.res_name, side));
      }
    } else if (part.multi_direction) {
      for (int direction = 0; direction < DIRECTION_COUNT; ++direction) {
        smoothLoadRes(loader, fmt::format("{}_{}.csb", part.puppet, directionName(static_cast<Direction>(direction))));
      }
    } else if (part.puppet.ends_with(".csb")) {
      smoothLoadRes(loader, part.puppet);
    }
  }
}

void smoothLoadAnim(SmoothLoader& loader, const std::vector<CardPtr>& units, bool with_effects) {
  for (const CardPtr& unit : units) {
    if (!unit) continue;
    // Magic units have no figure queued, but their skill effects still can be.
    if (!unit->isMagic()) {
      cacheFigure(loader, unit->info);
      cacheFigure(loader, unit->awakened_info);
    }
    if (!with_effects) continue;
    for (const SkillData& skill : unit->skills.skill_list) {
      if (!skill.info) continue;
      for (const auto field : EFFECT_FIELDS) cacheEffect(loader, *unit, skill.info->*field);
    }
  }
}

LoadingTask makeRemoveUnuseResource(double weight) {
  return {weight, [](double) {
            // Returning 100 at once makes this a step that is done after one call.
            sendNotification(NOTI_LOADING_PURGE);
            return 100.0;
          }};
}

}  // namespace tarvo::utils
