#include "ui/view_registry.h"
#include "views/fight/fight_layers.h"
#include "views/fight/normal_fight_scene.h"
#include "views/fight/sample_fights.h"

namespace tarvo::fight {

void registerViews(ViewRegistry& views) {
  registerLayers(views);
  views.add<NormalFightScene>(NORMAL_FIGHT_SCENE, [] { return sampleFight(); });
}

}  // namespace tarvo::fight
