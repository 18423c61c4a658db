// The card battle's pause, speed and surrender buttons, and the emotes of a match.
#include <array>

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/param_base_config.h"
#include "engine/director.h"
#include "models/fight/fight_settings.h"
#include "platform/settings_store.h"
#include "ui/dialogs/confirm_box.h"
#include "views/fight/normal_fight_scene.h"
#include "views/fight/result/result_layers.h"

namespace tarvo::fight {
namespace {

constexpr int FAST_SPEED = 2;
constexpr int DEFAULT_SURRENDER_DELAY = 120;
constexpr int FIRST_PHRASE_ID = 101;
constexpr std::array FACIAL_EXPRESION_NAME{"laugh", "playwell", "cry", "angry"};
const std::string ARENA_SPEED_KEY = "game_speed";

}  // namespace

// A layout may leave out the surrender and the speed buttons, where its mode has none.
void NormalFightScene::setUpControls() {
  // Pause and surrender exclude each other: a realtime match has the second, every other mode the
  // first.
  const bool is_match = battle().mode() == MODE_REALTIME;
  get("Button_Pause").setVisible(!is_match);
  if (Node* surrender = tryGet("Button_gg")) surrender->setVisible(is_match);

  // No value means that the speed button is hidden and the battle runs at 1. The arena reads its
  // own key from the settings store, the other modes ask by the name in the parameters.
  const std::optional<int> speed = !offersSpeeds() ? std::nullopt
                                   : battle().mode() == MODE_ARENA
                                       ? settingsStore().getInt(ARENA_SPEED_KEY, 1)
                                       : utils::isCanOpenFightGameSpeed(params().game_speed_sys_name);
  if (Node* button = tryGet("Button_speed")) button->setVisible(speed.has_value());
  // A stored speed outside the range is pulled into it: 5 plays at 2, and 0 at 1.
  showGameSpeed(std::clamp(speed.value_or(1), 1, FAST_SPEED));
}

void NormalFightScene::buttonPauseClick() {
  pauseBattle();
  openView(FIGHT_PAUSE_LAYER, {sharedFight()});
}

void NormalFightScene::buttonBackClick() { leaveFight(); }

void NormalFightScene::buttonSpeedClick() {
  const std::string& name = params().game_speed_sys_name;
  // Refused once there is a result, so that the speed stays at the 1 that setGameOver puts back.
  // With an empty name the permission is not asked for.
  if (battle().result() || (!name.empty() && !allowedOrExplain(utils::isCanChangeFightGameSpeed()))) return;
  showGameSpeed(play_speed_ == 1 ? FAST_SPEED : 1);
  // Saved where setUpControls looks for it, so the choice holds for the next battle.
  if (battle().mode() == MODE_ARENA) {
    settingsStore().setInt(ARENA_SPEED_KEY, play_speed_);
  } else {
    utils::saveFightGameSpeed(name, play_speed_);
  }
}

void NormalFightScene::showGameSpeed(int speed) {
  play_speed_ = speed;
  // The scale belongs to the director and not to the battle, so it is set even where the layout
  // has no speed button.
  director().setTimeScale(speed);
  auto* button = tryGet<Button>("Button_speed");
  if (!button) return;
  button->setImage(speed == 1 ? "s_fight_btn_speedup_22.png" : "s_fight_btn_speedup_21.png");
  get<Text>("Text_speed").setText(tr("FIGHT_SPEED", speed));
}

void NormalFightScene::buttonGGClick() {
  if (battle().result()) return;
  const double wait = configReader().param(Param::SURRENDER_DELAY, DEFAULT_SURRENDER_DELAY) - battle().timeElapsed();
  // With a delay of 120 and 90.5 seconds played, 29.5 are left and the message says 29, as the
  // cast drops the fraction.
  if (wait > 0) return floatMsg(tr("QUALIFYING_GG_TOO_EARLY", static_cast<int>(wait)));
  makeView<ConfirmBox>({.path = std::string(CONFIRM_BOX.path), .layout = "rank_arena/QualifyingGGConfirmLayer.csb"})
      ->startView({.msg = tr("QUALIFYING_GG"),
                   .confirm_handle = {*this,
                                      [this] {
                                        // Looked up and checked on confirming, not on opening: the
                                        // battle may have ended while the box was up, and only
                                        // some fights carry match extras.
                                        const MatchExtras* match = params().extras.get<MatchExtras>();
                                        if (!battle().result() && match) match->surrender_cb();
                                      }},
                   .auto_close = true});
}

void NormalFightScene::showFacialExpresion(const FacialExpresion& emote) {
  // Phrases are numbered from 101, so id 103 reads FACIAL_EXPRESION_3. Ids 1 to 4 are icons
  // instead.
  const int phrase = emote.id - FIRST_PHRASE_ID + 1;
  const std::string phrase_key = fmt::format("FACIAL_EXPRESION_{}", phrase);
  const bool is_icon = emote.id >= 1 && emote.id <= std::ssize(FACIAL_EXPRESION_NAME);
  if (!is_icon && !hasText(phrase_key)) return;  // the id is the other player's word

  const std::string_view side = emote.is_mine ? "mine" : "other";
  // The icon check bounds the index: id 1 reads entry 0 and id 4 reads entry 3.
  const std::string name = is_icon ? fmt::format("facial_icon_{}_{}", FACIAL_EXPRESION_NAME[emote.id - 1], side)
                                   : fmt::format("facial_text_{}", side);
  const Vec2 position = emote.is_mine ? Vec2{40, height() * 3 / 5 - 30} : Vec2{width() - 200, height() - 50};
  for (const PuppetPtr& bubble :
       utils::createEffect(name, field(), {.position = position, .keep_one_shots = true}).puppets()) {
    // The effect can have several parts, and not all need hold these nodes, so each is looked up
    // and passed over when absent.
    if (Text* content = bubble->find<Text>("Text_content")) content->setText(tr(phrase_key));
    if (Node* body = bubble->find("Node_1")) utils::playOpenLayerAction(*body);
  }
}

}  // namespace tarvo::fight
