/*
 * Starts a trial battle from the hero's row in the battle show table, which gives the level and
 * the lent deck. A unit id is first resolved to its hero, and an id without a row ends quietly.
 */
#include "models/fight/hero_trial.h"

#include "config/card_lookups.h"
#include "config/config_reader.h"
#include "config/tables/battle_show_config.h"
#include "config/tables/hero_data_config.h"
#include "models/fight/battle_launch.h"
#include "models/fight/battle_proxy.h"

namespace tarvo::utils {

void tryPlayHeroGame(int hero_id) {
  const BattleShowRow* row = configReader().read(BATTLE_SHOW_CONFIG, hero_id);
  if (!row) return;
  FightParams params = styledParams(MODE_HERO_SHOW, BATTLE_PARAM_HERO_SHOW, MAP_ARENA_CASTLE);
  params.battle.chapter_id = row->level_id;
  // The deck travels in the mode's slot and is read back by this exact type.
  params.extras = HeroShowDeck{row->my_deck};
  // Both result screens offer to play it again.
  params.result_args.again_func_cb = {retrieveBattleProxy(), [hero_id] { tryPlayHeroGame(hero_id); }};
  // Moved last, once level, deck and retry are all in place.
  launchBattle({.params = std::move(params)});
}

void tryPlayHeroGameByUnitID(int unit_id) {
  if (const HeroDataRow* hero = getHeroInfoByUnitID(unit_id)) tryPlayHeroGame(hero->hero_id);
}

}  // namespace tarvo::utils
