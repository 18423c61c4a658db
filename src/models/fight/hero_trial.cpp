#include "models/fight/hero_trial.h"

#include "config/card_lookups.h"
#include "config/config_reader.h"
#include "config/tables/battle_show_config.h"
#include "config/tables/hero_data_config.h"
#include "models/fight/battle_proxy.h"
#include "models/screens/ui_manager_proxy.h"

namespace tarvo::utils {

void tryPlayHeroGame(int hero_id) {
  const BattleShowRow* row = configReader().read(BATTLE_SHOW_CONFIG, hero_id);
  if (!row) return;
  FightParams params{.battle = {.mode = MODE_HERO_SHOW,
                                .battle_param_type = BATTLE_PARAM_HERO_SHOW,
                                .map = styledMap(MAP_ARENA_CASTLE),
                                .chapter_id = row->level_id},
                     .extras = HeroShowDeck{row->my_deck}};
  params.result_args.again_func_cb = {retrieveBattleProxy(), [hero_id] { tryPlayHeroGame(hero_id); }};
  if (retrieveBattleProxy().startFightLoading(NORMAL_FIGHT_SCENE, std::move(params))) {
    retrieveUIManagerProxy().closeAllLayer();
  }
}

void tryPlayHeroGameByUnitID(int unit_id) {
  if (const HeroDataRow* hero = getHeroInfoByUnitID(unit_id)) tryPlayHeroGame(hero->hero_id);
}

}  // namespace tarvo::utils
