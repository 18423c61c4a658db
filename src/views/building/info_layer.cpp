// What a building is and gives, and the altar with its crystal draw.
#include "base/log.h"
#include "config/art_constants.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/item_info_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/widgets/scroll_view.h"
#include "frame/prompts.h"
#include "models/bag/bag_proxy.h"
#include "models/bag/notifications.h"
#include "models/building/building_proxy.h"
#include "models/building/routes.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/routes.h"
#include "ui/art_files.h"
#include "ui/node_helpers.h"
#include "ui/scroll_text.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/building/building_cell.h"
#include "views/building/building_views.h"

namespace tarvo::building {
namespace {

// Shows one building, looked up by the id in its arguments. The proxy is read again on each
// updateLayer, so nothing but the id is kept between calls.
class BuildingInfoLayer final : public DialogView<BuildingArgs> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "building/BuildingInfoLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_close"});
    get("Panel_effect1").setVisible(false);
    get("Panel_effect2").setVisible(false);
    // The top edge of the effect panel as the layout places it: at y 100, 200 high and anchored at
    // 0.5, it is 200. It is measured once here, before stackPanels moves the panel.
    began_y_ = effect_->position().y + effect_->height() * (1 - effect_->anchor().y);
  }

  void startView(const BuildingArgs& args) override {
    building_id_ = args.building_id;
    showWithLayer();
    updateLayer();
  }

  void updateLayer() {
    const BuildingDataVO* data = retrieveBuildingProxy().dataBuildingByID(building_id_);
    // The layer is already on screen by now, so for an unknown id it stays open with what the
    // layout holds.
    if (!data) return logWarn("no building {} to describe", building_id_);
    placeBuildingCell(get("Panel_icon"), building_id_, data->cur_level);
    setBuildingTitle(get<Text>("Text_name"), get<Widget>("Image_name"), *data);
    get<Text>("scrollVText_des").setText(data->config_base_info->des);
    fillEffectPanel(*effect_, *data, false);
    // Only the castle lists what its next level unlocks, and the last argument asks for buildings,
    // not spells. For other types the panel has to be hidden, as the layout may show it.
    if (data->config_base_info->type == BUILDING_TYPE::CASTLE) {
      fillUnlockPanel(*unlock_, *data, false);
    } else {
      unlock_->setVisible(false);
    }
    // Comes after both fills, so that the panels are placed as those have left them.
    stackPanels(*effect_, *unlock_, began_y_);
  }

  int building_id_ = 0;
  double began_y_ = 0;
  Bound<Widget> effect_{this, "Panel_effect"};
  Bound<Widget> unlock_{this, "Panel_unlock"};
};

// A hero that a level of the altar brings: grey until the altar reaches that level.
class HeroCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "building/HeroCell.csb"};
  enum class State { NORMAL, GRAY };

  // Can be called again on the same cell. The id is stored before the look-ups, so heroId answers
  // even when a table row is missing.
  void setData(int hero_id, bool locked) {
    hero_id_ = hero_id;
    // A hero that the tables lack keeps the layout's picture.
    const HeroDataRow* hero = configReader().read(HERO_DATA_CONFIG, hero_id);
    if (!hero) return logWarn("not found hero data config:{}", hero_id);
    const UnitInfoRow* unit = configReader().read(UNIT_INFO_CONFIG, hero->unit_id);
    if (!unit) return logWarn("not found unit info config:{}", hero->unit_id);
    get<Text>("Text_cost").setText(unit->power);
    get<Text>("Text_name").setText(unit->name);
    auto& panel = get("Panel_icon");
    panel.removeAllChildren();
    std::shared_ptr<Sprite> icon = utils::newSprite(unit->icon_res + "_icon", ART_TYPE::HERO_ICON_SMALL);
    // Fits the picture to the panel by width alone: a picture 120 wide in a panel of 90 is scaled
    // to 0.75. One without width is left unscaled, which avoids a division by zero.
    if (icon->width() > 0) icon->setScale(panel.width() / icon->width());
    icon->setPosition(panel.center());
    // The panel owns the sprite. This plain pointer is taken before the move empties the shared
    // one, and it replaces the pointer to the sprite removed above.
    icon_ = icon.get();
    panel.addChild(std::move(icon));
    // The new sprite has its own colours, so the remembered state is forgotten. Otherwise a grey
    // cell refilled with another locked hero would return early from setState and show that hero
    // in colour.
    state_.reset();
    locked ? showGrayState() : showNormalState();
  }

  void showGrayState() { setState(State::GRAY); }
  void showNormalState() { setState(State::NORMAL); }
  int heroId() const { return hero_id_; }

 private:
  void setState(State state) {
    if (state_ == state) return;
    state_ = state;
    const bool gray = state == State::GRAY;
    if (icon_) utils::setGray(*icon_, gray);
    for (std::string_view name : {"Image_frame", "Image_framebg"}) utils::setGray(get(name), gray);
  }

  int hero_id_ = 0;
  Node* icon_ = nullptr;
  // Empty until the first look is set, so that the first call applies it whichever state it asks
  // for.
  std::optional<State> state_;
};

// The altar's screen: its price and level, the crystals held, and the heroes of each level. Price,
// level and heroes are read when the view starts; after that only the crystal count follows
// changes.
class BuildingAltarLayer final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "building/BuildingAltarLayer.csb", .full_screen = true};
  static constexpr std::array<std::string_view, 5> TIME_LINE_RESOURCE{
      "Effect/zhucheng/shuijingjitan.csb", "Effect/zhucheng/shuijingjitan_4.csb", "Effect/zhucheng/shuijingjitan_5.csb",
      "Effect/zhucheng/shuijingjitan_6.csb", "Effect/zhucheng/shuijingjitan_7.csb"};
  static constexpr double ROW_SPACE = 10;

 private:
  void onCreate() override {
    onTap("Button_close", [this] { dismiss(); });
    onTap("Button_buy", [] { buyClick(); });
    auto& building = get("Sprite_building");
    for (std::string_view effect : TIME_LINE_RESOURCE) {
      // Each effect stands at the middle of the building's lower edge, as a child of its sprite,
      // and so moves with it.
      TimelineNode::create(building, {building.width() / 2, 0}, effect).play("action", true);
    }
    list_->setScrollBarEnabled(false);
    mediator("BuildingAltarMediator").on(NOTI_BAG_ITEM_CHANGE, [this] { updateCrystal(); });
  }

  void startView() override {
    showWithLayer(DISPLAY_PRIORITY::VIEW_LAYER);
    narrowToWindow(get<Widget>("Panel_content"));
    updateLayer();
  }

  void updateLayer() {
    const BuildingProxy& town = retrieveBuildingProxy();
    get<Text>("Text_price").setText(town.buildingParamConfig().altar_price);
    const BuildingDataVO* altar = town.dataBuildingByID(BUILDING_ALTAR_ID);
    // A town without an altar counts as level 0, for which the caption is empty.
    get<Text>("Text_level").setText(levelCaption(altar ? altar->cur_level : 0));
    updateCrystal();
    updateHeroContainer();
  }

  void updateCrystal() { get<Text>("Text_diamond").setText(retrieveBagProxy().getItemNum(ITEM_ID_CRYSTAL)); }

  static void buyClick() {
    // The check comes before the request, so a draw that the crystals do not cover sends nothing
    // and only floats a message.
    if (!retrieveBuildingProxy().checkAltarCanDraw()) return floatMsg(tr("BUILDING_ALTAR_CRYSTAL_NOT_ENOUGH"));
    retrieveDeckProxy().reqBuildingAltarDraw();
  }

  // Turns the effect's card items into hero ids, which the item rows hold in value1. An item
  // without a row is skipped, so the result can be shorter than card_items, or empty.
  static std::vector<int> heroesOf(const BuildingEffect& effect) {
    std::vector<int> heroes;
    for (const int item_id : effect.card_items) {
      if (const ItemInfoRow* item = configReader().read(ITEM_INFO_CONFIG, item_id)) heroes.push_back(item->value1);
    }
    return heroes;
  }

  // From the highest level down, each row stacked above the last, so that level 0 ends on top.
  void updateHeroContainer() {
    Box& content = list_->content();
    content.removeAllChildren();
    const BuildingProxy& town = retrieveBuildingProxy();
    const BuildingDataVO* altar = town.dataBuildingByID(BUILDING_ALTAR_ID);
    get("Text_empty").setVisible(true);
    // Without an altar the list stays empty and the notice, made visible just above, remains.
    if (!altar) return;
    const double width = list_->width();
    double y = 0;
    // Here y is the height filled so far, measured from the bottom of the content. Levels that
    // bring no hero add nothing to it.
    for (int level = town.buildingParamConfig().max_level; level >= 0; --level) {
      const std::optional<BuildingEffect> effect = altar->effectByLevel(level);
      const std::vector<int> heroes = effect ? heroesOf(*effect) : std::vector<int>{};
      if (heroes.empty()) continue;
      // A level equal to the altar's own is open; only higher ones are locked.
      const bool locked = altar->cur_level < level;
      const double slot = width / 3;
      // Centres the row on slots of a third of the width. With a width of 600 and two heroes, the
      // slot is 200 and start is 100, so the cards' middles fall at 200 and 400.
      const double start = (width - slot * static_cast<double>(heroes.size())) / 2;
      double row_height = 0;
      for (std::size_t index = 0; index < heroes.size(); ++index) {
        auto& holder = content.add<Widget>();
        auto& cell = holder.add<HeroCell>();
        cell.setData(heroes[index], locked);
        holder.setSize(cell.size());
        holder.setAnchor({0.5, 0});
        // An open row is lifted by ROW_SPACE, and y grows by the same amount after the row. A
        // locked row needs no such gap, as its bar comes above it. The two conditions have to
        // agree, or rows would overlap.
        holder.setPosition({start + slot * (static_cast<double>(index) + 0.5), y + (locked ? 0 : ROW_SPACE)});
        // The id is captured by value, because heroes is gone once this pass of the loop ends.
        holder.onTap(holder, [hero = heroes[index]] { openView(CARD_BOOK_LAYER, {.id = hero}); });
        row_height = std::max(row_height, cell.height());
      }
      y += row_height + (locked ? 0 : ROW_SPACE);
      if (locked) {
        // The bar goes above its cards, so it is placed after y has passed them: from y 0 with
        // cards 150 high, a bar of 40 sits at 150 and the next row starts at 190.
        auto& lock = content.add<MagicLockRow>();
        lock.setLayerWidth(width);
        lock.setLevel(level, altar->config_base_info->name);
        lock.setPosition({0, y});
        y += lock.height();
      }
    }
    // The content is never shorter than the list itself: 190 of rows in a list 500 high gives 500.
    list_->setContentSize({width, std::max(y, list_->height())});
    get("Text_empty").setVisible(y == 0);
  }

  Bound<ScrollView> list_{this, "ScrollView"};
};

}  // namespace

void registerInfoLayers(ViewRegistry& views) {
  // The info dialog needs arguments, so it is registered with a function that makes a set, for the
  // storage building. The altar takes none.
  views.add<BuildingInfoLayer>(BUILDING_INFO_LAYER, [] { return BuildingArgs{BUILDING_STORAGE_ID}; });
  views.add<BuildingAltarLayer>(BUILDING_ALTAR_LAYER);
}

}  // namespace tarvo::building
