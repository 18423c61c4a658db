/*
 * Runs a victory screen as a chain in which the end of each step starts the next. Starting the
 * view fills the widgets and plays the timeline, whose events set off the lights and then the
 * items; after those come the cards' experience, the player's count-up and the confirm button. The
 * current step is recorded as the chain moves, so that a skip completes just what is still open. A
 * separate finished flag decides whether a tap on the button skips or leaves.
 */
#include "views/map/challenge_win_layer.h"

#include <algorithm>
#include <cmath>

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "engine/action.h"
#include "models/bag/bag_proxy.h"
#include "models/deck/deck_proxy.h"
#include "models/screens/reveal_queue.h"
#include "ui/items/item_lists.h"
#include "ui/text_effects.h"

namespace tarvo::map {
namespace {

// A whole number more than a nineteenth of the total each UI step, so that any amount takes about a third of a second.
double expStep(int total) { return std::max(total / 19.0, 0.5); }

}  // namespace

// An id for which no card can be built is left out, so the result may be shorter than the count;
// zero or less gives an empty list.
std::vector<CardExpVO> sampleHeroExps(int count) {
  std::vector<CardExpVO> exps;
  for (int id = 1; id <= count; ++id) {
    if (CardPtr card = UnitData::initializeByLevel(configReader(), id, {.level = 4})) {
      exps.push_back({.card_id = id,
                      .exp = 40,
                      .is_level_up = id == 2,
                      .cur_level = id == 2 ? 5 : 4,
                      .cur_exp = 30,
                      .unit_data = card});
    }
  }
  return exps;
}

void ChallengeWinLayer::onCreate() {
  FightWinBaseLayer::onCreate();
  onTap("UI_Layer", [this] { panelClick(); });
  onTap("Button_Confirm", [this] { confirmClick(); });
  anim_finish_ = false;
  // Goes through the virtual handler, so a subclass can answer further timeline events.
  timeline().onAnyEvent(*this, [this](const std::string& event) { _onFrameEvent(event); });
  step_ = ANIM_STEP::UI;
}

void ChallengeWinLayer::startView(const ChallengeWinArgs& args) {
  params_ = args;
  can_force_end_ = true;
  if (!args.item_list.empty()) {
    auto& items = ItemAnimationList::on(get("Panel_Items"));
    items.configure({.direction = ScrollDirection::HORIZONTAL}).reload(args.item_list);
    // The row is filled now but stays hidden until its step begins or a skip shows it.
    items.getTableView().setVisible(false);
    item_table_view_ = &items;
    const DeckProxy& decks = retrieveDeckProxy();
    if (std::ranges::any_of(args.item_list, [&](const BagItemVO& item) {
          return item.cardId() && decks.hasActivate(*item.cardId());
        })) {
      // One such card is enough to bar skipping; playExpList lifts the bar once the items are
      // done.
      can_force_end_ = false;
    }
  }
  if (args.player_exp > 0) {
    // Rounds down, so the text does not run ahead of the count. A total of 190 gives a step of 10;
    // a total of 5 gets the minimum of 0.5, and a value of 1.5 shows as 1.
    const auto format = [](double value) {
      return tr("PLAYER_EXP_ADD") + std::to_string(std::lround(std::floor(value)));
    };
    addCountUp(get<Text>("Text_Exp"),
               {.to = static_cast<double>(args.player_exp), .format = format, .step = expStep(args.player_exp)});
  } else {
    // No count-up is added for zero or less, so the text is written directly.
    showExp(0);
  }
  fillHeroExpList(args.exp_list);
  showWithLayer();
  get("Button_Confirm").setVisible(false);
  // The count-up waits for playScrollExp, and taps are left to panelClick and confirmClick.
  playResult({.count_after_start = false, .leave_on_tap = false});
}

void ChallengeWinLayer::_onFrameEvent(const std::string& event) {
  if (event == "showdd") {
    playDotsAndHeroLight();
  } else if (event == "showitems") {
    // The only way into the chain: without this event the screen stays at its first step until a
    // skip.
    playItemAction();
  }
}

void ChallengeWinLayer::playItemAction() {
  if (!item_table_view_) {
    play_item_finish_ = true;
    return playExpList();
  }
  step_ = ANIM_STEP::ITEMS;
  item_table_view_->getTableView().setVisible(true);
  item_table_view_->playItemList(
      {*this, [this](const BagItemVO& item, ItemAnimationCell& cell) { onItemShown(item, cell); }},
      {*this, [this] {
         play_item_finish_ = true;
         playExpList();
       }});
}

// A won card shows itself if it is new; a copy of one already owned has become pieces, which show instead.
void ChallengeWinLayer::onItemShown(const BagItemVO& item, Node& cell) {
  const std::optional<int> card_id = item.cardId();
  if (!card_id) return;
  // The row stands still while the card is revealed. Both branches below must pass on the resume
  // callback, or the remaining items and the steps after them would not come.
  item_table_view_->pause();
  const Callback<> resume{*this, [this] { item_table_view_->resume(); }};
  if (retrieveDeckProxy().hasActivate(*card_id)) {
    const NewCardOrigin origin{item.item_id, cell.toWorld({})};
    retrieveDeckProxy().displayNewCardLayer(*card_id, resume, origin);
  } else {
    // Repeats the id once per copy: a count of 3 for item 7 gives 7, 7, 7. A negative count is
    // raised to 0 first, as the cast to an unsigned size would make it huge.
    retrieveBagProxy().displayItems(std::vector<int>(static_cast<std::size_t>(std::max(item.count, 0)), item.item_id),
                                    resume);
  }
}

void ChallengeWinLayer::playExpList() {
  can_force_end_ = true;
  step_ = ANIM_STEP::EXP_LIST;
  playHeroExpList([this] { playScrollExp(); });
}

// The player's experience is the screen's count-up; the button follows it.
void ChallengeWinLayer::playScrollExp() {
  step_ = ANIM_STEP::PLAYER_EXP;
  startCountUps();
}

void ChallengeWinLayer::onResultShown() {
  // The exchange lets the button fade in just once, and not at all if a skip has already set the
  // flag.
  if (!std::exchange(anim_finish_, true)) playBtnShowAnim();
}

void ChallengeWinLayer::playBtnShowAnim() {
  step_ = ANIM_STEP::SHOW_BTN;
  Node& button = get("Button_Confirm");
  button.setVisible(true);
  button.setOpacity(0);
  button.runAction(action::fadeIn(0.2));
}

void ChallengeWinLayer::showExp(int amount) {
  get<Text>("Text_Exp").setText(tr("PLAYER_EXP_ADD") + std::to_string(amount));
}

void ChallengeWinLayer::panelClick() {
  if (!anim_finish_) forceToEnd();
}

void ChallengeWinLayer::confirmClick() { anim_finish_ ? _nextView() : forceToEnd(); }

void ChallengeWinLayer::forceToEnd() { skipToEnd(); }

void ChallengeWinLayer::onSkip() {
  // These tests rely on the declared order of ANIM_STEP. A skip during ITEMS completes the items
  // and the cards' experience; one during PLAYER_EXP passes over both and shows the button.
  if (step_ <= ANIM_STEP::ITEMS) {
    if (item_table_view_) {
      item_table_view_->getTableView().setVisible(true);
      item_table_view_->stopToEnd();
    }
    retrieveRevealQueue().showAll();
  }
  if (step_ <= ANIM_STEP::EXP_LIST) finishHeroExpList();
  if (step_ < ANIM_STEP::SHOW_BTN) {
    Node& button = get("Button_Confirm");
    button.stopAllActions();
    button.setVisible(true);
    button.setOpacity(OPAQUE);
  }
  anim_finish_ = true;
}

void ChallengeWinLayer::_nextView() {
  // The parameters belong to this layer, so they are used before it closes.
  fight::leaveFight(params_.next_view, params_.resume);
  close();
}

}  // namespace tarvo::map
