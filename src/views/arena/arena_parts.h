// What the arena's and the master arena's screens share: the three rival places with the light that brings new rivals,
// and the counts of their result screens.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// A place counting to its new value after a win: a better place counts down.
NumberRoll placeWonRoll(int from, int to);
// After a loss the new place falls back to half and counts up to itself again.
NumberRoll placeLostRoll(int to);
NumberRoll honourRoll(int honour);
// Green for a gain, red for a loss, grey for nothing.
void colourHonour(Text& award, int honour);
// The dotted light and the rays of a victory, looping from the layout's event "showdd".
void showVictoryLights(ViewBase& view);

}  // namespace tarvo::arena
