/*
 * Walks through one section of the guide, a list of steps with an index to the current one.
 * loadSection() builds it from the config, makeUp() may put a step in front, and nextGuide() moves
 * on, skipping where a step's condition already holds.
 */
#include "models/guide/guide_section.h"

#include <fmt/format.h>

#include "base/strings.h"
#include "config/config_reader.h"
#include "config/tables/guide_auto_config.h"
#include "models/deck/deck_proxy.h"

namespace tarvo {
namespace {

constexpr int MOST_SKIPS = 100;
constexpr std::string_view SKIP_OPEN = "skip(";

// Every card that the player has is in the deck.
bool noIdleCard() {
  const DeckProxy& deck = retrieveDeckProxy();
  return deck.getCardLibrary(0, 0).size() <= deck.getCurrDeckList().size();
}

bool holds(std::string_view condition) { return condition == "no_idle_card" && noIdleCard(); }

// The n of "skip(n)", or nothing for a remainder that is not one.
std::optional<int> skipCount(std::string_view remainder) {
  if (!remainder.starts_with(SKIP_OPEN) || !remainder.ends_with(')')) return std::nullopt;
  // For "skip(3)" this cuts 7 - 5 - 1 = 1 character, the "3". Both ends were checked above, so the
  // length cannot go below zero.
  const std::optional<int> count =
      parseNumber<int>(remainder.substr(SKIP_OPEN.size(), remainder.size() - SKIP_OPEN.size() - 1));
  return count && *count > 0 ? count : std::nullopt;
}

}  // namespace

GuideRange rangeOf(int section_id) {
  if (section_id >= FIRST_CHAIN_SECTION) return GuideRange::CHAIN;
  return section_id >= FIRST_OPTIONAL_SECTION ? GuideRange::OPTIONAL : GuideRange::MAIN;
}

// id_ must be declared before guide_list_, since it reads the steps before they are moved away.
GuideSection::GuideSection(std::vector<GuideStep> steps)
    : id_(steps.empty() ? 0 : steps.front().id), guide_list_(std::move(steps)) {}

const GuideStep* GuideSection::getCurGuide() const { return isCompleted() ? nullptr : &guide_list_[current_]; }

bool GuideSection::shouldSave() const {
  return current_ + 1 >= guide_list_.size() || (!isCompleted() && guide_list_[current_].finish == 1);
}

// After one step forward, a step with "no_idle_card:skip(2)" skips 2 more if no card is idle, and
// the step reached is tested in turn. An unknown condition or a malformed skip leaves the step
// current.
void GuideSection::nextGuide() {
  ++current_;
  for (int tests = 0; tests < MOST_SKIPS; ++tests) {
    const GuideStep* step = getCurGuide();
    if (!step) return;
    const std::string_view condition = step->next_condition;
    const size_t colon = condition.find(':');
    if (colon == std::string_view::npos || !holds(condition.substr(0, colon))) return;
    const std::optional<int> count = skipCount(condition.substr(colon + 1));
    if (!count) return;
    skip(*count);
  }
}

void GuideSection::makeUp(std::string_view top_view) {
  if (guide_list_.empty() || top_view != "HomeScene") return;
  const GuideStep* lead_in =
      configReader().read(GUIDE_AUTO_CONFIG, fmt::format("{}_{}", top_view, guide_list_.front().uiid));
  // The index stays put, so a section still at its start begins with the lead-in; id_ keeps the
  // original first step's id.
  if (lead_in) guide_list_.insert(guide_list_.begin(), *lead_in);
}

void GuideSection::rollbackPve() {
  const auto leads_to_battle = [](const GuideStep& step) {
    return step.uiid == "BigMapScene" || step.uiid == "HeroBattleLevelLayer";
  };
  const auto found = std::ranges::find_if(guide_list_, leads_to_battle);
  current_ = found == guide_list_.end() ? 0 : static_cast<size_t>(found - guide_list_.begin());
}

std::optional<GuideSection> loadSection(int id) {
  const std::vector<GuideStep>* steps = configReader().read(GUIDE_CONFIG, id);
  if (!steps || steps->empty()) return std::nullopt;
  return GuideSection(*steps);
}

}  // namespace tarvo
