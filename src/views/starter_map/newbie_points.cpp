/*
 * Builds and drives the nodes that stand on the starter map's points. A factory picks a node class
 * by the record's type; setData then asks the map proxy whether the point is passed and calls the
 * matching update hook, which the subclasses fill in. A tap plays the hit animation, and reaches
 * the subclass's handleClick only while the point is the current one. Nodes remember the id and
 * look the live record up through the proxy. Call playCurrentAnim after setData, since a hero
 * challenge places the arrow by the hero that setData has drawn.
 */
#include "views/starter_map/newbie_points.h"

#include "base/log.h"
#include "config/art_constants.h"
#include "config/card_lookups.h"
#include "config/config_reader.h"
#include "config/game_codes.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/level_info_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/action.h"
#include "models/guide/newbie_guide.h"
#include "models/guide/routes.h"
#include "models/guide/story.h"
#include "models/loading/loading_proxy.h"
#include "ui/art_files.h"
#include "ui/guide/guide_routes.h"
#include "ui/icons.h"
#include "ui/puppets/puppet.h"
#include "ui/timeline_node.h"
#include "ui/view.h"

namespace tarvo::starter_map {
namespace {

using namespace NEWBIE_MAP_POINT_TYPE;

// Used both to draw the hero and to work out the arrow's height, so the two agree.
constexpr double HERO_SCALE = 0.8;
constexpr double HIT_SECONDS = 0.12;
constexpr double HIT_RISE = 5;
constexpr double HIT_SCALE = 1.05;
constexpr double EASE_RATE = 4;
constexpr double LIGHT_SCALE = 0.9;

// Null when the config names a level that the table lacks; the miss is logged here, so callers
// need only handle the null.
const LevelInfoRow* levelOf(const NewbieMapPointData& data) {
  const LevelInfoRow* level = configReader().read(LEVEL_INFO_CONFIG, data.config->level_id);
  if (!level) logError("pve level {} not exist, check it again!", data.config->level_id);
  return level;
}

// Two lookups: the level's logo gives a hero id, and the hero's row gives the unit id. Null when
// either row is absent.
const UnitInfoRow* heroUnitOf(const LevelInfoRow& level) {
  const HeroDataRow* hero = configReader().read(HERO_DATA_CONFIG, level.level_logo.integer(1));
  return hero ? configReader().read(UNIT_INFO_CONFIG, hero->unit_id) : nullptr;
}

class NewbiePointDrawCard final : public NewbiePointBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "NewbieMap/NewbieDrawCardNode.csb"};

 private:
  void updatePointWithNotPass(const NewbieMapPointData&) override { showPass(false); }
  void handleClick(const NewbieMapPointData& point) override { retrieveNewbieMapProxy().reqPass(point.id); }
};

// A tap passes nothing by itself; it opens the quiz for this point's id.
class NewbiePointQuestion final : public NewbiePointBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "NewbieMap/NewbieNoticeNode.csb"};

 private:
  void updatePointWithNotPass(const NewbieMapPointData&) override { showPass(false); }
  void handleClick(const NewbieMapPointData& point) override { openView(NEWBIE_ANSWER_LAYER, {point.id}); }
};

// The picture tells a passed chest from one not passed, so both hooks are replaced and Sprite_pass
// is left alone.
class NewbiePointChest final : public NewbiePointBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "NewbieMap/NewbieChestNode.csb"};

 private:
  void updatePointWithNotPass(const NewbieMapPointData&) override {
    get<Image>("Sprite_chest").setImage("s_trial_chest_3_1.png");
  }
  void updatePointWithPass(const NewbieMapPointData&) override {
    get<Image>("Sprite_chest").setImage("s_trial_chest_3_3.png");
  }
  void playPassAnim() override {}
  void handleClick(const NewbieMapPointData& point) override { retrieveNewbieMapProxy().reqPass(point.id); }
};

class NewbiePointCastle final : public NewbiePointBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "NewbieMap/NewbieCastleNode.csb"};

 private:
  // Replaces the base version, which would show Sprite_pass.
  void updatePointWithPass(const NewbieMapPointData&) override {}
  void playPassAnim() override {}
  // Home at once; the reply completes the map meanwhile.
  void handleClick(const NewbieMapPointData& point) override {
    retrieveNewbieMapProxy().reqPass(point.id);
    retrieveLoadingProxy().startHomeLoading();
  }
};

class NewbiePointPve final : public NewbiePointBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "NewbieMap/NewbiePveNode.csb"};

 private:
  void updatePointWithNotPass(const NewbieMapPointData& point) override {
    get("Node_pass").setVisible(false);
    const LevelInfoRow* level = levelOf(point);
    const UnitInfoRow* unit = level ? heroUnitOf(*level) : nullptr;
    // On a fresh node hero_unit_ then stays null, which sends arrowHeight to the base version.
    if (!unit) return;
    Node& place = get("Node_hero");
    place.removeAllChildren();
    // Set even if no puppet can be made, so the arrow still takes the unit's height.
    hero_unit_ = unit;
    hero_ = utils::createCharacterPuppet(*unit, HERO_SCALE);
    if (hero_) place.addChild(hero_);
  }
  void updatePointWithPass(const NewbieMapPointData& point) override {
    get("Node_pass").setVisible(true);
    get("Node_hero").removeAllChildren();
    hero_.reset();
    hero_unit_ = nullptr;
    const LevelInfoRow* level = levelOf(point);
    const UnitInfoRow* unit = level ? heroUnitOf(*level) : nullptr;
    if (!unit) return;
    const int q = unit->quality;
    get<Image>("Sprite_cf").setImage(fmt::format("s_cf_frame_{}.png", q));
    get<Image>("Sprite_bg").setImage(fmt::format("s_cf_bg_small_{}.png", q));
    get("Sprite_rare_1").setVisible(q >= 4);
    get("Sprite_rare_2").setVisible(q >= 4);
    // The rare sprites are hidden below quality 4, so their pictures are set only from 4 up:
    // quality 4 gives s_cf_rare_frame_4.png and s_cf_rare1_frame_4.png.
    if (q >= 4) {
      get<Image>("Sprite_rare_1").setImage(fmt::format("s_cf_rare_frame_{}.png", q));
      get<Image>("Sprite_rare_2").setImage(fmt::format("s_cf_rare1_frame_{}.png", q));
    }
    get<Text>("Text_power").setText(unit->power);
    Node& icon = get("Panel_icon");
    icon.removeAllChildren();
    const bool magic = unit->type == UNIT_TYPE_MAGIC;
    const auto portrait = utils::newHeroIcon(*unit, magic ? -26 : 26, magic);
    // Guards the divisions against a portrait of zero size. The smaller ratio keeps the whole
    // portrait inside the panel: 120 by 100 in a panel of 60 by 60 gets min(0.5, 0.6), so 0.5.
    if (portrait->width() > 0 && portrait->height() > 0) {
      portrait->setScale(std::min(icon.width() / portrait->width(), icon.height() / portrait->height()));
    }
    portrait->setPosition(icon.center());
    icon.addChild(portrait);
  }
  void playPassAnim() override {}
  // The top of the drawn hero: Node_hero at y 20 and a raw height of 100 give 20 + 100 * 0.8 =
  // 100.
  double arrowHeight() override {
    if (!hero_unit_) return NewbiePointBase::arrowHeight();
    return get("Node_hero").position().y + utils::getUnitRawSize(*hero_unit_).height * HERO_SCALE;
  }
  void handleClick(const NewbieMapPointData& point) override {
    const LevelInfoRow* level = levelOf(point);
    // The id is copied because the preview can open after a story, when the proxy may have
    // replaced the record.
    const int id = point.id;
    const auto preview = [id] { openView(NEWBIE_CHALLENGE_LAYER, {id}); };
    // The preview opens at once when there is no level row, no positive dialog id, or showStory
    // returns false; otherwise it is left to the story.
    if (!level || level->dialog_id <= 0 ||
        !utils::showStory(fmt::format("{}.txt", level->dialog_id), {*this, preview})) {
      preview();
    }
  }

  std::shared_ptr<Puppet> hero_;
  const UnitInfoRow* hero_unit_ = nullptr;
};

class NewbiePointPvp final : public NewbiePointBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "NewbieMap/NewbiePvpNode.csb"};

 private:
  void updatePointWithNotPass(const NewbieMapPointData& point) override {
    drawOpponent(point);
    timeline().play("action", true);
    get("Image_display").setVisible(false);
    showPass(false);
  }
  void updatePointWithPass(const NewbieMapPointData& point) override {
    drawOpponent(point);
    get("Image_display").setVisible(true);
    showPass(true);
    // Ends the loop that the state before the pass starts.
    timeline().gotoFrameAndPause(0);
  }
  void drawOpponent(const NewbieMapPointData& point) {
    if (!levelOf(point) || !point.index_pvp) return;
    utils::setSprite(get<Image>("Panel_icon"), fmt::format("p_{}", *point.index_pvp), ART_TYPE::PLAYER_ICONS);
  }
  void handleClick(const NewbieMapPointData& point) override { openView(NEWBIE_CHALLENGE_LAYER, {point.id}); }
};

// Keeps the base hooks, whose handleClick is empty, so a tap leads nowhere.
class NewbiePonitUnknown final : public NewbiePointBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "NewbieMap/NewbieUnknownNode.csb"};
};

}  // namespace

std::shared_ptr<NewbiePointBase> NewbiePointBase::makePointByData(const NewbieMapPointData& data) {
  switch (data.type()) {
    case CARD_PACK:
      return makeNode<NewbiePointDrawCard>();
    case HERO_CHALLENGE:
      return makeNode<NewbiePointPve>();
    case PVP_CHALLENGE:
      return makeNode<NewbiePointPvp>();
    case QUESTION:
      return makeNode<NewbiePointQuestion>();
    case CHEST:
      return makeNode<NewbiePointChest>();
    case CASTLE:
      return makeNode<NewbiePointCastle>();
    // The result is null here, so callers must check it before adding the node to the map.
    default:
      logError("NewbiePointBase->makePointByData: error arguments");
      return nullptr;
  }
}

std::shared_ptr<NewbiePointBase> NewbiePointBase::makeUnknownCell() { return makeNode<NewbiePonitUnknown>(); }

void NewbiePointBase::onCreate() {
  if (tryGet("Panel")) onTap("Panel", [this] { panelClick(); });
  // The guide's pointer, which always points at the current point, brings its own arrow: the marker's steps aside.
  eventpool().registerEvent(EVENT_VIEW_ENTER, *this, [this](ViewBase* view) {
    if (view->path() != GUIDE_LAYER.path) return;
    ++guide_pointers_;
    showTopArrow();
  });
  eventpool().registerEvent(EVENT_VIEW_EXIT, *this, [this](ViewBase* view) {
    // An exit whose entry this node did not see, as when it was created with a pointer already up,
    // must not take the count below zero.
    if (view->path() != GUIDE_LAYER.path || guide_pointers_ == 0) return;
    --guide_pointers_;
    showTopArrow();
  });
}

// Called when the count changes and again when the arrow is made, as either can come first.
void NewbiePointBase::showTopArrow() {
  if (base_anim_ta_) base_anim_ta_->setVisible(guide_pointers_ == 0);
}

void NewbiePointBase::setData(NewbieMapPointData& data) {
  point_id_ = data.id;
  if (!retrieveNewbieMapProxy().isPass(data)) return updatePointWithNotPass(data);
  updatePointWithPass(data);
  // The flag lives in the caller's record, not in the node. Clearing it there lets a node built
  // later for the same point show the mark without the animation.
  if (std::exchange(data.is_need_play_pass, false)) playPassAnim();
}

void NewbiePointBase::showPass(bool shown) {
  if (Node* pass = tryGet("Sprite_pass")) pass->setVisible(shown);
}

// The pointer leads into the proxy's own map: use it at once and do not store it.
const NewbieMapPointData* NewbiePointBase::liveData() const {
  const auto& points = retrieveNewbieMapProxy().listPoints();
  const auto found = points.find(point_id_);
  return found != points.end() ? &found->second : nullptr;
}

void NewbiePointBase::panelClick() {
  palyHitAnim();
  const NewbieMapPointData* point = liveData();
  if (point && retrieveNewbieMapProxy().isCurrentPoint(*point)) handleClick(*point);
}

void NewbiePointBase::palyHitAnim() {
  using namespace action;
  Node& root = *getResourceNode();
  // Taken once, before the first move. Reading the position on each tap would catch a root still
  // in flight, and quick taps would make the point creep upwards.
  if (!rest_) rest_ = {root.position(), 1.0};
  root.stopAllActions();
  root.setPosition(rest_->first + Vec2{0, HIT_RISE});
  root.setScale(HIT_SCALE);
  // A relative move, from 5 above the rest position back down to it. It lands right only because
  // the earlier actions were stopped and the position was set afresh.
  root.runAction(moveBy(HIT_SECONDS, {0, -HIT_RISE}).eased(Ease::IN, EASE_RATE));
  root.runAction(scaleTo(HIT_SECONDS, rest_->second).eased(Ease::IN, EASE_RATE));
}

void NewbiePointBase::playPassAnim() {
  Image* pass = tryGet<Image>("Sprite_pass");
  if (!pass) return;
  // The real mark hides while a separate node plays in its place with a copy of its picture; when
  // that ends, the mark returns and the extra node goes.
  pass->setVisible(false);
  TimelineNode& anim = TimelineNode::create(*pass->parent(), pass->position(), "NewbieMap/dongxiao.csb");
  if (auto* copy = anim.findChildByName<Image>("Sprite_pass")) copy->setImage(pass->imagePath());
  // A weak pointer keeps the callback from holding the very node whose timeline carries it.
  anim.timeline().play("action", *this, [pass, weak = anim.weak_from_this()] {
    pass->setVisible(true);
    if (const NodePtr node = weak.lock()) node->removeFromParent();
  });
}

// The panel's top edge: y 0, anchor 0.5 and height 80 give 0 + 0.5 * 80 = 40.
double NewbiePointBase::arrowHeight() {
  const Node& panel = get("Panel");
  return panel.position().y + (1 - panel.anchor().y) * panel.height();
}

// Each piece is made only if it is missing, so a repeated call does not stack them. A layout
// without Node_bottom gets the arrow alone.
void NewbiePointBase::playCurrentAnim() {
  if (!base_anim_ta_) {
    TimelineNode& arrow =
        TimelineNode::create(*getResourceNode(), {0, arrowHeight()}, "NewbieMap/NewbieArrowAnimNode.csb");
    arrow.timeline().play("action", true);
    base_anim_ta_ = arrow.shared_from_this();
    showTopArrow();
  }
  if (!base_anim_bl_ && tryGet("Node_bottom")) {
    TimelineNode& light =
        TimelineNode::create(get("Node_bottom"), {0, 0}, "Effect/UItexiao/xdaditu/daditu_guanghuan.csb");
    light.setScale(LIGHT_SCALE);
    light.setZOrder(-1);
    light.timeline().play("action", true);
    base_anim_bl_ = light.shared_from_this();
  }
}

void NewbiePointBase::stopCurrentAnim() {
  for (NodePtr* piece : {&base_anim_ta_, &base_anim_bl_}) {
    // The pointer is cleared as well as the node removed, so that playCurrentAnim can build the
    // piece anew.
    if (*piece) std::exchange(*piece, nullptr)->removeFromParent();
  }
}

}  // namespace tarvo::starter_map
