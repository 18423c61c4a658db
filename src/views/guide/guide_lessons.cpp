// The lessons that scripted battles open: most hold the battle while the player reads.
#include <fmt/format.h>

#include "battle/core/battle_events.h"
#include "battle/core/battle_observer.h"
#include "battle/match/battle_view_parts.h"
#include "battle/match/player_input.h"
#include "config/art_constants.h"
#include "config/client_localize.h"
#include "engine/sprite.h"
#include "models/fight/battle_proxy.h"
#include "models/guide/notifications.h"
#include "ui/art_files.h"
#include "ui/guide/guide_routes.h"
#include "ui/node_helpers.h"
#include "ui/text_effects.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/fight/fight_scene.h"
#include "views/guide/guide_views.h"

namespace tarvo::guide {
namespace {

constexpr double READ_PAUSE = 1;  // after the last word, before a tap closes a lesson
constexpr double TAP_HINT_FADE = 0.3;
constexpr double TYPE_STEP = 0.08;
constexpr double FREEZE_SECONDS = 100000;
constexpr int SKILL_CLOSE_COUNT = 3;
constexpr double CARD_TIP_WIDTH = 435;
constexpr double CARD_TIP_MARGIN = 18;
// The landing lesson's finger: the tip of the pointing finger from the middle of its picture, and its stroke, which
// takes the first 60 of the 90 frames of "action".
constexpr Vec2 FINGER_TIP{-28, 40};
constexpr Vec2 FINGER_RISE{0, 260};
constexpr double FINGER_STROKE = 1;

// The fight whose battle is on the screen, unless it has been emptied.
FightPtr fightOnScreen() {
  FightPtr fight = retrieveBattleProxy().loadedFight();
  return fight && !fight->view().removed() ? fight : nullptr;
}

void freezeBattle() {
  if (const FightPtr fight = fightOnScreen()) holdBattle(fight->engine(), FREEZE_SECONDS);
}

// The scripts name a hero by its figure; "default" when the card is not in the hand.
bool knownHero(std::string_view icon_name) { return !icon_name.empty() && icon_name != "default"; }

void showHeroIcon(Image& image, std::string_view icon_name) {
  image.setVisible(knownHero(icon_name));
  if (image.isVisible()) utils::setSprite(image, fmt::format("{}_icon", icon_name), ART_TYPE::HERO_ICON_SMALL);
}

void unfreezeBattle() {
  if (const FightPtr fight = fightOnScreen()) releaseBattle(fight->engine());
}

// A lesson that holds the battle while it is open, and lets it go however it closes.
template <class Args = NoArgs>
class FreezingLesson : public View<Args> {
 protected:
  void onExit() override {
    if (std::exchange(frozen_, false)) unfreezeBattle();
    View<Args>::onExit();
  }
  void freeze() {
    frozen_ = true;
    freezeBattle();
  }

 private:
  bool frozen_ = false;
};

class GuideCardInfoLayer final : public View<GuideCardInfoArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "guide/GuideCardInfo.csb", .full_screen = true};

 private:
  void onCreate() override {
    if (const FightPtr fight = fightOnScreen()) {
      fight->view().listen(EVENT_UI_CLOSE_HERO_TIP, *this, [this] { removeFromParent(); });
    }
  }
  void startView(const GuideCardInfoArgs& args) override {
    timeline().play("action", true);
    showWithLayer();
    Text& text = get<Text>("Text__content");
    text.setMarkup(args.txt);
    // As high as the text, with the margins that the text keeps inside the bubble above and below it.
    get<Widget>("Image_bg").setSize({CARD_TIP_WIDTH, text.textSize().height + 2 * CARD_TIP_MARGIN});
    Image& icon = get<Image>("icon_left");
    icon.setVisible(knownHero(args.icon_name));
    if (icon.isVisible()) utils::setSprite(icon, args.icon_name, ART_TYPE::HREO_ICON);
  }
};

// Play a card: the battle waits until one is played, or the hand is empty.
class GuideLandingLayer final : public FreezingLesson<GuideLandingArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "guide/GuidePickCard.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    if (const FightPtr fight = fightOnScreen()) {
      fight->view().listen(EVENT_PICK_CARD, *this, [this](const PickCardEvent& pick) {
        if (pick.camp == CAMP_PLAYER) finish();
      });
    }
    eventpool().registerEvent(EVENT_GUIDE_FORCE_EXIT, *this, [this] { removeFromParent(); });
    every(1, [this] {
      const FightPtr fight = fightOnScreen();
      if (!fight || fight->view().getDeckData(fight->view().localCamp()).getHandList().empty()) finish();
    });
  }
  void startView(const GuideLandingArgs& args) override {
    callback_ = args.callback;
    finger_path_ = args.finger_path;
    freeze();
    timeline().play("action", true);
    timeline().onEnd("action", *this, [this] { strokeFinger(); });
    strokeFinger();
    showWithLayer();
    get("Node_talk").setVisible(args.need_tip);
    showHeroIcon(get<Image>("icon_left"), args.icon_name);
  }
  // Each round of "action", which fades the finger in and out, the finger carries the card from the hand onto the
  // ground that takes it; with no such stroke it rises from where the layout puts it.
  void strokeFinger() {
    Node& finger = *finger_;
    if (!finger_rest_) finger_rest_ = finger.position();
    const Node& space = *finger.parent();
    std::optional<FingerPath> path = finger_path_ ? finger_path_() : std::nullopt;
    if (!path) path = FingerPath{space.toWorld(*finger_rest_), space.toWorld(*finger_rest_ + FINGER_RISE)};
    finger.stopAllActions();
    finger.setPosition(space.toLocal(path->from - FINGER_TIP));
    finger.runAction(action::moveTo(FINGER_STROKE, space.toLocal(path->to - FINGER_TIP)).eased(Ease::IN_OUT));
  }
  void finish() {
    if (std::exchange(done_, true)) return;
    const Callback<> callback = callback_;
    removeFromParent();
    callback();
  }

  Callback<> callback_;
  std::function<std::optional<FingerPath>()> finger_path_;
  Bound<> finger_{this, "Image_drag"};
  std::optional<Vec2> finger_rest_;
  bool done_ = false;
};

// The two lessons of the teacher. Each stays until the player has read it: it closes on the player's tap once its
// words are typed out, and the move lesson also once the battlefield is dragged. The battle waits meanwhile.
class LearnLayer : public FreezingLesson<GuideLessonArgs> {
 protected:
  void startView(const GuideLessonArgs& args) override {
    cb_func_ = args.cb_func;
    utils::setSprite(get<Image>("icon_left"), "gznjs_story", ART_TYPE::NEWBIE_GUIDE);
    playOpening();
    utils::typewritingRich(get<Text>("Text__content"), TYPE_STEP, {*this, [this] { typed(); }}, READ_PAUSE);
    showWithLayer();
  }
  virtual void playOpening() = 0;
  void opened() { opened_ = true; }
  // A tap while the words are typed shows them whole; the next closes the lesson.
  void tapped() {
    if (utils::finishTyping(get<Text>("Text__content"))) return typed();
    closeEarly();
  }
  void closeEarly() {
    if (opened_ && typed_) closeLesson();
  }
  // The player has done what the lesson asks.
  void learned() {
    if (opened_) closeLesson();
  }

 private:
  void closeLesson() {
    if (std::exchange(closing_, true)) return;
    timeline().play("out", *this, [this] {
      const Callback<> callback = cb_func_;
      removeFromParent();
      callback();
    });
  }

  void typed() {
    if (std::exchange(typed_, true)) return;
    get("Text_tap").runAction(action::fadeIn(TAP_HINT_FADE));
  }

  Callback<> cb_func_;
  bool opened_ = false;
  bool typed_ = false;
  bool closing_ = false;
};

class GuideLearnBaseLayer final : public LearnLayer {
 public:
  static constexpr ViewTraits TRAITS{.layout = "guide/GuideLearnBaseLayer.csb", .full_screen = true};

 private:
  void onCreate() override {
    // The box covers the field: a tap or a drag on it is the lesson's, and neither moves the field nor plays a card.
    onTap("UI_Layer",
          [this] {
            tapped();
            fireTouched();
          },
          {.ban_fire_touch = true});
  }
  void playOpening() override {
    timeline().play("action", *this, [this] { opened(); });
  }
};

class GuideLearnMoveLayer final : public LearnLayer {
 public:
  static constexpr ViewTraits TRAITS{.layout = "guide/GuideLearnMoveLayer.csb", .full_screen = true};

 private:
  void onCreate() override {
    eventpool().registerEvent(EVENT_FIGHT_MAP_MOVE, *this, [this] { learned(); });
    onTouches("Text__content", {.click = [this](const Touch&) { tapped(); }});
  }
  void playOpening() override {
    freeze();  // the enemy does not march on while the player looks about
    timeline().onEvent("end", *this, [this] { opened(); });
    timeline().play("in", *this, [this] { timeline().play("action", true); });
  }
};

class GuidePopulation final : public FreezingLesson<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "guide/GuidePopulation.csb", .full_screen = true};

 private:
  void onCreate() override { closeOnTap({"Button_close", "Button_know"}); }
  void startView() override {
    showWithLayer();
    freeze();
  }
  bool close() override {
    removeFromParent();
    return true;
  }
};

class GuideRuleLayer final : public FreezingLesson<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "guide/GuidePowerRule.csb", .full_screen = true};

 private:
  void onCreate() override { closeOnTap({"Button_close"}); }
  void startView() override {
    showWithLayer();
    freeze();
    timeline().play("action", *this, [this] { timeline().play("loop_action", true); });
  }
  bool close() override {
    removeFromParent();
    return true;
  }
};

// A loop of numbered frames of a sprite sheet, played on a node from its lower left corner.
struct Reel {
  std::string_view node;
  std::string_view frames;  // the frame's name for its number
  int first = 0;
  int count = 0;
};
constexpr double REEL_FRAME_SECONDS = 0.06;
// By showcase, from 1.
constexpr Reel SHOWCASE_REELS[][2] = {
    {{"Image_name", "#huoquan_{:03}.png", 0, 59}},
    {{"Image_name", "#fashi_{:03}.png", 0, 52}, {"Image_name_2", "#ya_{:03}.png", 0, 23}},
    {{"Image_name", "#lslt_{:05}.jpg", 1, 50}},
};

// A skill at work, which the player watches for a few seconds before it can be closed.
class GuideSkillAnim final : public FreezingLesson<GuideSkillArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "guide/GuideSkillAnim.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    onTap("Button_Close", [this] { removeFromParent(); });
  }
  void startView(const GuideSkillArgs& args) override {
    if (args.id < 1 || args.id > 3) return;
    if (args.id == 2) createResoueceNode("guide/GuideSkillMultiAnim.csb");
    Button& close = get<Button>("Button_Close");
    close.setEnabled(false);
    close.setPressedLook(true);
    // The many-hero showcase keeps the words its layout shows.
    if (args.id != 2) {
      get("Node_rbt").setVisible(args.id == 1);
      get("Node_lslt").setVisible(args.id == 3);
    }
    for (const Reel& reel : SHOWCASE_REELS[args.id - 1]) {
      if (!reel.frames.empty()) playReel(reel);
    }
    freeze();
    showWithLayer(DISPLAY_PRIORITY::GUIDE_LAYER);
    scheduleUpdate([this](double dt) { countDown(dt); });
  }
  void playReel(const Reel& reel) {
    auto& frame = get(reel.node).add<Sprite>();
    frame.setAnchor({0, 0});
    const auto show = [&frame, reel](int shown) {
      frame.setPicture(fmt::format(fmt::runtime(reel.frames), reel.first + shown % reel.count));
    };
    show(0);
    every(REEL_FRAME_SECONDS, [show, shown = 0]() mutable { show(++shown); });
  }
  void countDown(double dt) {
    seconds_ += dt;
    const int left = SKILL_CLOSE_COUNT - static_cast<int>(seconds_);
    Text& text = get<Text>("Text_close");
    if (left >= 0) return text.setText(tr("GUIDE_CLOSE_DUMIAO", left));
    text.setText(tr("GUIDE_I_KOWN"));
    Button& close = get<Button>("Button_Close");
    close.setEnabled(true);
    close.setPressedLook(false);
    unscheduleUpdate();
  }

  double seconds_ = 0;
};

}  // namespace

void registerLessons(ViewRegistry& views) {
  views.add<GuideCardInfoLayer>(GUIDE_CARD_INFO_LAYER, [] {
    return GuideCardInfoArgs{"sqzw", "A <#f0c040>sturdy<!> guard, who stands in front."};
  });
  views.add<GuideLandingLayer>(GUIDE_LANDING_LAYER, [] { return GuideLandingArgs{.need_tip = true}; });
  views.add<GuideLearnBaseLayer>(GUIDE_LEARN_BASE_LAYER);
  views.add<GuideLearnMoveLayer>(GUIDE_LEARN_MOVE_LAYER);
  views.add<GuidePopulation>(GUIDE_POPULATION);
  views.add<GuideRuleLayer>(GUIDE_RULE_LAYER);
  views.add<GuideSkillAnim>(GUIDE_SKILL_ANIM);
}

}  // namespace tarvo::guide
