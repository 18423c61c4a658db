/*
 * Runs a bar of tab buttons over pages of which one is shown at a time. Both forms of addTab end
 * in add, which stores the button with its maker and sends its taps to select. There the gate is
 * asked, the page is made if it does not exist yet, and the buttons and pages are switched before
 * the callback runs. Tabs are not removed, so an index stays good once given out.
 */
#include "ui/tab_pages.h"

#include <algorithm>

#include "base/log.h"
#include "engine/widgets/box.h"
#include "engine/widgets/image.h"
#include "engine/widgets/placement.h"

namespace tarvo {
namespace {

constexpr std::string_view RED_DOT = "art_res/ui/red_dot.png";
constexpr double DOT_SIDE = 24;
constexpr double DOT_INSET = 8;

}  // namespace

TabPages::TabPages(const Owner& owner, Node& bar, Node& holder, Button* model)
    : owner_(owner), bar_(bar), holder_(holder), model_(model) {
  if (model_) model_->setVisible(false);
}

int TabPages::addTab(std::string title, Maker make) {
  if (!model_) {
    logError("Tabs of {} have no model to copy", bar_.name());
    return -1;
  }
  const auto button = model_->cloneAs<Button>();
  button->setVisible(true);
  if (auto* placement = button->component<Placement>()) placement->x = placement->y = std::nullopt;  // the bar's
  button->setTitle(std::move(title));
  button->setName(fmt::format("Button_Tab{}", size() + 1));
  bar_.addChild(button);
  const int index = add(*button, std::move(make));
  // Fitting divides by the number of stored tabs, so it has to follow add.
  fitTabs();
  return index;
}

// Copies that would overrun a row of a fixed width share it, so that the last tab stays inside the dialog's frame.
void TabPages::fitTabs() {
  const auto* row = dynamic_cast<const Box*>(&bar_);
  if (!row || row->rules().flow != Box::Flow::ROW) return;
  const double count = static_cast<double>(tabs_.size());
  // With an inner width of 600 and gaps of 10, four tabs get (600 - 30) / 4 = 142.5 each if the
  // model is wider than that. Three would have 193.3, so a model of 160 keeps its width.
  const double width = std::min(model_->width(), (row->innerSize().width - row->rules().gap.x * (count - 1)) / count);
  for (Tab& tab : tabs_) {
    if (tab.button->width() == width) continue;
    tab.button->setWidth(width);
    // The dot's place was worked out from the old width and has to move with the corner.
    if (tab.dot) tab.dot->setPosition(width - DOT_INSET, tab.button->height() - DOT_INSET);
  }
}

int TabPages::addTab(Button& tab, Maker make) { return add(tab, std::move(make)); }

int TabPages::add(Button& button, Maker make) {
  const int index = size();
  tabs_.push_back({&button, std::move(make)});
  button.setSelected(false);
  // The handler keeps `this`, so this object has to stay at its address while the buttons can be
  // tapped.
  button.onTap(owner_, [this, index] { select(index); });
  return index;
}

void TabPages::select(int index) {
  if (index < 0 || index >= size() || selected_ == index) return;
  if (gate_ && !gate_(index)) return;
  // This reference points into the vector and is still used after make(), so a maker must not add
  // tabs here.
  Tab& chosen = tabs_[static_cast<size_t>(index)];
  if (!chosen.page) {
    chosen.page = chosen.make();
    chosen.page->setSize(holder_.size());
    holder_.addChild(chosen.page);
  }
  // Set before the callback, which can therefore read the new index from selected().
  selected_ = index;
  for (Tab& each : tabs_) {
    each.button->setSelected(&each == &chosen);
    if (each.page) each.page->setVisible(&each == &chosen);
  }
  on_select_(index);
}

void TabPages::setRedDot(int index, bool shown) {
  // An index out of range throws here, whereas select ignores it.
  Tab& tab = tabs_.at(static_cast<size_t>(index));
  if (!tab.dot && shown) {
    tab.dot = &tab.button->add<Image>(std::string(RED_DOT));
    tab.dot->setSize({DOT_SIDE, DOT_SIDE});
    tab.dot->setAnchor({0.5, 0.5});
    tab.dot->setPosition(tab.button->width() - DOT_INSET, tab.button->height() - DOT_INSET);
  }
  if (tab.dot) tab.dot->setVisible(shown);
}

bool TabPages::hasRedDot(int index) const {
  const Tab& tab = tabs_.at(static_cast<size_t>(index));
  return tab.dot && tab.dot->isVisible();
}

TabPages& TabbedDialogBase::tabs() {
  if (!tabs_) tabs_.emplace(*this, get("Panel_Tabs"), get("Panel_Page"), &get<Button>("Button_TabModel"));
  return *tabs_;
}

void TabbedDialogBase::setTitle(std::string title) { get<Text>("Text_Title").setText(std::move(title)); }

}  // namespace tarvo
