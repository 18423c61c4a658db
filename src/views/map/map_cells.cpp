/*
 * Draws what stands on the big map, namely points, chests and events, and the panels that open
 * over a point or an area still to be explored. Data is pushed in through setData and its like,
 * and a cell may be drawn again, so each drawing resets what an earlier one changed. A tap plays a
 * short pulse and then sends a notification or a request to the map model, using values copied at
 * the tap. makePointPanel picks the panel from the point's kind and state and fills it before
 * handing it out. Panels with a timer share one countdown, whose remaining time also decides how
 * often the player is asked before changing prey.
 */
#include "views/map/map_cells.h"

#include "base/log.h"
#include "base/numbers.h"
#include "config/card_lookups.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constant_texts.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/head_info.h"
#include "config/tables/item_info_config.h"
#include "config/tables/level_info_config.h"
#include "config/tables/map_info_config.h"
#include "config/tables/param_base_config.h"
#include "config/tables/player_lv_config.h"
#include "config/tables/server_name_config.h"
#include "config/time_text.h"
#include "engine/action.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "models/deck/deck_proxy.h"
#include "models/loading/loading_proxy.h"
#include "models/map/big_map_proxy.h"
#include "models/map/notifications.h"
#include "models/map/res_info.h"
#include "models/map/routes.h"
#include "models/player/player_proxy.h"
#include "models/shop/shop_proxy.h"
#include "ui/art_files.h"
#include "ui/icons.h"
#include "ui/items/item_cell.h"
#include "ui/lists/scroll_cell_lists.h"
#include "ui/player_heads.h"
#include "ui/timeline_node.h"
#include "views/fight/battlefield.h"

namespace tarvo::map {
namespace {

using namespace action;

constexpr Color GREEN{120, 255, 120};
constexpr double NAME_PLATE_MARGIN = 15;  // the plate is the name this much wider
constexpr double LONE_ATTACK_X = 231;     // the middle of the button row
constexpr Color WHITE{255, 255, 255};

// Swells the node, brings it back and then runs the callback, so what a tap leads to waits about
// 0.2 seconds. The node ends at scale 1, so it suits nodes that rest at that scale.
void pulse(Node& node, double to, std::function<void()> then) {
  node.runAction(sequence({scaleTo(0.1, to), scaleTo(0.1, 1), call(node, std::move(then))}));
}

void clickSound() { soundManager().playEffect("button_click.mp3"); }

// Fills up to four slots of a resource row, and hides what is left.
class ResourceSlots {
 public:
  // Call add for each resource in order of importance, then finish once. After two adds, finish
  // hides slots 2 and 3.
  explicit ResourceSlots(ViewBase& view) : view_(view) {}

  void add(int item_id, std::string text) {
    // A fifth resource is dropped without notice, so the order of the calls decides what is seen.
    if (next_ >= 4) return;
    utils::setItemSprite(view_.get<Image>(fmt::format("Text_Resource_Icon_{}", next_)), item_id);
    view_.get<Text>(fmt::format("Text_Resource_{}", next_)).setText(std::move(text));
    view_.get(fmt::format("Text_Resource_Bg_{}", next_)).setVisible(true);
    ++next_;
  }
  void finish() {
    for (int slot = next_; slot < 4; ++slot) view_.get(fmt::format("Text_Resource_Bg_{}", slot)).setVisible(false);
  }

 private:
  ViewBase& view_;
  int next_ = 0;
};

// The badges that a point wears by its kind, and the colour of its name.
struct PointLook {
  // The pictures are views of string literals, which live as long as the program, so a look can be
  // passed around freely.
  std::string_view icon_bg;
  std::string_view icon_frame;
  std::string_view level_bg;  // empty: a castle's level stands without a plate
  Color name;
};

// The player's own home is tested first and is green. Other castles are white whatever their
// state; a resource point is green in state 1 and white otherwise.
PointLook lookOf(const BigMapDataVO& point) {
  if (point.point_type == POINT_TYPE_OUR) return {"s_big_map_hbg.png", "s_big_map_hf_1.png", {}, GREEN};
  if (!point.isResource()) return {"s_big_map_hbg.png", "s_big_map_hf_2.png", {}, WHITE};
  if (point.state == 1) return {"s_big_map_43.png", "s_big_map_41.png", "s_big_map_37.png", GREEN};
  return {"s_big_map_49.png", "s_big_map_46.png", "s_big_map_45.png", WHITE};
}

// For the log: ids 5 and 6 with counts 10 and 20 read "5x10, 6x20".
std::string describeItems(const ItemList& items) {
  std::string text;
  for (const BagItemVO& item : items)
    text += fmt::format("{}{}x{}", text.empty() ? "" : ", ", item.item_id, item.count);
  return text;
}

// Takes the first entry with the id and gives 0 when there is none; repeated entries are not added
// up.
int countOf(const ItemList& items, int item_id) {
  const auto found = std::ranges::find(items, item_id, &BagItemVO::item_id);
  return found == items.end() ? 0 : found->count;
}

}  // namespace

// ---- Point cells

void BigMapCell::onCreate() {
  // Lets the touch through to what lies below, so a drag that begins on a cell can still reach the
  // map.
  get<Widget>("UI_Layer").setSwallowTouches(false);
  onTouches("UI_Layer", {.click = [this](const Touch&) { panelClick(); }});
}

// The diamond mine and the treasure-stone quarry show a gem that bobs in place of their icon. A cell drawn again keeps
// one gem.
void BigMapCell::showGem(int point_type) {
  // The old gem goes before the kind is looked at, so a cell that is redrawn for another kind
  // loses it too.
  Node& icon = get("Panel_Icon");
  if (Node* old = icon.child(GEM_NAME)) old->removeFromParent();
  const std::string_view gem = point_type == POINT_TYPE_DIAMOND_1 ? DIAMOND_EFFECT
                               : point_type == POINT_TYPE_TS_1    ? TREASURE_STONE_EFFECT
                                                                  : std::string_view{};
  get("Sprite_Type").setVisible(gem.empty());
  if (gem.empty()) return;
  fight::addLoopingEffect(icon, gem, GEM_PLACE).setName(std::string(GEM_NAME));
}

void BigMapCell::setData(const BigMapDataVO& data) {
  // Kept for panelClick, and set before the early return below so that a locked cell knows it is
  // locked.
  id_ = data.id;
  opened_ = data.opened;
  setVisible(data.opened);
  const bool castle = !data.isResource();
  get<Image>("Sprite_Type").setImage(utils::getMapPointIcon(data.point_type));
  // Comes after the picture is set, and decides whether that picture or a gem is seen.
  showGem(data.point_type);
  const PointLook look = lookOf(data);
  Image& icon_bg = get<Image>("Sprite_IconBg");
  Image& frame = get<Image>("Sprite_IconFrame");
  Image& level_bg = get<Image>("Sprite_LevelBg");
  icon_bg.setImage(look.icon_bg);
  frame.setImage(look.icon_frame);
  frame.setVisible(true);
  level_bg.setVisible(!look.level_bg.empty());
  if (!look.level_bg.empty()) level_bg.setImage(look.level_bg);
  Text& name = get<Text>("Text_Name");
  name.setTextColor(look.name);
  // A locked point stops here: its level, icon and sizes are not touched and no win burst is
  // played.
  if (!data.opened) {
    get("Sprite_IconBg").setVisible(false);
    name.setText(tr("BIG_MAP_POINT_LOCK"));
    return;
  }
  get("Sprite_IconBg").setVisible(true);
  get("Image_Name").setVisible(true);
  // The server's row is read only to learn that it exists. A point called "Abc" on server 3 reads
  // "Abc.S3"; with no server or an unknown one it reads "Abc".
  const ServerNameRow* server = data.server_id > 0 ? configReader().read(SERVER_NAME_CONFIG, data.server_id) : nullptr;
  name.setText(server ? fmt::format("{}.S{}", data.name, data.server_id) : data.name);
  Node& plate = get("Image_Name");
  // Measured after the text is set: a name 100 wide gets a plate of 115. The name is centred again
  // because the plate's size has changed.
  plate.setSize({name.boundingBox().width + NAME_PLATE_MARGIN, plate.height()});
  name.setPosition(plate.size().center());
  get<Text>("Text_Level").setText(data.level);
  Image& icon = get<Image>("Sprite_Icon");
  Node& level = get("Text_Level");
  // Back to plain size first, since a cell that last showed a holding still carries the scales set
  // below.
  for (Node* node : {static_cast<Node*>(&icon), static_cast<Node*>(&level_bg), &level, static_cast<Node*>(&icon_bg)}) {
    node->setScale(1);
  }
  // A holding with a yield takes this branch. One without a yield falls through to the head, if it
  // has one.
  if (const auto grow = data.firstGrow(); grow && !castle) {
    // A holding shows what it yields, larger, on a smaller tile; a yield without a picture leaves the icon as it was.
    const std::string picture = growIconOf(data);
    if (picture.empty()) {
      logDebug("point {} yields {} with no icon", data.id, describeItems(*data.grow_award));
    } else {
      icon.setImage(picture);
    }
    icon.setScale(1.5);
    level_bg.setScale(1.43);
    level.setScale(1.43);
    icon_bg.setScale(0.7);
  } else if (data.head > 0) {
    // The badge set from lookOf stays in place when no head frame can be set; only a frame that
    // was found brings its own ground.
    utils::setPlayerHeadSprite(icon, data.head, data.uid);
    // A head without a frame of its own wears the default one, on the heads' own ground.
    if (utils::setHeadFrameSprite(
            frame, data.head >= PLAYER_HEAD_MAX_INFO_HEAD ? data.head : PLAYER_HEAD_INFO_FRAME_ID_DEFAULT)) {
      icon_bg.setImage("s_common_head_bg0.png");
    }
  }
  // Must follow the lines that show the name and the ground, as it takes both away again for a
  // beaten castle.
  if (castle && data.point_type != POINT_TYPE_OUR && data.state == 1) {
    get("Image_Name").setVisible(false);
    get("Sprite_IconBg").setVisible(false);
  }
  // The burst plays on the one cell whose id the model names, after everything else is drawn.
  if (retrieveBigMapProxy().takePlayWinId() == std::optional(id_)) playWinAnim();
}

void BigMapCell::playShowAnim() { timeline().play("appear"); }

// The cell takes itself off its parent when the animation ends, so whoever holds a plain pointer
// to it must let go by then.
void BigMapCell::playHideAnim() {
  timeline().play("disappear", *this, [this] { removeFromParent(); });
}

void BigMapCell::openChallengeInfo() { retrieveBigMapProxy().reqEventAward(BigMapEventVO{}); }

// Empty when the point yields nothing or the item has no row; setData then keeps the icon it had.
std::string BigMapCell::growIconOf(const BigMapDataVO& data) {
  const auto grow = data.firstGrow();
  const ItemInfoRow* item = grow ? configReader().read(ITEM_INFO_CONFIG, grow->item_id) : nullptr;
  return item ? utils::itemPicture(*item) : std::string();
}

// The burst stands over the point's icon, on the cell, and goes when it ends.
void BigMapCell::playWinAnim() {
  const Node& type = get("Sprite_Type");
  // The icon's place is given within its panel, so it goes to the window and from there into the
  // cell. Only the position is used, so it also works while a gem hides the icon.
  const Vec2 centre = get("Panel_Icon").toWorld(type.position());
  TimelineNode::create(*this, toLocal(centre), WIN_ANIM).playAndRemove("action");
}

void BigMapCell::panelClick() {
  if (!opened_) return;
  clickSound();
  // The id is copied now, so a redraw during the pulse does not change which point is opened.
  pulse(get("Panel_Icon"), 1.2, [id = id_] { sendNotification(NOTI_BIG_MAP_SHOW_CASTLE_INFO, id); });
}

void BigMapCell2::onCreate() {
  get<Widget>("UI_Layer").setSwallowTouches(false);
  onTouches("UI_Layer", {.click = [this](const Touch&) { panelClick(); }});
  // Loops until setCellEnabled(true) starts the "active" loop.
  timeline().play("idle", true);
}

// The chest shows the first thing it drops.
void BigMapCell2::setData(int map_id) {
  map_id_ = map_id;
  const MapInfoRow* row = configReader().read(MAP_INFO_CONFIG, map_id);
  // With no row, no drop or an empty drop the chest keeps the pictures it had. The map id is
  // already stored, so a tap still names the right chest.
  if (!row || row->drop_id == 0) return;
  const ItemList drop = utils::getItemListByDropID(row->drop_id);
  if (drop.empty()) return;
  // A piece of a card would give the card away: the chest shows a piece of mystery.
  const bool piece = drop[0].config && (drop[0].config->item_type == ITEM_TYPE_PIECE ||
                                        drop[0].config->item_type == ITEM_TYPE_BINDING_PIECE);
  // Both sprites get the same picture, because setCellEnabled shows one or the other.
  for (const char* sprite : {"Sprite_Type", "Sprite_Type_0"}) {
    Image& image = get<Image>(sprite);
    if (piece) {
      utils::setSprite(image, "shenmisuipian", ART_TYPE::ITEMS_ICON);
    } else {
      utils::setItemSprite(image, drop[0].item_id);
    }
  }
}

// Sprite_Type is for a chest that can be taken, Sprite_Type_0 for one that cannot. Disabling swaps
// the sprites but leaves the running animation as it is.
void BigMapCell2::setCellEnabled(bool enabled) {
  enable_ = enabled;
  get("Sprite_Type").setVisible(enabled);
  get("Sprite_Type_0").setVisible(!enabled);
  if (enabled) timeline().play("active", true);
}

void BigMapCell2::panelClick() {
  // A chest that is not enabled gives neither sound nor pulse.
  if (!enable_) return;
  clickSound();
  pulse(get("Sprite_Type"), 1.2, [id = map_id_] { retrieveBigMapProxy().reqMapChest(id); });
}

void BigMapCell1::onCreate() {
  get<Widget>("UI_Layer").setSwallowTouches(false);
  onTouches("UI_Layer", {.click = [this](const Touch&) { panelClick(); }});
}

// The sign over the enemy's head tells the kind of fight; none for a kind that is not one.
std::string_view BigMapCell1::markerOf(int event_type) {
  // Plain fights and defences share one sign. The empty answer tells setEventData to draw no
  // enemy.
  switch (event_type) {
    case BigMapEventVO::EVENT_TYPE_FIGHT:
    case BigMapEventVO::EVENT_TYPE_DEFENCE:
      return FIGHT_MARKER;
    case BigMapEventVO::EVENT_TYPE_CHALLENGE:
      return CHALLENGE_MARKER;
    case BigMapEventVO::EVENT_TYPE_ELITE_CHALLENGE:
      return ELITE_MARKER;
    default:
      return {};
  }
}

// A glow on the ground, and over it a chest, or the enemy's hero with the sign of its fight above its head.
void BigMapCell1::setEventData(const BigMapEventVO& event) {
  Node& layer = get("UI_Layer");
  // Clears the last event's figures, and puppet_ with them, so that it does not keep alive a
  // figure no longer on the map.
  layer.removeAllChildren();
  puppet_.reset();
  event_vo_ = event;
  const double x = layer.width() / 2;
  // Added first, so it lies under the figure, and it stays even when the enemy cannot be drawn
  // below.
  fight::addLoopingEffect(layer, HALO, {x, FIGURE_HEIGHT}).setScale(HALO_SCALE);
  if (event.event_type == BigMapEventVO::EVENT_TYPE_CHEST) {
    puppet_ =
        std::static_pointer_cast<Puppet>(fight::addLoopingEffect(layer, CHEST, {x, CHEST_HEIGHT}).shared_from_this());
    return;
  }
  const std::string_view marker = markerOf(event.event_type);
  if (marker.empty()) return;
  const LevelInfoRow* level = configReader().read(LEVEL_INFO_CONFIG, event.challenge_id);
  if (!level) return logWarn("pve level {} not exist, check it again!", event.challenge_id);
  // The enemy is shown by the first unit in the level's logo field; without a known unit only the
  // glow is left.
  const UnitInfoRow* unit = utils::getUnitInfo(level->level_logo.integer(1));
  if (!unit) return;
  puppet_ = utils::createCharacterPuppet(*unit, ch_scale);
  // The sign is placed from the unit's size and not from the puppet, so it appears even when no
  // puppet could be made.
  if (puppet_) {
    layer.addChild(puppet_);
    puppet_->setPosition({x, FIGURE_HEIGHT});
  }
  // The raw height is scaled like the figure: 200 at a ch_scale of 0.5 puts the sign 100 plus the
  // gap above the feet.
  const double head = FIGURE_HEIGHT + MARKER_GAP + ch_scale * utils::getUnitRawSize(*unit).height;
  fight::addLoopingEffect(layer, marker, {x, head});
}

void BigMapCell1::playShowAnim() { timeline().play("appear"); }

void BigMapCell1::playHideAnim() {
  timeline().play("disappear", *this, [this] { removeFromParent(); });
}

void BigMapCell1::panelClick() {
  clickSound();
  // The event is copied into the callback, so a cell given a new event during the pulse still
  // answers for the one tapped.
  pulse(get("UI_Layer"), 1.3, [event = event_vo_] {
    eventpool().fireEvent(EVENT_TOUCHED, std::string("event_node"));
    // A chest is claimed directly; any other kind goes through the event request.
    if (event.event_type == BigMapEventVO::EVENT_TYPE_CHEST) return retrieveBigMapProxy().reqGetChest(event);
    retrieveBigMapProxy().reqEventAward(event);
  });
}

// ---- Panels

Size MapPanel::getSize() const { return const_cast<MapPanel*>(this)->get("Panel_Bg").size(); }

// The arrow to hide may be missing from the layout, but the one to show must be there. Only the
// opposite arrow is hidden, so one shown earlier on the other axis stays.
void MapPanel::showArrow(std::string_view shown, std::string_view hidden, Vec2 at) {
  if (Node* other = tryGet(hidden)) other->setVisible(false);
  Node& arrow = get(shown);
  arrow.setVisible(true);
  arrow.setPosition(at);
}

// Places are in the panel's own coordinates: left is x 0, right is the full width, down is y 0 and
// up is the full height. The caller gives the place along the edge.
void MapPanel::setArrowLeft(double y) { showArrow("Sprite_Arrow_Left", "Sprite_Arrow_Right", {0, y}); }
void MapPanel::setArrowRight(double y) { showArrow("Sprite_Arrow_Right", "Sprite_Arrow_Left", {getSize().width, y}); }
void MapPanel::setArrowUp(double x) { showArrow("Sprite_Arrow_Up", "Sprite_Arrow_Down", {x, getSize().height}); }
void MapPanel::setArrowDown(double x) { showArrow("Sprite_Arrow_Down", "Sprite_Arrow_Up", {x, 0}); }

namespace {

std::string perHour(const BagItemVO& grow) { return fmt::format("{}{}", grow.count, tr("BIG_MAP_PER_HOUR")); }

}  // namespace

// Shows the time at once, so the label does not wait for the first frame, and then counts down by
// the frame time.
void CountdownPanel::startCountdown(double seconds) {
  left_ = seconds;
  showTime();
  everyFrame([this](double dt) {
    left_ -= dt;
    showTime();
  });
}

void CountdownPanel::showTime() {
  Text& time = get<Text>("Text_Time");
  // Rounded up, so 59.2 seconds still read as 60 and the last fraction as 1. At zero or below the
  // text is emptied, while left_ goes on falling.
  time.setText(left_ > 0 ? utils::secondTotime(std::ceil(left_)) + tr("BIG_MAP_REFRESH_TIME_POSTFIX") : std::string());
}

void CastleInfoLayer::setData(const BigMapDataVO& point) {
  // The buttons read id_ when tapped, so this must run before the panel can be used.
  id_ = point.id;
  // The price of changing prey follows the player's level, not the point's. Without a row for the
  // level, cost_ stays as it was.
  if (const PlayerLvRow* row = configReader().read(PLAYER_LEVEL_CONFIG, retrievePlayerProxy().playerLevel())) {
    cost_ = row->pay_diamond;
    get<Text>("Text_PayCost").setText(cost_);
  }
  get<Text>("Text_Cost").setText(point.cost);
  const bool npc = point.point_type == POINT_TYPE_NPC_ENEMY;
  get("Button_Investe").setVisible(!npc);
  // With the scouting button hidden, the attack button moves to the middle of the row.
  if (npc) get("Button_Attack").setPositionX(LONE_ATTACK_X);
  ResourceSlots slots(*this);
  // The yield goes in first and so takes slot 0; a holding then has three slots left for its
  // award.
  if (const auto grow = point.firstGrow(); grow && point.isResource()) slots.add(grow->item_id, perHour(*grow));
  // Prey lists its award in a scrolling row with the cups apart; other points use the four slots.
  const bool prey = point.point_type == POINT_TYPE_ENEMY;
  get("Panel_Prey").setVisible(prey);
  get("Image_Castle").setVisible(prey);
  get("Image_Npc").setVisible(!prey);
  get("Panel_WinAward_Row").setVisible(prey);
  get("Panel_Resources").setVisible(!prey);
  if (prey) {
    // A missing award counts as an empty one: the cups read "+0" and the row is empty.
    const ItemList award = point.award.value_or(ItemList{});
    get<Text>("Text_CupAward").setText(fmt::format("+{}", countOf(award, ITEM_ID_CUP)));
    ItemList others;
    std::ranges::copy_if(award, std::back_inserter(others),
                         [](const BagItemVO& item) { return item.item_id != ITEM_ID_CUP; });
    ScrollItemList<>::on(get("Panel_WinAward")).reload(others);
  } else if (point.award) {
    // The order is the priority, as only four slots exist. A holding with a yield, gold, wood,
    // cups and crystal shows the first four and not the crystal.
    for (const int kind : {ITEM_ID_GOLD, ITEM_ID_WOOD, ITEM_ID_CUP, ITEM_ID_CRYSTAL, ITEM_ID_TREASURE_STORE,
                           ITEM_ID_IRON, ITEM_ID_FOOD, ITEM_ID_DIAMOND, ITEM_ID_WAR_COIN}) {
      if (kind == ITEM_ID_WAR_COIN && point.isResource()) continue;
      if (const int count = countOf(*point.award, kind); count > 0)
        slots.add(kind, utils::numberConversion(count, true));
    }
  } else {
    // With no award given, three zeros stand in the row; after a yield they fill it exactly.
    for (const int kind : {ITEM_ID_GOLD, ITEM_ID_WOOD, ITEM_ID_CUP}) slots.add(kind, "0");
  }
  // Must follow the last add, or slots left over from the layout would stay in view.
  slots.finish();
  get<Text>("Text_Title").setText(bigMapPointName(point.point_type));
  get<Text>("Text_Name").setText(point.name);
  get<Text>("Text_Level").setText(point.level);
  // Another server's holder is named with its server.
  const ServerNameRow* server =
      point.server_id > 0 ? configReader().read(SERVER_NAME_CONFIG, point.server_id) : nullptr;
  get("Text_Server").setVisible(server != nullptr);
  if (server) get<Text>("Text_Server").setText(server->server_name);
  get("Panel_Cup").setVisible(!point.isResource());
  get<Text>("Text_Cup").setText(point.cup);
  Image& head = get<Image>("Sprite_Head");
  Image& yield = get<Image>("Sprite_Yield");
  Image& frame = get<Image>("Sprite_head_frame");
  const auto grow = point.firstGrow();
  const bool castle = !point.isResource();
  // A holder's head wears its frame; a holding shows what it yields, bare and larger.
  frame.setVisible(castle && utils::setHeadFrameSprite(frame, point.head));
  head.setVisible(castle);
  yield.setVisible(!castle && grow);
  if (castle) {
    // A castle has a head and no yield, a holding the reverse. A holding without a yield shows
    // neither.
    utils::setPlayerHeadSprite(head, point.head, point.uid);
  } else if (grow) {
    utils::setItemSprite(yield, grow->item_id);
  }
  startCountdown(point.refrsh_time);
}

// Asks for the same point as the scouting button does, but for its defence.
void CastleInfoLayer::showDefence() { retrieveBigMapProxy().reqInveste(id_, BigMapProxy::INVESTE_DEFENCE); }

void CastleInfoLayer::onCreate() {
  onTap("Button_Investe", [this] { retrieveBigMapProxy().reqInveste(id_, BigMapProxy::INVESTE); });
  onTap("Button_Attack", [this] { attack(); });
  onTap("Button_Prey", [this] { askPrey(); });
}

void CastleInfoLayer::attack() {
  // Stopped before anything is asked of the map model, since there is no one to send.
  if (retrieveDeckProxy().getCurrDeckList().empty()) return floatMsg(tr("CHALLENGE_SEL_DECK_IS_EMPTY"));
  (void)retrieveBigMapProxy().reqInvesteForAttack(id_);
}

void CastleInfoLayer::askPrey() {
  askPlayer(tr("CHANGE_PREY_CONFIRM", cost_),
            {*this, [this] {
               // Half an hour, in seconds. left_ is read when the first answer comes, not when the
               // question is put: 2000 seconds that have run down to 1700 by then lead to the
               // second question.
               if (left_ >= 1800) return changePrey();
               askPlayer(tr("CHANGE_PREY_CONFIRM2"), {*this, [this] { changePrey(); }});
             }});
}

// Closes the panel without waiting for the answer, as it still shows the old prey.
void CastleInfoLayer::changePrey() {
  retrieveBigMapProxy().reqChangePrey(id_);
  sendNotification(NOTI_BIG_MAP_HIDE_INFO);
}

namespace {

// A castle that the player has beaten, until it comes back.
class CastleInfo2Layer final : public CountdownPanel {
 public:
  static constexpr ViewTraits TRAITS{.layout = "map/CastleInfo2.csb"};
  void setData(const BigMapDataVO& point) {
    get<Text>("Text_Title")
        .setText(tr(point.point_type == POINT_TYPE_NPC_ENEMY ? "BIG_MAP_TITLE_NPC" : "BIG_MAP_TITLE_PLAYER"));
    startCountdown(point.refrsh_time);
  }
};

// A resource point that the player holds.
class ResPointInfoLayer final : public CountdownPanel {
 public:
  static constexpr ViewTraits TRAITS{.layout = "map/MyResPointInfo.csb"};
  void setData(const BigMapDataVO& point) {
    id_ = point.id;
    // A holding without a yield hides the whole award line rather than show an empty one.
    const auto grow = point.firstGrow();
    get("Image_ResourceAward").setVisible(grow.has_value());
    if (grow) {
      utils::setItemSprite(get<Image>("Sprite_ResourceAward"), grow->item_id);
      get<Text>("Text_ResourceAward").setText(perHour(*grow));
    }
    get<Text>("Text_Title").setText(bigMapPointName(point.point_type));
    startCountdown(point.refrsh_time);
  }

 private:
  void onCreate() override {
    onTap("Button_Defence", [this] { retrieveBigMapProxy().reqInveste(id_, BigMapProxy::INVESTE_DEFENCE); });
  }
  int id_ = 0;
};

// The panel of the player's own home. It needs no data from the point: everything is read when a
// button is tapped.
class EnterHomeLayer final : public MapPanel {
 public:
  static constexpr ViewTraits TRAITS{.layout = "map/EnterHome.csb"};

 private:
  void onCreate() override {
    onTap("Button_EnterHome", [] { retrieveLoadingProxy().startHomeLoading(); });
    onTap("Button_Defence", [] {
      const int needed = configReader().param(Param::HOME_DEFENCE_EDIT_LEVEL);
      // The needed level itself is enough. The check comes at the tap, so a level gained while the
      // panel is open counts.
      if (retrievePlayerProxy().playerLevel() < needed) {
        return floatMsg(tr("DEFINSE_HOME_EDIT_LEVEL_NOT_ENOUGH", needed));
      }
      openView(RES_ADJUST_PREVIEW_LAYER, retrieveResInfoProxy().homeArgs());
    });
  }
};

// The panel of an area still to be opened, with its price. setCost must come first, because the
// button reads the stored area.
class ExploreLayer final : public MapPanel {
 public:
  static constexpr ViewTraits TRAITS{.layout = "map/Explore.csb"};
  void setCost(const AreaInfo& area) {
    area_ = area;
    get<Text>("Text_Cost").setText(area.unlock_food);
  }

 private:
  void onCreate() override {
    onTap("Button_Explore", [this] {
      // Power equal to the price is enough. With less, the player is asked, and agreeing fetches
      // the shop's information; the area is not explored and the panel stays open.
      if (retrievePlayerProxy().playerActPower() < area_.unlock_food) {
        return showConfirm(tr("ACT_NOT_ENOUGH1"), {*this, [] { retrieveShopProxy().reqFetchActInfo(false); }});
      }
      retrieveBigMapProxy().reqExplore(area_.area_id);
      sendNotification(NOTI_BIG_MAP_HIDE_INFO);
    });
  }
  AreaInfo area_{};
};

}  // namespace

// The player's own home is picked by kind before any state is looked at. In state 1 a resource
// point gets the holder's panel and a castle the beaten one; every other point gets the panel with
// attack and scouting.
std::shared_ptr<MapPanel> makePointPanel(const BigMapDataVO& point) {
  if (point.point_type == POINT_TYPE_OUR) return makeView<EnterHomeLayer>({});
  if (point.isResource() && point.state == 1) {
    auto panel = makeView<ResPointInfoLayer>({});
    panel->setData(point);
    return panel;
  }
  if (!point.isResource() && point.state == 1) {
    auto panel = makeView<CastleInfo2Layer>({});
    panel->setData(point);
    return panel;
  }
  // Filled before it is returned, so the caller can measure and place it at once.
  auto panel = makeView<CastleInfoLayer>({});
  panel->setData(point);
  return panel;
}

std::shared_ptr<MapPanel> makeExplorePanel(const AreaInfo& area) {
  auto panel = makeView<ExploreLayer>({});
  panel->setCost(area);
  return panel;
}

}  // namespace tarvo::map
