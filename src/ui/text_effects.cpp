/*
 * Writes words, numbers and remaining times on labels and animates them. Typing is a tagged action
 * that reveals a rich text bit by bit, while rolls and count-downs run in the label's scheduled
 * update and stop it themselves when they reach the end. rollShownNumber is built on
 * makeUpdateScrollText, and both count-downs write through setWords. The scheduled functions hold
 * the label by reference, so they must not outlive it.
 */
#include "ui/text_effects.h"

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

#include "base/format.h"
#include "config/constant_texts.h"
#include "config/time_text.h"
#include "models/clock/msg_server_proxy.h"

namespace tarvo {
namespace {

constexpr int TYPING_TAG = 7301;
}  // namespace

NumberFormat::NumberFormat(std::string format)
    : write_([format = std::move(format)](double value) { return formatText(format, value); }) {}

NameColor heroNameColor(int quality) { return {heroQualityColor(quality).value_or(colors::WHITE)}; }

Color itemNameColor(int quality) { return itemQualityColor(quality).value_or(colors::WHITE); }

namespace utils {

void setWords(Text& label, std::string words, bool rich) {
  if (!rich) return label.setText(std::move(words));
  label.setMarkup(std::move(words));
}

RichText& makeRichText(Node& container, Text& model, std::string markup, HAlign alignment, bool multi_line) {
  model.setVisible(false);
  RichText& text = container.add<RichText>(std::move(markup), model.style());
  if (multi_line) text.setWidth(container.width());
  text.setMultiLineMode(multi_line);
  text.setAlignment(alignment);
  text.setPosition(container.center());
  return text;
}

void typewritingRich(Text& label, double step_seconds, Callback<> on_end, std::optional<double> hold) {
  using namespace action;
  constexpr int STEPS_BEFORE_HOLD = 3;
  RichText& rich = label.setMarkup(label.text());
  const int length = rich.length();
  // The small addition keeps a tween value such as 2.9999999 from being cut down to 2 characters.
  const auto reveal = [&rich](double count) { rich.reveal(static_cast<int>(count + 1e-6)); };
  rich.reveal(0);
  // A typing still under way is stopped first, so that two of them do not reveal the same label.
  label.stopActionsByTag(TYPING_TAG);
  // Ten characters at 0.05 seconds take 0.5 seconds to type. The callback then waits one more
  // step, or three steps and the hold: with a hold of 1 that is 1.15 seconds.
  label.runAction(
      sequence({tween(length * step_seconds, 0, length, label, reveal),
                call(label, [&rich] { rich.reveal(RichText::EVERYTHING); }),
                delay(hold ? STEPS_BEFORE_HOLD * step_seconds + *hold : step_seconds), call(label, on_end)}),
      TYPING_TAG);
}

void typewriting(Text& label, double step_seconds, Callback<> on_end) {
  // typewritingRich reads the label's text as markup, so plain words are made literal first.
  label.setMarkup(literalMarkup(label.text()));
  typewritingRich(label, step_seconds, std::move(on_end));
}

bool finishTyping(Text& label) {
  if (!label.hasAction(TYPING_TAG)) return false;
  label.stopActionsByTag(TYPING_TAG);
  if (RichText* rich = label.richText()) rich->reveal(RichText::EVERYTHING);
  return true;
}

// Never 0, so every roll ends.
double rollStep(const NumberRoll& roll) {
  const double difference = roll.to - roll.from;
  // From 0 to 100 in 15 frames the step is 6.67. From 10 to 7 the share of 0.2 is raised to a
  // least step of 0.5, and the sign of the difference makes it -0.5. Fewer than 1 frame counts as
  // 1.
  double step =
      std::copysign(std::max(std::abs(difference) / std::max(roll.frames, 1), std::abs(roll.least_step)), difference);
  if (roll.quantum.value_or(0) > 0) {
    // A step of 6.67 with a quantum of 5 becomes 5. The 1e-9 keeps a quotient that rounding left
    // just under a whole number from losing a quantum, and a result of 0 is raised to one quantum
    // below.
    step = std::floor(step / *roll.quantum + 1e-9) * *roll.quantum;
    if (step == 0) step = std::copysign(*roll.quantum, difference);
  }
  step = roll.step.value_or(step);
  // A step given as 0 is replaced by the whole difference, so the roll arrives in one move.
  return step == 0 ? difference : step;
}

void makeUpdateScrollText(Text& label, NumberRoll roll) {
  label.unscheduleUpdate();
  label.setText(roll.format(roll.from));
  // With nothing to roll, on_end runs inside this call and on_step is not called.
  if (roll.from == roll.to) {
    if (roll.on_end) roll.on_end();
    return;
  }
  label.scheduleStepUpdate([&label, roll, step = rollStep(roll), value = roll.from]() mutable {
    // The clamp lands on the target exactly, which is why the comparison below can use ==. From 0
    // to 100 by 30 the values are 30, 60, 90 and 100.
    value = step > 0 ? std::min(value + step, roll.to) : std::max(value + step, roll.to);
    const bool arrived = value == roll.to;
    // Stopped before the callbacks, so that a new roll started by on_end is not cancelled here.
    if (arrived) label.unscheduleUpdate();
    label.setText(roll.format(value));
    if (roll.on_step) roll.on_step(value);
    if (arrived && roll.on_end) roll.on_end();
  });
}

void rollShownNumber(Text& label, std::optional<int>& shown, int value, int frames) {
  if (shown && *shown != value) {
    // From 0 to 600 in 60 frames the step is 10; from 10 to 40 it would be 0.5 and is raised to 2,
    // which takes 15 steps.
    const double step = std::max(std::abs(value - *shown) / static_cast<double>(frames), 2.0);
    makeUpdateScrollText(
        label,
        {.from = static_cast<double>(*shown), .to = static_cast<double>(value), .step = value > *shown ? step : -step});
  } else if (!shown) {
    label.setText(std::to_string(value));
  }
  // This is the target and not the number reached so far, so a call during a roll starts the next
  // one from the earlier target.
  shown = value;
}

void setTextCountDown(Text& label, double seconds, CountDownOptions options) {
  CountdownText clock(seconds, options.format);
  setWords(label, clock(), options.rich);
  label.scheduleUpdate([&label, options, clock, elapsed = 0.0](double dt) mutable {
    // The remainder is carried over: two updates of 0.6 seconds make 1.2, which takes one second
    // off and leaves 0.2. A long frame is caught up one second per update.
    if ((elapsed += dt) <= 1) return;
    elapsed -= 1;
    setWords(label, clock(1), options.rich);
    const bool over = clock.remaining() <= 0;
    if (over) label.unscheduleUpdate();
    if (options.on_tick) options.on_tick();
    if (over && options.on_end) options.on_end();
  });
}

void setTextCountDownTo(Text& label, TimeStamp deadline, CountDownOptions options) {
  // The server's clock moves in steps of a few seconds, so the count runs on the frames' time and takes the clock's
  // word only when the two part by more than such a step (the clock was set again, or the game lay in the background).
  constexpr double CLOCK_SLACK = 4;
  const auto left = [deadline] { return static_cast<double>(deadline - serverNow()); };
  const auto show = [&label, rich = options.rich, format = options.format](double seconds) {
    // Rounding up shows 0.4 seconds left as 1, so 0 appears only when the time is over.
    setWords(label, CountdownText(std::max(std::ceil(seconds), 0.0), format)(), rich);
  };
  double remaining = left();
  show(remaining);
  label.scheduleUpdate([&label, options, show, left, remaining, shown = std::ceil(remaining)](double dt) mutable {
    remaining -= dt;
    // If the count says 50 and the clock 47, the count goes on undisturbed; if the clock says 30,
    // it jumps to 30.
    if (std::abs(left() - remaining) > CLOCK_SLACK) remaining = left();
    // Words are rewritten only when the whole second changes. The test for more than 0 lets a
    // deadline that was past from the start through, so its first update still ends the count.
    if (std::ceil(remaining) == shown && remaining > 0) return;
    shown = std::ceil(remaining);
    show(remaining);
    const bool over = remaining <= 0;
    if (over) label.unscheduleUpdate();
    if (options.on_tick) options.on_tick();
    if (over && options.on_end) options.on_end();
  });
}

bool setHeldNeeded(Text& label, long long held, long long needed) {
  const bool enough = held >= needed;
  label.setText(fmt::format("{}/{}", held, needed));
  switchUITextColor(enough, label);
  return enough;
}

void setNameColor(Text& label, const NameColor& look) {
  label.setTextColor(look.color);
  label.setOutline(look.outline, look.outline_color);
}

void setNameTextOutline(Text& label, Color color, double size) { label.setOutline(size, color); }

void switchUITextColor(bool condition, Text& label, const NameColor& bad, const NameColor& good) {
  setNameColor(label, condition ? good : bad);
}

std::string connectNameAndServerID(std::string_view name, std::optional<int> server_id) {
  return server_id ? fmt::format("{}.s{}", name, *server_id) : std::string(name);
}

}  // namespace utils
}  // namespace tarvo
