// The trial's area maps: a rival's cell and a chest's cell at each of five places along the area's road, and the
// chest's preview that opens beside it.
#include "views/trial/trial_area.h"

#include <algorithm>

#include "config/art_constants.h"
#include "config/client_localize.h"
#include "config/economy_codes.h"
#include "config/tables/hero_trial_reward_config.h"
#include "engine/action.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "frame/sound_manager.h"
#include "models/player/game_data.h"
#include "models/trial/notifications.h"
#include "models/trial/routes.h"
#include "models/trial/trial_proxy.h"
#include "ui/art_files.h"
#include "ui/items/item_cell.h"
#include "ui/node_helpers.h"
#include "ui/timeline_node.h"
#include "ui/view_registry.h"

namespace tarvo::trial {
namespace {

// Draws an area's places from the trial proxy's records and turns taps on them into requests or
// dialogs. TrialArea::create builds the map and runs updateArea, which makes a place's two cells
// the first time it has a record and afterwards only hands them new data. The cells keep the
// trial's id and whether it is current, not the record, so ChestCell looks the record up again at
// each tap. onFetchAward takes a reward preview and opens ChestInfoLayer at the chest's world
// position.
constexpr std::string_view GLOW_RING = "Effect/UItexiao/xdaditu/daditu_guanghuan.csb";
constexpr std::string_view RING_NAME = "ring";
constexpr double HIT_SECONDS = 0.12;
constexpr double HIT_EASE_RATE = 4;
constexpr double PULSE_SECONDS = 0.1;
constexpr double PREVIEW_GAP = 50;
constexpr int SHOWN_ITEMS = 2;  // the gold and the trial coins

// A trial without a chest config counts as box type 1, so the picture names built from it still
// get a number.
int boxOf(const TrialEnemyData& trial) { return trial.chest_config ? trial.chest_config->box_type : 1; }

// For example, "frame" with box 2 gives "trial_frame_2.png".
std::string picture(std::string_view name, int box) { return fmt::format("trial_{}_{}.png", name, box); }

// The glow under the base of the place to go next, while `lit`.
void showRing(Node& holder, bool lit) {
  // The child's name is the only record that a ring exists, so the name set below must stay the
  // one searched for here.
  Node* ring = holder.child<Node>(RING_NAME);
  if (!lit) {
    if (ring) ring->removeFromParent();
    return;
  }
  // A refresh keeps the running glow instead of stacking a second one on it.
  if (ring) return;
  TimelineNode& glow = TimelineNode::create(holder, {}, GLOW_RING);
  glow.setName(std::string(RING_NAME));
  glow.play("action", true);
}

void loopAction(ViewBase& cell, bool looping) {
  if (looping) {
    // Left alone while it plays, so a refresh does not throw the loop back to its start.
    if (!cell.timeline().isPlaying()) cell.timeline().play("action", true);
  } else {
    cell.timeline().gotoFrameAndPause(0);
  }
}

}  // namespace

// One rival: its portrait in a frame of its chest's kind, coloured while it is passed or the one to fight.
class TrialCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "trial/TrialCell.csb"};

  void setData(const TrialEnemyData& trial, bool is_cur) {
    trial_id_ = trial.trial_id;
    is_cur_ = is_cur;
    const int box = boxOf(trial);
    const bool lit = trial.isPass() || is_cur;
    get("Sprite_pass").setVisible(trial.isPass());
    Panel& icon = get<Panel>("Panel_icon");
    // updateArea calls setData again on the same cell; without this the portraits would pile up.
    icon.removeAllChildren();
    const auto portrait = utils::newSprite(utils::headIdToHeadRes(trial.image) + "_icon", ART_TYPE::HERO_ICON_SMALL);
    portrait->setSize(icon.size());
    portrait->setPosition(icon.size().center());
    utils::setGray(*portrait, !lit);
    icon.addChild(portrait);
    get<Image>("Sprite_frame").setImage(lit ? picture("frame", box) : picture("frame_dis", box));
    // The frame has a dimmed picture for each box type, the base a single one for them all.
    get<Image>("Sprite_btm").setImage(lit ? picture("btm", box) : "trial_btm_disable.png");
    get<Text>("Text_name").setText(trial.name);
    get<Text>("Text_level").setText(tr("CARD_GRADE", trial.level));
    showRing(get("Node_ring"), is_cur);
    get("Node_arrow").setVisible(is_cur);
    loopAction(*this, is_cur);
  }

 private:
  void onCreate() override {
    onTap("Panel", [this] { touched(); });
  }

  // A small jump on every touch; only the rival to fight opens its line-up.
  void touched() {
    Node& body = get("Node_body");
    const double width = get("Panel_icon").width();
    // The growth below adds about 10 units of width whatever the size: a portrait 100 wide scales
    // to 1.1, one 500 wide to 1.02.
    const double jump = width > 500 ? 8 : 5;
    body.stopAllActions();
    // The first touch finds rest_ empty and remembers where the body stands. Later ones put it
    // back there, since a touch that cuts a jump short would otherwise leave its offset behind and
    // the relative moves would drift.
    body.setPosition(rest_.value_or(body.position()));
    body.setScale(1);
    rest_ = body.position();
    using namespace action;
    // The moves of zero length lift and enlarge the body at once; then both ease back together,
    // and +jump and -jump cancel out.
    body.runAction(sequence({parallel({moveBy(0, {0, jump}), scaleTo(0, 1 + 10 / width)}),
                             parallel({moveBy(HIT_SECONDS, {0, -jump}).eased(Ease::IN, HIT_EASE_RATE),
                                       scaleTo(HIT_SECONDS, 1).eased(Ease::IN, HIT_EASE_RATE)})}));
    if (is_cur_) openView(TRIAL_INFO_LAYER, {.trial_id = trial_id_});
  }

  int trial_id_ = 0;
  bool is_cur_ = false;
  std::optional<Vec2> rest_;
};

// One trial's chest: claimable after its win, open to a look while its trial is the one to fight.
class ChestCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "trial/ChestCell.csb"};

  void setData(const TrialEnemyData& trial, bool is_cur) {
    trial_id_ = trial.trial_id;
    is_cur_ = is_cur;
    const int box = boxOf(trial);
    Image& chest = get<Image>("Sprite_chest");
    if (trial.isPass()) {
      // With box 2, a chest already received shows "trial_chest_2_3.png" and one still waiting
      // "trial_chest_2_1.png".
      chest.setImage(fmt::format("trial_chest_{}_{}.png", box, trial.isReceive() ? 3 : 1));
    } else {
      // The current trial's chest, if it can be viewed, looks like a waiting one; the others
      // before their win use the dimmed picture, such as "trial_chest_dis_2.png".
      chest.setImage(is_cur && trial.isCanView() ? fmt::format("trial_chest_{}_1.png", box)
                                                 : picture("chest_dis", box));
    }
    get("Node_arrow_0").setPosition({chest.position().x, chest.position().y + chest.height() / 2});
    const bool claimable = trial.isCanGetAward();
    showRing(get("Node_ring"), claimable);
    get("Node_arrow").setVisible(claimable);
    loopAction(*this, claimable);
  }

 private:
  void onCreate() override {
    onTap("Panel", [this] { touched(); });
  }

  void touched() {
    soundManager().playEffect("button_click.mp3");
    Node& chest = get("Sprite_chest");
    chest.stopAllActions();
    // A tap during the pulse starts the next one from normal size, not from a half-grown chest.
    chest.setScale(1);
    using namespace action;
    chest.runAction(sequence({scaleTo(PULSE_SECONDS, 1.2), scaleTo(PULSE_SECONDS, 1)}));
    TrialProxy& proxy = retrieveTrialProxy();
    // Read at the tap because the record may have changed since setData. When there is none, the
    // sound and pulse have been started but nothing is requested.
    const TrialEnemyData* trial = proxy.dataTrialByID(trial_id_);
    if (!trial) return;
    // Claiming comes before looking, so a chest that is ready is never merely previewed.
    if (trial->isCanGetAward()) {
      proxy.reqGetChest(trial_id_);
    } else if (is_cur_ && trial->isCanView()) {
      proxy.reqFetchChest(trial_id_);
    }
  }

  int trial_id_ = 0;
  bool is_cur_ = false;
};

namespace {

// The preview beside its chest: to its left when there is room, else to its right. Any touch closes it.
class ChestInfoLayer final : public View<TrialChestInfoArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "trial/ChestInfoLayer.csb", .singleton = true};

 private:
  void onCreate() override {
    onTap("UI_Layer", [this] { close(); });
    onTap("Panel", [this] { close(); });
  }

  void startView(const TrialChestInfoArgs& args) override {
    get<Text>("Text_chest_name").setText(args.name);
    // Slots count from 1 and items from 0. A slot without an item is hidden, and items beyond
    // SHOWN_ITEMS are not shown.
    for (int slot = 1; slot <= SHOWN_ITEMS; ++slot) {
      auto& cell = get<ItemAnimationCell>(fmt::format("Node_award_{}", slot));
      const bool shown = slot <= std::ssize(args.items);
      cell.setVisible(shown);
      if (shown) cell.setData(args.items[slot - 1]);
    }
    get("Node_award_3").setVisible(args.unknown >= 1);
    get("Node_award_4").setVisible(args.unknown >= 2);
    place(args.pos);
    showWithLayer();
  }

  void place(Vec2 world) {
    Node& panel = get("Panel");
    const Vec2 at = toLocal(world);
    // The left side needs the panel's width plus a gap at both ends. For a panel 300 wide, a chest
    // at x 400 leaves exactly 50 and opens left; at 399 it opens right.
    if (at.x - PREVIEW_GAP - panel.width() >= PREVIEW_GAP) {
      panel.setAnchor({1, 0.5});
      panel.setPosition({at.x - PREVIEW_GAP, at.y});
    } else {
      panel.setAnchor({0, 0.5});
      panel.setPosition({at.x + PREVIEW_GAP, at.y});
    }
    const double half = panel.height() / 2;
    // The anchor is at mid-height, so half the panel must fit above and below: 300 high in a layer
    // of 720 keeps y within 150 to 570. The max covers a layer lower than the panel, where
    // std::clamp would otherwise get an upper bound below its lower one.
    panel.setPosition({panel.position().x, std::clamp(panel.position().y, half, std::max(half, height() - half))});
  }
};

}  // namespace

std::shared_ptr<TrialArea> TrialArea::create(int area_id) {
  if (area_id < 1 || area_id > AREAS) return nullptr;
  // The id both picks the layout, such as "trial/TrialArea2.csb", and is kept for the proxy's
  // lookups.
  auto area = makeView<TrialArea>({.layout = fmt::format("trial/TrialArea{}.csb", area_id)}, area_id);
  area->setName("TrialArea");
  area->updateArea();
  return area;
}

void TrialArea::updateArea() {
  const TrialProxy& proxy = retrieveTrialProxy();
  // Place N is entry N - 1. The cell arrays have five slots, so the list must not be longer than
  // that.
  const std::vector<const TrialEnemyData*> trials = proxy.listTrialByAreaID(area_id_);
  for (int pos = 1; pos <= std::ssize(trials); ++pos) {
    const TrialEnemyData* trial = trials[pos - 1];
    // An empty entry leaves its place as it is, and the later ones keep their positions.
    if (!trial) continue;
    const bool current = proxy.isCurTrial(trial->trial_id);
    // A reference to the array's slot, so the assignment below is what later calls find.
    TrialCell*& cell = trial_cells_[pos - 1];
    if (!cell) {
      cell = &get(fmt::format("Node_trial_{}", pos)).add<TrialCell>();
      cell->setName(fmt::format("Panel_trial_{}", pos));
      cell->setAnchor({0.5, 0.5});
    }
    cell->setData(*trial, current);
    ChestCell*& chest = chest_cells_[pos - 1];
    if (!chest) {
      chest = &get(fmt::format("Node_chest_{}", pos)).add<ChestCell>();
      chest->setName(fmt::format("Panel_chest_{}", pos));
      chest->setAnchor({0.5, 0.5});
    }
    chest->setData(*trial, current);
  }
}

void TrialArea::onFetchAward(const TrialRewardPreview& preview) {
  // The place within the area, from 1. With five trials to an area, trial 7 gives (7 - 1) % 5 + 1
  // = 2. The area is not part of the result, so the preview has to belong to this map.
  const int pos = (preview.trial_id - 1) % TrialProxy::AREA_TRIAL_NUM + 1;
  const ChestCell* chest = chest_cells_[pos - 1];
  if (!chest) return;
  // Passed in world coordinates because the preview is a view of its own and converts them to its
  // local ones.
  openView(TRIAL_CHEST_INFO_LAYER, {.pos = chest->toWorld(chest->size().center()),
                                    .name = preview.name,
                                    .trial_id = preview.trial_id,
                                    .items = preview.items,
                                    .unknown = preview.unknown});
}

void registerTrialAreaViews(ViewRegistry& views) {
  views.add<ChestInfoLayer>(TRIAL_CHEST_INFO_LAYER, [] {
    // Sample arguments that fill both item slots and both unknown ones.
    return TrialChestInfoArgs{.pos = {900, 360},
                              .name = tr("TRIAL_CHEST_NAME_2"),
                              .items = {BagItemVO(ITEM_ID_GOLD, 12000), BagItemVO(ITEM_ID_TRIAL_COIN, 30)},
                              .unknown = 2};
  });
}

}  // namespace tarvo::trial
