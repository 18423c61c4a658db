// Switches a view between a few named states, each of which shows, enables and colours its nodes in its own way.
//
//   PageStateMachine<Award> states_{Award::ON_THE_WAY, Award::CAN_GET, Award::GOT};
//   states_.visibleIn(get("Image_got"), {Award::GOT}).disabledIn(get<Button>("Button_get"), {Award::ON_THE_WAY});
//   states_.runState(award.state);
#pragma once

#include <map>

#include "base/log.h"
#include "engine/widgets/text.h"

namespace tarvo {

struct StateColor {
  Color text;
  std::optional<Color> outline = std::nullopt;  // none leaves the outline as it is
};

// A member of the view whose nodes it switches.
template <class State>
class PageStateMachine {
 public:
  using States = std::initializer_list<State>;

  PageStateMachine(States states) {
    for (const State state : states) states_[state];
  }

  // In all other states the node is hidden, or enabled.
  PageStateMachine& visibleIn(Node& node, States listed) {
    return record(listed, [&node](bool is_listed) { node.setVisible(is_listed); });
  }
  PageStateMachine& disabledIn(Widget& widget, States listed) {
    return record(listed, [&widget](bool is_listed) { widget.setEnabled(!is_listed); });
  }
  // Every state needs a colour.
  PageStateMachine& textColors(Text& text, const std::map<State, StateColor>& colors) {
    for (auto& [state, settings] : states_) {
      if (const auto found = colors.find(state); found != colors.end()) {
        settings.push_back([&text, color = found->second] { paint(text, color); });
      } else {
        logError("PageStateMachine: {} has no colour for state {}", text.path(), static_cast<int>(state));
      }
    }
    return *this;
  }

  void runState(State state) {
    const auto found = states_.find(state);
    if (found == states_.end()) return logError("PageStateMachine: no state {}", static_cast<int>(state));
    curr_state_ = state;
    for (const auto& apply : found->second) apply();
  }
  std::optional<State> currentState() const { return curr_state_; }

 private:
  using PageState = std::vector<std::function<void()>>;
  static constexpr double DEFAULT_OUTLINE = 2;

  PageStateMachine& record(States listed, const std::function<void(bool)>& apply) {
    for (auto& [state, settings] : states_) {
      settings.push_back([apply, is_listed = std::ranges::count(listed, state) > 0] { apply(is_listed); });
    }
    return *this;
  }

  static void paint(Text& text, const StateColor& color) {
    text.setTextColor(color.text);
    const double width = text.style().outline;
    if (color.outline) text.setOutline(width > 0 ? width : DEFAULT_OUTLINE, *color.outline);
  }

  std::map<State, PageState> states_;
  std::optional<State> curr_state_;
};

}  // namespace tarvo
