/*
 * Drives the facade in three ways: renewing proxies when all are removed, changing mediators while
 * a notification is being delivered, and opening views through a command. Handlers append to local
 * strings and vectors, which are compared at the end in order of delivery. The facade and
 * scheduler are global, so a handler that captures locals hangs on an Owner or a Mediator declared
 * in the same test.
 */
#include "frame/facade.h"

#include "base/scheduler.h"
#include "frame/route.h"

namespace tarvo {
namespace {

using testing::ElementsAre;

constexpr Notification<int> NOTI_COUNT{"noti_count"};

struct CounterProxy : Proxy {
  static constexpr std::string_view NAME = "app.models.CounterProxy";

  void onCreate() override {
    // The count rises before it is sent, so the first frame sends 1; the -1 from onRemove cannot
    // be mistaken for a frame.
    scheduler().everyFrame(*this, [this](double) { sendNotification(NOTI_COUNT, ++count); });
  }
  void onRemove() override { sendNotification(NOTI_COUNT, -1); }

  int count = 0;
};

struct KeptProxy : Proxy {
  static constexpr std::string_view NAME = "app.models.KeptProxy";
  int value = 0;
};

TEST(Facade, ReloginSilencesAndRenewsAllButRetainedProxies) {
  std::vector<int> heard;
  Owner owner;
  facade().registerCommand(NOTI_COUNT, owner, [&](int count) { heard.push_back(count); });
  CounterProxy& first = retrieveProxy<CounterProxy>();
  retrieveProxy<KeptProxy>().value = 7;
  scheduler().update(1);

  facade().retainProxy(KeptProxy::NAME);
  facade().removeAllProxy();
  // The reference may still be read here, but not after the next update, which ends the frame.
  EXPECT_EQ(first.count, 1) << "a removed proxy lasts until the end of the frame";
  scheduler().update(1);

  // The second update adds no 2: the frame callback stops at the removal, although the object
  // itself is still there.
  EXPECT_THAT(heard, ElementsAre(1, -1));
  EXPECT_EQ(retrieveProxy<CounterProxy>().count, 0);
  EXPECT_EQ(retrieveProxy<KeptProxy>().value, 7);
}

TEST(Facade, MediatorsChangedDuringANotificationCountFromTheNext) {
  std::string heard;
  Mediator first, second, third;
  auto doomed = std::make_unique<Mediator>();
  first.on(NOTI_COUNT, [&] {
    heard += "1";
    facade().removeMediator(second);
    facade().registerMediator(third);
    doomed.reset();
  });
  second.on(NOTI_COUNT, [&] { heard += "2"; });
  third.on(NOTI_COUNT, [&] { heard += "3"; });
  doomed->on(NOTI_COUNT, [&] { heard += "x"; });
  for (Mediator* mediator : {&first, &first, &second, doomed.get()}) facade().registerMediator(*mediator);

  sendNotification(NOTI_COUNT, 0);
  sendNotification(NOTI_COUNT, 0);

  // In the first round the first mediator writes 1, and the second is still heard though just
  // removed, giving "12"; the third waits for the next round, which gives "13". The destroyed
  // mediator drops out at once, so no x appears. Registering the first twice does not make it
  // heard twice.
  EXPECT_EQ(heard, "1213");
}

TEST(Route, CarriesItsPathAndArguments) {
  std::vector<ViewRequest> requests;
  Owner owner;
  facade().registerCommand(COMMAND_START_VIEW, owner, [&](const ViewRequest& view) { requests.push_back(view); });

  openView(Route<int>{"app.views.Number"}, 5);
  // An empty request sends no notification, so the command has been run once.
  openView(ViewRequest{});

  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].new_view_path, "app.views.Number");
  EXPECT_EQ(std::any_cast<int>(requests[0].args), 5);
}

}  // namespace
}  // namespace tarvo
