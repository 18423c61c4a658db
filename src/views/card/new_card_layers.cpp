// The full-screen layers that present a card the player has just gained: a hero with its skills, or a spell with its
// description revealed line by line.
#include <cmath>

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/magic_data_config.h"
#include "config/tables/skill_data_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "frame/sound_manager.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/display_routes.h"
#include "ui/art_files.h"
#include "ui/cards/deck_cell.h"
#include "ui/cards/skill_tips.h"
#include "ui/items/item_cell.h"
#include "ui/stars.h"
#include "ui/text_effects.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/card/card_views.h"

namespace tarvo::card {
namespace {

// Panels and icons carry the numbers 1 to this one in their layout names.
constexpr int SKILL_PANELS = 5;
constexpr int HERO_ECHOES = 9;
constexpr int SKILL_OFFSET = 2;
// Room for small differences between the measured probe and the real text, so the last line is not
// dropped over a fraction of a unit.
constexpr double LINE_SLACK = 1;

// How fast the item flies, in units a second, and the shortest time the flight may take.
struct FlyIn {
  double speed;
  double least_seconds;
};
constexpr FlyIn HERO_FLY_IN{500, 0.8};
constexpr FlyIn MAGIC_FLY_IN{600, 0.5};

// The gained item flies from where it was shown into the card, trailing sparks that stay where they were left. The
// card may sit in a box of its own, so its place is taken on the screen.
void playFlyCellFromPos(Node& panel, const NewCardOrigin& origin, const Node& card, FlyIn fly, const Owner& owner,
                        std::function<void()> on_arrive) {
  using namespace action;
  // The flying cell is a child of panel, so both ends of its path are turned into the panel's
  // coordinates. A card without a parent has its position used as it stands.
  const Vec2 start = panel.toLocal(origin.pos);
  const Vec2 target = card.parent() ? panel.toLocal(card.parent()->toWorld(card.position())) : card.position();
  // At speed 500 with a least time of 0.8, a path of 1000 units takes 2 seconds, while one of 300
  // would take 0.6 and is stretched to 0.8.
  const double seconds = std::max(distance(start, target) / fly.speed, fly.least_seconds);
  auto& cell = panel.add<ItemAnimationCell>();
  cell.setData(BagItemVO(origin.item_id, 0));
  cell.setPosition(start);
  TimelineNode& trail = TimelineNode::create(cell, cell.center(), "deck/DeckCell_tx_0.csb");
  trail.setZOrder(-1);
  if (auto* sparks = trail.findChildByName<ParticleEmitter>("Particle_1")) sparks->setWorldSpace(true);
  // The flight starts slowly and gathers speed. The callback runs on arrival, before the cell
  // removes itself.
  cell.runAction(sequence(
      {delay(0.001), moveTo(seconds, target).eased(Ease::IN, 2.5), call(owner, std::move(on_arrive)), removeSelf()}));
}

// Whoever opened the layer hears of its end after the queue has shown the next card.
template <class Layer>
void closeNewCardLayer(Layer& layer, const NewCardArgs& args) {
  // Both callers pass their own args_ by reference, so the layer has to outlive the callback and
  // is removed last.
  retrieveDeckProxy().onNewCardLayerExit();
  if (args.callback) args.callback();
  layer.removeFromParent();
}

// A hero shown full screen with its skills: one just gained, or any hero as a preview that changes nothing.
class HeroCardLayerBase : public ViewBase {
 protected:
  void onCreate() override {
    for (int k = 1; k <= SKILL_PANELS; ++k) onTouchSkill(fmt::format("Panel_skill_{}", k));
    onTap("Button_ok", [this] { confirmClick(); });
    onTap("UI_Layer", [] {});  // takes the touch, so nothing below reacts
    // The layout is held at its first frame until playLayerAnim, which may have to wait for the
    // flight to end.
    timeline().gotoFrameAndPause(0);
  }

  // The common start of both hero layers. The arguments and the preview flag are stored first
  // because the steps below and the deferred start read them from the members. A preview skips the
  // sound here and the report to the deck proxy in confirmClick, but keeps the hero's voice.
  void present(const NewCardArgs& args, bool preview) {
    args_ = args;
    preview_ = preview;
    if (!preview) soundManager().playEffect("get_new_hero.mp3");
    if (args.unit && !args.unit->isMagic()) playHeroVoice();
    updateLayer();
    // Deferred, so the start comes after the rest of this call has filled and shown the layer.
    // With an origin the item flies in first and the animation follows on its arrival; without one
    // the animation starts directly.
    after(0, [this] { args_.exts_param ? playFlyCellFromPos() : playLayerAnim(); });
    showWithLayer(DISPLAY_PRIORITY::NEW_CARD_LAYER);
  }

 private:
  // Null both without a unit and for a unit the table does not know, so callers need a single
  // check for the two cases.
  const UnitInfoRow* unitRow() const {
    return args_.unit ? configReader().read(UNIT_INFO_CONFIG, args_.unit->unit_id) : nullptr;
  }

  void playHeroVoice() {
    if (const UnitInfoRow* row = unitRow()) soundManager().playHeroVoice(row->hero_voice_1);
  }

  void updateLayer() {
    const UnitInfoRow* row = unitRow();
    // The rarity is the card's own, not its gradation's, which a base form or a fresh card has none of.
    const int quality = row && row->quality > 0 ? std::min(row->quality, RARE_QUALITY) : 1;
    Text& name = get<Text>("Text_hero_name");
    name.setText(row ? row->name : "");
    name.setTextColor(heroNameColor(quality).color);
    // Quality lies between 1 and RARE_QUALITY by now, so even a missing row names a picture,
    // s_card_rare1.png.
    get<Image>("Sprite_hero_rare").setImage(fmt::format("s_card_rare{}.png", quality));
    get<Text>("Text_power").setText(std::to_string(row ? row->power : 0));
    showHeroType(row ? row->hero_type : 0);
    utils::setStar(*this, "Sprite_star_", args_.unit ? args_.unit->star : 0, 5,
                   {.empty = "s_common2_star_super1.png",
                    .middle = "s_common2_star_super2.png",
                    .top = "s_common2_star_super3.png"});
    // A race below 1 uses icon 1 and the name of race 1; only a missing row leaves the name empty.
    const int race = row && row->race > 0 ? row->race : 1;
    get<Image>("Sprite_race_icon").setImage(fmt::format("s_common_race_icon_{}.png", race));
    get<Text>("Text_owner").setText(row ? tr(fmt::format("CARD_RACE_{}", race)) : "");
    get<Text>("Text_location").setText(row ? row->hero_pos : "");
    get<Text>("scrollVText_skill_des").setText(ultimateDescription());
    // Without a row the texts above have been cleared or set to their defaults, while the hero's
    // pictures and skill icons stay as the layout has them.
    if (!row) return;
    utils::setSprite(get<Image>("Sprite_hero"), row->icon_res + "_big", ART_TYPE::HERO_ICON_BIG);
    for (int echo = 1; echo <= HERO_ECHOES; ++echo) {
      utils::setSprite(get<Image>(fmt::format("Sprite_hero_{}", echo)), row->icon_res + "_big",
                       ART_TYPE::HERO_ICON_BIG);
    }
    // A row is found only through a unit, which is why drawSkillIcons may use args_.unit without a
    // check.
    drawSkillIcons(*row);
  }

  // A base or a card without a known role shows no role at all.
  void showHeroType(int hero_type) {
    const bool known = hero_type >= 1 && hero_type <= HERO_TYPES;
    Image& icon = get<Image>("Sprite_hero_type");
    icon.setVisible(known);
    if (known) icon.setImage(fmt::format("s_card_hero_type{}.png", hero_type));
    get<Text>("Text_hero_type").setText(known ? tr(fmt::format("CARD_HERO_TYPE_NAME_{}", hero_type)) : "");
  }

  // The description shown is that of the second entry in the skill list. It is empty without a
  // unit, with fewer than two skills, or when that entry has no data.
  std::string ultimateDescription() const {
    if (!args_.unit) return {};
    const std::vector<SkillData>& skills = args_.unit->skills.skill_list;
    return skills.size() > 1 && skills[1].data ? skills[1].data->description : std::string{};
  }

  void drawSkillIcons(const UnitInfoRow& row) {
    const std::size_t skills = args_.unit->skills.skill_list.size();
    for (int k = 1; k <= SKILL_PANELS; ++k) {
      // Panel k is filled only if the list holds at least k + 2 skills, while its logo is read at
      // k - 1. Five skills therefore fill panels 1 to 3 with logos 0 to 2, and panels 4 and 5 keep
      // their layout pictures.
      if (static_cast<std::size_t>(k + SKILL_OFFSET) > skills) continue;
      utils::setSprite(get<Image>(fmt::format("Sprite_icon{}", k)), row.skill_logo[static_cast<std::size_t>(k - 1)],
                       ART_TYPE::SKILL_ICON);
    }
  }

  void playLayerAnim() {
    timeline().play("action", *this, [this] { onFinish(); });
  }

  // showTip refuses to open a tip until this flag is set.
  void onFinish() { anim_finish_ = true; }

  void playFlyCellFromPos() {
    // The namespace is spelled out because the member function of the same name would hide the
    // free one. The origin is dereferenced unchecked, so this may be called only when exts_param
    // is set, as present makes sure.
    card::playFlyCellFromPos(get("Panel"), *args_.exts_param, get("Sprite_hero"), HERO_FLY_IN, *this,
                             [this] { playLayerAnim(); });
  }

  // A finger held on a skill shows its tip until it is lifted or strays.
  void onTouchSkill(const std::string& panel_name) {
    onTouches(panel_name,
              TouchArea::whilePressed([this, panel_name] { showTip(get(panel_name)); }, [this] { removeTip(); }));
  }

  void showTip(Node& panel) {
    // No tip appears before the entrance animation has ended, while another is still alive, or
    // without a unit.
    if (!anim_finish_ || !tip_.expired() || !args_.unit) return;
    auto tip = makeNode<SkillTips>();
    tip->setName("SkillTips");
    // The tip is placed by the middle of the panel's top edge, in world coordinates. The panel's
    // tag goes to the tip along with the unit.
    tip->placeAt(*this, panel.toWorld({panel.width() / 2, panel.height()}));
    tip->updateLayer(*args_.unit, panel.tag());
    tip_ = tip;
  }

  void removeTip() {
    // The pointer is weak, so a tip that has already gone is simply skipped.
    if (const auto tip = tip_.lock()) tip->removeFromParent();
    tip_.reset();
  }

  // A preview calls back and closes without telling the deck proxy, whose queue of new cards it is
  // no part of. Here too the removal comes last, since the callback belongs to this layer.
  void confirmClick() {
    if (!preview_) return closeNewCardLayer(*this, args_);
    if (args_.callback) args_.callback();
    removeFromParent();
  }

  NewCardArgs args_;
  bool preview_ = false;
  bool anim_finish_ = false;
  std::weak_ptr<SkillTips> tip_;
};

// The layer for a hero just gained: it passes its arguments on unchanged and not as a preview, so
// closing it reports to the deck proxy.
class NewHeroDisplayLayer final : public View<NewCardArgs, HeroCardLayerBase> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card/NewHeroDisplayLayer.csb", .full_screen = true};

 private:
  void startView(const NewCardArgs& args) override { present(args, false); }
};

// The preview: it makes a unit from the hero id alone and presents that.
class HeroDisplayLayer final : public View<HeroDisplayArgs, HeroCardLayerBase> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card/HeroDisplayLayer.csb", .full_screen = true};

 private:
  void startView(const HeroDisplayArgs& args) override {
    const CardPtr hero = DeckProxy::makeUnitDataByID(args.hero_id);
    // An id that yields no unit leaves the layer unfilled, and showWithLayer is not called.
    if (!hero) return;
    present({.unit = hero, .callback = args.callback}, true);
  }
};

// How high a text of this style and width stands with that many lines.
double linesHeight(const Text& model, int lines) {
  // The height is measured rather than multiplied, so the style's line spacing is counted: three
  // lines are measured as "line" three times with two breaks. Zero lines give 0, which revealLine
  // needs as the height before the first line.
  std::string words = "line";
  for (int line = 1; line < lines; ++line) words += "\nline";
  auto probe = makeNode<Text>(words, model.style());
  probe->setWidth(model.width());
  return lines > 0 ? probe->textSize().height : 0;
}

// A spell is presented in steps, each started by the end of the one before: the flight if there is
// an origin, "action1", the description line by line, then "action2". A click on the layer sets
// is_stop_ to cut this short, while Button_ok closes the layer without asking which step is
// running.
class NewMagicDisplayLayer final : public View<NewCardArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card/NewMagicDisplayLayer.csb", .full_screen = true};

 private:
  void onCreate() override {
    list_->setScrollBarEnabled(false);
    onTap("Button_ok", [this] { okClick(); });
    onTap("UI_Layer", [this] { panelClick(); }, {.ban_fire_touch = true});
    timeline().gotoFrameAndPause(0);
    title_light_ = &TimelineNode::createWithParentNode(*this, get("FileNode_light"), "card/TitleLightAction.csb");
    get("FileNode_light").setVisible(false);
    // The end of "action1" and its events drive the later steps, so the handlers are in place
    // before startView plays it.
    timeline().onEnd("action1", *this, [this] { _finishAction1(); });
    timeline().onEvent("light", *this, [this] {
      get("FileNode_light").setVisible(true);
      title_light_->play("action", true);
    });
    timeline().onEvent("cardlight", *this, [this] { playCardLight(); });
  }

  void startView(const NewCardArgs& args) override {
    showWithLayer(DISPLAY_PRIORITY::NEW_CARD_LAYER);
    args_ = args;
    if (args.unit) _updateCardCell(args.unit);
    fillTexts();
    action1_finish_ = false;
    if (args.exts_param) {
      // Clicks are ignored during the flight and the whole of "action1" after it; _finishAction1
      // allows them again. Without a flight they count from the start.
      can_force_end_ = false;
      playFlyCellFromPos();
    } else {
      can_force_end_ = true;
      timeline().play("action1");
    }
    soundManager().playEffect("get_new_hero.mp3");
  }

  void _updateCardCell(const CardPtr& unit) {
    auto& face = get("Node_card").add<DeckCell>();
    // Touches on the card's face are let through, so the card does not keep a click from the
    // layer.
    face.setSwallowTouches(false);
    face.updateViewByUnit(unit);
    face.setStarVisiable(false);
  }

  void fillTexts() {
    const UnitInfoRow* row = args_.unit ? configReader().read(UNIT_INFO_CONFIG, args_.unit->unit_id) : nullptr;
    get<Text>("Text_name").setText(row ? row->name : "");
    // The name is looked up by unit_id, but the description by the card's id; the two keys must
    // not be swapped.
    const MagicDataRow* magic = args_.unit ? configReader().read(MAGIC_DATA_CONFIG, args_.unit->id) : nullptr;
    info_->setText(magic ? magic->description1 : "");
  }

  void playFlyCellFromPos() {
    card::playFlyCellFromPos(get("Panel"), *args_.exts_param, get("Node_card"), MAGIC_FLY_IN, *this,
                             [this] { timeline().play("action1"); });
  }

  void playCardLight() {
    // The light is made once, even if the event comes again.
    if (card_light_) return;
    card_light_ = &TimelineNode::create(get("Node_card"), {}, "fight/Deckcell_texiao/DeckCell_guang.csb");
    card_light_->setZOrder(-1);
    card_light_->play("action1", true);
  }

  void _finishAction1() {
    can_force_end_ = true;
    action1_finish_ = true;
    playTextAnimation();
  }

  // A box that grows a line at a time over a copy of the text, with a light running along each new line.
  void playTextAnimation() {
    const Vec2 anchor = list_->anchor();
    // The middle of the list's top edge in its parent's coordinates, whatever its anchor. A list
    // at y 100, 200 high and anchored at 0.5, has its top at 200.
    const Vec2 top{list_->position().x + (0.5 - anchor.x) * list_->width(),
                   list_->position().y + (1 - anchor.y) * list_->height()};
    auto box = makeNode<Panel>();
    box->setClipsChildren(true);
    box->setAnchor({0.5, 1});
    box->setPosition(top);
    // With no height and its children clipped, the box shows nothing until revealLine grows it;
    // anchored at its top edge, it grows downwards.
    box->setSize({list_->width(), 0});
    auto copy = makeNode<Text>(info_->text(), info_->style());
    copy->setWidth(info_->width());
    copy->setAlignment(info_->horizontalAlignment(), VAlign::TOP);
    copy->setAnchor({0.5, 1});
    box->addChild(copy);
    list_->parent()->addChild(box);
    reveal_box_ = box;
    // The list is only hidden, because revealLine still measures the text in it and takes the
    // light's place from it.
    list_->setVisible(false);
    revealLine(1);
  }

  // Shows the text up to this line and sets a light on it; an event of the light's own timeline
  // asks for the next line. The pace is thus set by the light's animation and not by a loop or
  // timer.
  void revealLine(int line) {
    const double full = info_->textSize().height;
    const double height = linesHeight(*info_, line);
    const double previous = linesHeight(*info_, line - 1);
    if (is_stop_ || height > full + LINE_SLACK || height > list_->height()) return endReveal();
    auto box = reveal_box_.lock();
    if (!box) return;
    box->setSize({list_->width(), height});
    // The copy, the box's only child, hangs from the top edge, so it must be moved up each time
    // the box grows or its first line would slip down.
    box->children().front()->setPosition({box->width() / 2, box->height()});
    const double middle = line == 1 ? height / 2 : previous + (height - previous) / 2;
    // The light sits at half the height of the new line. For heights 25 and 50 that is 37.5 from
    // the top, and as the text's coordinates count from its foot, it is taken from the full
    // height.
    const Vec2 at = getResourceNode()->toLocal(info_->toWorld({-25, full - middle}));
    TimelineNode& light = TimelineNode::create(*getResourceNode(), at, "card/LineLightAction.csb");
    light.timeline().onAnyEvent(*this, [this, line](const std::string&) { revealLine(line + 1); });
    light.playAndRemove("action");
  }

  // After every line "action2" plays; a stop jumps to the end of the layout's animations instead.
  void endReveal() {
    // The box goes before the list returns, so the copy and the real text are not shown over each
    // other.
    if (const auto box = reveal_box_.lock()) box->removeFromParent();
    reveal_box_.reset();
    list_->setVisible(true);
    is_stop_ ? timeline().gotoEnd("action2") : timeline().play("action2");
  }

  // Before "action1" has ended, the click jumps to the end of "action2" at once. Afterwards it
  // only sets the flag, which the next revealLine sees and answers by ending the reveal.
  void panelClick() {
    if (!can_force_end_) return;
    is_stop_ = true;
    if (!action1_finish_) timeline().gotoEnd("action2");
  }

  void okClick() { closeNewCardLayer(*this, args_); }

  NewCardArgs args_;
  Bound<ListView> list_{this, "ListView"};
  Bound<Text> info_{this, "Text_info"};
  TimelineNode* title_light_ = nullptr;
  TimelineNode* card_light_ = nullptr;
  // The view tree owns the box; if it has gone, revealLine stops without asking for another line.
  std::weak_ptr<Node> reveal_box_;
  bool can_force_end_ = false;
  bool action1_finish_ = false;
  bool is_stop_ = false;
};

}  // namespace

void registerNewCardLayers(ViewRegistry& views) {
  // Returns a function that makes the unit when it is called, so no unit is built during
  // registration.
  const auto sample = [](int id) { return [id] { return NewCardArgs{.unit = DeckProxy::makeUnitDataByID(id)}; }; };
  views.add<NewHeroDisplayLayer>(NEW_HERO_DISPLAY_LAYER, sample(3));
  views.add<HeroDisplayLayer>(HERO_DISPLAY_LAYER, [] { return HeroDisplayArgs{.hero_id = 4}; });
  views.add<NewMagicDisplayLayer>(NEW_MAGIC_DISPLAY_LAYER, sample(1001));
}

}  // namespace tarvo::card
