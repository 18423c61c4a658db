// A signed-in player whose tasks have been fetched with the server's time, as the town's login batch does.
#pragma once

#include <utility>

#include "frame/request.h"
#include "models/clock/msg_server_proxy.h"
#include "models/task/task_proxy.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo::test {

class TaskTest : public PlayerTest {
 protected:
  static TaskProxy& tasks() { return retrieveTaskProxy(); }

  void fetch() {
    Batch batch;
    retrieveMsgServerProxy().buildReqServerTime(batch);
    tasks().buildFetchAllTaskData(batch);
    sendBatch(*this, std::move(batch));
    settle();
    ASSERT_TRUE(tasks().dataReady());
  }
};

}  // namespace tarvo::test
