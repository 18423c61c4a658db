#include "models/home/train_proxy.h"

#include "config/client_localize.h"
#include "models/deck/deck_proxy.h"
#include "models/home/notifications.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

class Training : public test::PlayerTest {
 protected:
  Training() {
    grant("deck 1 2 3 4 5 6 7 8 516");
    login();
  }
  static TrainProxy& train() { return retrieveTrainProxy(); }
};

TEST_F(Training, TheOpponentMirrorsHalfTheDeckWithoutItsLord) {
  const int& closed = hear(NOTI_PVP_UI_OPEN);
  train().reqTrainEnemyDeck();
  settle();
  std::vector<int> ids;
  for (const UnitData& unit : train().trainUnitList()) ids.push_back(unit.id);
  EXPECT_THAT(ids, testing::ElementsAre(1, 2, 3, 4));
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(TrainProxy::makeRandomRobotDesc().nick, tr("TRAN_FIGHT_ENEMY_NAME"));
}

TEST_F(Training, OnlyAFightThatWasAskedForCanBeWon) {
  train().sendTrainResult();
  settle();
  EXPECT_EQ(confirms.size() + floated.size(), 1U);
  train().reqTrainEnemyDeck();
  settle();
  train().sendTrainResult();
  settle();
  EXPECT_EQ(confirms.size() + floated.size(), 1U);
}

TEST_F(Training, TheLordOfTheDeckCanStandAsABase) {
  const CardPtr lord = retrieveDeckProxy().dataLairdByID(516);
  ASSERT_TRUE(lord);
  EXPECT_GT(lord->base_property.hp, 0);
}

}  // namespace
}  // namespace tarvo
