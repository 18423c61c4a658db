// What the arena's and the master arena's screens share: the three rival places with the light that brings new rivals,
// and the counts of their result screens.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/widgets/text.h"
#include "ui/text_effects.h"
#include "ui/view.h"

namespace tarvo {
class Text;
}

namespace tarvo::arena {

inline constexpr int RIVAL_SLOTS = 3;

// One offered rival as its place shows it.
struct RivalSlot {
  int lv = 0;
  int rank = 0;
  std::string name{};
  int imageid = 0;
  std::int64_t uid = 0;
  std::optional<std::string> server{};  // the master arena's rivals come from every server
};

// The layout's names of a place's nodes, with `{}` for the place's number from 1.
struct RivalSlotNodes {
  std::string_view lv;
  std::string_view rank;
  std::string_view name;
  std::string_view head;
  std::string_view server{};
};

// Fills the places in order; those after the last rival keep what they showed.
void fillRivalSlots(ViewBase& view, const std::vector<RivalSlot>& rivals, const RivalSlotNodes& nodes);
// A light sweeps over each place's panel `Panel_target<i>`; `refill` runs under the third light.
void sweepRivalSlots(ViewBase& view, std::function<void()> refill);

// A place of a result screen: its two texts, and the place before and after the fight.
struct PlaceChange {
  std::string_view old_text;
  std::string_view new_text;
  int from = 0;
  int to = 0;
};

// What a result screen counts, in order.
struct ResultCount {
  Text* label;
  NumberRoll roll;
};

// Fills the places and the honour (in `Text_award`, green for a gain, red for a loss, grey for nothing) and answers
// their counts. After a win a place counts from the old one to the new, a better place counting down; after a loss the
// new place shows, then falls back to half and counts up to itself again.
std::vector<ResultCount> fillResult(ViewBase& view, const std::vector<PlaceChange>& places, int honour, bool won);
// A result screen whose counts each roll from an event of its timeline, showing their first text until then; a skip
// before an event shows where its count ends.
template <class Base>
class CountsAtEvents : public Base {
 protected:
  // The count and the event at the same position go together.
  void countAtEvents(std::vector<ResultCount> counts, const std::vector<std::string>& events) {
    pending_.assign(counts.begin(), counts.end());
    for (std::size_t i = 0; i < pending_.size() && i < events.size(); ++i) {
      this->timeline().onEvent(events[i], *this, [this, i] {
        if (const auto count = std::exchange(pending_[i], std::nullopt)) {
          this->addCountUp(*count->label, count->roll, false);
          this->startCountUps();
        }
      });
    }
  }

  void onSkip() override {
    for (std::optional<ResultCount>& count : pending_) {
      if (count) count->label->setText(count->roll.format(count->roll.to));
      count.reset();
    }
  }

 private:
  std::vector<std::optional<ResultCount>> pending_;
};

// The dotted light and the rays of a victory, looping from the layout's event "showdd".
void showVictoryLights(ViewBase& view);

}  // namespace tarvo::arena
