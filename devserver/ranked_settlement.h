// When a match of two sides is settled, and for whom. Each side reports the end it saw; the two agree when both play
// fair. A side alone is believed only once the other side's fight link has been gone for a while, so that a side
// which reports a win while the other still plays gains nothing by it, and nobody's report of an end that the relay's
// frames had not yet reached is taken.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "wire/envelope.h"

namespace tarvo::devserver {

// What one side reported at the end.
struct EndReport {
  Uid winner = 0;
  bool surrender = false;
  std::string record;
  int wonderful = 0;
  int duration = 0;
};

struct Outcome {
  Uid winner = 0;  // 0 for a draw
  bool surrender = false;
};

class Settlement {
 public:
  // So long the other side's fight link must have been gone before a lone report is believed: longer than a client
  // whose link was hung up takes to find it silent and come back.
  static constexpr double ABSENCE_WAIT = 40;

  // The second side may be a robot, which never reports: the first side's report is the match's.
  Settlement(std::array<Uid, 2> uids, bool robot) : uids_(uids), robot_(robot) {}

  // False, and nothing kept, for a report of an end after the frames that the relay has sent: the battle could not
  // have ended there yet. A surrender, which gives the match away, may come at any time.
  bool report(Uid uid, EndReport report, std::optional<int> frames_sent);
  // Time has passed; `linked` tells whether a side's fight link is open.
  void pass(double seconds, const std::function<bool(Uid)>& linked);

  bool due() const;
  // Both reports agree, or a surrender decides, or the lone report is taken; two that differ make a draw.
  Outcome outcome() const;

  const std::map<Uid, EndReport>& reports() const { return reports_; }
  bool reported() const { return !reports_.empty(); }

 private:
  std::array<Uid, 2> uids_;
  bool robot_;
  std::map<Uid, EndReport> reports_;
  std::map<Uid, double> absent_;  // how long each side's fight link has been gone
};

}  // namespace tarvo::devserver
