/*
 * Checks how a row of the VIP table turns into a list of privileges, and how the answers for the
 * player follow the VIP level. The level is changed on the player and the same proxy asked again,
 * so it must not hold on to old figures.
 */
#include "models/vip/vip_data.h"

#include <gmock/gmock.h>

#include "base/runtime.h"
#include "config/config_reader.h"
#include "models/player/player_proxy.h"

namespace tarvo {
namespace {

using Row = VipInfoRow;

std::vector<std::string> linesOf(Row row) {
  row.vip_level = 3;
  // The row has to be in the table before create(3) looks it up, which is also why its level is
  // set to 3.
  service<ConfigReader>().put(VIP_INFO_CONFIG, row);
  std::vector<std::string> lines;
  for (const VIPPrivilege& privilege : VIPData::create(3)->listPrivileges()) lines.push_back(privilege.text());
  return lines;
}

TEST(Vip, ListsOnlyTheBestOfAGroupAndThePackageLast) {
  using testing::ElementsAre;
  using testing::HasSubstr;
  EXPECT_THAT(linesOf({.food_num = 4, .hero_trial_gold = 1, .hero_trial_reward = 1, .legend_open = 1}),
              ElementsAre(HasSubstr("4"), HasSubstr("double gold"), HasSubstr("double rewards"), HasSubstr("Enter"),
                          HasSubstr("VIP 3")));
  // Two fields of one group are set, yet the fourfold line alone stands for them; the package line
  // still ends the list.
  EXPECT_THAT(linesOf({.hero_trial_gold = 1, .hero_trial_double = 1, .legend_open = 2}),
              ElementsAre(HasSubstr("fourfold"), HasSubstr("Draw"), HasSubstr("VIP 3")));
}

TEST(Vip, AnswersForThePlayersLevel) {
  const VIPSystemProxy& vip = retrieveVIPSystemProxy();
  EXPECT_EQ(vip.timesBuyFood(), 2);
  EXPECT_EQ(vip.timesBuyFoodOffset(), 0);
  EXPECT_FALSE(VIPData::create(1)->isCanReceiveGift());

  retrievePlayerProxy().chgPlayerByList({{&PlayerDataVO::vip_lv, 16}});
  EXPECT_EQ(vip.timesBuyFoodOffset(), 11);
  EXPECT_TRUE(vip.isMaxVIPLevel());
  EXPECT_TRUE(VIPData::create(1)->isCanReceiveGift());

  // Level 99 lies beyond 16, the highest level, and is answered with 0.
  retrievePlayerProxy().chgPlayerByList({{&PlayerDataVO::vip_lv, 99}});
  EXPECT_EQ(vip.timesBuyFood(), 0);
}

}  // namespace
}  // namespace tarvo
