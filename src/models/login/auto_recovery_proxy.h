// Brings the player back after the game connection is lost: by the saved session if the server still holds it, else by
// a full login, else to the login scene.
#pragma once

#include <functional>

#include "base/scheduler.h"
#include "frame/facade.h"

namespace tarvo {

enum class AUTO_RECOVERY_STEP {
  NONE,
  // The quick way, on which the screen and the data stay as they are.
  CONNECT_GAME_SERVER1,
  SESSION_LOGIN1,
  // The full way.
  CONNECT_PATCH_SERVER,
  CONNECT_ACCOUNT_SERVER,
  LOGIN,
  CONNECT_GAME_SERVER2,
  SYNC_DATA,
};

enum class AUTO_RECOVERY_STAGE { NONE, WAIT, COMPLETE, FAILURE };

class AutoRecoveryProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.AutoRecoveryProxy";
  static constexpr int TIMEOUT_INTERVAL = 10;  // seconds for each step

  // Begin with the quick way, and with the full one.
  void start();
  void start1();
  void stop();
  bool started() const { return watchdog_.active(); }
  AUTO_RECOVERY_STEP step() const { return step_; }

  // How the current step has ended. Ignored while no recovery runs.
  void reportStage(AUTO_RECOVERY_STAGE stage);
  void gotoLoginScene();

 private:
  void onCreate() override;
  bool begin();
  void checkTimeOut();
  void giveUp();
  void onStepComplete();
  void onStepFailure();

  void reconnectGameServer();
  void sessionLogin();
  void checkPatches();
  void connectAccountServer(std::function<void()> on_connected);
  void loginAccount();
  void connectGameServer();
  void closeNextFrame(std::string_view connection);

  AUTO_RECOVERY_STEP step_ = AUTO_RECOVERY_STEP::NONE;
  int step_tick_ = 0;
  int account_attempts_ = 0;
  Timer watchdog_;
};

inline AutoRecoveryProxy& retrieveAutoRecoveryProxy() { return retrieveProxy<AutoRecoveryProxy>(); }

namespace utils {

inline void reportAutoRecoveryStage(AUTO_RECOVERY_STAGE stage) { retrieveAutoRecoveryProxy().reportStage(stage); }

}  // namespace utils
}  // namespace tarvo
