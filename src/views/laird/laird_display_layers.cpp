// A lord shown full screen: any lord by its id, at level 1 and its first star, or one just gained. Its skill and
// character icons show their tips while pressed.
#include "config/client_localize.h"
#include "config/constants.h"
#include "config/tables/laird_data_config.h"
#include "config/tables/skill_data_config.h"
#include "config/tables/unit_info_config.h"
#include "frame/sound_manager.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/display_routes.h"
#include "models/deck/routes.h"
#include "ui/art_files.h"
#include "ui/cards/laird_previews.h"
#include "ui/display_priority.h"
#include "ui/icons.h"
#include "ui/stars.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/laird/laird_views.h"

namespace tarvo::laird {
namespace {

constexpr int PORTRAITS = 4;

// A lord without a config row counts as not magic, so its ad is the number shown.
bool magicAttack(const UnitData& unit) { return unit.info && unit.info->attack_type == DAMAGE_TYPE_AP; }

// Shared by two layers that differ in their arguments and in how they close. View<Args> is a
// dependent base, so inherited members need this-> and get needs the template keyword. A derived
// startView must set unit_, and return if it is null, before it calls updateLayer.
template <class Args>
class LairdDisplayBase : public View<Args> {
 protected:
  // Runs from onCreate, before startView has set unit_. The tip is therefore given a function that
  // reads unit_ when called; the pointer itself would still be null here.
  void bindTips() {
    for (const auto& [panel, kind] :
         {std::pair{"Panel_skill", utils::LairdTip::SKILL}, std::pair{"Panel_character", utils::LairdTip::CHARACTER}}) {
      this->onTouches(panel, utils::lairdTipWhilePressed(*this, this->get(panel), kind, [this] { return unit_; }));
    }
  }

  // unit_ must not be null, as it is dereferenced at once. Without a config row both texts are
  // emptied and the portraits are left alone, while the numbers, stars and bonuses are still
  // filled in. The layers name their description node differently, hence the parameter.
  void updateLayer(std::string_view description_node) {
    const UnitData& unit = *unit_;
    const UnitInfoRow* row = unit.info;
    this->template get<Text>(description_node).setText(row ? row->hero_des : "");
    this->template get<Text>("Text_location").setText(row ? row->hero_pos : "");
    if (row) {
      utils::setSprite(this->template get<Image>("Sprite_laird"), row->icon_res + "_big", ART_TYPE::HERO_ICON_BIG);
      for (int k = 1; k <= PORTRAITS; ++k)
        utils::setSprite(this->template get<Image>(fmt::format("Sprite_laird_{}", k)), row->icon_res + "_big",
                         ART_TYPE::HERO_ICON_BIG);
    }
    // One label and sprite pair is visible at a time, and Text_attack below follows the same flag,
    // so the number agrees with its label.
    const bool magic = magicAttack(unit);
    for (const std::string_view node : {"Label_ap", "Sprite_ap"}) this->get(node).setVisible(magic);
    for (const std::string_view node : {"Label_ad", "Sprite_ad"}) this->get(node).setVisible(!magic);
    const PropertySet& p = unit.baseProperty();
    // The casts cut off the fraction: 153.9 is shown as 153.
    this->template get<Text>("Text_attack").setText(std::to_string(static_cast<int>(magic ? p.ap : p.ad)));
    this->template get<Text>("Text_hp").setText(std::to_string(static_cast<int>(p.hp)));
    this->template get<Text>("Text_arm").setText(std::to_string(static_cast<int>(p.arm)));
    this->template get<Text>("Text_armp").setText(std::to_string(static_cast<int>(p.armp)));
    utils::setLairdStar(*this, "Sprite_star_", std::max(unit.star, 0), LAIRD_MAX_STAR, "s_common2_star_super1.png",
                        "s_common2_star_super3.png");
    utils::setLairdNameSprite(this->template get<Image>("Sprite_laird_name"), unit.id);
    const std::vector<LairdBonus> bonuses = utils::getLairdProKeyMap(unit.id, std::max(unit.star, 0));
    for (std::size_t k = 0; k < 2; ++k) {
      // With a single bonus, k = 1 passes null and showBonus hides the second icon and text.
      showBonus(this->template get<Image>(fmt::format("Sprite_pro_icon{}", k + 1)),
                this->template get<Text>(fmt::format("Text_pro{}", k + 1)), k < bonuses.size() ? &bonuses[k] : nullptr);
    }
    utils::setLairdSkillIcon(this->template get<Image>("Sprite_skill_icon"), unit.id, row);
    utils::setLairdCharacterIcon(this->template get<Image>("Sprite_charater_icon"), unit.id, row);
  }

  void playVoice() {
    if (unit_ && unit_->info) soundManager().playHeroVoice(unit_->info->hero_voice_1);
  }

  CardPtr unit_;
};

class LairdDisplayLayer final : public LairdDisplayBase<LairdDisplayArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "laird/LairdDisplayLayer.csb", .full_screen = true};

 private:
  void onCreate() override {
    onTap("UI_Layer", [this] { closeMe(); });
    onTap("Button_confirm", [this] { closeMe(); });
    bindTips();
  }

  void startView(const LairdDisplayArgs& args) override {
    unit_ = DeckProxy::makeUnitDataByID(args.laird_id);
    // Without a lord the layer is never shown, and the callback is neither stored nor called.
    if (!unit_) return;
    callback_ = args.callback;
    playVoice();
    updateLayer("Text_description");
    timeline().play("action");
    showWithLayer(DISPLAY_PRIORITY::NEW_CARD_LAYER);
  }

  // The callback is moved to a local, so the layer no longer holds it while it runs. It runs
  // before the layer is removed.
  void closeMe() {
    Callback<> then = std::move(callback_);
    if (then) then();
    removeFromParent();
  }

  Callback<> callback_;
};

class NewLairdDisplayLayer final : public LairdDisplayBase<NewCardArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "laird/NewLairdDisplayLayer.csb", .full_screen = true};

 private:
  void onCreate() override {
    onTap("UI_Layer", [this] { closeMe(); });
    onTap("Button_confirm", [this] { closeMe(); });
    bindTips();
  }

  void startView(const NewCardArgs& args) override {
    // The whole argument is copied because closeMe needs the callback long after this call has
    // returned.
    args_ = args;
    unit_ = args.unit;
    if (!unit_) return;
    showWithLayer(DISPLAY_PRIORITY::NEW_CARD_LAYER);
    soundManager().playEffect("get_new_hero.mp3");
    playVoice();
    updateLayer("scrollVText_description");
    timeline().play("action");
  }

  // The proxy hears of the exit first, then the callback runs, and the layer leaves its parent
  // last.
  void closeMe() {
    retrieveDeckProxy().onNewCardLayerExit();
    if (args_.callback) args_.callback();
    removeFromParent();
  }

  NewCardArgs args_;
};

}  // namespace

// Each factory builds arguments for a fixed lord, 514 for the plain display and 515 for the new
// one.
void registerDisplayLayers(ViewRegistry& views) {
  views.add<LairdDisplayLayer>(LAIRD_DISPLAY_LAYER, [] { return LairdDisplayArgs{.laird_id = 514}; });
  views.add<NewLairdDisplayLayer>(NEW_LAIRD_DISPLAY_LAYER,
                                  [] { return NewCardArgs{.unit = DeckProxy::makeUnitDataByID(515)}; });
}

}  // namespace tarvo::laird
