// A current rival's dialog: its line-up and the attack deck, each card with what it carries, and the way to the deck
// editor and into the fight.
#include "config/art_constants.h"
#include "config/client_localize.h"
#include "engine/widgets/image.h"
#include "engine/widgets/loading_bar.h"
#include "engine/widgets/text.h"
#include "frame/prompts.h"
#include "models/deck/routes.h"
#include "models/player/game_data.h"
#include "models/trial/notifications.h"
#include "models/trial/routes.h"
#include "models/trial/trial_proxy.h"
#include "ui/art_files.h"
#include "ui/cards/hero_frame.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/node_helpers.h"
#include "ui/player_heads.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/trial/trial_views.h"

namespace tarvo::trial {
namespace {

struct CardFace {
  CardPtr card;
  TrialHpInfo info;
};

// A card of a line-up with what it carries; a fallen one greyed under its mark.
class TrialDeckCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "trial/TrialDeckCell.csb"};

  void setData(const CardFace& face) {
    HeroFrame& frame = get<HeroFrame>("Node_cell");
    if (frame.unit() != face.card) frame.initialize(face.card, HERO_FRAME_TYPE_ORDINARY, true);
    const bool dead = face.info.hp_ratio <= 0;
    utils::setGray(frame, dead);
    get("Sprite_die").setVisible(dead);
    get("Text_dead").setVisible(dead);
    get<LoadingBar>("LoadingBar_hp").setPercent(face.info.hp_ratio / 100.0);
    get<LoadingBar>("LoadingBar_energy").setPercent(face.info.energy);
  }
};

class TrialInfoLayer final : public DialogView<TrialInfoArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "trial/TrialInfoLayer.csb"};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    onTap("Button_deck", [] { openView(TRIAL_DECK_SCENE, retrieveTrialProxy().deckSceneArgs()); });
    onTap("Button_fire", [this] { fire(); });
    mediator().on(NOTI_TRIAL_DECK_CHANGE, [this] { updateMineDeckList(); });
  }

  void startView(const TrialInfoArgs& args) override {
    trial_id_ = args.trial_id;
    // Without the trial's data (only the gallery opens it so) the rival's side stays empty.
    std::vector<CardFace> enemy;
    if (const TrialEnemyData* trial = retrieveTrialProxy().dataTrialByID(trial_id_)) {
      get<Text>("Text_title").setText(trial->name);
      get<Text>("Text_level").setText(trial->level);
      utils::setPlayerHeadSprite(get<Image>("Sprite_head"), trial->image, trial->uid);
      utils::setHeadFrameSprite(get<Image>("Sprite_head_frame"), trial->image);
      for (const TrialUnitData& unit : trial->deck_list) enemy.push_back({unit.card, unit.trial_info});
    }
    enemy_deck_->reload(std::move(enemy));
    updateMineDeckList();
    showWithLayer();
  }

  void updateMineDeckList() {
    const TrialProxy& proxy = retrieveTrialProxy();
    std::vector<CardFace> mine;
    for (const CardPtr& card : proxy.deckVO().unit_list)
      mine.push_back({card, proxy.getMineHeroInfo(card->id).value_or(TrialHpInfo{})});
    mine_deck_->reload(std::move(mine));
  }

  void fire() {
    TrialProxy& proxy = retrieveTrialProxy();
    if (proxy.isEmptyDeck()) return floatMsg(tr("TRIAL_DECK_IS_EMPTY"));
    proxy.reqStartFight(trial_id_);
  }

  int trial_id_ = 1;
  BoundList<TrialDeckCell, CardFace> enemy_deck_{this, "Panel_enemy_deck"};
  BoundList<TrialDeckCell, CardFace> mine_deck_{this, "Panel_mine_deck"};
};

// After the last chest of an area: the scene moves on to the current area. A tap beside the box does nothing.
class TrialToNextAreaLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "trial/TrialToNextAreaLayer.csb"};

 private:
  void onCreate() override {
    onTap("Button_confirm", [this] {
      retrieveTrialProxy().gotoCurrentArea(false);
      closeWhenOpened();
    });
  }

  void startView() override { showWithLayer(); }
};

}  // namespace

void registerTrialInfoLayer(ViewRegistry& views) {
  views.add<TrialInfoLayer>(TRIAL_INFO_LAYER);
  views.add<TrialToNextAreaLayer>(TRIAL_TO_NEXT_AREA_LAYER);
}

}  // namespace tarvo::trial
