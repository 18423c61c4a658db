// The numbers of a result that count up together, each over a fixed number of UI steps, and a tap that skips them.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "base/lifetime.h"
#include "engine/node.h"
#include "engine/widgets/text.h"
#include "ui/text_effects.h"

namespace tarvo {

// A layer over a result screen, as large as its parent when it starts: while its numbers count, a tap on it shows them
// all at their ends at once; once they are there it lets touches through. Steps are UI steps, sixty a second of game
// time at any frame rate.
//   auto& counts = add<CountUpLayer>();
//   counts.add(*gold_, {.to = 2500});
//   counts.add(*exp_, {.to = 120, .format = "+%d", .delay_steps = 20});
//   counts.start({*this, [this] { showButtons(); }});
class CountUpLayer final : public Node {
 public:
  struct Number {
    double from = 0;
    double to = 0;
    NumberFormat format{};
    int steps = 30;       // from `from` to `to`, evenly; at least 1
    int delay_steps = 0;  // after start() before it moves
    std::function<void(double value)> on_step{};
    std::optional<double> step{};  // moved each UI step until `to`, in place of `steps`
    bool after_previous = false;   // waits until the number added before it has arrived
  };
  // A roll's pace as a number: its step, its format and its on_step; its on_end is the layer's.
  static Number rolled(const NumberRoll& roll, bool after_previous);

  // The label shows `from` at once. The label must outlive the layer or be its sibling's descendant on one screen.
  CountUpLayer& add(Text& label, Number number);
  // Counts; `on_end` runs once, when the last number arrives or at skip(). Numbers added later join the count.
  void start(Callback<> on_end = {});
  // Shows every number at its end; false when nothing was counting.
  bool skip();
  bool isCounting() const { return counting_; }
  // Whether a tap skips; on by default. A layer that does not skip takes no room and no touch.
  void setSkipOnTap(bool skips);
  // The value that a number shows now.
  double valueOf(int index) const { return numbers_.at(static_cast<size_t>(index)).value; }
  int size() const { return static_cast<int>(numbers_.size()); }

 private:
  struct Counting {
    OwnerRef alive;
    Text* label;
    Number number;
    int step = 0;  // since start()
    double value = 0;
    bool arrived = false;
  };

  void initialize() override;
  void advance();
  static void move(Counting& each);
  void show(Counting& each);
  void finish();
  void setCounting(bool counting);

  std::vector<Counting> numbers_;
  TouchListener* skipper_ = nullptr;
  Callback<> on_end_;
  TaskId task_{};
  bool counting_ = false;
  bool skips_on_tap_ = true;
};

}  // namespace tarvo
