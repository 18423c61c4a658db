// The training ground: the tree of trainings, and the dialog that raises one.
#include "base/log.h"
#include "base/lookup.h"
#include "base/numbers.h"
#include "battle/unit/property.h"
#include "config/art_constants.h"
#include "config/client_localize.h"
#include "config/tables/hero_training_config.h"
#include "config/tables/hero_training_info_config.h"
#include "engine/sprite.h"
#include "engine/widgets/scroll_view.h"
#include "frame/prompts.h"
#include "models/building/building_proxy.h"
#include "models/building/building_screens.h"
#include "models/building/notifications.h"
#include "models/building/routes.h"
#include "models/player/player_proxy.h"
#include "ui/art_files.h"
#include "ui/guide/guide_hooks.h"
#include "ui/node_helpers.h"
#include "ui/text_effects.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/building/building_cell.h"
#include "views/building/building_views.h"

namespace tarvo::building {
namespace {

// Lays out the trainings that trainTree returns as an optional root over columns, and shows one
// training in a dialog that can raise it. The tree is built when its screen starts: connectors and
// slots are measured downwards first, then shifted up by the content height, and the cells are
// added last. After that NOTI_BUILDING_TRAIN_CHANGED refreshes the drawn cells and connectors in
// place. A tap on a cell opens the dialog, which sends its request through the building proxy and
// redraws on the same notification.
constexpr Size CELL_SLOT{310, 130};
constexpr double CONNECTOR_HEIGHT = 65;
constexpr double TREE_MARGIN = 5;
constexpr double ICON_GAP = 18;
constexpr Color OUTLINE_GRAY{80, 80, 80};
constexpr Color OUTLINE_BROWN{115, 60, 23};

// "+12.5%" from hundredths of a per cent.
std::string bonusText(int per_value, int decimals) {
  // Dividing by 100.0 keeps the fraction: 1250 gives 12.5, where a whole-number division would
  // give 12. The tree asks for two decimals, the dialog for one.
  return "+" + utils::numberToString(per_value / 100.0, decimals) + "%";
}

// An icon file that is not found gives an empty path instead of an error.
std::string trainingIcon(const HeroTrainingInfoRow& info) {
  return utils::findFile(info.big_icon, ART_TYPE::TRAIN_ICON).value_or("");
}

// What joins a cell to the one above it.
class Connector {
 public:
  // gates_ destroys its connectors through this base type, which needs the destructor to be
  // virtual.
  virtual ~Connector() = default;
  virtual void setLock(bool locked) = 0;
};

// Only wraps the line, which the list's content owns, so it must not be used once that content has
// been emptied.
class StraightConnector final : public Connector {
 public:
  explicit StraightConnector(NineSlice& line) : line_(line) {}
  void setLock(bool locked) override {
    line_.setPicture(locked ? "s_building_8.png" : "s_building_5.png");
    // The height is set again after each change of picture, so that the line still spans the gap
    // between two cells.
    line_.setSize({line_.width(), CONNECTOR_HEIGHT});
  }

 private:
  NineSlice& line_;
};

// Both a node and a connector. The content owns it as a node, and for that reason it is not put
// into gates_.
class BuildingTrainCellThreeGate final : public ViewBase, public Connector {
 public:
  static constexpr ViewTraits TRAITS{.layout = "building/BuildingTrainCellThreeGate.csb"};

  void setLock(bool locked) override {
    // The early return relies on the starting look agreeing with locked_: the field starts false
    // and onCreate hides Panel_lock. Changing one without the other would make the first call skip
    // a needed switch.
    if (locked_ == locked) return;
    locked_ = locked;
    get("Panel_lock").setVisible(locked);
    get("Panel_unlock").setVisible(!locked);
  }
  void setLayerSize(Size size) {
    setSize(size);
    for (std::string_view name : {"Panel_lock", "Panel_unlock"}) get<Widget>(name).setSize(size);
  }

 private:
  void onCreate() override { get("Panel_lock").setVisible(false); }

  bool locked_ = false;
};

// The cell of one training in the tree. setData can be called again at each change, and setLock
// follows it, since the icons to be greyed are created by setData.
class BuildingTrainCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "building/BuildingTrainCell.csb"};

  void setData(const BuildingTrainData& item) {
    train_type_ = item.train_type;
    const HeroTrainingInfoRow& info = *item.info_config;
    get<Text>("Text_name").setText(info.name);
    get<Text>("Text_level").setText(fmt::format("{}/{}", item.train_level, info.limit_lv));
    get("Image_training").setVisible(item.is_upgrading);
    // Created on the first call only; later calls just change its picture.
    if (!icon_) {
      icon_ = &get("Panel_icon").add<Image>();
      icon_->setSize(get("Panel_icon").size());
      icon_->setPosition(get("Panel_icon").center());
    }
    icon_->setImage(trainingIcon(info));
    fillBonuses(item);
    get("Sprite_red").setVisible(retrieveBuildingProxy().checkTrainCanUpgrade(train_type_));
  }

  void setLock(bool locked) {
    // Repeating the same state costs nothing, so a refresh can call this for each cell without
    // checking first.
    if (locked == is_lock_) return;
    is_lock_ = locked;
    for (std::string_view name : {"Image_bg", "Image_framebg", "Image_frame", "Image_levelbg"})
      utils::setGray(get(name), locked);
    for (Image* icon : bonus_icons_) utils::setGray(*icon, locked);
    if (icon_) utils::setGray(*icon_, locked);
    for (std::string_view name : {"Text_name", "Text_level"}) {
      get<Text>(name).setOutline(2, locked ? OUTLINE_GRAY : OUTLINE_BROWN);
    }
  }

  void setSelect(bool shown) { get("Image_selectoutline").setVisible(shown); }
  Size sizeContainer() const { return size(); }

 private:
  void onCreate() override {
    get("Image_selectoutline").setVisible(false);
    // Slot 0 is the layout's own pair. It is the original for the clones and is never removed.
    bonus_icons_.push_back(&get<Image>("Image_attribute1"));
    bonus_texts_.push_back(&get<Text>("Text_attribute1"));
  }

  void fillBonuses(const BuildingTrainData& item) {
    const HeroTrainingInfoRow& info = *item.info_config;
    const HeroTrainingRow* current = item.levelConfigByCurLevel();
    // Hidden first, because a training without small icons does not enter the loop that would show
    // them.
    bonus_icons_[0]->setVisible(false);
    bonus_texts_[0]->setVisible(false);
    std::size_t shown = 0;
    double x = bonus_icons_[0]->position().x;
    // The first empty name ends the list, so an icon after a gap would not be drawn.
    for (; shown < info.small_icon.size() && !info.small_icon[shown].empty(); ++shown) {
      if (shown >= bonus_icons_.size()) {
        bonus_icons_.push_back(&cloneNext(*bonus_icons_[0]));
        bonus_texts_.push_back(&cloneNext(*bonus_texts_[0]));
      }
      Image& icon = *bonus_icons_[shown];
      Text& text = *bonus_texts_[shown];
      icon.setVisible(true);
      icon.setImage("#" + info.small_icon[shown] + ".png");
      // At level 0, or without a row for the current level, the icons stand alone with no
      // percentage.
      const bool trained = item.train_level > 0 && current;
      text.setVisible(trained);
      text.setText(trained ? bonusText(current->per_value[shown], 2) : "");
      // 4 lies between an icon and its text, and 8 is added before the next pair. A hidden text is
      // left out of the line, so the next icon moves up to this one.
      x = utils::doLayoutUILine(4, x, trained ? NodeList{&icon, &text} : NodeList{&icon}) + 8;
    }
    // Removes the pairs left over from earlier data but keeps at least one. With 3 pairs and 1
    // shown, two go; with none shown, the hidden slot 0 stays to be cloned from later.
    while (bonus_icons_.size() > std::max<std::size_t>(shown, 1)) {
      bonus_icons_.back()->removeFromParent();
      bonus_texts_.back()->removeFromParent();
      bonus_icons_.pop_back();
      bonus_texts_.pop_back();
    }
  }

  // The reference is taken before the move, which leaves copy empty; the parent then owns the
  // clone. The cast relies on a clone having the same type as its original.
  template <class T>
  T& cloneNext(T& original) {
    NodePtr copy = original.clone();
    auto& typed = static_cast<T&>(*copy);
    original.parent()->addChild(std::move(copy));
    return typed;
  }

  int train_type_ = 0;
  bool is_lock_ = false;
  Image* icon_ = nullptr;
  // The two vectors run in parallel: index i in both is one bonus, so they must grow and shrink
  // together.
  std::vector<Image*> bonus_icons_;
  std::vector<Text*> bonus_texts_;
};

class BuildingTrainLayer final : public View<>, public GuideHooks {
 public:
  static constexpr ViewTraits TRAITS{.layout = "building/BuildingTrainLayer.csb", .full_screen = true};

  // Gives the tappable holder around the cell, or null for a training that has not been drawn.
  Node* selectTrainType(int train_type) override { return lookupOr(containers_, train_type, nullptr); }

 private:
  void onCreate() override {
    onTap("Button_close", [this] { dismiss(); });
    list_->setScrollBarEnabled(false);
    mediator("BuildingTrainMediator").on(NOTI_BUILDING_TRAIN_CHANGED, [this] { updateTrainInfo(); });
  }

  void startView() override {
    showWithLayer(DISPLAY_PRIORITY::VIEW_LAYER);
    narrowToWindow(get<Widget>("Panel_content"));  // so that the tree's right-hand column stays in view
    updateLayer();
  }

  void updateLayer() {
    const BuildingDataVO* ground = retrieveBuildingProxy().dataBuildingByID(BUILDING_TRAIN_ID);
    if (!ground) return logWarn("no training ground");
    get<Text>("Text_des").setText(ground->config_base_info->des);
    get<Text>("Text_level").setText(levelCaption(ground->cur_level));
    auto& panel = get("Panel_icon");
    placeBuildingCell(panel, BUILDING_TRAIN_ID, ground->cur_level, panel.height() / 4 + 10);
    makeTreeContainer();
  }

  // A slot found in the first pass. top_centre is still measured from the content's top, so its y
  // is negative until addCell adds the height. gate is null for the root.
  struct Placed {
    int type;
    Vec2 top_centre;
    Connector* gate;
  };

  void makeTreeContainer() {
    Box& content = list_->content();
    // The maps and the connectors point into the content, so all of them are cleared along with
    // it. This happens before the tree is checked, so a tree that cannot be drawn leaves an empty
    // list.
    content.removeAllChildren();
    cells_.clear();
    containers_.clear();
    gates_.clear();
    const BuildingProxy& town = retrieveBuildingProxy();
    const std::optional<TrainTree> tree = trainTree(town);
    if (!tree) return logWarn("the trainings form no tree that can be drawn");

    const double width = list_->width();
    // Centres of the left and right columns: a list 700 wide puts them at 155 and 545.
    const std::array<double, 2> columns{CELL_SLOT.width / 2, width - CELL_SLOT.width / 2};
    std::vector<Placed> placed;
    double y = -TREE_MARGIN;  // from the content's top, downwards
    BuildingTrainCellThreeGate* gate = nullptr;
    if (tree->root) {
      placed.push_back({*tree->root, {width / 2, y}, nullptr});
      y -= CELL_SLOT.height;
      gate = &content.add<BuildingTrainCellThreeGate>();
      // Spans from one column's centre to the other's: 700 - 310 = 390, which is 545 - 155.
      gate->setLayerSize({width - CELL_SLOT.width, CONNECTOR_HEIGHT});
      gate->setAnchor({0.5, 1});
      gate->setPosition({width / 2, y});
      y -= CONNECTOR_HEIGHT;
    }
    double bottom = y;
    for (std::size_t column = 0; column < tree->columns.size(); ++column) {
      double column_y = y;
      // The first cell of each column hangs from the shared gate, or from nothing when the tree
      // has no root.
      Connector* above = gate;
      for (const int type : tree->columns[column]) {
        // The first cell is recognised by its type, so a training must not come twice in a column.
        if (type != tree->columns[column].front()) {
          above = &addConnector(content, {columns[column], column_y});
          column_y -= CONNECTOR_HEIGHT;
        }
        placed.push_back({type, {columns[column], column_y}, above});
        column_y -= CELL_SLOT.height;
      }
      bottom = std::min(bottom, column_y);
    }
    // With a root and one cell below it, y runs from -5 to -135, past the gate to -200, and past
    // the cell to -330, so the height is 330 + 5 = 335.
    const double height = -bottom + TREE_MARGIN;
    list_->setContentSize({width, std::max(height, list_->height())});
    const double top = std::max(height, list_->height());
    // Content positions count from the bottom, so everything moves up by the full height; using
    // the list's height when that is larger keeps a short tree at the top. Only the gate and the
    // lines are children at this point. The cells come after, with top already added, and would be
    // shifted twice if they were added earlier.
    for (Node* child : childrenOf(content)) child->setPositionY(child->position().y + top);
    for (const Placed& each : placed) addCell(content, each, top);
    // One gate serves both columns, and here it takes the lock state of the left column's first
    // training.
    if (gate && !tree->columns[0].empty()) gate->setLock(!town.isUnlockTrain(tree->columns[0].front()));
  }

  static std::vector<Node*> childrenOf(const Node& node) {
    std::vector<Node*> all;
    for (const NodePtr& child : node.children()) all.push_back(child.get());
    return all;
  }

  // The anchor is at the bottom, so a line whose top is at -330 is placed at -395. The returned
  // reference stays valid while gates_ grows, because the vector moves only the pointers.
  Connector& addConnector(Box& content, Vec2 top) {
    auto& line = content.add<NineSlice>("s_building_5.png");
    line.setAnchor({0.5, 0});
    line.setSize({line.width(), CONNECTOR_HEIGHT});
    line.setPosition({top.x, top.y - CONNECTOR_HEIGHT});
    return *gates_.emplace_back(std::make_unique<StraightConnector>(line));
  }

  void addCell(Box& content, const Placed& each, double top) {
    const BuildingTrainData* item = retrieveBuildingProxy().dataTrainItem(each.type);
    // A training without data leaves its slot empty and gets no entry in the maps, so later
    // refreshes pass it by.
    if (!item) return;
    auto& holder = content.add<Widget>();
    auto& cell = holder.add<BuildingTrainCell>();
    holder.setSize(cell.sizeContainer());
    holder.setAnchor({0.5, 1});
    holder.setPosition({each.top_centre.x, each.top_centre.y + top});
    holder.onTap(holder, [type = each.type] { cellAtTouch(type); });
    holder.setTouchEnabled(!item->missingRows());
    cell.setData(*item);
    const bool locked = !retrieveBuildingProxy().isUnlockTrain(each.type);
    cell.setLock(locked);
    // Only a straight connector belongs to a single cell. The shared gate is left to
    // makeTreeContainer, which sets it after the cells.
    if (each.gate && dynamic_cast<StraightConnector*>(each.gate)) each.gate->setLock(locked);
    cells_[each.type] = {&cell, each.gate};
    containers_[each.type] = &holder;
  }

  // Static, and given the type by value, so that the tap depends on neither the screen nor the
  // item.
  static void cellAtTouch(int train_type) {
    openView(BUILDING_TRAIN_UPGRADE_LAYER, {train_type});
    fireTouched();
  }

  // Changes what is already drawn without rebuilding the list, so the scroll position and the
  // holders handed out by selectTrainType stay as they are.
  void updateTrainInfo() {
    const BuildingProxy& town = retrieveBuildingProxy();
    for (auto& [type, drawn] : cells_) {
      const BuildingTrainData* item = town.dataTrainItem(type);
      if (!item) continue;
      drawn.cell->setData(*item);
      const bool locked = !town.isUnlockTrain(type);
      drawn.cell->setLock(locked);
      if (drawn.gate) drawn.gate->setLock(locked);
    }
  }

  // Neither pointer owns what it points to, and gate is null for the root.
  struct Drawn {
    BuildingTrainCell* cell;
    Connector* gate;
  };
  std::map<int, Drawn> cells_;
  std::map<int, Node*> containers_;
  std::vector<std::unique_ptr<Connector>> gates_;
  Bound<ScrollView> list_{this, "ScrollView"};
};

class BuildingTrainUpgradeLayer final : public DialogView<TrainArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "building/BuildingTrainUpgradeLayer.csb", .full_screen = true};
  static constexpr std::string_view UPGRADE_ANIM_RESOURCE_NAME = "Effect/UItexiao/xunlianshengji.csb";

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_close"});
    onTap("Button_train", [this] { immClick(); });
    // A change redraws the dialog whichever training it concerned; the upgrade notification
    // carries a type, and only plays the effect.
    mediator("BuildingTrainUpgradeMediator")
        .on(NOTI_BUILDING_TRAIN_CHANGED, [this] { updateLayer(); })
        .on(NOTI_BUILDING_TRAIN_UPGRADE, [this](int type) { checkAndPlayIfNeed(type); });
  }

  void startView(const TrainArgs& args) override {
    train_type_ = args.train_type;
    showWithLayer();
    updateLayer();
  }

  void updateLayer() {
    const BuildingTrainData* item = retrieveBuildingProxy().dataTrainItem(train_type_);
    if (!item) return logWarn("updateTrainUpgradeLayer fail By train type:{}", train_type_);
    const HeroTrainingInfoRow& info = *item->info_config;
    get<Text>("Text_tips").setText(info.des);
    get<Text>("Text_name").setText(info.name);
    get<Text>("Text_level").setText(fmt::format("{}/{}", item->train_level, info.limit_lv));
    auto& panel = get("Panel_icon");
    panel.removeAllChildren();
    auto& icon = panel.add<Image>(trainingIcon(info), panel.size());
    icon.setPosition(panel.center());

    // Stands in for the next level at the top, so that fillBonuses can read a row without a null
    // check. It is static because it does not change between calls.
    static const HeroTrainingRow NONE{};
    const HeroTrainingRow* cur = item->levelConfigByCurLevel();
    const HeroTrainingRow* next = item->levelConfigByNextLevel();
    fillBonuses(info, cur, next ? *next : NONE);
    const bool at_top = !next;
    get("Panel_not").setVisible(at_top);
    get("Panel_train").setVisible(!at_top);
    if (next) updateUpgradeInfo(*next);
  }

  // Fills two fixed slots, each with an icon and name and, when there is something to show, a
  // rate. With 250 now and 750 next, the rate reads +2.5%, the arrow and +7.5%. A null cur means
  // that no level gives a bonus yet.
  void fillBonuses(const HeroTrainingInfoRow& info, const HeroTrainingRow* cur, const HeroTrainingRow& next) {
    NodeList attributes, blocks;
    for (std::size_t i = 0; i < 2; ++i) {
      const int n = static_cast<int>(i) + 1;
      auto& image = get<Image>(fmt::format("Image_attribute{}", n));
      auto& name = get<Text>(fmt::format("Text_attribute{}", n));
      auto& block = get<Widget>(fmt::format("Panel_effect{}", n));
      const bool shown = !info.small_icon[i].empty();
      // Before the first level there is no current row, so the property comes from the next one.
      const Property property = cur ? cur->prop_type[i] : next.prop_type[i];
      const std::string property_name = shown ? getPropertyCnNameByID(static_cast<int>(property)) : "";
      name.setText(property_name);
      image.setVisible(shown);
      name.setVisible(shown);
      block.setVisible(shown);
      if (!shown) continue;
      const std::string frame = "#" + info.small_icon[i] + ".png";
      image.setImage(frame);
      attributes.insert(attributes.end(), {&image, &name});
      const int now = cur ? cur->per_value[i] : 0;
      const int then = next.per_value[i];
      auto& row = get<Widget>(fmt::format("Node_rate{}", n));
      // A bonus that is 0 now and 0 at the next level keeps its icon and name but has no rate row,
      // and its block is not counted among those to centre.
      row.setVisible(now != 0 || then != 0);
      if (!row.isVisible()) continue;
      blocks.push_back(&block);
      get<Image>(fmt::format("Image_rate{}", n)).setImage(frame);
      get<Text>(fmt::format("Label_rate{}", n)).setText(property_name);
      get<Text>(fmt::format("Text_rate{}", n)).setText(bonusText(now, 1));
      auto& arrow = get(fmt::format("Sprite_arrow_r{}", n));
      auto& add = get<Text>(fmt::format("Text_rate_add{}", n));
      arrow.setVisible(now < then);
      add.setText(now < then ? bonusText(then, 1) : "");
      NodeList parts{&get(fmt::format("Image_rate{}", n)), &get(fmt::format("Label_rate{}", n)),
                     &get(fmt::format("Text_rate{}", n))};
      // The arrow and the added value join the row only when the value rises; otherwise the
      // centring would leave room for them.
      if (now < then) parts.insert(parts.end(), {&arrow, &add});
      utils::doLayoutUICenterHAlignment(row, 2, parts);
    }
    layOutAttributes(attributes);
    // A level that adds nothing, as the first of some trainings, leaves no empty plate.
    get("Panel_effect").setVisible(!blocks.empty());
    if (!blocks.empty()) utils::doLayoutUICenterHAlignment(get("Panel_effect"), 0, blocks);
  }

  // Takes the list as pairs of icon and name. It starts at the first icon's left edge: a centre at
  // 40 and a width of 30 give 25. Each later pair starts 14 past the x returned for the one
  // before, from -4 + 18.
  void layOutAttributes(const NodeList& attributes) {
    double x = get("Image_attribute1").position().x - get("Image_attribute1").width() / 2;
    for (std::size_t i = 0; i + 1 < attributes.size(); i += 2) {
      x = utils::doLayoutUILine(4, x, {attributes[i], attributes[i + 1]}) - 4 + ICON_GAP;
    }
  }

  // Shows a single condition. If the next level names another training and its data is found, that
  // training's level counts: needing 5 with 4 reached is unmet. Otherwise it is the level of the
  // training ground, which counts as unmet when the building has no data.
  void updateUpgradeInfo(const HeroTrainingRow& next) {
    const BuildingProxy& town = retrieveBuildingProxy();
    std::string name;
    bool met = false;
    int level = 0;
    if (const BuildingTrainData* needed = next.need_type > 0 ? town.dataTrainItem(next.need_type) : nullptr) {
      name = needed->info_config->name;
      level = next.need_type_lv;
      met = needed->train_level >= level;
    } else {
      const BuildingDataVO* ground = town.dataBuildingByID(BUILDING_TRAIN_ID);
      name = ground ? ground->config_base_info->name : "";
      level = next.need_build_lv;
      met = ground && ground->cur_level >= level;
    }
    auto& label = get<Text>("Label_limit");
    label.setText(name + ":");
    auto& limit = get<Text>("Text_limit_level");
    limit.setText(std::to_string(level) + tr("BUILDING_LEVEL"));
    utils::switchUITextColor(met, limit);
    const int gold = retrievePlayerProxy().playerGold();
    auto& fee = get<Text>("Text_fee");
    fee.setText(utils::numberConversion(gold) + "/" + utils::numberConversion(next.gold));
    utils::switchUITextColor(gold >= next.gold, fee);
  }

  // A result of 0 or less sends the request straight away. A positive one is put into the confirm
  // message, and the request goes out only if the player agrees.
  void immClick() {
    const int fee = retrieveBuildingProxy().checkTrainFeeByResource(train_type_);
    if (fee <= 0) return retrieveBuildingProxy().reqImmediateTrain(train_type_, Immediate::AT_ONCE);
    openView(
        CONFIRM_BOX,
        {.msg = tr("BUILDING_TRAIN_STUFF_NOT_ENOUGH", fee),
         .is_rich = true,
         .confirm_handle = {*this,
                            [this] { retrieveBuildingProxy().reqImmediateTrain(train_type_, Immediate::AT_ONCE); }},
         .auto_close = true});
  }

  // The notification may be about another training, whose effect must not play over this dialog's
  // icon.
  void checkAndPlayIfNeed(int train_type) {
    if (train_type == train_type_) playUpgradeAnim();
  }

  void playUpgradeAnim() {
    // The node is looked up by this exact spelling, so the name cannot be changed here without
    // changing the layout too.
    auto& anchor = get("Image_trian_icon");
    TimelineNode::create(anchor, anchor.center(), UPGRADE_ANIM_RESOURCE_NAME).playAndRemove("action");
  }

  int train_type_ = 0;
};

}  // namespace

void registerTrainLayers(ViewRegistry& views) {
  views.add<BuildingTrainLayer>(BUILDING_TRAIN_LAYER);
  views.add<BuildingTrainUpgradeLayer>(BUILDING_TRAIN_UPGRADE_LAYER, [] { return TrainArgs{2}; });
}

}  // namespace tarvo::building
