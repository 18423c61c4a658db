// The starter map's points, which the map's scene keeps on show while a relogin replaces the map's model.
#include "views/starter_map/newbie_points.h"

#include "devserver/starter_map.h"
#include "engine/director.h"
#include "engine/input.h"
#include "models/guide/notifications.h"
#include "proto/common.pb.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

class MapPoint : public test::PlayerTest {
 protected:
  static NewbieMapProxy& map() { return retrieveNewbieMapProxy(); }

  // As the login reply brings it.
  void relogin() {
    login();
    server.actAs(UID, [](const devserver::Player& own) { map().setInfo(devserver::describeStarterMap(own)); });
  }

  starter_map::NewbiePointBase& show(int id) {
    director().runScene(makeNode());
    NewbieMapPointData& data = *map().dataPoint(id);
    auto point = starter_map::NewbiePointBase::makePointByData(data);
    runningScene().addChild(point);
    point->setPosition(runningScene().center());
    point->setData(data);
    return *point;
  }
};

TEST_F(MapPoint, ATapAfterAReloginPassesThePointOfTheNewModel) {
  starter_map::NewbiePointBase& point = show(1);
  relogin();
  const auto& changes = hear(NOTI_NEWBIEMAP_CHANGE);
  input().tap(point.get("Panel").worldBox().center());
  settle();
  EXPECT_THAT(changes, testing::ElementsAre(1));
  EXPECT_EQ(map().levelCurrent(), 2);
}

}  // namespace
}  // namespace tarvo
