// The toolkit's pictures and effects side by side.
#include <set>

#include "config/card_lookups.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/item_info_config.h"
#include "frame/prompts.h"
#include "models/fight/hero_trial.h"
#include "ui/animations.h"
#include "ui/custom_edit_box.h"
#include "ui/dialogs/tips.h"
#include "ui/icons.h"
#include "ui/player_heads.h"
#include "ui/puppets/effects.h"
#include "ui/stars.h"
#include "ui/text_effects.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/sample/routes.h"

namespace tarvo::sample {
namespace {

// Shared by the head picture and its tap, so the hero shown is the one whose game is tried.
constexpr int HERO_ID = 3;

class SampleIconsLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "sample/SampleIconsLayer.csb", .singleton = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    onTap("Image_Head", [] { utils::tryPlayHeroGame(HERO_ID); });
    onTap("Button_Claim", [this] { claim(); });
    editMotto();
    onTap("Button_Upgrade", [this] {
      openView(CONFIRM_BOX, {.msg = tr("SAMPLE_QUESTION"),
                             .is_rich = true,
                             .confirm_handle = {*this, [] { floatMsg(tr("SAMPLE_MESSAGE")); }},
                             .auto_close = true});
    });
  }

  void startView() override {
    showItems();
    showEmblems();
    showFigure();
    // The numbered places let the tip appear twice from one argument: tip A and notice B give "A
    // B", an empty line, then A.
    get<Text>("scrollVText_Story").setText(fmt::format("{0} {1}\n\n{0}", tr("SAMPLE_TIP"), tr("SAMPLE_NOTICE")));
    // The text is set first because the typewriter effect gets only the node and the interval, and
    // has to find its words there.
    typed_->setText(tr("SAMPLE_QUESTION"));
    utils::typewritingRich(*typed_, 0.03);
    utils::setTextCountDown(get<Text>("Text_Time"), 3725);
    utils::playBtnFinishAnim(*claim_);
    utils::playBtnFireAnim(get("Button_Upgrade"));
    // The start value from which claim() counts up.
    gold_->setText(0);
    showWithLayer();
  }

  // One item of each type.
  void showItems() {
    std::set<int> shown;
    for (const ItemInfoRow& item : configReader().rows(ITEM_INFO_CONFIG)) {
      // insert reports false for a type already seen, so the first row of each type in table order
      // is the one shown: types 1, 1, 2 give the first and third rows.
      if (!shown.insert(item.item_type).second) continue;
      auto& slot = get("Panel_Items").add<Image>(fmt::format("slot_{}.png", item.item_quality), Size{76, 76});
      slot.setName("Image_Slot");
      utils::addItemIcon(slot, item);
      // Both captures are references, so slot and row must outlive the tap. Taking item by value
      // in the loop would leave the handler with a dead copy.
      onTap(slot, [&slot, &item] { utils::showBubbleTips(slot, item.item_des); });
    }
  }

  void showEmblems() {
    utils::setPlayerHead(get<Image>("Image_Head"), utils::makePlayerHeadInfo(HERO_ID, 1002));
    utils::setUnionIcon(get<Image>("Image_Union"), 3);
    utils::setQualifyingRank({&get<Text>("Text_Tier"), &get<Image>("Image_Tier"), true, this, "Sprite_tier_"}, 1250);
    utils::setLairdNameSprite(get<Image>("Image_Lord"), 518);
    utils::setStar(*this, "Sprite_star_", 7, 5, {.emphasise = true});
    utils::setRankTextOrSprite(2, get<Text>("Text_Place"), get<Image>("Image_Medal"));
    utils::switchSpriteRedOrNew(get<Image>("Image_Mark"), true, false);
    get<Image>("Image_Point").setImage(utils::getMapPointIcon(POINT_TYPE_GOLD_3));
  }

  void showFigure() {
    const UnitInfoRow* unit = utils::getUnitInfo(1);
    // Without the unit neither figure nor bubble appears, and the stage stays empty.
    if (!unit) return;
    const PuppetPtr figure = utils::createCharacterPuppet(*unit, 1.3, "_walk_down_right");
    const PuppetPtr bubble = utils::createBubble(tr("SAMPLE_GREETING", tr("SAMPLE_STRANGER")));
    // Both take their x from the middle of the stage, which keeps the bubble in line with the
    // figure, 140 away in y.
    figure->setPosition(stage_->center().x, 30);
    bubble->setPosition(stage_->center().x, 170);
    stage_->addChild(figure);
    stage_->addChild(bubble);
  }

  // What is typed stays; emptied, the field shows its hint again.
  void editMotto() {
    CustomEditBox& motto = CustomEditBox::promptOver(get<Text>("Text_Motto"), {.placeholder_color = colors::GRAY});
    motto.setMaxLength(24);
    motto.addEditEventListener(*this, [this](CustomEditBox& box, EditEvent event) {
      // Copied only when editing ends, not at each key. An empty result leaves the earlier text in
      // Text_Typed, which the typewriter effect uses too.
      if (event == EditEvent::ENDED && !box.getString().empty()) typed_->setText(box.getString());
    });
  }

  // Disabling the button lets the gold be claimed once for each opening of the layer.
  void claim() {
    utils::stopBtnFinishAnim(*claim_);
    claim_->setEnabled(false);
    utils::makeUpdateScrollText(*gold_, {.to = 2500, .frames = 40});
    // The popped text becomes part of this layer, so the centre of the gold text is turned from
    // world into local coordinates. Its number is written out and must be changed together with
    // the target above.
    utils::createPopTextTimelineNode("+2500", *this, toLocal(gold_->worldBox().center()));
  }

  Bound<> stage_{this, "Panel_Stage"};
  Bound<Text> typed_{this, "Text_Typed"};
  Bound<Text> gold_{this, "Text_Gold"};
  Bound<Button> claim_{this, "Button_Claim"};
};

}  // namespace

void registerIconsLayer(ViewRegistry& views) { views.add<SampleIconsLayer>(SAMPLE_ICONS_LAYER); }

}  // namespace tarvo::sample
