#include "models/fight/record_loading.h"

#include "base/resources.h"
#include "models/fight/battle_proxy.h"
#include "tests/support/base/temp_folder.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

class RecordLoading : public test::PlayerTest {
 protected:
  RecordLoading() { resources().setWritablePath(empty_.path()); }
  test::TempFolder empty_;
};

// Without a record, and without one saved on this device, nothing opens and the player is told.
TEST_F(RecordLoading, NothingToPlayOpensNothingAndSaysSo) {
  const std::size_t before = opened.size();
  EXPECT_FALSE(startRecordLoading({.view_uid = UID}));
  EXPECT_EQ(opened.size(), before);
  EXPECT_EQ(floated.size(), 1);
  EXPECT_FALSE(retrieveBattleProxy().getLastFightData().has_value());
  EXPECT_FALSE(replayLastRecord());
}

}  // namespace
}  // namespace tarvo
