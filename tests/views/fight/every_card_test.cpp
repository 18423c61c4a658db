// Every hero, soldier and magic card of the tables, played onto a battle on screen. Anything missing (a figure, a
// clip, an effect, a sound) is logged as an error, which fails the test.
#include <span>

#include "base/resources.h"
#include "base/tile_map_data.h"
#include "battle/match/battle_engine.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_registry.h"
#include "config/config_reader.h"
#include "config/id_ranges.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/magic_data_config.h"
#include "config/tables/unit_info_config.h"
#include "models/fight/battle_proxy.h"
#include "tests/support/engine/stage.h"
#include "views/fight/actors/actor_stage.h"
#include "views/fight/normal_fight_scene.h"
#include "views/fight/sample_fights.h"

namespace tarvo::fight {
namespace {

constexpr int BATCH = 8;
constexpr double BATCH_SECONDS = 6;

std::vector<int> everyCard() {
  std::vector<int> ids;
  for (const HeroDataRow& hero : configReader().rows(HERO_DATA_CONFIG)) {
    if (!utils::isLairdIdRange(hero.hero_id)) ids.push_back(hero.hero_id);
  }
  for (const MagicDataRow& magic : configReader().rows(MAGIC_DATA_CONFIG)) ids.push_back(magic.magic_id);
  return ids;
}

class EveryCardTest : public test::StageTest {
 protected:
  // A fresh battle for each batch, so that no base falls before every card has had its turn.
  void playBatch(std::span<const int> ids) {
    auto view = makeNode<NormalFightScene>();
    FightParams params = sampleFightParams(MODE_PVE);
    params.battle.robot_pk_type = {};
    view->startView({retrieveBattleProxy().loadFight(std::move(params))});
    director().advance(4);
    BattleEngine& engine = view->fight().engine();
    const Vec2 middle = engine.tileMap().contentSize().center();
    for (size_t index = 0; index < ids.size(); ++index) {
      const CardPtr card = UnitData::initializeByLevel(configReader(), ids[index], {.level = 20, .star = 5});
      ASSERT_TRUE(card) << ids[index];
      const Camp camp = index % 2 ? CAMP_ENEMY : CAMP_PLAYER;
      const Vec2 offset{-static_cast<double>(camp) * (60.0 + index * 10), index % 3 * 60.0 - 60};
      engine.units().addUnit({.card = card, .camp = camp, .position = middle + offset});
      director().advance(0.3);
    }
    EXPECT_GE(engine.units().unitList().size(), ids.size()) << "not every card came onto the field";
    for (const BattleUnit* unit : engine.units().getAliveUnits(CAMP_BOTH)) {
      EXPECT_TRUE(view->actors().actorOf(*unit)) << unit->info->name << " has no figure";
    }
    director().advance(BATCH_SECONDS);
    view->removeFromParent();
    director().advance(0.1);
  }
};

TEST_F(EveryCardTest, EachIsDrawnWithNothingMissing) {
  resources().setWritablePath(files_.path());
  const std::vector<int> ids = everyCard();
  ASSERT_GT(ids.size(), 50);
  for (size_t first = 0; first < ids.size(); first += BATCH) {
    playBatch(std::span(ids).subspan(first, std::min<size_t>(BATCH, ids.size() - first)));
  }
}

}  // namespace
}  // namespace tarvo::fight
