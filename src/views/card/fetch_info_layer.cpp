// Where a missing item can be had: hero-battle levels and chapters, shops and the features that give it, greyed with
// the reason while the player cannot use them yet.
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/number_words.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/item_info_config.h"
#include "config/tables/level_info_config.h"
#include "config/tables/param_base_config.h"
#include "config/tables/resource_data_config.h"
#include "config/tables/unit_info_config.h"
#include "frame/feature_registry.h"
#include "frame/prompts.h"
#include "models/bag/routes.h"
#include "models/guide/newbie_map_proxy.h"
#include "models/hero_battle/hero_battle_data.h"
#include "models/hero_battle/hero_battle_proxy.h"
#include "models/hero_battle/routes.h"
#include "models/hero_soul/hero_soul_proxy.h"
#include "models/player/player_proxy.h"
#include "models/screens/ui_manager_proxy.h"
#include "models/shop/shop_proxy.h"
#include "models/treasure/treasure_proxy.h"
#include "ui/items/item_cell.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/card/card_views.h"

namespace tarvo::card {
namespace {

bool canChallenge(int level_id) { return retrieveHeroBattleProxy().isCanChallengeByLevelID(level_id); }
// A level the proxy holds no data for counts as not sweepable, so the null check comes before the
// question.
bool canSweep(int level_id) {
  const HeroBattleData* level = retrieveHeroBattleProxy().dataHeroBattleByLevel(level_id);
  return level && level->isCanSweep();
}

// One entry of the list. What param means depends on type: a level id for the battle kinds and a
// key of HERO_DATA_CONFIG for HERO_SOUL, while SHOP passes it to the shop proxy. item_args are
// only carried along to the battle views.
struct Source {
  ItemSource type = ItemSource::NONE;
  int param = 0;
  std::optional<ItemArgs> item_args{};
};

int playerLevel() { return retrievePlayerProxy().playerLevel(); }
int openLevel(Param::Position param) { return configReader().param(param); }
std::string lockText(int level) { return std::to_string(level) + tr("SYSTEM_UNLOCK_REQUIRE"); }

// "3-2 The Ford": the chapter, the level's place in it, and its name. An elite level counts among the elite levels of
// its chapter only, so the first elite level of chapter 1 is 1-1 as it is in the hero battle.
std::string battleName(const LevelInfoRow& level) {
  // The name held by the proxy wins; the count below serves only levels the proxy has no data for.
  if (const HeroBattleData* held = retrieveHeroBattleProxy().dataHeroBattleByLevel(level.level_id)) {
    return held->getBattleName();
  }
  const bool elite = level.level_id > ELITE_LEVEL_INFO_BEGAN_ID;
  int place = 0;
  for (const LevelInfoRow& row : configReader().rows(LEVEL_INFO_CONFIG)) {
    const bool same_mode = (row.level_id > ELITE_LEVEL_INFO_BEGAN_ID) == elite;
    // The place is the number of rows of the same chapter and mode whose id is not above this one,
    // so the order of the table does not matter. With normal levels 11, 12 and 13 in chapter 3,
    // level 12 counts two rows and reads "3-2".
    if (same_mode && row.chapter_id == level.chapter_id && row.level_id <= level.level_id) ++place;
  }
  return fmt::format("{}-{} {}", level.chapter_id, place, level.level_name);
}

// One source in the list. setData fills the cell and decides open_, and goTo, which the layer
// calls on a touch, leaves for the stored source.
class FetchInfoCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card/FetchInfoCell.csb"};

  void setData(const Source& source) {
    source_ = source;
    // Both flags start afresh with each source, so a cell given a new one can be tapped again.
    open_ = tapped_ = false;
    get("Button_sweep").setVisible(false);
    const int type = static_cast<int>(source.type);
    get<Text>("Text_Title").setText(tr(fmt::format("FETCH_RES_TYPE_TO_DESC_{}", type)));
    // CHAPTER and ELITE_CHAPTER take pictures 1 and 2, and other types their own number held
    // between 1 and 10, so a type numbered 12 would use s_common_level10.png.
    const int background = source.type == ItemSource::CHAPTER ? 1 : source.type == ItemSource::ELITE_CHAPTER ? 2 : type;
    get<Image>("Spr_Bg").setImage(fmt::format("s_common_level{}.png", std::clamp(background, 1, 10)));
    std::optional<std::string> description;
    // Opens the source once the player's level reaches the parameter, and writes the lock text
    // only while it is closed. With an opening level of 20, a player at 20 is let in and one at 19
    // sees the text for 20.
    const auto gate = [&](Param::Position param) {
      open_ = playerLevel() >= openLevel(param);
      if (!open_) description = lockText(openLevel(param));
    };
    // The row is read for every type, but only the level and chapter cases use it, since param is
    // a level id only there.
    const LevelInfoRow* level = configReader().read(LEVEL_INFO_CONFIG, source.param);
    switch (source.type) {
      case ItemSource::LEVEL:
      case ItemSource::ELITE_LEVEL:
        // A single level also needs the newbie map completed; a chapter below asks only whether
        // its level can be challenged.
        open_ = retrieveNewbieMapProxy().isCompleted() && canChallenge(source.param);
        if (level) description = battleName(*level);
        // A level is swept only once it has been won.
        get("Button_sweep").setVisible(open_ && level && canSweep(source.param));
        break;
      case ItemSource::CHAPTER:
      case ItemSource::ELITE_CHAPTER: {
        open_ = canChallenge(source.param);
        const bool elite = source.param > ELITE_LEVEL_INFO_BEGAN_ID;
        // The chapter is named through the level in param; without a row for that level the text
        // falls back to chapter 1.
        description = (elite ? tr("HERO_BATTLE_ELITE_TEXT") : "") +
                      tr("CHAPTER_ALL_LEVEL", utils::numToChinese2(level ? level->chapter_id : 1));
        break;
      }
      case ItemSource::HERO_SOUL: {
        gate(Param::HERO_SOUL_OPEN_LEVEL);
        const HeroDataRow* hero = configReader().read(HERO_DATA_CONFIG, source.param);
        const UnitInfoRow* unit = hero ? configReader().read(UNIT_INFO_CONFIG, hero->unit_id) : nullptr;
        // The lock text is read only while closed, when gate has just filled description, so gate
        // must run before this line. The right side is worked out first, so the old text is joined
        // on before it is replaced.
        description = (unit ? unit->name : tr("UNKNOWN_LEVEL_INFO")) + (open_ ? "" : "\n" + *description);
        break;
      }
      case ItemSource::ASTROLOGY:
        gate(Param::TREASURE_OPEN_LEVEL);
        break;
      case ItemSource::TRIAL:
        gate(Param::TRIAL_OPEN_LEVEL);
        break;
      case ItemSource::COPIES:
        gate(Param::COPIES_OPEN_LEVEL);
        break;
      default:
        // Types without a case, SHOP among them, count as open and show no description.
        open_ = true;
        break;
    }
    get<Image>("Spr_Bg").setShader(open_ ? Shader::PLAIN : Shader::GRAY);
    Text& text = get<Text>("Text_Desc");
    text.setVisible(description.has_value());
    text.setText(description.value_or(""));
    // Without a description the title moves to half the height of the background; with one it
    // returns to the height kept in onCreate, so repeated setData calls can switch both ways.
    get<Text>("Text_Title").setPositionY(description ? title_y_ : get("Spr_Bg").height() / 2);
  }

  // open_ is tested only on the battle path. Hero soul asks its own proxy whether the system is
  // open, and the other kinds go straight to their proxy or to the feature registry.
  void goTo() {
    switch (source_.type) {
      case ItemSource::LEVEL:
      case ItemSource::ELITE_LEVEL:
      case ItemSource::CHAPTER:
      case ItemSource::ELITE_CHAPTER:
        return goToHeroBattle();
      case ItemSource::SHOP:
        return retrieveShopProxy().reqOpenShopLayer(source_.param);
      case ItemSource::HERO_SOUL:
        if (HeroSoulProxy& soul = retrieveHeroSoulProxy(); soul.isOpenSys()) soul.reqOpenSoulLayer();
        return;
      case ItemSource::ASTROLOGY:
        return retrieveTreasureProxy().reqOpenAstrology();
      case ItemSource::TRIAL:
        featureRegistry().openFeature("trial");  // floats the opening level while closed
        return;
      case ItemSource::COPIES:
        featureRegistry().openFeature("copies");  // floats the opening level while closed
        return;
      default:
        return;
    }
  }

 private:
  void onCreate() override {
    // Taken before setData can move the title, because setData later restores this height.
    title_y_ = get("Text_Title").position().y;
    onTap("Button_sweep",
          [this] { openView(HERO_BATTLE_LEVEL_LAYER, {.level_id = source_.param, .item_args = source_.item_args}); });
  }

  // The player leaves for the level, and comes back to the screens saved now when the chapter closes.
  void goToHeroBattle() {
    // A closed source does nothing, and tapped_ stays set until the next setData, so a second tap
    // cannot push the UI state twice.
    if (!open_ || tapped_) return;
    tapped_ = true;
    retrieveUIManagerProxy().pushUIState();
    // The deferred call holds its own copy of the arguments, so it reads nothing from this cell
    // while closeAllLayer takes the layers down.
    const HeroBattleChapterArgs args{.level_id = source_.param, .open_detail = true, .item_args = source_.item_args};
    after(0, [args] {
      openView(HERO_BATTLE_CHAPTER_SCENE, args);
      retrieveUIManagerProxy().closeAllLayer();
    });
  }

  Source source_;
  bool open_ = false;
  bool tapped_ = false;
  double title_y_ = 0;
};

// Lists the sources of one item above which the item itself is shown with its name and the number
// held. startView builds the list, and a touch on an entry is passed to that cell's goTo.
class FetchInfoLayer final : public View<FetchInfoArgs> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "card/FetchInfoLayer.csb", .singleton = true, .full_screen = true, .small_dialogs = true};

  // Only the item id is saved; the item_args of the first opening are not part of it.
  std::any saveUIArgs() const override { return FetchInfoArgs{.res_id = res_id_}; }

 private:
  void onCreate() override {
    onTap("UI_Layer", [this] { removeFromParent(); });
    sources_->onTouch(*this, [](FetchInfoCell& cell, const Source&, int) {
      cell.goTo();
      fireTouched();
    });
  }

  void startView(const FetchInfoArgs& args) override {
    res_id_ = args.res_id;
    const ResourceDataRow* row = configReader().read(RESOURCE_DATA_CONFIG, args.res_id);
    // An item without a row ends here, before showWithLayer is reached.
    if (!row) return;
    std::vector<Source> list;
    for (std::size_t i = 0; i < row->source_type.size(); ++i) {
      // Types and parameters are parallel lists read at the same index, so skipping an entry drops
      // both: types 1, 0, 5 give two cells, with the first and third parameters.
      if (static_cast<int>(row->source_type[i]) <= 0) continue;
      list.push_back({row->source_type[i], row->source_param[i], args.item_args});
    }
    sources_->reload(list);
    Node& place = get("Panel_Item");
    auto& cell = place.add<ItemCell>();
    cell.setAnchor({0.5, 0.5});
    cell.setPosition(place.size().center());
    cell.setData(BagItemVO(args.res_id, 0));
    const ItemInfoRow* item = configReader().read(ITEM_INFO_CONFIG, args.res_id);
    get<Text>("Text_Name").setText(item ? item->item_name : "");
    get<Text>("Text_Have").setText(tr("ITEM_HAVE_NUM", retrievePlayerProxy().numberByItemID(args.res_id)));
    showWithLayer();
    utils::playOpenLayerAction(get("Panel"));
  }

  int res_id_ = 0;
  BoundList<FetchInfoCell, Source> sources_{this, "Panel_Table"};
};

}  // namespace

void registerFetchInfoLayer(ViewRegistry& views) {
  views.add<FetchInfoLayer>(FETCH_INFO_LAYER, [] { return FetchInfoArgs{.res_id = ITEM_ID_GOLD}; });
}

}  // namespace tarvo::card
