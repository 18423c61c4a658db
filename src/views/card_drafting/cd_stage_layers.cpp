// The stages of a run after its draft: the matches with their chest and losses, the run's end with its chest opening,
// and the result screens of each match.
#include <fmt/format.h>

#include "config/client_localize.h"
#include "engine/action.h"
#include "engine/particles.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "frame/prompts.h"
#include "models/bag/routes.h"
#include "models/card_drafting/cd_proxy.h"
#include "models/card_drafting/routes.h"
#include "ui/animations.h"
#include "ui/items/item_cell.h"
#include "ui/text_effects.h"
#include "ui/timeline_node.h"
#include "ui/view_registry.h"
#include "views/card_drafting/cd_views.h"
#include "views/fight/result/result_layers.h"

namespace tarvo::card_drafting {
namespace {

using namespace action;

constexpr double STRIP_HEIGHT = 180;
// Seconds for which the previous count stays on view before a new win or loss is played.
constexpr double FRESH_DELAY = 1;
constexpr double READY_GLOW = 1.7;
constexpr int CHEST_TIERS = 3;

CDProxy& model() { return retrieveCDProxy(); }

std::string winText(int wins) { return fmt::format("{}{}", wins, tr("CD_WIN")); }

// None at 0 wins, then tier 1 for 1 or 2, tier 2 for 3 to 6, tier 3 from 7.
int chestTier(int wins) { return wins <= 0 ? 0 : wins <= 2 ? 1 : wins <= 6 ? 2 : 3; }

}  // namespace

// The fight stage.

void CDFightLayer::onCreate() {
  deck_detail_ = &get("UI_Layer").add<CDDeckDetail>();
  deck_detail_->setData(&model().deck());
  onTap("Button_Begin", [] { allowedOrExplain(model().reqMatch()); });
  // The tap only opens the box; the request to cancel goes out from its confirm handler.
  onTap("Button_Cancel", [this] {
    openView(CONFIRM_BOX, {.msg = tr("CD_CHOOSE_CARD_CANCEL_TEXT"),
                           .confirm_handle = {*this, [] { model().reqCancel(); }},
                           .auto_close = true,
                           .is_single = false});
  });
  mediator().on(NOTI_CD_RESULT_CHANGE, [this](const CDResults& results) { updateView(results); });
  // Follows the deck's reveal, which show() starts; with an empty deck the notification comes as
  // soon as the first step runs.
  mediator().on(NOTI_CD_ANIM_FINISH, [this] { playReadyAnim(); });
}

void CDFightLayer::doCellSize(Size size) {
  setSize(size);
  getResourceNode()->setScale(1);
  getResourceNode()->setSize(size);
  get("UI_Layer").setSize({size.width, STRIP_HEIGHT});
  deck_detail_->doCellSize({size.width, STRIP_HEIGHT});
  // What stands above the strip shrinks into a low window's room.
  Node& top = get("Panel_Top");
  const double room = size.height - STRIP_HEIGHT;
  // The upper panel only ever shrinks: a height of 600 leaves a room of 420, so a panel 560 high
  // gets 0.75. Its position is the middle of the room, here 180 + 210 = 390.
  top.setScale(std::min(1.0, room / top.height()));
  top.setPosition({size.width / 2, STRIP_HEIGHT + room / 2});
}

void CDFightLayer::setWinCount(int win, int lost) {
  Text& count = get<Text>("Text_WinCount");
  // For a win still to be celebrated the label first shows one less: a third win reads 2 for a
  // second before the animation brings 3. The max keeps a count of 0 from turning into -1.
  if (model().getAndResetWinAnim()) {
    count.setText(winText(std::max(win - 1, 0)));
    after(FRESH_DELAY, [this, win] {
      Node& holder = get("Node_ChestHolder");
      TimelineNode::createWithParentNode(holder, holder, "common/ChestNode.csb").play("win");
      Text& label = get<Text>("Text_WinCount");
      TimelineNode& change = TimelineNode::create(label, {10, label.height() / 2 - 4}, "NewbieMap/TextChangeAni.csb");
      if (auto* changed = change.findChildByName<Text>("Text_chg")) changed->setText(winText(win));
      // The label itself keeps the old count while the added node plays the change; at its end the
      // label is set and the node removed in one step.
      change.play("action", false, *this, [this, win](TimelineNode& node) {
        get<Text>("Text_WinCount").setText(winText(win));
        node.removeFromParent();
      });
    });
  } else {
    count.setText(winText(win));
  }
  // The chest's light does not wait for the label: at a fresh third win tier 2 already glows while
  // the text still says 2.
  showChestTier(win);
  showLossMarks(lost);
}

void CDFightLayer::showChestTier(int win) {
  for (int tier = 1; tier <= CHEST_TIERS; ++tier) get(fmt::format("ChestEffect_{}", tier)).setVisible(false);
  const int tier = chestTier(win);
  if (tier == 0) return;
  Node& effect = get(fmt::format("ChestEffect_{}", tier));
  // A tier's light is created when first needed and then kept. Later results only switch its
  // holder's visibility, so repeated updates add no second light.
  if (!chest_effects_[tier - 1]) {
    TimelineNode& light = TimelineNode::create(effect, {}, fmt::format("card_drafting/xbx_{}.csb", tier));
    light.play("action", true);
    chest_effects_[tier - 1] = &light;
  }
  effect.setVisible(true);
}

void CDFightLayer::showLossMarks(int lost) {
  // The model's call stands left of the && so that it is made whatever the count is; swapped, a
  // count of 0 or 3 would skip it. When a loss is animated, the images below are not set here and
  // the timeline has the marks to itself.
  if (model().getAndResetLoseAnim() && (lost == 1 || lost == 2)) {
    after(FRESH_DELAY, [this, lost] { timeline().play(lost == 1 ? "lost1" : "lost2"); });
    return;
  }
  for (int mark = 1; mark <= 2; ++mark) {
    // One loss puts s_card_drafting_7.png on the first mark and s_card_drafting_6.png on the
    // second; from two losses on, both marks get the former.
    get<Image>(fmt::format("Spr_Lost{}", mark))
        .setImage(mark <= lost ? "s_card_drafting_7.png" : "s_card_drafting_6.png");
  }
}

void CDFightLayer::show() { deck_detail_->show(); }

void CDFightLayer::playReadyAnim() {
  Node& begin = get("Button_Begin");
  utils::playBtnFinishAnim(begin);
  after(READY_GLOW, [this] { utils::stopBtnFinishAnim(get("Button_Begin")); });
}

namespace {

// The end of a run: a tap opens the chest, the rewards fly out one by one, and the gained items list them all.
class CDEndLayer final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card_drafting/CDEndLayer.csb", .full_screen = true};
  // START plays on opening and its end leads to WAIT; the award's arrival leads to SHOOT, and the
  // end of that to LIGHT. NONE lasts only until startView(). A tap asks for the chest before
  // SHOOT, is ignored during it, and closes the layer in LIGHT.
  enum class State { NONE, START, WAIT, SHOOT, LIGHT };
  static constexpr std::string_view SHOOT_RESOURCE = "Effect/UItexiao/xxbaoxing/xxbxlz.csb";
  static constexpr std::string_view FIREWORKS_RESOURCE = "common/FireworksNode.csb";
  static constexpr Vec2 FROM_POINT{600, 240};
  static constexpr std::array<Vec2, 7> TO_POINTS{
      {{600, 567}, {200, 567}, {1000, 567}, {400, 366}, {800, 366}, {200, 181}, {1000, 181}}};
  static constexpr double SHOT_SPEED = 700;

 private:
  void onCreate() override {
    setWinCount(model().getWinCount());
    Node& anim = get("Panel_Anim");
    // These two hidden nodes are not used again: fire() and land() create their own from the same
    // layouts, which have been loaded once by then.
    TimelineNode::create(anim, {}, SHOOT_RESOURCE).setVisible(false);
    TimelineNode::create(anim, {}, FIREWORKS_RESOURCE).setVisible(false);
    timeline().onEnd("start", *this, [this] { enter(State::WAIT); });
    timeline().onEnd("shoot", *this, [this] {
      if (state_ == State::SHOOT) enter(State::LIGHT);
    });
    // The timeline sets the pace: each of its events from shoot1 to shoot7 launches one reward.
    // shoot_end then opens the list of the whole award, including items past the seventh, which
    // have no flight.
    for (int shot = 1; shot <= 7; ++shot) {
      timeline().onEvent(fmt::format("shoot{}", shot), *this, [this, shot] { fire(shot); });
    }
    timeline().onEvent("shoot_end", *this, [this] { openView(GAIN_ITEM_LAYER, {award_}); });
    onTap("UI_Layer", [this] { fetchClick(); });
    mediator().on(NOTI_CD_AWARD, [this](const ItemList& award) { startShoot(award); });
  }

  void startView() override {
    enter(State::START);
    showWithLayer();
  }

  // The shots' points are the design's: in a low window the whole panel shrinks to stay in view.
  void onSizeChanged() override {
    View::onSizeChanged();
    Node* anim = tryGet("Panel_Anim");
    // The height test guards the division, and the min keeps the panel from growing: a view of 540
    // with a panel of 720 gives 0.75.
    if (anim && anim->height() > 0) anim->setScale(std::min(1.0, height() / anim->height()));
  }

  void setWinCount(int wins) {
    get<Text>("Text_WinCount").setText(winText(wins));
    get<Text>("Text_WinCount1").setText(fmt::format("{}{}", wins, tr("CD_WIN1")));
    get<Text>("Text_tap").setText(tr("CD_CHEST_TAP_OPEN"));
  }

  void enter(State state) {
    state_ = state;
    switch (state) {
      case State::START:
        return timeline().play("start");
      case State::WAIT:
        return timeline().play("wait", true);
      case State::SHOOT:
        return timeline().play("shoot", true);
      case State::LIGHT:
        get<Text>("Text_tap").setText(tr("CD_CHEST_TAP_CLOSE"));
        return timeline().play("light", true);
      case State::NONE:
        return;
    }
  }

  void fetchClick() {
    if (state_ == State::SHOOT) return;
    if (state_ == State::LIGHT) return static_cast<void>(close());
    // Nothing moves on the tap itself; the shots start when NOTI_CD_AWARD brings the items.
    model().reqOpenChest();
  }

  void startShoot(const ItemList& award) {
    // Stored before the shots begin, since fire() reads it by index at each event.
    award_ = award;
    enter(State::SHOOT);
  }

  void fire(int shot) {
    // Shots beyond the award do nothing: with three rewards, shoot4 to shoot7 return here.
    if (shot > std::ssize(award_)) return;
    Node& anim = get("Panel_Anim");
    const Vec2 to = TO_POINTS[shot - 1];
    const Vec2 delta = to - FROM_POINT;
    auto& holder = anim.add<Node>();
    holder.setPosition(FROM_POINT);
    TimelineNode& spark = TimelineNode::create(holder, {}, SHOOT_RESOURCE);
    spark.setScale(5);
    if (auto* particles = spark.findChildByName<ParticleEmitter>("Particle_1")) particles->setWorldSpace(true);
    // A copy, because the flight lands after this method has returned and award_ may hold another
    // list by then.
    const BagItemVO item = award_[shot - 1];
    // The duration follows the straight distance: the first point lies 327 units away, which at
    // 700 a second takes about 0.47 seconds.
    holder.runAction(
        sequence({bezierBy(delta.length() / SHOT_SPEED, {{0, delta.y + 50}, {delta.x / 2, delta.y + 50}, delta}),
                  call(*this, [this, to, item] { land(to, item); }), removeSelf()}));
  }

  void land(Vec2 at, const BagItemVO& item) {
    Node& anim = get("Panel_Anim");
    TimelineNode& burst = TimelineNode::create(anim, at, FIREWORKS_RESOURCE);
    burst.setScale(0.5);
    burst.playAndRemove();
    auto& cell = anim.add<ItemAnimationCell>();
    cell.setData(item);
    cell.setAnchor({0.5, 0.5});
    cell.setPosition(at);
    cell.setScale(0.1);
    // The item is on view for 1.7 seconds, 0.3 growing, 0.8 standing and 0.6 shrinking, and then
    // removes itself.
    cell.runAction(sequence({scaleTo(0.3, 1), delay(0.8), scaleTo(0.6, 0.1), removeSelf()}));
  }

  State state_ = State::NONE;
  ItemList award_;
};

// The end of one match of the run. Whatever they are given, they show the run as it now stands.
void leaveToRun(ViewBase& view) {
  model().reqFetchData();
  view.close();
}

// A match's result screen: OK and share, and OK leads back to the run.
template <class Base>
class CDResult : public fight::OkShareResult<Base> {
 protected:
  // Fills in the leaving step of the shared result screen, so win, loss and draw end the same way
  // although their bases differ.
  void leave() override { leaveToRun(*this); }
};

class CDFightWinLayer final : public View<CDFightWinArgs, CDResult<fight::FightWinBaseLayer>> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fight/result/SoloWinLayer.csb", .singleton = true, .full_screen = true};

 private:
  void startView(const CDFightWinArgs& args) override {
    showWithLayer();
    get<Text>("Text_Title").setText(tr("CD_VICTORY"));
    Text& result = get<Text>("Text_Result");
    // Whoever opens the screen may pass the count; without one the model's current count is used.
    const int wins = args.wins.value_or(model().getWinCount());
    utils::makeRichText(get("Panel_Text"), result, tr("CD_FIGHT_WIN_TEXT", wins), HAlign::LEFT);
    playResult({.win = true});
  }
};

class CDFightLoseLayer final : public View<NoArgs, CDResult<fight::ResultScreen>> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "fight/result/CDFightLoseLayer.csb", .singleton = true, .full_screen = true};

 private:
  void startView() override {
    showWithLayer();
    get<Text>("Text_Result").setText(tr("CD_FIGHT_LOSE_TEXT"));
    playResult({.win = true});
  }
};

class CDFightDrawLayer final : public View<NoArgs, CDResult<fight::ResultScreen>> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "fight/result/SoloDrawLayer.csb", .singleton = true, .full_screen = true};

 private:
  void startView() override {
    showWithLayer();
    get<Text>("Text_Title").setText(tr("CD_DRAW"));
    get<Text>("Text_Result").setText(tr("CD_FIGHT_DRAW_TEXT"));
    playResult({.win = true});
  }
};

}  // namespace

// The end layer has to be registered here for the hall's AWARD state, which opens it by its route.
void registerStageViews(ViewRegistry& views) {
  views.add<CDEndLayer>(CD_END_LAYER);
  // The sample is a run's third win.
  views.add<CDFightWinLayer>(CD_FIGHT_WIN_LAYER, [] { return CDFightWinArgs{.wins = 3}; });
  views.add<CDFightLoseLayer>(CD_FIGHT_LOSE_LAYER);
  views.add<CDFightDrawLayer>(CD_FIGHT_DRAW_LAYER);
}

}  // namespace tarvo::card_drafting
