/*
 * Registers the battle's scenes and layers under their routes, the scenes here along with
 * functions that make sample arguments for them.
 */
#include "config/config_reader.h"
#include "ui/view_registry.h"
#include "views/fight/boss_fight_scene.h"
#include "views/fight/boss_warning_layer.h"
#include "views/fight/fight_layers.h"
#include "views/fight/master_arena_fight_scene.h"
#include "views/fight/normal_fight_scene.h"
#include "views/fight/opener_fight_scene.h"
#include "views/fight/replay_scenes.h"
#include "views/fight/result/fight_stat_layer.h"
#include "views/fight/sample_fights.h"

namespace tarvo::fight {

void registerViews(ViewRegistry& views) {
  // Includes the win and lose layers that FightScene::openResult opens when a fight brings no
  // callback of its own.
  registerLayers(views);
  registerStatLayers(views);
  // The sample is given as a function, so this line builds no fight itself.
  views.add<NormalFightScene>(NORMAL_FIGHT_SCENE, [] { return sampleFight(); });
  views.add<BossFightScene>(BOSS_FIGHT_SCENE, [] { return sampleFight(MODE_BOSS); });
  views.add<OpenerFightScene>(OPENER_FIGHT_SCENE, [] { return sampleFight(MODE_OPENER); });
  views.add<MasterArenaFightScene>(MASTER_ARENA_FIGHT_SCENE, [] { return sampleFight(MODE_ARENA); });
  registerBestOfThree(views);
  registerReplayScenes(views);
  views.add<BossWarningLayer>(BOSS_WARNING_LAYER, [] { return BossWarningArgs{sampleBoss()}; });
}

}  // namespace tarvo::fight
