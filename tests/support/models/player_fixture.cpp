/*
 * Fills the client's models from a local game server and changes what the player owns through that
 * server's control words. Logins and grants go to the server that gameServer() picks, so both keep
 * working once restartOnDisk() has moved the client to another one.
 */
#include "tests/support/models/player_fixture.h"

#include "base/file_text.h"
#include "devserver/accounts.h"
#include "devserver/possessions.h"
#include "frame/feature_registry.h"
#include "frame/request.h"
#include "frame/socket_mgr.h"
#include "models/activity/activity_proxy.h"
#include "models/bag/bag_proxy.h"
#include "models/building/building_proxy.h"
#include "models/chat/chat_feature.h"
#include "models/clock/msg_server_proxy.h"
#include "models/deck/deck_proxy.h"
#include "models/player/player_proxy.h"
#include "models/player/thing_change_proxy.h"

namespace tarvo::test {

void PlayerTest::login() {
  facade().removeAllProxy();
  // Role and chat ticket come straight from the server's own player record; the deck, bag and
  // buildings follow over the socket in one batch.
  gameServer().actAs(UID, [](const auto& player) {
    retrievePlayerProxy().applyRoleInfo(describeRole(player));
    retrieveMsgServerProxy().setChatTicket(devserver::mintChatTicket(player));
  });
  retrievePlayerProxy().setPlayerDataReady();
  retrieveThingChangeProxy();

  // The stand-in's clock, not the machine's: the tests' windows and weekdays count from its virtual start.
  Batch batch;
  retrieveMsgServerProxy().buildReqServerTime(batch, true);
  retrieveDeckProxy().buildReqDeckInfo(batch);
  retrieveBagProxy().buildReqBagInfo(batch);
  retrieveBuildingProxy().buildFetchBuilding(batch);
  sendBatch(*this, std::move(batch));
  settle();
  EXPECT_TRUE(retrieveDeckProxy().dataReady() && retrieveBagProxy().dataReady());
}

void PlayerTest::declareChat() {
  featureRegistry().listBuilt("chat");
  featureRegistry().declare("chat", chatFeature());
}

void PlayerTest::connectChat() {
  retrieveMsgServerProxy().reqFetchMsgSvrInfo();
  EXPECT_TRUE(runUntil([] { return socketMgr().isConnectSocket(CHATSVR_NAME); }));
  settle();
}

void PlayerTest::grant(std::string_view words) {
  const auto done = gameServer().control(utils::splitAtAny("grant " + std::string(words), " "));
  EXPECT_TRUE(done) << words << ": " << done.error();
  settle();
  // The clearing also drops what was opened or floated before the grant, so a test reads those
  // lists first.
  opened.clear();
  floated.clear();
}

void PlayerTest::stockForLevelModes() {
  for (const char* words : {"level 12", "deck 1 2 3 514", "item 7 500", "item 1 500"}) grant(words);
  retrieveMsgServerProxy().reqServerTime();
  settle();
}

void PlayerTest::openActivities(std::string_view ids) {
  grant("activity " + std::string(ids));
  retrieveMsgServerProxy().reqServerTime();
  retrieveActivityProxy().reqActivityOpenTime();
  settle();
}

void PlayerTest::restartOnDisk() {
  // Registered on the first call alone, or the server would be polled twice a tick. The callback
  // reads on_disk_ anew each time and so follows every restart.
  if (!on_disk_) server.onTick([this](double elapsed) { on_disk_->poll(elapsed); });
  // The old server goes before the new one is built, so that two never hold the same store file.
  on_disk_.reset();
  on_disk_ = std::make_unique<devserver::DevServer>(
      devserver::DevServer::Options{.store_file = store_folder_.path() / "store.sqlite", .start_time = server.now()});
  on_disk_->trustLinksAs(UID);

  socketMgr().replaceSocket(GAME_NAME, {devserver::LOOPBACK, on_disk_->port(GAME_NAME)});
  socketMgr().registerSocketEventHandler(GAME_NAME, *this, {});
  socketMgr().connect(GAME_NAME);
  settle();
  login();
}

const int& PlayerTest::hear(const Notification<>& notification) {
  // The command's copy of the pointer keeps the counter alive, so the returned reference is good
  // while the command stays registered.
  const auto count = std::make_shared<int>();
  facade().registerCommand(notification, *this, [count] { ++*count; });
  return *count;
}

}  // namespace tarvo::test
