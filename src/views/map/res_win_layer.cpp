/*
 * Shows what a won fight brought in and holds the player there until a button is pressed.
 * startView fills either the item list or the resource slots, then the experience texts, and
 * starts the animation, whose timeline events set off the resource counts and the hero list. step_
 * records how far this has got, so that onSkip can complete just what is left, while anim_finish_
 * turns a press from skipping into leaving.
 */
#include "views/map/res_win_layer.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "config/client_localize.h"
#include "config/economy_codes.h"
#include "config/game_codes.h"
#include "engine/action.h"
#include "engine/widgets/text.h"
#include "models/map/big_map_proxy.h"
#include "ui/icons.h"
#include "ui/items/item_cell.h"
#include "ui/lists/scroll_cell_lists.h"

namespace tarvo::map {
namespace {

// The slots are numbered 0 to 3 in the layout's node names, so a higher count needs matching nodes
// there.
constexpr int RES_SLOTS = 4;
constexpr double BUTTON_FADE = 0.2;
// The resources shown in the slots, in their order; other items won are not shown.
constexpr std::array SHOWN_RESOURCES{ITEM_ID_GOLD,    ITEM_ID_WOOD,           ITEM_ID_CUP,
                                     ITEM_ID_CRYSTAL, ITEM_ID_TREASURE_STORE, ITEM_ID_IRON,
                                     ITEM_ID_FOOD,    ITEM_ID_DIAMOND,        ITEM_ID_WAR_COIN};

// About nineteen UI steps for any amount, and never less than a half each.
double countStep(double total) { return std::max(total / 19, 0.5); }

// Rounds down, so a count moving in half steps shows 1 at 1.5 and reaches a number only when the
// count does.
std::string wholeNumber(double value) { return std::to_string(std::lround(std::floor(value))); }

}  // namespace

void ResWinLayer::onCreate() {
  FightWinBaseLayer::onCreate();
  onTap("UI_Layer", [this] {
    if (!anim_finish_) skipToEnd();
  });
  onTap("Button_Confirm", [this] { confirmClick(false); });
  onTap("Button_Defence", [this] { confirmClick(true); });
  timeline().onAnyEvent(*this, [this](const std::string& event) { onFrameEvent(event); });
  step_ = ANIM_STEP::UI;
  anim_finish_ = false;
}

void ResWinLayer::startView(const ResWinArgs& args) {
  params_ = args;
  const bool items_only = args.point_type == POINT_TYPE_ENEMY || args.point_type == POINT_TYPE_OUR;
  get("Panel_ResAward").setVisible(!items_only);
  get("Panel_Award").setVisible(items_only);
  if (items_only) {
    if (!args.item_list.empty()) ScrollItemList<>::on(get("Panel_Items")).reload(args.item_list);
  } else {
    fillResources(args);
  }
  const std::string exp_text = tr("PLAYER_EXP_ADD");
  get<Text>("Text_Exp").setText(exp_text + "0");
  // Only registered here; playScrollExp starts it once the hero list has played, and until then
  // the label keeps the 0 set above.
  addCountUp(get<Text>("Text_Exp"), {.to = static_cast<double>(args.player_exp),
                                     .format = [exp_text](double value) { return exp_text + wholeNumber(value); },
                                     .step = countStep(args.player_exp)});
  fillHeroExpList(args.exp_list);
  showWithLayer();
  get("Button_Confirm").setVisible(false);
  get("Button_Defence").setVisible(false);
  if (!args.show_defence_btn) get("Button_Confirm").setPositionX(ALONE_CONFIRM_X);
  playResult({.count_after_start = false, .leave_on_tap = false});
}

// Each kind takes the next free slot, the growth first; the slots left over hide their backgrounds.
void ResWinLayer::fillResources(const ResWinArgs& args) {
  // The size of res_ is the next slot, so a kind with no count leaves no gap: growth, 500 gold, 0
  // wood and 20 cups fill slots 0, 1 and 2, and slot 3 loses its background. The label stays blank
  // until its count starts or a skip writes the total.
  const auto fill = [&](int item_id, int count, NumberFormat format) {
    const int slot = static_cast<int>(res_.size());
    if (slot >= RES_SLOTS || count <= 0) return;
    utils::setItemSprite(get<Image>(fmt::format("Text_Resource_Icon_{}", slot)), item_id);
    Text& label = get<Text>(fmt::format("Text_Resource_{}", slot));
    label.setText("");
    res_.push_back({&label, {.to = static_cast<double>(count), .format = std::move(format), .step = countStep(count)}});
  };
  if (args.grow_item) fill(args.grow_item->item_id, args.grow_item->count, "%d" + tr("BIG_MAP_PER_HOUR"));
  // The order here decides who is dropped when slots run out: with growth, gold, wood, cups and
  // crystal, the crystal finds no slot.
  for (const int kind : SHOWN_RESOURCES) {
    const auto found = std::ranges::find(args.item_list, kind, &BagItemVO::item_id);
    // In the short form: 12345 shows as 12k.
    if (found != args.item_list.end()) {
      fill(kind, found->count, NumberFormat([](double value) { return utils::numberConversion(value, true); }));
    }
  }
  for (int empty = static_cast<int>(res_.size()); empty < RES_SLOTS; ++empty) {
    get(fmt::format("Text_Resource_Bg_{}", empty)).setVisible(false);
  }
}

// A skip plays `repeat` at once, so that the events after it never come.
void ResWinLayer::onFrameEvent(const std::string& event) {
  if (anim_finish_) return;
  if (event == "showdd") {
    playDotsAndHeroLight();
  } else if (event == "showres") {
    step_ = ANIM_STEP::RES;
    startResources();
  } else if (event == "showexplist") {
    step_ = ANIM_STEP::RES;
    playExpList();
  }
}

// They count together, each on its own; the layer lets touches through to the screen's own.
void ResWinLayer::startResources() {
  // A repeated event must not start a second counter. A null res_counts_ also tells onSkip that
  // nothing has begun counting.
  if (res_counts_ || res_.empty()) return;
  res_counts_ = &add<CountUpLayer>();
  res_counts_->setSkipOnTap(false);
  for (const ResCount& each : res_) res_counts_->add(*each.label, each.number);
  res_counts_->start();
}

void ResWinLayer::playExpList() {
  playHeroExpList([this] { playScrollExp(); });
}

void ResWinLayer::playScrollExp() {
  step_ = ANIM_STEP::PLAYER_EXP;
  startCountUps();
}

// The exchange lets the buttons fade in once, and not at all after a skip has already shown them.
void ResWinLayer::onResultShown() {
  if (!std::exchange(anim_finish_, true)) showButtons(true);
}

void ResWinLayer::onSkip() {
  // These comparisons rely on ANIM_STEP being declared in playing order. With no counter yet, the
  // totals are written straight into the blank labels.
  if (step_ <= ANIM_STEP::RES) {
    if (res_counts_) {
      res_counts_->skip();
    } else {
      for (const ResCount& each : res_) each.label->setText(each.number.format(each.number.to));
    }
    finishHeroExpList();
  }
  if (step_ < ANIM_STEP::SHOW_BTN) showButtons(false);
  anim_finish_ = true;
}

void ResWinLayer::showButtons(bool fade) {
  step_ = ANIM_STEP::SHOW_BTN;
  for (const bool defence : {false, true}) {
    Node& button = get(defence ? "Button_Defence" : "Button_Confirm");
    if (defence && !params_.show_defence_btn) continue;
    // Ends a fade still running, which would otherwise go on changing the opacity set below.
    button.stopAllActions();
    button.setVisible(true);
    button.setOpacity(fade ? 0 : OPAQUE);
    if (fade) button.runAction(action::fadeIn(BUTTON_FADE));
  }
}

void ResWinLayer::confirmClick(bool defence) { anim_finish_ ? nextView(defence) : skipToEnd(); }

// The defence preview opens once the map is on screen again.
void ResWinLayer::nextView(bool defence) {
  if (defence && params_.map_id > 0) retrieveBigMapProxy().reqDefenceInfoAndAutoOpenLayer(params_.map_id);
  fight::leaveFight(params_.next_view);
  close();
}

}  // namespace tarvo::map
