/*
 * Fills item slots and handles their touches, glow overlays, tips and reward animation. Setting
 * data stores a copy of the item first, then draws count, frame, icon and effects from it; the
 * reward slot adds its marks last. A press opens the tips, which hang on the running scene and not
 * on the slot, so the slot has to close them itself when the touch ends, when it is emptied and
 * when it leaves. The count label is shared between the plain text and the rolling number, and the
 * plain text is what remains.
 */
#include "ui/items/item_cell.h"

#include "base/log.h"
#include "config/card_lookups.h"
#include "config/id_ranges.h"
#include "engine/director.h"
#include "models/deck/display_routes.h"
#include "ui/icons.h"
#include "ui/node_helpers.h"
#include "ui/text_effects.h"

namespace tarvo {
namespace {

// `behind` is a minimum: playSingleEffectNode ORs it with the caller's wish, so a caller can send
// a glow to the back but cannot bring SUN_LIGHT to the front.
struct EffectLook {
  std::string_view layout;
  bool behind;
};

// The combined number and NONE have no look; the combined one must go through singlesOf first.
std::optional<EffectLook> lookOf(int effect) {
  if (effect == ItemEffectCell::ROLL_LIGHT) return EffectLook{"Effect/BagCell_0.csb", false};
  if (effect == ItemEffectCell::FLASH) return EffectLook{"Effect/BagCell_2.csb", false};
  if (effect == ItemEffectCell::SUN_LIGHT) return EffectLook{"Effect/BagCell_1.csb", true};
  return std::nullopt;
}

// Splits the combined number, so 3 becomes {1, 2} and any other number stays as it is. effects_
// holds single numbers only, which lets the two halves be replaced or removed separately.
std::vector<int> singlesOf(int effect) {
  if (effect == ItemEffectCell::ROLL_LIGHT_AND_FLASH) return {ItemEffectCell::ROLL_LIGHT, ItemEffectCell::FLASH};
  return {effect};
}

void showQuality(Panel& frame, Panel* background, int quality) {
  // There are pictures for 0 to 4 in use here: a quality of 7 shows frame 4, and -1 shows frame 0.
  quality = std::clamp(quality, 0, 4);
  frame.setImage(fmt::format("#s_common_item_frame_{}.png", quality));
  if (background) background->setImage(fmt::format("#s_common_item_bg_{}.png", quality));
}

// Heroes and lords have a screen of their own in place of tips.
std::optional<ViewRequest> displayOf(const BagItemVO& item) {
  const int card_id = item.cardId().value_or(0);
  if (utils::isLairdIdRange(card_id)) return LAIRD_DISPLAY_LAYER.with({card_id});
  if (utils::isHeroIdRange(card_id)) return HERO_DISPLAY_LAYER.with({card_id});
  return std::nullopt;
}

// Climbs to the ancestor directly below the root of the tree, since that one's z order decides how
// the whole layer is stacked. A node that is itself the root gives its own.
int layerPriorityOf(const Node& node) {
  const Node* layer = &node;
  while (layer->parent() && layer->parent()->parent()) layer = layer->parent();
  return layer->zOrder();
}

}  // namespace

// ItemEffectCell

void ItemEffectCell::defaultEffectPlay(const ItemInfoRow& item, Vec2 offset) {
  playItemEffect(item.item_effect, false, offset);
}

std::vector<Node*> ItemEffectCell::playItemEffect(int effect, bool behind, Vec2 offset) {
  std::vector<Node*> overlays;
  for (const int single : singlesOf(effect)) {
    if (Node* overlay = playSingleEffectNode(single, behind, offset)) overlays.push_back(overlay);
  }
  return overlays;
}

Node* ItemEffectCell::playSingleEffectNode(int effect, bool behind, Vec2 offset) {
  const auto look = lookOf(effect);
  if (!look) return nullptr;
  if (effects_.contains(effect)) logWarn("ItemEffectCell playSingleEffectNode Fail, already have this effect");
  // A repeated effect is logged but still replaced. Without this removal the new entry would
  // overwrite the old one in effects_, and the old overlay would stay in the tree with nothing
  // left to remove it by.
  removeSingleEffectByEffectIndex(effect);
  Node& root = *getResourceNode();
  Node& overlay =
      utils::addNode(look->layout, root,
                     {.behind = behind || look->behind, .animation = "action", .name = getSingleEffectName(effect)});
  overlay.setPosition(root.center() + offset);
  effects_[effect] = overlay.shared_from_this();
  return &overlay;
}

void ItemEffectCell::removeAllEffect() {
  for (const auto& [effect, overlay] : std::exchange(effects_, {})) overlay->removeFromParent();
}

void ItemEffectCell::removeEffectByEffectIndex(int effect) {
  for (const int single : singlesOf(effect)) removeSingleEffectByEffectIndex(single);
}

void ItemEffectCell::removeSingleEffectByEffectIndex(int effect) {
  // extract() gives an empty handle for a number that is not playing, so removing it does nothing.
  if (const auto entry = effects_.extract(effect)) entry.mapped()->removeFromParent();
}

std::string ItemEffectCell::getSingleEffectName(int effect) { return fmt::format("__utils_addNode_{}", effect); }

// ItemTips

void ItemTips::setData(const ItemInfoRow& item) {
  utils::addItemIcon(get("Panel_Icon"), item);
  showQuality(get<Panel>("Image_IconFrame"), &get<Panel>("Spr_bg"), item.item_quality);
  get<Text>("Text_ItemName").setTextColor(itemNameColor(item.item_quality));
  const auto show = [this](std::string_view label, const std::string& words) {
    get<Text>(label).setText(words);
    get(label).setVisible(!words.empty());
  };
  show("Text_ItemName", item.item_name);
  show("Text_ItemUsage", item.use_des);
  show("Text_ItemSource", item.source_des);
  show("Text_ItemDesc", item.item_des);
}

void ItemTips::starView(Vec2 pos, const ItemInfoRow& item, int priority) {
  setData(item);
  const Size window = director().visibleSize();
  setName("ItemTips");
  // Each coordinate is capped at the window's size less the tips' own: in a window 1000 wide, tips
  // 300 wide that are asked for at 900 go to 700.
  setPosition(std::min(pos.x, window.width - width()), std::min(pos.y, window.height - height()));
  runningScene().addChild(shared_from_this(), priority);
}

// ItemCell

void ItemCell::onCreate() {
  if (!parentView()) setAnchor({0.5, 0.5});
  // Touches pass on to what lies below, so a list can be dragged by a finger that landed on a
  // slot.
  image_bg_->onTouch(*this, [this](const TouchEvent& event) { onPress(event); }).setSwallowTouches(false);
  container_->setVisible(false);
}

void ItemCell::onExit() {
  // The tips are a child of the scene and would stay on screen after the slot is gone.
  closeTips();
  ItemEffectCell::onExit();
}

void ItemCell::setData(const BagItemVO& item, bool keep_effects, Vec2 effect_offset) {
  data_ = item;
  container_->setVisible(true);
  icon_->removeAllChildren();
  // Reads data_, so it must come after the assignment above.
  showCount();
  showQuality(*frame_, tryGet<Panel>("Spr_bg"), item.qualityItem());
  if (auto* name = tryGet<Text>("Text_Name")) name->setText(item.config ? item.config->item_name : "");
  // Comes before the config check, so that an item without a config row also loses the former
  // item's glow. Such an item still gets its count and frame, but no icon.
  if (!keep_effects) removeAllEffect();
  if (!item.config) return;
  utils::addItemIcon(*icon_, *item.config);
  if (!keep_effects) defaultEffectPlay(*item.config, effect_offset);
}

void ItemCell::clearData() {
  data_.reset();
  container_->setVisible(false);
  removeAllEffect();
  closeTips();
}

void ItemCell::showCount() {
  // Stops a number still rolling from playNumScroll, which would otherwise write over the text set
  // here. A count of 3 with a need of 10 reads "3/10"; with no need, 3 reads "3" and 0 leaves the
  // label blank.
  text_count_->unscheduleUpdate();
  if (!data_) return;
  if (data_->need_count != 0) return text_count_->setText(fmt::format("{}/{}", data_->count, data_->need_count));
  text_count_->setText(data_->count > 0 ? std::to_string(data_->count) : "");
}

void ItemCell::setNameVisible(bool visible) {
  if (Node* name = tryGet("Text_Name")) name->setVisible(visible);
}

void ItemCell::showTips() {
  if (!data_ || !data_->config || tips_ || displayOf(*data_)) return;
  tips_ = makeNode<ItemTips>();
  // The tips take at least the modal priority, or that of the slot's own layer if it is higher, so
  // that they do not end up under the screen they belong to.
  tips_->starView(image_bg_->toWorld({0, image_bg_->height()}), *data_->config,
                  std::max(DISPLAY_PRIORITY::MODAL_LAYER, layerPriorityOf(*this)));
}

void ItemCell::closeTips() {
  if (tips_) std::exchange(tips_, nullptr)->removeFromParent();
}

// With no targets every point passes. A target that has since been destroyed no longer restricts
// anything.
bool ItemCell::isContainsPoint(Vec2 world) const {
  return std::ranges::all_of(check_rect_targets_, [world](const std::weak_ptr<Node>& target) {
    const NodePtr node = target.lock();
    return !node || node->hitTest(world);
  });
}

void ItemCell::setClickHandler(const Owner& owner, std::function<void(ItemCell&)> handler) {
  if (!handler) logWarn("BagCell setClickHandler Fail, handler is empty");
  if (click_handler_) logWarn("BagCell setClickHandler Fail, clickHandler is not empty");
  // The warnings above do not stop the call: the new handler replaces the old one even when it is
  // empty.
  click_handler_ = {owner, std::move(handler)};
}

void ItemCell::removeClickHandler() {
  if (!click_handler_) logWarn("BagCell removeClickHandler Fail, clickHandler is Empty");
  click_handler_ = {};
}

// BEGAN arms the click, small movements leave it armed, and a drag or a cancelled touch disarms it
// and closes the tips. An ENDED after a drag therefore finds is_click_ false and does not count as
// a tap.
void ItemCell::onPress(const TouchEvent& event) {
  if (!data_) return;
  if (event.phase == TouchPhase::BEGAN) {
    is_click_ = true;
    if (tips_enabled_ && isContainsPoint(event.touch.start)) showTips();
    return;
  }
  if (event.phase == TouchPhase::MOVED && !isDrag(event.touch)) return;
  // click() must run before closeTips(), because it looks at tips_ to see whether tips were open
  // during this press. data_ is known to be set here, which click() relies on.
  if (std::exchange(is_click_, false) && event.phase == TouchPhase::ENDED) click();
  closeTips();
}

void ItemCell::click() {
  if (click_handler_) return click_handler_(*this);
  if (const auto display = displayOf(*data_); display && !tips_) openView(*display);
}

// ItemAnimationCell

void ItemAnimationCell::onCreate() {
  ItemCell::onCreate();
  // A layout without this event cannot report its progress; play() then runs its callback at once.
  if (!timeline().hasEvent("next")) return;
  timeline().onEvent("next", *this, [this] {
    playNumScroll();
    // Taken out before it is called, so the callback can start another play() and its new on_next_
    // is not wiped afterwards.
    std::exchange(on_next_, {})();
  });
}

void ItemAnimationCell::setData(const BagItemVO& item, bool keep_effects, Vec2 effect_offset) {
  ItemCell::setData(item, keep_effects, effect_offset);
  showMarks();
}

void ItemAnimationCell::setShowHeroTry(bool shown) {
  show_hero_try_ = shown;
  if (getData()) showMarks();
}

void ItemAnimationCell::showMarks() {
  const BagItemVO& item = *getData();
  // Returns the mark only when it is both shown and present in the layout, so the blocks below
  // fill in visible marks only. That also means best_lv is read only when it has a value.
  const auto show = [this](std::string_view name, bool shown) {
    Panel* mark = tryGet<Panel>(name);
    if (mark) mark->setVisible(shown);
    return shown ? mark : nullptr;
  };
  show("Sprite_extra", item.is_extra);
  if (const Panel* vip = show("Image_p_vip", item.is_vip && !item.is_extra)) {
    if (auto* rate = vip->find<Text>("BFL_vip_level")) rate->setText(fmt::format("x{}", item.vip_rate));
  }
  if (Panel* best = show("Sprite_best", item.best_lv.has_value())) {
    // The plain label for 0, and for a place that has no picture of its own.
    const std::string numbered = fmt::format("s_item_label_b{}.png", *item.best_lv);
    best->setImage(*item.best_lv > 0 && pictures().has(numbered) ? numbered : "s_item_label_b.png");
  }
  show("Image_hero_try", show_hero_try_ && item.cardId() && utils::isHeroCanPlayTryGame(*item.cardId()));
}

void ItemAnimationCell::play(Callback<> on_next) {
  if (!timeline().hasEvent("next")) return on_next();
  on_next_ = std::move(on_next);
  timeline().play("action");
}

void ItemAnimationCell::playNumScroll() {
  const BagItemVO* item = getData();
  // A count of 1 or 2 is left standing as it is. Above that the step is a fifteenth of the count:
  // 30 rolls by 2, and 3 by 0.2. At the end showCount() puts back the proper form, such as "3/10".
  if (!item || item->count <= 2) return;
  utils::makeUpdateScrollText(*text_count_, {.to = static_cast<double>(item->count),
                                             .step = std::max(item->count / 15.0, 0.2),
                                             .on_end = [this] { showCount(); }});
}

void ItemAnimationCell::holdBeforePlay() {
  if (timeline().hasAnimations()) timeline().gotoFrameAndPause(1);
}

// Dropping the callback keeps a play that is cut short from starting the next slot, and
// showCount() ends a number that is still rolling.
void ItemAnimationCell::stop() {
  on_next_ = {};
  if (timeline().hasAnimations()) timeline().gotoFrameAndPause(0);
  showCount();
}

ItemAnimationCell& utils::setItemCell(Node& holder, const BagItemVO& item) {
  holder.removeAllChildren();
  auto& cell = holder.add<ItemAnimationCell>();
  const double room = std::min(holder.width(), holder.height());
  // A holder of 42.5 by 100 gives a scale of 0.5, while one of 200 by 200 keeps the slot at 1. A
  // holder without a size leaves the scale alone.
  if (room > 0) cell.setScale(std::min(1.0, room / ItemCell::SIDE));
  cell.setPosition(holder.center());
  cell.setData(item);
  return cell;
}

}  // namespace tarvo
