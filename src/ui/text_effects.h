// What screens do to texts: markup, typing, rolling numbers, count-downs and the colours of names.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "base/calendar.h"
#include "base/markup.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/text.h"

namespace tarvo {

// How a rolling number is written: a format such as "%d" or "%g%%", or a function.
class NumberFormat {
 public:
  NumberFormat(const char* format = "%d") : NumberFormat(std::string(format)) {}
  NumberFormat(std::string format);
  template <std::invocable<double> Function>
  NumberFormat(Function function) : write_(std::move(function)) {}

  std::string operator()(double value) const { return write_(value); }

 private:
  std::function<std::string(double)> write_;
};

// The plain functions in these options live on the label, so they may capture the view that it lies in.
struct NumberRoll {
  double from = 0;
  double to = 0;
  NumberFormat format{};
  int frames = 15;
  double least_step = 0.5;
  std::optional<double> quantum{};  // of which the step is a multiple
  std::optional<double> step{};     // per UI step, in place of the three above
  std::function<void(double value)> on_step{};
  std::function<void()> on_end{};
};

struct CountDownOptions {
  std::string format = "%02h:%02m:%02s";
  bool rich = false;
  std::function<void()> on_tick{};
  std::function<void()> on_end{};
};

struct NameColor {
  Color color = colors::WHITE;
  Color outline_color = colors::BLACK;
  double outline = 2;
};
inline constexpr NameColor MAGIC_NAME_COLOR;
inline constexpr NameColor GRAY_NAME_COLOR;  // of a card that is drawn grey
inline constexpr NameColor GOOD_TEXT_COLOR{{0, 255, 0}, {0, 86, 0}};
inline constexpr NameColor BAD_TEXT_COLOR{{255, 0, 0}, {107, 0, 0}};

// By quality, 1 to 4; white for any other.
NameColor heroNameColor(int quality);
Color itemNameColor(int quality);

namespace utils {

inline RichText& setRichString(Text& label, std::string markup) { return label.setMarkup(std::move(markup)); }
// As markup or as it stands.
void setWords(Text& label, std::string words, bool rich);
// A rich text in the style of `model`, which is hidden, in the middle of `container`.
RichText& makeRichText(Node& container, Text& model, std::string markup, HAlign alignment = HAlign::LEFT,
                       bool multi_line = true);

// Reveals the label's present text, as markup, a character a step. The callback runs a step after the last one, or
// after the `hold` if there is one. finishTyping() shows the rest at once and drops the callback.
void typewritingRich(Text& label, double step_seconds, Callback<> on_end = {},
                     std::optional<double> hold = std::nullopt);
void typewriting(Text& label, double step_seconds, Callback<> on_end = {});
// False if it was not typing.
bool finishTyping(Text& label);

// A label has one roll or count-down at a time; `label.unscheduleUpdate()` stops it. A roll moves once a UI step
// (Node::UI_STEPS_PER_SECOND), so `frames` and `step` mean the same at any frame rate.
//   makeUpdateScrollText(*gold_, {.from = before, .to = after});
void makeUpdateScrollText(Text& label, NumberRoll roll);
// A number on show that rolls to each new value in about `frames` UI steps, two a step at least; the first value
// stands at once. `shown` keeps the value on show between calls.
void rollShownNumber(Text& label, std::optional<int>& shown, int value, int frames = 60);
// How far a roll moves each UI step.
double rollStep(const NumberRoll& roll);
void setTextCountDown(Text& label, double seconds, CountDownOptions options = {});
// Counts down to a moment of the server's clock, in the format of `options`: it follows the clock when that is set
// again, shows 0 once it has passed, and calls `on_end` once, also for a moment already past.
//   setTextCountDownTo(*ends_in_, activity.end_time, {.format = "%dd %02h:%02m:%02s", .on_end = {...}});
void setTextCountDownTo(Text& label, TimeStamp deadline, CountDownOptions options = {});

// "12/30": what the player holds of what is needed, green when it is enough and red when not. Answers whether it is.
bool setHeldNeeded(Text& label, long long held, long long needed);

void setNameColor(Text& label, const NameColor& look);
void setNameTextOutline(Text& label, Color color = {115, 60, 23}, double size = 4);
// Green when the condition holds, else red.
void switchUITextColor(bool condition, Text& label, const NameColor& bad = BAD_TEXT_COLOR,
                       const NameColor& good = GOOD_TEXT_COLOR);
// "Ann.s12".
std::string connectNameAndServerID(std::string_view name, std::optional<int> server_id);

}  // namespace utils
}  // namespace tarvo
