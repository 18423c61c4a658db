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
#include "ui/node_helpers.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/trial/trial_views.h"

namespace tarvo::trial {
namespace {

constexpr int SLOTS = 8;

struct CardFace {
  CardPtr card;
  TrialHpInfo info;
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
      get<Text>("Text_level").setText(tr("CARD_GRADE", trial->level));
      utils::setSprite(get<Image>("Sprite_head"), utils::headIdToHeadRes(trial->image) + "_icon",
                       ART_TYPE::HERO_ICON_SMALL);
      for (const TrialUnitData& unit : trial->deck_list) enemy.push_back({unit.card, unit.trial_info});
    }
    fillRow("enemy", enemy);
    updateMineDeckList();
    showWithLayer();
  }

  void updateMineDeckList() {
    const TrialProxy& proxy = retrieveTrialProxy();
    std::vector<CardFace> mine;
    for (const CardPtr& card : proxy.deckVO().unit_list)
      mine.push_back({card, proxy.getMineHeroInfo(card->id).value_or(TrialHpInfo{})});
    fillRow("mine", mine);
  }

  void fillRow(std::string_view side, const std::vector<CardFace>& faces) {
    for (int slot = 1; slot <= SLOTS; ++slot) {
      const bool shown = slot <= std::ssize(faces);
      get(fmt::format("Node_{}_{}", side, slot)).setVisible(shown);
      if (!shown) continue;
      const CardFace& face = faces[slot - 1];
      const bool dead = face.info.hp_ratio <= 0;
      Image& icon = get<Image>(fmt::format("Spr_Icon_{}_{}", side, slot));
      if (face.card->info) utils::setSprite(icon, face.card->info->icon_res + "_icon", ART_TYPE::HERO_ICON_SMALL);
      utils::setGray(icon, dead);
      get(fmt::format("Text_dead_{}_{}", side, slot)).setVisible(dead);
      get<LoadingBar>(fmt::format("LoadingBar_hp_{}_{}", side, slot)).setPercent(face.info.hp_ratio / 100.0);
      get<LoadingBar>(fmt::format("LoadingBar_energy_{}_{}", side, slot)).setPercent(face.info.energy);
    }
  }

  void fire() {
    TrialProxy& proxy = retrieveTrialProxy();
    if (proxy.isEmptyDeck()) return floatMsg(tr("TRIAL_DECK_IS_EMPTY"));
    proxy.reqStartFight(trial_id_);
  }

  int trial_id_ = 1;
};

// After the last chest of an area: the scene moves on to the current area. A tap beside the box does nothing.
class TrialToNextAreaLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "trial/TrialToNextAreaLayer.csb"};

 private:
  void onCreate() override {
    onTap("Button_confirm", [this] {
      retrieveTrialProxy().gotoCurrentArea(false);
      close();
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
