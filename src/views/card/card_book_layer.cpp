// The handbook page of any card in its base form, and the preview of a hero's awakened form.
#include "base/log.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/magic_data_config.h"
#include "config/tables/skill_data_config.h"
#include "config/tables/unit_info_config.h"
#include "config/tables/waking_info_config.h"
#include "engine/widgets/list_view.h"
#include "frame/sound_manager.h"
#include "models/deck/deck_proxy.h"
#include "ui/art_files.h"
#include "ui/cards/deck_cell.h"
#include "ui/cards/laird_previews.h"
#include "ui/cards/skill_tips.h"
#include "ui/icons.h"
#include "ui/stars.h"
#include "ui/text_effects.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/card/card_views.h"

namespace tarvo::card {
namespace {

constexpr int SKILL_PANELS = 5;
// Panel k gets an icon only if the skill list has at least k + 2 entries: a list of 5 fills panels
// 1 to 3, and all five panels need a list of 7.
constexpr int SKILL_OFFSET = 2;
constexpr int LAIRD_MAX_STAR = 5;

// Shows one card, hero or magic, from a unit built from its id, so the player need not own it.
// startView fills the page; holding a skill panel shows a tip through showTip, and letting go
// takes it away through removeTip.
class CardBookLayer final : public DialogView<CardIdArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card/CardBookLayer.csb", .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_close"});
    onTap("Button_sound", [this] { playVoice(); });
    for (int k = 1; k <= SKILL_PANELS; ++k) {
      const std::string panel = fmt::format("Panel_skill_{}", k);
      // The press handler captures the panel name by value, because the loop's string is gone when
      // a touch arrives.
      onTouches(panel, TouchArea::whilePressed([this, panel] { showTip(get(panel)); }, [this] { removeTip(); }));
    }
  }

  void startView(const CardIdArgs& args) override {
    unit_ = DeckProxy::makeUnitDataByID(args.id);
    // An unknown id leaves unit_ null and the page not shown; playVoice and showTip test for that
    // null.
    if (!unit_) return logWarn("No card {} for the handbook", args.id);
    showWithLayer();
    const bool magic = unit_->isMagic();
    get("Panel_hero_info").setVisible(!magic);
    get("Panel_magic_info").setVisible(magic);
    get("Button_sound").setVisible(!magic);
    const UnitInfoRow* row = unit_->info;
    if (magic) {
      const MagicDataRow* data = configReader().read(MAGIC_DATA_CONFIG, unit_->id);
      get<Text>("Text_magic_info").setText(data ? data->description1 : "");
      get<Text>("Text_magic_name").setText(row ? row->name : "");
    } else {
      get<Text>("Text_hero_info").setText(row ? row->hero_des : "");
      for (int k = 1; k <= SKILL_PANELS; ++k) {
        // The offset applies only to this length check. The icon itself comes from skill_logo at k
        // - 1, so panel 1 uses entry 0.
        if (!row || static_cast<std::size_t>(k + SKILL_OFFSET) > unit_->skills.skill_list.size()) continue;
        utils::setSprite(get<Image>(fmt::format("Sprite_icon{}", k)), row->skill_logo[static_cast<std::size_t>(k - 1)],
                         ART_TYPE::SKILL_ICON);
      }
    }
    auto& face = get("Node_card").add<DeckCell>();
    face.setAnchor({0.5, 0.5});
    face.updateViewByUnit(unit_);
    // Lets touches on the card face pass on to what lies beneath it.
    face.setSwallowTouches(false);
    face.setStarVisiable(!magic);
    if (!magic) face.setStar();
    // Ownership is asked of the player's deck, since unit_ exists for any valid id and says
    // nothing about it.
    if (!retrieveDeckProxy().dataCardUnitByID(unit_->id)) face.showLevelLock();
    playVoice();
  }

  // Runs on opening and on each tap of the sound button; magic cards and units without an info row
  // stay silent.
  void playVoice() {
    if (unit_ && !unit_->isMagic() && unit_->info) soundManager().playHeroVoice(unit_->info->hero_voice_1);
  }

  void showTip(Node& panel) {
    // While a tip is still alive a second press adds nothing, so at most one is shown at a time.
    if (!unit_ || !tip_.expired()) return;
    auto tip = makeNode<SkillTips>();
    // The point is the middle of the panel's top edge, turned into world coordinates: a panel 80
    // wide and 60 high gives the local point (40, 60).
    tip->placeAt(*this, panel.toWorld({panel.width() / 2, panel.height()}));
    tip->updateLayer(*unit_, panel.tag());
    tip_ = tip;
  }

  // Harmless when no tip is up: lock() then yields null and only the reset runs.
  void removeTip() {
    if (const auto tip = tip_.lock()) tip->removeFromParent();
    tip_.reset();
  }

  CardPtr unit_;
  // Held weakly, so this field does not keep a tip alive; once the tip is gone from elsewhere it
  // expires and showTip may make a new one.
  std::weak_ptr<SkillTips> tip_;
};

// ---- Awakening

void fillSkills(ViewBase& view, std::string_view prefix, const UnitInfoRow& unit) {
  for (int k = 1; k <= SKILL_PANELS; ++k) {
    Node& slot = view.get(fmt::format("{}{}", prefix, k));
    auto& cell = slot.add<HeroSkillCell>();
    cell.setAnchor({0.5, 0.5});
    cell.setPosition(slot.size().center());
    // Fits the cell to the slot by width alone: a slot 60 wide and a cell 100 wide would give a
    // scale of 0.6.
    cell.setScale(slot.width() / HeroSkillCell::CELL_SIZE.width);
    // Slots and skill_index count from 1, the arrays of the unit row from 0, so slot 3 reads entry
    // 2.
    const auto index = static_cast<std::size_t>(k - 1);
    cell.setData(
        {.unit_id = unit.id, .skill_index = k, .skill_id = unit.skill_id[index], .res_path = unit.skill_logo[index]});
  }
}

void setPortrait(Image& image, const UnitInfoRow& unit, int scale) {
  utils::setSprite(image, unit.icon_res + "_big", ART_TYPE::HERO_ICON_BIG);
  // The scale is in percent: 85 becomes 0.85. Zero or less leaves the image at the scale it
  // already has.
  if (scale > 0) image.setScale(scale / 100.0);
}

// Sets a hero beside its awakened form, with the skills and portrait of each, and states the
// conditions, including the lord and star required. Everything is read from config tables, not
// from the player's own cards.
class HeroWakingDisplayLayer final : public DialogView<HeroWakingArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card/HeroWakingDisplayLayer.csb", .full_screen = true};

 private:
  void onCreate() override { closeOnTap({"UI_Layer", "Button_close"}); }

  void startView(const HeroWakingArgs& args) override {
    const ConfigReader& config = configReader();
    const WakingInfoRow* row = config.read(WAKING_INFO_CONFIG, args.unit_id);
    const UnitInfoRow* hero = config.read(UNIT_INFO_CONFIG, args.unit_id);
    const UnitInfoRow* awakened = hero ? config.read(UNIT_INFO_CONFIG, hero->awakened_id) : nullptr;
    // The waking row and both unit rows are required, so the page gives up before filling
    // anything. The ultimate skill and the lord are optional and fall back to empty text.
    if (!row || !hero || !awakened) return logError("No awakening to show for unit {}", args.unit_id);
    get<Text>("Text_name").setText(hero->name);
    const SkillDataRow* ultimate = config.read(SKILL_DATA_CONFIG, hero->skill_ult_id);
    get<Text>("Text_skill_des").setText(ultimate ? ultimate->description : "");
    fillSkills(*this, "Node_skill_old", *hero);
    setPortrait(get<Image>("Sprite_hero_old"), *hero, row->scale_origin);
    utils::setRichString(get<Text>("Text_waking_des"), row->des);
    fillSkills(*this, "Node_skill_new", *awakened);
    setPortrait(get<Image>("Sprite_hero_new"), *awakened, row->scale_waking);
    const UnitInfoRow* lord = config.read(UNIT_INFO_CONFIG, row->unit_id_laird);
    if (lord) utils::setSprite(get<Image>("Sprite_laird"), lord->icon_res + "_icon", ART_TYPE::HERO_ICON_SMALL);
    utils::setLairdSmallStar(*this, "Sprite_laird_star", row->star, LAIRD_MAX_STAR);
    get<Text>("Text_laird_name").setText(lord ? lord->name : "");
    // The lord's icons and tips need its row, so without one no touch handlers are attached
    // either.
    if (lord) {
      utils::setLairdSkillIcon(get<Image>("Sprite_laird_skill"), 0, lord);
      utils::setLairdCharacterIcon(get<Image>("Sprite_laird_character"), 0, lord);
      onTouches("Sprite_laird_skill", utils::lairdTipWhilePressed(*this, get("Sprite_laird_skill"),
                                                                  utils::LairdTip::SKILL, row->unit_id_laird));
      onTouches("Sprite_laird_character", utils::lairdTipWhilePressed(*this, get("Sprite_laird_character"),
                                                                      utils::LairdTip::CHARACTER, row->unit_id_laird));
    }
    // The same star value drives the star display above and this sentence, so the two agree.
    // Multi-line mode is switched off to keep the condition on one line.
    utils::setRichString(get<Text>("Text_condition_1"),
                         tr("CARD_WAKING_CONDITION_1", lord ? lord->name : "", row->star, hero->name))
        .setMultiLineMode(false);
    utils::setRichString(get<Text>("Text_condition_2"), tr("CARD_WAKING_CONDITION_2")).setMultiLineMode(false);
    // Shown only after every part is filled, so a failed lookup above never brings up a
    // half-filled page.
    showWithLayer();
  }
};

}  // namespace

void registerCardBookLayers(ViewRegistry& views) {
  views.add<CardBookLayer>(CARD_BOOK_LAYER, [] { return CardIdArgs{.id = 1001}; });
  views.add<HeroWakingDisplayLayer>(HERO_WAKING_DISPLAY_LAYER, [] { return HeroWakingArgs{.unit_id = 2}; });
}

}  // namespace tarvo::card
