// The hero soul: the heroes of each ranked stage with their attempts, the soul stones, the handbook, and the
// portal's card, mark and quiet fetches.
#include "views/hero_soul/hero_soul_views.h"

#include <cmath>

#include "base/log.h"
#include "config/art_constants.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/rank_battle_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/widgets/image.h"
#include "engine/widgets/loading_bar.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/text.h"
#include "frame/feature_registry.h"
#include "frame/prompts.h"
#include "models/bag/bag_proxy.h"
#include "models/bag/notifications.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/routes.h"
#include "models/hero_soul/hero_soul_proxy.h"
#include "models/hero_soul/notifications.h"
#include "models/hero_soul/routes.h"
#include "models/home/notifications.h"
#include "models/home/portal_proxy.h"
#include "models/screens/layer_routes.h"
#include "ui/art_files.h"
#include "ui/home/resource_gauge.h"
#include "ui/node_helpers.h"
#include "ui/text_effects.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/fight/result/result_layers.h"

namespace tarvo::hero_soul {
namespace {

// Shows ranked stages as nested tables: fillStages builds an outer table whose rows are
// HeroSoulList, and each list holds a grid of HeroSoulCell. The main layer and the handbook both
// use fillStages, but differ in columns, counters and what a tap does. While a cell is filled, the
// list works out that hero's Look and remembers whether the hero is open today, for a tap that may
// follow. registerViews ties the layers to their routes and declares the portal's card, red dot
// and fetches.
constexpr int DEFAULT_COLUMN_NUM = 7;
constexpr int BOOK_COLUMN_NUM = 6;
constexpr int RULE_HERO_SOUL = 4;
constexpr int DIM = 126;
constexpr Color OPEN_DAYS_COLOR{0, 209, 254};
constexpr int PORTAL_CARD = 3;

// One hero of a group.
class HeroSoulCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "soul/HeroSoulCell.csb"};

  // What a list knows about a hero, gathered by HeroSoulList::fill, so that the cell itself asks
  // no proxy.
  struct Look {
    bool enabled = false;
    int used = 0;
    int max = 0;
    bool owned = false;
    // Has three states: true, false, and empty when the day was not looked up. An empty value
    // counts as neither open nor closed, so it does not dim the hero.
    std::optional<bool> open_today{};
    std::string open_days{};
  };

  // Returns false, with a warning in the log and the cell's look unchanged, when the hero or its
  // unit is not in the tables.
  bool setData(int hero_id, const Look& look) {
    const HeroDataRow* hero = configReader().read(HERO_DATA_CONFIG, hero_id);
    const UnitInfoRow* unit = hero ? configReader().read(UNIT_INFO_CONFIG, hero->unit_id) : nullptr;
    if (!unit) {
      logWarn("hero soul cell: no hero or unit for {}", hero_id);
      return false;
    }
    // Keeps the index into the two frame tables between 0 and 4, so a quality of 6 uses the entry
    // for 4. The name colour is chosen from the unclamped quality.
    const auto quality = static_cast<std::size_t>(std::clamp(unit->quality, 0, 4));
    utils::setSprite(get<Image>("Sprite_head"), unit->icon_res + "_icon", ART_TYPE::HERO_ICON_SMALL);
    get<Image>("Sprite_bg").setImage(std::string(QUALITY_2_FRAME_BG[quality]));
    get<Image>("Sprite_frame").setImage(std::string(QUALITY_2_FRAME2[quality]));
    Text& name = get<Text>("shrinkText_name");
    name.setText(unit->name);
    const NameColor colour = heroNameColor(unit->quality);
    name.setTextColor(colour.color);
    name.setOutline(colour.outline, colour.outline_color);
    // Comparing an optional with false this way is true for an empty one as well, so only a day
    // known to be closed takes the light away from an enabled hero.
    const bool lit = look.enabled && look.open_today != false;
    get("Sprite_disable").setVisible(!lit);
    name.setOpacity(lit ? OPAQUE : DIM);
    Node& holder = get("Image_times");
    Text& times = get<Text>("Text_times");
    holder.setVisible(true);
    // The order is put back first because the cell may have been raised to 5 for another hero
    // before it was reused.
    holder.setZOrder(0);
    // A closed day wins over the counter: the opening days are shown even for an owned hero with
    // attempts left. Otherwise an owned hero with 1 of 3 used shows 2/3, and with max at 0 the
    // holder is hidden.
    if (look.open_today == false) {
      times.setText(look.open_days);
      times.setTextColor(OPEN_DAYS_COLOR);
      times.setOutline(2, colors::BLACK);
      holder.setZOrder(5);
    } else if (look.owned && look.max > 0) {
      times.setText(fmt::format("{}/{}", look.max - look.used, look.max));
      const NameColor tone = look.used < look.max ? GOOD_TEXT_COLOR : BAD_TEXT_COLOR;
      times.setTextColor(tone.color);
      times.setOutline(2, tone.outline_color);
    } else {
      holder.setVisible(false);
    }
    // The cell may be filled again for another hero, so the old effect goes first. Without this,
    // effects would pile up on the frame.
    if (light_) light_->removeFromParent();
    light_ = nullptr;
    setOpacity(OPAQUE);
    // HeroSoulList enables a hero when its stage is open and the hero is owned, so this case means
    // an owned hero in a stage that is not open yet.
    if (look.owned && !look.enabled) {
      light_ = &TimelineNode::create(get("Sprite_frame"), get("Sprite_frame").center(), "Effect/BagCell_0.csb");
      light_->setScale(1.2);
      light_->play("action", true);
    }
    return true;
  }

 private:
  // Points at a node that belongs to Sprite_frame; null when there is no effect, which is why
  // setData clears it right after the removal.
  TimelineNode* light_ = nullptr;
};

}  // namespace

// A ranked stage's heroes in a grid.
class HeroSoulList final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "soul/HeroSoulList.csb"};
  using TapHandler = std::function<void(const HeroSoulHeroEntry&)>;

  // Rows are rounded up and never fewer than one. Eight heroes in 7 columns take 2 rows: 61 + 278
  // + 5 = 344. A null entry or an empty stage gets the height of one row, 200.
  static double heightWithCellNum(const HeroSoulStageEntry* entry, int columns = DEFAULT_COLUMN_NUM) {
    const int heroes = entry ? static_cast<int>(entry->data.size()) : 0;
    const int rows = std::max(1, (heroes + columns - 1) / columns);
    return 61 + 139 * rows + 5 * (rows - 1);
  }

  // Must be called before setData, which uses the width and columns for the size and the grid. A
  // width of 0 keeps the list's own width, and an empty tap handler leaves taps to the list
  // itself.
  void configure(double width, int columns, TapHandler tap) {
    width_ = width;
    col_num_ = columns;
    handle_touch_cell_ = std::move(tap);
  }

  void setData(const HeroSoulStageEntry& entry, bool show_times) {
    const RankBattleRow* rank = configReader().read(RANK_BATTLE_CONFIG, entry.stage);
    // An unknown stage is logged and leaves the list as it was, since nothing has been stored yet.
    if (!rank) return logWarn("hero soul list: no ranked stage {}", entry.stage);
    cell_data_ = entry.data;
    is_open_ = entry.is_open;
    is_show_times_ = show_times;
    // Runs parallel to cell_data_, with the same length and index. It is reset to the defaults
    // before the reload, during which fill writes the real values.
    day_open_list_.assign(cell_data_.size(), {});
    utils::setSprite(get<Image>("Sprite_stage"), "rank_battle_small_" + std::to_string(entry.stage),
                     ART_TYPE::RANK_BATTLE_SMALL_ICON);
    Text& title = get<Text>("Text_title");
    title.setText(tr(is_open_ ? "HERO_SOUL_OPEN_TEXT" : "HERO_SOUL_UNOPEN_TEXT", rank->rank_name));
    title.setTextColor(is_open_ ? colors::GREEN : colors::WHITE);
    title.setOpacity(is_open_ ? OPAQUE : 128);
    // Uses the same function as the row extents in fillStages, so the list and the space kept for
    // it agree as long as both get the same columns.
    setSize({width_ > 0 ? width_ : width(), heightWithCellNum(&entry, col_num_)});
    TableView& grid = get<TableView>("Panel_tab");
    // At least one row, so the division for the cell height below also holds for a stage without
    // heroes.
    const int rows = std::max(1, static_cast<int>(std::ceil(cell_data_.size() / static_cast<double>(col_num_))));
    TableRules rules = grid.rules();
    rules.lanes = col_num_;
    rules.cell_size = {grid.width() / col_num_, grid.height() / rows};
    grid.setRules(rules);
    // The callbacks read the members by index and hold no copy, so cell_data_ must be replaced
    // before the reload and not changed in length without another one.
    grid.setSource(*this, {.count = [this] { return static_cast<int>(cell_data_.size()); },
                           .fill = [this](TableViewCell& cell, int index) { fill(cell, index); }});
    grid.onCellTouched(*this, [this](TableViewCell&, int index) { tapped(index); });
    grid.reloadData();
  }

  // Refreshes one hero's cell and leaves the rest of the grid alone. Lists without counters, or
  // without this hero, ignore the call, so a notice can go to all lists at once.
  void updateTimes(int hero_id) {
    if (!is_show_times_) return;
    const auto found = std::ranges::find(cell_data_, hero_id, &HeroSoulHeroEntry::id);
    if (found == cell_data_.end()) return;
    get<TableView>("Panel_tab").updateCellAtIndex(static_cast<int>(found - cell_data_.begin()));
  }

 private:
  // Counts as open by default, so a hero whose day was never looked up is not turned away in
  // tapped.
  struct DayOpen {
    bool is = true;
    std::string des;
  };

  void onCreate() override {
    mediator().on(NOTI_HERO_SOUL_CHANGE, [this](const std::optional<int>& hero) {
      // The notice may carry a hero id or none; without one no cell is refreshed here.
      if (hero) updateTimes(*hero);
    });
  }

  void fill(TableViewCell& cell, int index) {
    const HeroSoulHeroEntry& hero = cell_data_[static_cast<std::size_t>(index)];
    HeroSoulProxy& soul = retrieveHeroSoulProxy();
    HeroSoulCell::Look look{.owned = retrieveDeckProxy().hasDeck(hero.id)};
    look.enabled = is_open_ && look.owned;
    if (is_show_times_) {
      look.max = soul.timesFreeChallenge();
      // Attempts are asked for only when the stage is open; in a closed one the counter shows the
      // full number.
      look.used = is_open_ ? soul.timesChallengeByHeroID(hero.id) : 0;
      const HeroSoulLevels& levels = soul.listSoulDataByHeroID(hero.id);
      // The first level speaks for the hero's opening days. The check comes before at(), which
      // throws for a missing key.
      if (levels.contains(1)) {
        const HeroSoulData& first = levels.at(1);
        look.open_today = first.isTodayOpen();
        look.open_days = first.getOpenTimeDescrition();
        // Kept for tapped, so that the message after a tap matches the days shown in the cell.
        day_open_list_[static_cast<std::size_t>(index)] = {*look.open_today, look.open_days};
      }
    }
    HeroSoulCell& shown = cell.hold<HeroSoulCell>();
    shown.setName("hero_soul_cell");
    shown.setData(hero.id, look);
  }

  void tapped(int index) {
    const HeroSoulHeroEntry& hero = cell_data_[static_cast<std::size_t>(index)];
    // A handler given through configure replaces all the rules below, including those on ownership
    // and opening days.
    if (handle_touch_cell_) return handle_touch_cell_(hero);
    const bool owned = retrieveDeckProxy().hasDeck(hero.id);
    const DayOpen& day = day_open_list_[static_cast<std::size_t>(index)];
    // The order of the checks decides which message is seen: in an open stage a closed day is
    // reported first, even to a player who lacks the hero.
    if (is_open_ && !day.is) return floatMsg(day.des);
    if (is_open_ && owned) {
      // Opens on the level the proxy names as the hero's highest; the layer brings it into its
      // range of 1 to 6.
      return openView(HERO_SOUL_DIFFICULTY_LAYER,
                      {.hero_id = hero.id, .level = retrieveHeroSoulProxy().levelHeroSoulMax(hero.id)});
    }
    if (is_open_) return floatMsg(tr("HERO_SOUL_NOT_HAVE_HERO_TIPS"));
    // Reached only for a stage that is not open: an owner is shown the title as the reason, and a
    // tap on a hero not owned does nothing.
    if (owned) floatMsg(get<Text>("Text_title").text());
  }

  std::vector<HeroSoulHeroEntry> cell_data_;
  std::vector<DayOpen> day_open_list_;
  bool is_open_ = false;
  bool is_show_times_ = false;
  int col_num_ = DEFAULT_COLUMN_NUM;
  double width_ = 0;
  TapHandler handle_touch_cell_;
};

namespace {

// A table of stage lists, the lowest stage at the bottom.
void fillStages(TableView& table, const Owner& owner, const std::vector<HeroSoulStageEntry>& stages, bool times,
                int columns, HeroSoulList::TapHandler tap, double first_raise = 0) {
  // The rules are read, changed and written back, so the table's other settings stay as they were.
  TableRules rules = table.rules();
  rules.bottom_up = true;
  table.setRules(rules);
  // A copy: the screen may outlive the model for a moment, during a recovery.
  const auto entries = std::make_shared<const std::vector<HeroSoulStageEntry>>(stages);
  // Both callbacks that read stages share ownership of the copy, so it lives as long as the table
  // keeps them. The table itself is captured by reference.
  table.setSource(owner, {.count = [entries] { return static_cast<int>(entries->size()); },
                          .fill =
                              [&table, entries, times, columns, tap, first_raise](TableViewCell& cell, int index) {
                                HeroSoulList& list = cell.hold<HeroSoulList>();
                                list.configure(table.width(), columns, tap);
                                list.setData((*entries)[static_cast<std::size_t>(index)], times);
                                if (index == 0) list.setPosition(list.position() + Vec2{0, first_raise});
                              },
                          .extent =
                              [entries, columns, first_raise](int index) {
                                // Must match what the list gives itself in setData, so the same
                                // columns go in. The bottom row also gets first_raise: six heroes
                                // in 6 columns need 200, and with a raise of 20 the row takes 220.
                                return HeroSoulList::heightWithCellNum(&(*entries)[static_cast<std::size_t>(index)],
                                                                       columns) +
                                       (index == 0 ? first_raise : 0);
                              }});
  table.reloadData();
}

class HeroSoulLayer final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "soul/HeroSoulLayer.csb", .singleton = true, .full_screen = true, .can_save_state = true};

 private:
  void onCreate() override {
    // The portal is told after the layer has been closed, so its update comes once this screen is
    // out of the way.
    onTap("Button_close", [this] {
      close();
      sendNotification(NOTI_PORTAL_INFO_CHANGED);
    });
    onTap("Button_tip", [] { openView(GAME_RULE_LAYER, {.rule_type = RULE_HERO_SOUL}); });
    onTap("Button_addtimes", [] { retrieveHeroSoulProxy().offerSoulItems(); });
    gauge_ = &HomeResLoadingBarAgent::create(get<LoadingBar>("LoadingBar_times"), get<Text>("Text_times"));
    // Either soul data, the number of attempts or the bag can change what the gauge shows, so all
    // three notices lead to the same redraw.
    mediator().on(NOTI_HERO_SOUL_CHANGE, [this] { updateStones(); });
    mediator().on(NOTI_HERO_SOUL_TIMES_CHANGE, [this] { updateStones(); });
    mediator().on(NOTI_BAG_ITEM_CHANGE, [this] { updateStones(); });
  }

  void startView() override {
    // Counters are on and the tap handler is empty, so taps follow the list's own rules and can
    // open the difficulty layer.
    fillStages(get<TableView>("Panel_tab"), *this, retrieveHeroSoulProxy().listAllSoulData(), true, DEFAULT_COLUMN_NUM,
               {});
    updateStones();
    // Over the screen that led here, which its close button uncovers again: the portal refreshes its counters then.
    showWithLayer();
  }

  void updateStones() {
    HeroSoulProxy& soul = retrieveHeroSoulProxy();
    // The remaining attempts are measured against the bag's upper limit for the soul item, not
    // against the free attempts of a hero.
    gauge_->setValue(soul.timesAllHeroSoulRemain(), retrieveBagProxy().getItemUpperLimit(ITEM_ID_SOUL_ITEM));
  }

  HomeResLoadingBarAgent* gauge_ = nullptr;
};

class HeroSoulBookLayer final : public DialogView<HeroSoulBookArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "soul/HeroSoulBookLayer.csb", .full_screen = true};

 private:
  static constexpr double LAST_CELL_OFFSET_Y = 20;

  void onCreate() override { closeOnTap({"UI_Layer", "Button_Close"}); }

  void startView(const HeroSoulBookArgs& args) override {
    // With counters off, fill leaves max at 0 and the day empty, so cells show neither attempts
    // nor opening days. A tap opens the hero's card whether or not it is owned.
    fillStages(
        get<TableView>("Panel_tab"), *this, retrieveHeroSoulProxy().listAllSoulData(args.stage), false, BOOK_COLUMN_NUM,
        [](const HeroSoulHeroEntry& hero) { openView(CARD_BOOK_LAYER, {.id = hero.id}); }, LAST_CELL_OFFSET_Y);
    showWithLayer();
  }
};

// The shared defeat screen: its retry loads the same level's fight again at once, with no new start and no checks,
// and its confirm goes back to the screens saved as the fight started.
class HeroSoulLoseLayer final : public fight::FightLoseLayer {};

}  // namespace

void registerViews(ViewRegistry& views) {
  views.add<HeroSoulLayer>(HERO_SOUL_LAYER);
  views.add<HeroSoulLoseLayer>(HERO_SOUL_LOSE_LAYER);
  views.add<HeroSoulBookLayer>(HERO_SOUL_BOOK_LAYER, [] { return HeroSoulBookArgs{.stage = 3}; });
  registerDifficultyLayers(views);
  const auto open = [] {
    HeroSoulProxy& soul = retrieveHeroSoulProxy();
    // Only asks the proxy, and only when the system is open; the layer is not opened directly from
    // here.
    if (soul.isOpenSys()) soul.reqOpenSoulLayer();
  };
  Opener card{
      .entry = EntryPoint::PORTAL,
      .card = PORTAL_CARD,
      .open = open,
      .level = [] { return retrievePortalProxy().heroSoulOpenLv(); },
      .counter =
          [] {
            const HeroSoulProxy& soul = retrieveHeroSoulProxy();
            // Both numbers are totals over all heroes, unlike the counters in the cells, which are
            // for one hero.
            return Counter{.text = fmt::format("{}/{}", soul.timesAllHeroSoulRemain(), soul.timesAllHeroSoul())};
          },
      .changed_by = {changedBy(NOTI_HERO_SOUL_CHANGE), changedBy(NOTI_HERO_SOUL_TIMES_CHANGE)}};
  declareFeature(
      "hero_soul",
      {.openers = {std::move(card)},
       .red_dots = {{.entry = EntryPoint::PORTAL,
                     .card = PORTAL_CARD,
                     .lit =
                         [] {
                           const HeroSoulProxy& soul = retrieveHeroSoulProxy();
                           // Data must be ready before the remaining attempts count, so the dot
                           // stays dark until the first fetch has been answered.
                           return soul.dataReady() && soul.timesAllHeroSoulRemain() > 0;
                         },
                     .changed_by = {changedBy(NOTI_HERO_SOUL_CHANGE), changedBy(NOTI_HERO_SOUL_TIMES_CHANGE)}}},
       .town_fetch = [] { retrieveHeroSoulProxy().tryFetchData(); },
       .player_changed =
           [](const PlayerStateChange& change) {
             // Of the player's changes only a level-up asks for the data again; other kinds are
             // ignored.
             if (change.kind == PlayerStateChange::Kind::LEVEL_UP) retrieveHeroSoulProxy().tryFetchData();
           }});
}

}  // namespace tarvo::hero_soul
