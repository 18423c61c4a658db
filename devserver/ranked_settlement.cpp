/*
 * Gathers the end reports of a two-sided match and decides when they suffice and what they come
 * to. A report that passes the check is kept by uid, pass() runs a clock of absence for each side,
 * and due() weighs both. outcome() reads the first report without looking, so call it only once
 * due() has answered true.
 */
#include "devserver/ranked_settlement.h"

#include <algorithm>

#include "base/log.h"
#include "battle/record/record_text.h"

namespace tarvo::devserver {

bool Settlement::report(Uid uid, EndReport report, std::optional<int> frames_sent) {
  if (!report.surrender) {
    // A record of 301 ticks ends at tick 300: it is taken once 300 frames were sent and refused at
    // 299.
    const std::optional<RecordData> record = unpackRecord(report.record);
    // A record is closed one past its last tick; a client has played no tick that the relay has not sent.
    if (!record || record->total_ticks <= 0 || (frames_sent && record->total_ticks - 1 > *frames_sent)) {
      logWarn("[stand-in] Player {} reported an end that the match had not reached", uid);
      return false;
    }
  }
  reports_[uid] = std::move(report);
  return true;
}

void Settlement::pass(double seconds, const std::function<bool(Uid)>& linked) {
  for (std::size_t side = 0; side < uids_.size(); ++side) {
    if (robot_ && side == 1) continue;
    double& absent = absent_[uids_[side]];
    // One linked moment clears the count, so separate gaps never add up to the wait.
    absent = linked(uids_[side]) ? 0 : absent + seconds;
  }
}

bool Settlement::due() const {
  if (reports_.empty()) return false;
  if (robot_ || reports_.size() == uids_.size()) return true;
  const auto& [reporter, report] = *reports_.begin();
  if (report.surrender) return true;
  const Uid other = reporter == uids_[0] ? uids_[1] : uids_[0];
  const auto absent = absent_.find(other);
  return absent != absent_.end() && absent->second >= ABSENCE_WAIT;
}

Outcome Settlement::outcome() const {
  Outcome outcome{.winner = reports_.begin()->second.winner, .surrender = reports_.begin()->second.surrender};
  // Should both sides have surrendered, the higher uid is read last and its report decides.
  for (const auto& [uid, report] : reports_) {
    if (report.surrender) outcome = {.winner = report.winner, .surrender = true};
  }
  if (!outcome.surrender && reports_.size() == 2 && reports_.rbegin()->second.winner != outcome.winner) {
    logWarn("[stand-in] The two sides of a ranked match reported different winners: a draw");
    outcome.winner = 0;
  }
  return outcome;
}

}  // namespace tarvo::devserver
