// A connected client whose player, bag, cards and buildings are loaded, as after a login.
#pragma once

#include <gmock/gmock.h>

#include <memory>

#include "frame/facade.h"
#include "tests/support/base/temp_folder.h"
#include "tests/support/frame/connected_client.h"

namespace tarvo::test {

class PlayerTest : public ConnectedTest {
 protected:
  PlayerTest() { login(); }

  // Drops every model and loads these again.
  void login();
  // "item 110 5", "level 20", "deck 1 2 3": see docs/possessions.md. What it opens and floats is forgotten.
  void grant(std::string_view words);
  // The chat feature counts as built and declared; then, once the test has granted what it needs, the chat server's
  // link is asked for and up.
  void declareChat();
  void connectChat();
  // Level 12, the deck of four that the level modes fight with, 500 food and 500 diamonds; then the server's time.
  void stockForLevelModes();
  // The activities `ids` ("13 14") opened, then the server's time and every activity's open times fetched.
  void openActivities(std::string_view ids);

  // From now on the client talks to a stand-in that keeps its store in a file. Each further call restarts that one.
  void restartOnDisk();

  // The bodies of a notification from now on, or how often one has come.
  template <typename Body>
  const std::vector<Body>& hear(const Notification<Body>& notification) {
    const auto heard = std::make_shared<std::vector<Body>>();
    facade().registerCommand(notification, *this, [heard](const Body& body) { heard->push_back(body); });
    return *heard;
  }
  const int& hear(const Notification<>& notification);

  // The arguments of every opening of the route.
  template <typename Args>
  std::vector<Args> openedWith(const Route<Args>& route) const {
    std::vector<Args> all;
    for (const ViewRequest& view : opened) {
      if (view.new_view_path == route.path) all.push_back(std::any_cast<Args>(view.args));
    }
    return all;
  }

 private:
  devserver::DevServer& gameServer() { return on_disk_ ? *on_disk_ : server; }

  TempFolder store_folder_;
  std::unique_ptr<devserver::DevServer> on_disk_;
};

}  // namespace tarvo::test
