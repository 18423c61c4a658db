/*
 * Shows progress in three ways. ProgressBar slides a stencil along a bar to uncover its percent,
 * LoadingBarAgentEx adds a light and a flash to an engine LoadingBar, and HeroLoadingBar turns a
 * value and a limit into the percent of a styled bar. In the first two a change of the percent
 * also moves the light to the edge of the fill. The agent reads that edge from its bar, so the bar
 * has to be updated first.
 */
#include "ui/progress_bar.h"

#include "engine/sprite.h"

namespace tarvo {
namespace {

constexpr double LIGHT_FROM_PERCENT = 3;  // below this the light would hang over the bar's end
constexpr double FLASH_REST_SECONDS = 3;

NodePtr spriteOrNone(std::string_view path) { return path.empty() ? nullptr : makeNode<Sprite>(path); }

struct BarLook {
  HeroLoadingBar::Style style;
  std::string_view bar;
  std::string_view background;
  Size bar_size;
  Size background_size;
};

using enum HeroLoadingBar::Style;
constexpr BarLook DEFAULT_STYLE[] = {
    {HP_BAR, "#s_common2_ldb_hp.png", "#s_common2_ldb_hp_bg.png", {234, 7}, {235, 10}},
    {HP_SMALL_BAR, "#s_common2_ldb_hp_small2.png", "#s_common2_ldb_hp_bg1.png", {69, 6}, {70, 6}},
    {ENERGY_BAR, "#s_common2_ldb_energy.png", "#s_common2_ldb_energy_bg.png", {231, 6}, {235, 10}},
    {ENERGY_SMALL_BAR, "#s_common2_ldb_energy_small2.png", "#s_common2_ldb_energy_bg1.png", {68, 5}, {68, 5}},
};

}  // namespace

// With the bar as its own stencil both widths are equal, so `rest` in setPercent is 0.
ProgressBar::ProgressBar(std::string_view bar, std::string_view light)
    : ProgressBar(bar, bar, light, {.kind = Stencil::WINDOW}) {}

ProgressBar::ProgressBar(std::string_view bar, std::string_view stencil, std::string_view light, const Options& options)
    : ProgressBar(makeNode<Sprite>(bar), makeNode<Sprite>(stencil), spriteOrNone(light), options) {}

ProgressBar::ProgressBar(NodePtr bar, NodePtr stencil, NodePtr light, const Options& options)
    : bar_(std::move(bar)), stencil_(std::move(stencil)), light_(std::move(light)), options_(options) {
  auto& clip = add<ClippingNode>(stencil_);
  clip.setInverted(options.kind == Stencil::COVER);
  clip.setAlphaThreshold(0);
  clip.addChild(bar_);
  if (light_) addChild(light_);
  setPercent(0);
}

void ProgressBar::setPercent(double percent) {
  // A NaN fails the comparison and gives 0 too.
  curr_percent_ = percent > 0 ? std::min(percent, 100.0) : 0;
  const double len = bar_->width();
  const double filled = curr_percent_ / 100 * len;
  const double rest = (stencil_->width() - len + options_.stencil_offset) / 2;
  // For a bar and a stencil both 200 wide at 25 percent, `filled` is 50 and `rest` 0. A WINDOW
  // goes to -150 and shows the bar from -100 to -50; a COVER goes to 50 and hides it from -50 on.
  // A COVER 240 wide has a `rest` of 20, which keeps its left edge at -50.
  stencil_->setPositionX(rest + (options_.kind == Stencil::COVER ? filled : filled - len));
  if (!light_) return;
  light_->setPosition(options_.light_offset + Vec2{filled - len / 2, 0});
  light_->setVisible(curr_percent_ > LIGHT_FROM_PERCENT && curr_percent_ < 100);
}

LoadingBarAgentEx& LoadingBarAgentEx::create(LoadingBar& bar, std::string_view light) {
  // The earlier light is a child of the bar, not of its agent, so it has to be taken out before
  // another is added.
  if (const auto* earlier = bar.component<LoadingBarAgentEx>(); earlier && earlier->light()) {
    earlier->light()->removeFromParent();
  }
  return bar.addComponent<LoadingBarAgentEx>(bar, spriteOrNone(light));
}

LoadingBarAgentEx::LoadingBarAgentEx(LoadingBar& bar, NodePtr light)
    : bar_(bar), sp_light_(std::move(light)), percent_(bar.percent()) {
  if (sp_light_) bar_.addChild(sp_light_);
  updateLight();
}

void LoadingBarAgentEx::setPercent(double percent) {
  bar_.setPercent(percent);
  percent_ = percent;
  updateLight();
  // The handler comes last, so it finds the bar and the light at the new percent. The flash of
  // flashOnEachFill depends on this, as it measures the filled part.
  percent_chg_handler_(percent);
}

void LoadingBarAgentEx::setLightEnabled(bool enabled) {
  light_enabled_ = enabled;
  updateLight();
}

void LoadingBarAgentEx::addPercentChgHandler(const Owner& owner, std::function<void(double)> handler) {
  // There is one slot: a new handler replaces the last, and flashOnEachFill takes the same slot.
  percent_chg_handler_ = {owner, std::move(handler)};
}

void LoadingBarAgentEx::updateLight() {
  if (!sp_light_) return;
  sp_light_->setVisible(light_enabled_ && percent_ >= LIGHT_FROM_PERCENT && percent_ < 100);
  sp_light_->setPosition(bar_.filledBox().right(), bar_.height() / 2);
}

void LoadingBarAgentEx::flashOnEachFill(const Owner& owner, std::string_view picture) {
  addPercentChgHandler(owner, [this, picture = std::string(picture)](double) {
    auto flash = makeNode<Sprite>(picture);
    flash->setBlend(Blend::ADDITIVE);
    flash->setOpacity(192);
    playFlashAnim(flash);
  });
}

void LoadingBarAgentEx::playFlashAnim(NodePtr flash, double speed) {
  // One flash runs at a time. A null flash or a speed of 0 or less just stops the current one.
  if (flash_anim_node_) std::exchange(flash_anim_node_, nullptr)->removeFromParent();
  if (!flash || speed <= 0) return;
  const Rect filled = bar_.filledBox();
  // The panel cuts the flash off at the fill as it is now; it does not grow with later changes of
  // the percent.
  flash_anim_node_ = makeNode<Panel>(filled.size());
  flash_anim_node_->setClipsChildren(true);
  flash_anim_node_->setPosition(filled.origin());
  flash_anim_node_->addChild(flash);
  bar_.addChild(flash_anim_node_);

  const double width = flash->width() * flash->scaleX();
  // The flash starts and ends just outside the panel, so it is out of sight while it rests. One 40
  // wide with a centred anchor goes from -20 to 120 over a fill of 100, which takes 0.35 seconds
  // at a speed of 400.
  const Vec2 start{-(1 - flash->anchor().x) * width, filled.height / 2};
  const Vec2 end{filled.width + flash->anchor().x * width, start.y};
  using namespace action;
  flash->setPosition(start);
  flash->runAction(
      repeatForever(sequence({moveTo((end.x - start.x) / speed, end), moveTo(0, start), delay(FLASH_REST_SECONDS)})));
}

void HeroLoadingBar::setStyle(Style style) {
  const auto look = std::ranges::find(DEFAULT_STYLE, style, &BarLook::style);
  if (look == std::end(DEFAULT_STYLE)) return;
  ui_loading_bar_->setBarImage(look->bar);
  ui_loading_bar_->setSize(look->bar_size);
  bar_bg_->setImage(look->background);
  bar_bg_->setSize(look->background_size);
  doCellSize(look->background_size);
}

void HeroLoadingBar::setValue(double value, std::optional<double> limit) {
  value_ = value;
  // The limit is kept for later calls: 30 of 120 shows 25 percent, and a following 60 without a
  // limit shows 50.
  limit_ = limit.value_or(limit_);
  ui_loading_bar_->setPercent(getPercent());
}

}  // namespace tarvo
