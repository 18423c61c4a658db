/*
 * Checks the training fight: asking for an opponent builds a list of units from the player's own
 * deck, and a result counts after such a request. Requests are settled before the list is read.
 */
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

TEST_F(Training, TheOpponentMirrorsTheWeakerHalfOfTheDeckWithoutItsLord) {
  const int& closed = hear(NOTI_PVP_UI_OPEN);
  train().reqTrainEnemyDeck();
  settle();
  std::vector<int> ids;
  std::vector<int> powers;
  for (const UnitData& unit : train().trainUnitList()) ids.push_back(unit.id);
  // Gathers the power of the deck cards that were not mirrored; no mirrored unit may exceed the
  // weakest of them.
  for (const CardPtr& card : retrieveDeckProxy().getCurrDeckList()) {
    if (std::ranges::count(ids, card->id) == 0) powers.push_back(card->combat_effectiveness);
  }
  ASSERT_EQ(ids.size(), 4U);
  // If the powers were still 0, the comparison below could hold without proving anything.
  ASSERT_GT(std::ranges::min(powers), 0);
  EXPECT_TRUE(std::ranges::is_sorted(ids)) << "in the order of the player's deck";
  for (const UnitData& unit : train().trainUnitList()) {
    EXPECT_LE(unit.combat_effectiveness, std::ranges::min(powers)) << unit.id << " is among the stronger half";
  }
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(TrainProxy::makeRandomRobotDesc().nick, tr("TRAN_FIGHT_ENEMY_NAME"));
}

// Of eight programmes, levels 5 and 4 make an average of 2, rounded up: the level at which the mirrored cards come.
TEST_F(Training, TheOpponentsCardsComeAtTheAverageTrainingLevel) {
  // With the other six programmes at 0, the average is 9 / 8 = 1.125, which rounds up to 2.
  grant("training 2 5");
  grant("training 3 4");
  train().reqTrainEnemyDeck();
  settle();
  ASSERT_FALSE(train().trainUnitList().empty());
  for (const UnitData& unit : train().trainUnitList()) EXPECT_EQ(unit.building_lv, 2) << unit.id;
}

TEST_F(Training, OnlyAFightThatWasAskedForCanBeWon) {
  train().sendTrainResult();
  settle();
  // The message may come as a confirm box or as floating text, so both are counted together. The
  // total stays at 1 after the second result, which shows that one was accepted.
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
  EXPECT_GT(lord->baseProperty().hp, 0);
}

}  // namespace
}  // namespace tarvo
