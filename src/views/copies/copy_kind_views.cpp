/*
 * Colours attempt counts, names the events that change them, and arranges a difficulty cell's two
 * buttons. bind has to run before place, which puts the buttons back where bind found them.
 */
#include "views/copies/copy_kind_views.h"

#include "config/client_localize.h"
#include "engine/widgets/text.h"
#include "models/copies/notifications.h"
#include "models/player/player_proxy.h"
#include "ui/text_effects.h"
#include "ui/view_base.h"

namespace tarvo::copies {

void tintTimes(bool left, std::initializer_list<Text*> labels) {
  for (Text* label : labels) utils::setNameColor(*label, left ? GOOD_TEXT_COLOR : BAD_TEXT_COLOR);
}

std::vector<Subscription> attemptChanges() {
  return {changedBy(NOTI_COPIES_DATA_CHANGE), changedBy(NOTI_COPIES_TIMES_CHANGE), changedBy(NOTI_COPIES_SWEEPING)};
}

void DifficultyButtons::bind(ViewBase& cell) {
  cell_ = &cell;
  sweep_at_ = cell.get("Button_sweep").position();
  challenge_at_ = cell.get("Button_challenge").position();
}

void DifficultyButtons::place(bool sweepable, int sweep_lv) const {
  Node& sweep = cell_->get("Button_sweep");
  Node& challenge = cell_->get("Button_challenge");
  Text& tips = cell_->get<Text>("Text_sweeptips");
  sweep.setVisible(sweepable);
  if (sweepable) {
    tips.setText("");
    sweep.setPosition(sweep_at_);
    challenge.setPosition(challenge_at_);
    return;
  }
  // Only x changes: in a panel 200 wide the button goes to 100, at its laid-out height. The tip
  // gives the level while the player is below sweep_lv, and otherwise the skill.
  challenge.setPosition({cell_->get("Panel_open").width() / 2, challenge_at_.y});
  tips.setText(retrievePlayerProxy().playerLevel() < sweep_lv ? tr("COPIES_COPIES_SWEEP_LEVEL", orAbsent(sweep_lv))
                                                              : tr("COPIES_COPIES_SWEEP_SKILL"));
}

}  // namespace tarvo::copies
