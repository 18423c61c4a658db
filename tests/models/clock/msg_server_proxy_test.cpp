/*
 * Checks the client's copy of the server's clock: how it advances between replies, how the zone
 * offset is applied, and how reminders are timed from it. Each test scripts the time reply and
 * asks for it first.
 */
#include "models/clock/msg_server_proxy.h"

#include "base/runtime.h"
#include "base/scheduler.h"
#include "config/tables/msg_info_config.h"
#include "devserver/feature.h"
#include "proto/server_info.h"
#include "tests/support/frame/connected_client.h"
#include "tests/support/frame/recording_phone.h"

namespace tarvo {
namespace {

struct ServerClock : test::ConnectedTest {
  void askTime(TimeStamp time, std::string zone = "UTC+8", int offset = 28800) {
    // The handler outlives this call, so it captures its values by copy.
    server.on(pb::CSServerInfoCmd_Time, [=](devserver::Call&, const auto&, auto& reply) {
      reply.set_time(time);
      reply.set_timezone(zone);
      reply.set_timeoff(offset);
    });
    retrieveMsgServerProxy().reqServerTime();
    runUntil([this] { return busy_reasons == 0; });
  }
};

TEST_F(ServerClock, CatchesUpWithTheMonotonicClockEveryThirtyOneTicks) {
  askTime(START_TIME);
  scheduler().skipTime(100);
  for (int tick = 0; tick < 30; ++tick) retrieveMsgServerProxy().onTick();
  EXPECT_EQ(serverNow(), START_TIME);
  retrieveMsgServerProxy().onTick();
  EXPECT_EQ(serverNow(), START_TIME + 100);
}

TEST_F(ServerClock, TheOffsetCountsOnlyWithAZoneName) {
  askTime(START_TIME, "CET", 3600);
  // An hour's offset gives 5, so START_TIME is 04:00 UTC. Without a zone name the offset is
  // ignored and the hour is 12, as at UTC+8.
  EXPECT_EQ(retrieveMsgServerProxy().getServerTimeTable().hour, 5);
  askTime(START_TIME, "", 3600);
  EXPECT_EQ(retrieveMsgServerProxy().getServerTimeTable().hour, 12);
}

TEST_F(ServerClock, RemindersAreScheduledAtTheFirstReplyOnly) {
  const auto& phone = test::RecordingPhone::install(PLATFORM_ANDROID);
  const auto remind = [](int id, int type, int param) {
    MsgInfoRow row{};
    row.id = id, row.msg_type = type, row.type_param = param, row.msg_words = "w";
    service<ConfigReader>().put(MSG_INFO_CONFIG, row);
  };
  // Type 1 names a second of the day, and it is noon, 43200. So 43800 is 600 seconds off, while
  // 43200 and 39600 wait for tomorrow: 86400 and 82800. Type 2 gives the delay itself.
  remind(901, 1, 43800);
  remind(902, 1, 43200);
  remind(903, 1, 39600);
  remind(904, 2, 500);

  askTime(START_TIME);
  askTime(START_TIME);

  for (const char* delay_and_id : {"600,901", "86400,902", "82800,903", "500,904"}) {
    const auto call = fmt::format("SdkWrapper.addLocalNotification(Tarvo,w,{},1)", delay_and_id);
    EXPECT_EQ(std::ranges::count(phone.calls, call), 1) << call;
  }
}

}  // namespace
}  // namespace tarvo
