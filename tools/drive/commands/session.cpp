// The player's session, which no screen shows.
#include "models/login/auto_recovery_proxy.h"
#include "models/login/session_proxy.h"
#include "models/player/player_proxy.h"
#include "tools/drive/screen.h"

namespace tarvo::drive {
namespace {

void expectPlayer(Driver&, Words words) {
  const std::string uid = std::to_string(retrievePlayerProxy().playerUID());
  if (uid != words[0]) throw StepFailure("the player is " + uid);
}

// Waits for the change push or the fetch that follows a request.
void expectHeld(Driver& driver, Words words) {
  constexpr double LONGEST_WAIT = 20;
  const int item_id = static_cast<int>(numberIn(words[0]));
  const double deadline = scheduler().now() + LONGEST_WAIT;
  std::string held;
  while ((held = std::to_string(retrievePlayerProxy().numberByItemID(item_id))) != words[1]) {
    if (scheduler().now() > deadline) throw StepFailure("the player holds " + held);
    driver.stepFrame();
  }
}

void switchAccount(Driver&, Words) { retrieveSessionProxy().logout(); }

void waitRecovery(Driver& driver, Words) {
  constexpr double LONGEST_WAIT = 120;
  for (const bool running : {true, false}) {
    const double deadline = scheduler().now() + LONGEST_WAIT;
    while (retrieveAutoRecoveryProxy().started() != running) {
      if (scheduler().now() > deadline) throw StepFailure(running ? "no recovery starts" : "the recovery hangs");
      driver.stepFrame();
    }
  }
}

// Waits for the application, so that what follows finds its screens as a first player's script would.
void switchPlayer(Driver& driver, Words words) {
  driver.switchPlayer(words[0]);
  driver.waitForApp();
}

const Commands COMMANDS{
    {"player", "NAME", switchPlayer},          {"expect-player", "UID", expectPlayer},
    {"expect-held", "ITEM COUNT", expectHeld}, {"switch-account", "", switchAccount},
    {"wait-recovery", "", waitRecovery},
};

}  // namespace
}  // namespace tarvo::drive
