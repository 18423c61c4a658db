// A won level's victory screen with its stars, a chapter cleared, the news that elite chapters have opened, and a
// look into a star chest not yet earned.
#include "config/client_localize.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "models/hero_battle/hero_battle_proxy.h"
#include "ui/items/item_lists.h"
#include "ui/node_helpers.h"
#include "ui/view.h"
#include "views/hero_battle/hero_battle_views.h"
#include "views/map/challenge_win_layer.h"

namespace tarvo::hero_battle {
namespace {

// Fills layouts by node name from the arguments passed to startView. The win layer sets three
// condition rows, then hands the rewards and the next scene to ChallengeWinLayer, and adds its own
// stars to that base's left page through overridden hooks. The two celebration layers share one
// base and differ only in whether a tap counts before the opening has played. registerResultLayers
// ties the layers to their routes, two of them with ready-made arguments.
constexpr Color FAILED_TEXT{175, 175, 175};
constexpr double STARS_ABOVE_HERO = 230;

// The stars of the win, over the best hero.
class HeroBattleWinComponentLayer final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fight/result/HeroBattleWinComponentLayer.csb"};

  // Stars outside first to last are hidden on each call, so play(1, 2) shows stars 1 and 2 and
  // hides star 3.
  void play(int first = 1, int last = 3) {
    for (int star = 1; star <= 3; ++star)
      get(fmt::format("Node_star{}", star)).setVisible(star >= first && star <= last);
    // The exchange returns the old flag and sets it in one step, so a later call still updates the
    // stars but does not start the animation again.
    if (!std::exchange(played_, true)) timeline().play("action");
  }

 private:
  bool played_ = false;
};

class HeroBattleFightWinLayer final : public View<HeroBattleWinArgs, map::ChallengeWinLayer> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "herobattle/HeroBattleFightWinLayer.csb", .singleton = true, .full_screen = true};
  using map::ChallengeWinLayer::startView;

  void startView(const HeroBattleWinArgs& args) override {
    // Stored before the base's startView takes over, so that playLeftPageAnim reads this win's
    // count and not the default of 1.
    stars_ = args.star;
    for (int row = 1; row <= 3; ++row) {
      Node& holder = get(fmt::format("Sprite_addition{}", row));
      // Rows count from 1 and the vector from 0. With two additions, row 3 is hidden and skipped
      // before the index below could run past the end.
      const bool has = row <= std::ssize(args.additions);
      holder.setVisible(has);
      if (!has) continue;
      const HeroBattleStarRow& condition = args.additions[static_cast<std::size_t>(row - 1)];
      get<Image>(fmt::format("Sprite_star{}", row))
          .setImage(condition.failed ? "s_common_star2_big1.png" : "s_common_star2_big2.png");
      Text& text = get<Text>(fmt::format("Text_addition{}", row));
      text.setText(condition.description);
      text.setTextColor(condition.failed ? FAILED_TEXT : colors::GREEN);
      holder.setShader(condition.failed ? Shader::GRAY : Shader::PLAIN);
    }
    // The base gets everything it needs in one argument set. Without next_view_params the chapter
    // scene is given default-constructed arguments.
    ChallengeWinLayer::startView(
        {.item_list = args.item_list,
         .player_exp = args.player_exp,
         .exp_list = args.exp_list,
         .next_view = HERO_BATTLE_CHAPTER_SCENE.with(args.next_view_params.value_or(HeroBattleChapterArgs{}))});
  }

 private:
  void buildLeftPage() override {
    ChallengeWinLayer::buildLeftPage();
    stars_page_ = makeNode<HeroBattleWinComponentLayer>();
    // The offset is added to the place the base gave the page, so the stars move with any change
    // there. If addToLeftPage returns null the position is left alone, but stars_page_ stays set.
    if (Node* added = addToLeftPage(stars_page_)) added->setPosition(added->position() + Vec2{0, STARS_ABOVE_HERO});
  }

  void playLeftPageAnim() override {
    ChallengeWinLayer::playLeftPageAnim();
    if (stars_page_) stars_page_->play(1, stars_);
  }

  void _onFrameEvent(const std::string& event) override {
    // This event is consumed here and does not reach the base. Until it arrives panelClick drops
    // taps; afterwards they are passed on.
    if (event == "showaward") {
      award_shown_ = true;
    } else {
      ChallengeWinLayer::_onFrameEvent(event);
    }
  }

  // The stars are not skipped.
  void panelClick() override {
    if (award_shown_) ChallengeWinLayer::panelClick();
  }

  std::shared_ptr<HeroBattleWinComponentLayer> stars_page_;
  int stars_ = 1;
  bool award_shown_ = false;
};

// A celebration that plays its opening, then loops; a tap closes it and moves on.
class CelebrationLayer : public View<HeroBattleCelebrationArgs> {
 protected:
  // The subclass decides through taps_wait whether a tap during the opening is ignored (true) or
  // closes the layer at once (false).
  explicit CelebrationLayer(bool taps_wait) : taps_wait_(taps_wait) {}

 private:
  void onCreate() override {
    onTap("UI_Layer", [this] {
      if (taps_wait_ && !opened_) return;
      // The callback is copied to a local because close() may end the life of this layer, and with
      // it cb_func_, before next() runs.
      const Callback<> next = cb_func_;
      close();
      next();
    });
  }

  void startView(const HeroBattleCelebrationArgs& args) override {
    cb_func_ = args.cb_func;
    showWithLayer();
    after(0, [this] {
      // opened_ turns true only when "action" has run to its end, and the same callback starts the
      // loop. A layer whose taps wait therefore cannot be closed by a tap until the loop begins.
      timeline().play("action", *this, [this] {
        opened_ = true;
        timeline().play("repeat", true);
      });
    });
  }

  Callback<> cb_func_;
  const bool taps_wait_;
  bool opened_ = false;
};

// Taps wait for its opening animation.
class HeroBattleChapterPassLayer final : public CelebrationLayer {
 public:
  static constexpr ViewTraits TRAITS{.layout = "herobattle/HeroBattleChapterPassLayer.csb", .full_screen = true};

  HeroBattleChapterPassLayer() : CelebrationLayer(true) {}
};

// Any tap, even during its first animation, moves on.
class HeroBattleEltieOpenLayer final : public CelebrationLayer {
 public:
  static constexpr ViewTraits TRAITS{.layout = "herobattle/HeroBattleEltieOpenLayer.csb", .full_screen = true};

  HeroBattleEltieOpenLayer() : CelebrationLayer(false) {}
};

class ChestPreViewLayer final : public DialogView<HeroBattleChestArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "herobattle/ChestPreViewLayer.csb", .full_screen = true};

 private:
  void onCreate() override { closeOnTap({"UI_Layer", "Button_confirm"}); }

  void startView(const HeroBattleChestArgs& args) override {
    // Type 2 gives the key TRIAL_CHEST_NAME_2. When there is no text for that key, the description
    // is built with an empty name.
    const std::string name = "TRIAL_CHEST_NAME_" + std::to_string(args.chest_type);
    get<Text>("Text_des").setText(tr("HERO_BATTLE_PREVIEW_DECS", hasText(name) ? tr(name) : ""));
    Text& count = get<Text>("Text_star_num");
    count.setText(fmt::format("{}/{}", args.star, args.max_star));
    // With 7 of 10 stars the count is red; at 10 of 10 it turns green, since only a smaller number
    // counts as short.
    count.setTextColor(args.star < args.max_star ? colors::RED : colors::GREEN);
    Node& panel = get("Panel_items");
    ItemAnimationList::on(panel).configure({.centered = true, .cells_in_view = 3}).reload(args.items);
    showWithLayer();
  }
};

}  // namespace

void registerResultLayers(ViewRegistry& views) {
  views.add<HeroBattleFightWinLayer>(HERO_BATTLE_FIGHT_WIN_LAYER, [] {
    // The values agree with each other: two conditions are met and the third has failed, which
    // fits star = 2.
    return HeroBattleWinArgs{.star = 2,
                             .additions = {{tr("COND_WIN_SHORT"), false},
                                           {tr("COND_DECK_USE_SHORT", 8), false},
                                           {tr("COND_TIME_COUNT_SHORT", 120), true}},
                             .item_list = {BagItemVO(2, 1200), BagItemVO(3, 300)},
                             .player_exp = 12,
                             .exp_list = map::sampleHeroExps(4)};
  });
  views.add<HeroBattleChapterPassLayer>(HERO_BATTLE_CHAPTER_PASS_LAYER);
  views.add<HeroBattleEltieOpenLayer>(HERO_BATTLE_ELTIE_OPEN_LAYER);
  views.add<ChestPreViewLayer>(HERO_BATTLE_CHEST_PREVIEW_LAYER, [] {
    return HeroBattleChestArgs{
        .chest_type = 2, .items = {BagItemVO(2, 5000), BagItemVO(1, 20)}, .star = 7, .max_star = 10};
  });
}

}  // namespace tarvo::hero_battle
