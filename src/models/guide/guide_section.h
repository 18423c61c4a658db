// One section of the guide: an ordered run of steps from the guide table, and which of them is current.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "config/tables/guide_config.h"

namespace tarvo {

inline constexpr int FIRST_OPTIONAL_SECTION = 101;
inline constexpr int FIRST_CHAIN_SECTION = 201;

enum class GuideRange { MAIN, OPTIONAL, CHAIN };
GuideRange rangeOf(int section_id);

class GuideSection {
 public:
  explicit GuideSection(std::vector<GuideStep> steps);

  int id() const { return id_; }
  const std::vector<GuideStep>& steps() const { return guide_list_; }
  // Null once past the last step.
  const GuideStep* getCurGuide() const;
  bool isCompleted() const { return current_ >= guide_list_.size(); }
  // Has closed a step and has more to show.
  bool isActiveSection() const { return current_ > 0 && !isCompleted(); }
  // Asked just before the step being closed is passed.
  bool shouldSave() const;

  // Passes the current step, and those that their condition skips.
  void nextGuide();
  void skip(int steps) { current_ += steps; }
  // Puts in front the step that leads from the home scene to this section's first view.
  void makeUp(std::string_view top_view);
  // Back to the step that leads to the lost battle.
  void rollbackPve();

 private:
  int id_ = 0;
  std::vector<GuideStep> guide_list_;
  size_t current_ = 0;
};

// The section's first step, if the table has that section.
std::optional<GuideSection> loadSection(int id);

}  // namespace tarvo
