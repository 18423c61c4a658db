// The arena's log writes both sides' names at their full size, the longest names that the game gives its guests too.
#include <gmock/gmock.h>

#include "devserver/arena.h"
#include "devserver/possessions.h"
#include "engine/director.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/text.h"
#include "models/arena/arena_proxy.h"
#include "models/arena/routes.h"
#include "models/player/player_proxy.h"
#include "tests/support/models/player_fixture.h"
#include "tests/support/views/name_rows.h"
#include "ui/view_registry.h"
#include "views/arena/arena_record.h"

namespace tarvo::arena {
namespace {

// Opens the log screen by itself: an empty scene runs, and only this one view is registered, with
// default arguments.
class Log : public test::PlayerTest {
 protected:
  Log() {
    director().runScene(makeNode());
    viewRegistry().add<ArenaRecordLayer>(ARENA_RECORD_LAYER, [] { return ArenaRecordLayer::Args{}; });
  }
};

TEST_F(Log, WritesBothLongNamesAtTheirFullSize) {
  grant("level 30");
  // The entry goes into the server's own state and reaches the screen through a request, so the
  // row is filled from a reply, as in play. The player's own name is set on the role and the
  // rival's in the entry; each has 18 characters, the space included.
  server.actAs(retrievePlayerProxy().playerUID(), [](const devserver::Player& player) {
    player.state<devserver::Role>().name = "Marlowe Marrowgate";
    // The fight is dated 59 * 60 = 3540 before the server's own clock, so its age in the row does
    // not depend on when the test runs.
    player.state<devserver::Arena>().log.push_back({.seq = 1,
                                                    .time = player.now() - 59 * 60,
                                                    .attacked = true,
                                                    .won = true,
                                                    .read = true,
                                                    .own_uid = player.uid(),
                                                    .own_rank = 1001,
                                                    .rival_uid = 7,
                                                    .rival_rank = 938,
                                                    .rival_name = "Sparrow Elderbrook",
                                                    .rival_head = 1});
  });
  // The entry must be in the log before this request, and settle() has to bring the reply in
  // before the view is made.
  retrieveArenaProxy().reqArenaRecord(false);
  settle();
  std::shared_ptr<ViewBase> log = viewRegistry().newUIView(ARENA_RECORD_LAYER.path);
  log->startWith(std::any{});
  director().advance(1);
  auto* list = log->find<TableView>("Panel_content");
  ASSERT_NE(list, nullptr);
  // Exactly one cell means that the row below is the entry pushed above; front() must not be
  // called on an empty list.
  ASSERT_EQ(list->visibleCells().size(), 1U);
  const Node& row = *list->visibleCells().front();
  // Each name ends before what stands to its right: the fight's result and time, and the replay button.
  test::expectNamesWholeBefore(row, {{"Text_name_1", "Text_time"}, {"Text_name_2", "Button_play"}});
  EXPECT_LT(row.find("Sprite_result")->worldBox().right(), row.find("Panel_treasure_2")->worldBox().x);
}

}  // namespace
}  // namespace tarvo::arena
