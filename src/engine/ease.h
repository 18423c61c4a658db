// Easing curves, shared by actions and timelines.
#pragma once

#include <optional>
#include <string_view>

namespace tarvo {

enum class Ease {
  LINEAR,
  IN,  // IN, OUT and IN_OUT are powers: see `rate` below
  OUT,
  IN_OUT,
  SINE_IN,
  SINE_OUT,
  SINE_IN_OUT,
  EXPO_IN,
  EXPO_OUT,
  EXPO_IN_OUT,
  BACK_IN,
  BACK_OUT,
  BACK_IN_OUT,
  ELASTIC_IN,
  ELASTIC_OUT,
  BOUNCE_IN,
  BOUNCE_OUT,
};

// Maps progress in [0, 1] to eased progress, which the back and elastic curves take outside that range.
double applyEase(Ease ease, double progress, double rate = 2);

// The curve with an enumerator's name in lower case, such as "back_out".
std::optional<Ease> easeNamed(std::string_view name);

}  // namespace tarvo
