// What a battle tells of itself as it runs: how it ended, and what is still to come.
#pragma once

namespace tarvo {

struct BattleResult {
  enum Reason {
    DECIDED,
    TIME_UP,
    RECORD_OVER,  // a replay reached the tick at which its record was stopped
  };

  bool win = false;  // from the attacker's side, whoever watches
  Reason reason = DECIDED;
};

struct WaveInfo {
  int count = 0;     // waves or defence lines still to come
  double delay = 0;  // seconds between defence lines
};

}  // namespace tarvo
