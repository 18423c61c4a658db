/*
 * Turns linear progress into eased progress. Each family is written once, as an ease-in curve, and
 * `out` and `inOut` derive the other forms by mirroring it. `applyEase` answers both ends itself,
 * so the curves are asked only for progress strictly between 0 and 1. `easeNamed` finds a curve by
 * its text name.
 */
#include "engine/ease.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace tarvo {
namespace {

using std::numbers::pi;

// Each family is given by its ease-in curve.
double sine(double t) { return 1 - std::cos(t * pi / 2); }
// Just above 0 the power is still about 0.001, so the curve starts with that small step.
double expo(double t) { return t <= 0 ? 0 : std::exp2(10 * (t - 1)); }

// Dips below 0 before it rises: the lowest point is about -0.1, near t = 0.42.
double back(double t) {
  constexpr double OVERSHOOT = 1.70158;  // a tenth of the way
  return t * t * ((OVERSHOOT + 1) * t - OVERSHOOT);
}

// A cosine that grows with `expo` and is at its peak when t = 1, so the curve ends at 1. At t =
// 0.85, half a period earlier, it is about -0.35.
double elastic(double t) {
  constexpr double PERIOD = 0.3;
  return expo(t) * std::cos((t - 1) * 2 * pi / PERIOD);
}

// `fall` runs backwards, from 2.75 at t = 0 to 0 at t = 1. Each arc's height is the square of its
// half width, so neighbours meet at 0: at `fall` = 1 the arc round 1.5 gives 0.25 - 0.25.
double bounce(double t) {
  const double fall = (1 - t) * 2.75;
  const auto arc = [fall](double middle, double height) { return height - (fall - middle) * (fall - middle); };
  if (fall < 1) return arc(0, 1);
  if (fall < 2) return arc(1.5, 0.25);
  return fall < 2.5 ? arc(2.25, 0.0625) : arc(2.625, 0.015625);
}

// With a square as `in`, t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375 here and 0.5 * 0.5 / 2 = 0.125 in
// `inOut`.
double out(auto in, double t) { return 1 - in(1 - t); }
double inOut(auto in, double t) { return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

}  // namespace

// `rate` is the exponent of IN, OUT and IN_OUT; the other curves ignore it.
double applyEase(Ease ease, double progress, double rate) {
  if (progress <= 0) return 0;
  if (progress >= 1) return 1;
  const auto power = [rate](double t) { return std::pow(t, rate); };
  // clang-format off
  switch (ease) {
    case Ease::LINEAR:      return progress;
    case Ease::IN:          return power(progress);
    case Ease::OUT:         return out(power, progress);
    case Ease::IN_OUT:      return inOut(power, progress);
    case Ease::SINE_IN:     return sine(progress);
    case Ease::SINE_OUT:    return out(sine, progress);
    case Ease::SINE_IN_OUT: return inOut(sine, progress);
    case Ease::EXPO_IN:     return expo(progress);
    case Ease::EXPO_OUT:    return out(expo, progress);
    case Ease::EXPO_IN_OUT: return inOut(expo, progress);
    case Ease::BACK_IN:     return back(progress);
    case Ease::BACK_OUT:    return out(back, progress);
    case Ease::BACK_IN_OUT: return inOut(back, progress);
    case Ease::ELASTIC_IN:  return elastic(progress);
    case Ease::ELASTIC_OUT: return out(elastic, progress);
    case Ease::BOUNCE_IN:   return bounce(progress);
    case Ease::BOUNCE_OUT:  return out(bounce, progress);
  }
  // clang-format on
  return progress;
}

// The match is exact, case included; an unknown name gives no value.
std::optional<Ease> easeNamed(std::string_view name) {
  static constexpr std::pair<std::string_view, Ease> NAMES[] = {
      {"linear", Ease::LINEAR},
      {"in", Ease::IN},
      {"out", Ease::OUT},
      {"in_out", Ease::IN_OUT},
      {"sine_in", Ease::SINE_IN},
      {"sine_out", Ease::SINE_OUT},
      {"sine_in_out", Ease::SINE_IN_OUT},
      {"expo_in", Ease::EXPO_IN},
      {"expo_out", Ease::EXPO_OUT},
      {"expo_in_out", Ease::EXPO_IN_OUT},
      {"back_in", Ease::BACK_IN},
      {"back_out", Ease::BACK_OUT},
      {"back_in_out", Ease::BACK_IN_OUT},
      {"elastic_in", Ease::ELASTIC_IN},
      {"elastic_out", Ease::ELASTIC_OUT},
      {"bounce_in", Ease::BOUNCE_IN},
      {"bounce_out", Ease::BOUNCE_OUT},
  };
  for (const auto& [known, ease] : NAMES) {
    if (known == name) return ease;
  }
  return std::nullopt;
}

}  // namespace tarvo
