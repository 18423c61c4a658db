#include "ui/tab_pages.h"

#include "base/log.h"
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
  return add(*button, std::move(make));
}

int TabPages::addTab(Button& tab, Maker make) { return add(tab, std::move(make)); }

int TabPages::add(Button& button, Maker make) {
  const int index = size();
  tabs_.push_back({&button, std::move(make)});
  button.setSelected(false);
  button.onTap(owner_, [this, index] { select(index); });
  return index;
}

void TabPages::select(int index) {
  if (index < 0 || index >= size() || selected_ == index) return;
  if (gate_ && !gate_(index)) return;
  Tab& chosen = tabs_[static_cast<size_t>(index)];
  if (!chosen.page) {
    chosen.page = chosen.make();
    chosen.page->setSize(holder_.size());
    holder_.addChild(chosen.page);
  }
  selected_ = index;
  for (Tab& each : tabs_) {
    each.button->setSelected(&each == &chosen);
    if (each.page) each.page->setVisible(&each == &chosen);
  }
  on_select_(index);
}

void TabPages::setRedDot(int index, bool shown) {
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
