// The scrolling broadcasts: notices of other players' deeds and the system's announcements, which the chat server
// pushes. They queue, system texts first, and scroll one at a time across the top of any scene but the loading and
// login scenes; they wait through those and through a relogin, which keeps this model.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/facade.h"
#include "models/chat/notice_texts.h"

namespace TarvoProto::msgcenter {
class LoginRsp;
}

namespace tarvo {

class BroadcastProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.BroadcastProxy";

  // The notices that the chat login's reply holds, each as if it had been pushed.
  void addMsgs(const std::vector<ServerNotice>& notices);
  void addMsgs(const TarvoProto::msgcenter::LoginRsp& reply);
  void onNotice(const ServerNotice& notice);
  // At each game login: another player's queues are dropped.
  void setPlayerUID(std::int64_t uid);
  // At logout: the notice on the marquee goes back to the front of its queue.
  void stopRunning();

  bool isRunning() const { return running_; }
  bool isSystem() const { return is_sys_; }
  std::size_t waiting() const { return sys_msg_.size() + nor_msg_.size(); }

 private:
  void onCreate() override;
  void addNormal(std::string text);
  void addSystem(std::string text);
  // Whether notices may show on the current scene; learns whether it is a battle.
  bool checkScene();
  void runNext();
  void enable();
  void disable();
  void onSceneChange();

  bool enabled_ = true;
  bool running_ = false;
  bool is_sys_ = false;
  bool is_fight_scene_ = false;
  std::optional<std::string> cur_msg_;
  std::deque<std::string> sys_msg_;
  std::deque<std::string> nor_msg_;
  std::int64_t player_uid_ = 0;
};

inline BroadcastProxy& retrieveBroadcastProxy() { return retrieveProxy<BroadcastProxy>(); }

}  // namespace tarvo
