// The rise of the player's level: the caps it brings count up, then the features it opens and those that open next.
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/player_lv_config.h"
#include "config/tables/sys_open_config.h"
#include "frame/sound_manager.h"
#include "models/building/building_proxy.h"
#include "models/home/home_proxy.h"
#include "models/player/player_proxy.h"
#include "models/player/routes.h"
#include "ui/display_priority.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/text_effects.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/player_info/player_info_views.h"

namespace tarvo::player_info {
namespace {

// The screen runs as a chain started by its timeline. startView writes the old caps, sets the new
// ones to zero and plays the opening action, whose events start the count of each cap. The food
// event also begins the reveal of the feature cells, each cell's animation starting the next. When
// no further cell is found the screen is finished, and only then does a tap close it.
struct SysEntry {
  bool is_open = false;
  const SysOpenRow* config = nullptr;
};

class LevelUpSysCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "player_info/LevelUpSysCell.csb"};

  void setData(const SysEntry& entry) {
    get<Image>("Sprite_icon").setImage(entry.config->icon + ".png");
    get<Text>("Text_name").setText(entry.config->title);
    get<Text>("Text_desc").setText(entry.config->des);
    get("Sprite_open_icon").setVisible(entry.is_open);
    auto& lock = get<Text>("Text_lockinfo");
    lock.setVisible(!entry.is_open);
    lock.setText(tr("HOME_COMING_SYS_LEVEL", entry.config->open_lv));
  }
};

// The hero cap is the player's level itself, the castle cap comes from the building proxy, and the
// food is handed in by the caller.
struct Caps {
  int castle = 0;
  int hero = 0;
  int food = 0;
};

Caps capsAt(int level, int food) {
  return {.castle = retrieveBuildingProxy().maxLevelCastleByCurPlayerLevel(level), .hero = level, .food = food};
}

// Each level passed gives its row's food: a rise of several levels shows all that they gave.
int foodGained(int from_level, int to_level) {
  int food = 0;
  // The level reached is not counted: a rise from 3 to 5 adds the rows of 3 and 4. A level without
  // a row adds nothing, and equal levels give 0.
  for (int level = from_level; level < to_level; ++level) {
    if (const PlayerLvRow* row = configReader().read(PLAYER_LEVEL_CONFIG, level)) food += row->food_level;
  }
  return food;
}

std::vector<SysEntry> featureEntries() {
  const ComingSystems coming = retrieveHomeProxy().listComingSysData();
  std::vector<SysEntry> entries;
  // The list of features opened now may be absent, which counts as empty. They go in before the
  // coming ones, and so are revealed first.
  for (const SysOpenRow* row : coming.opened_now.value_or(std::vector<const SysOpenRow*>{}))
    entries.push_back({true, row});
  for (const SysOpenRow* row : coming.next) entries.push_back({false, row});
  return entries;
}

class PlayerLevelUpLayer final : public View<PlayerLevelUpArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "player_info/LevelUpLayer.csb", .full_screen = true};
  static constexpr int LEAST_SCROLLING = 4;

 private:
  void onCreate() override {
    // Not a touch for the guide: the screen closes only once it has played.
    get<Widget>("UI_Layer").onTap(*this, [this] {
      if (finished_) close();
    });
    // A cell redrawn during the reveal must not show before its turn, so visibility is worked out
    // again here from revealed_ and finished_.
    features_->onUpdate(*this, [this](LevelUpSysCell& cell, const SysEntry&, int index) {
      cell.setVisible(finished_ || index < revealed_);
    });
    timeline().onEvent("showcard", *this, [this] { countUp("Text_card", new_.hero); });
    timeline().onEvent("showlv", *this, [this] { countUp("Text_lv", new_.castle); });
    timeline().onEvent("showfood", *this, [this] {
      countUp("Text_food", new_.food);
      revealFrom(0);
    });
  }

  void startView(const PlayerLevelUpArgs& args) override {
    const int food = retrievePlayerProxy().playerFood();
    new_ = capsAt(args.lv, food);
    // The old food is worked back from the present amount. With 50 now and 4 and 6 gained on the
    // way, 40 is shown; a gain larger than the present food shows 0 instead of a negative number.
    const Caps old = capsAt(args.oldlv, std::max(0, food - foodGained(args.oldlv, args.lv)));
    get<Text>("Text_oldlv").setText(old.castle);
    get<Text>("Text_oldcard").setText(old.hero);
    get<Text>("Text_oldfood").setText(old.food);
    for (const auto* name : {"Text_lv", "Text_card", "Text_food"}) get<Text>(name).setText("0");

    const std::vector<SysEntry> entries = featureEntries();
    // With three entries or fewer the list does not take touches; from four on it scrolls.
    features_->getTableView().setTouchEnabled(std::ssize(entries) >= LEAST_SCROLLING);
    features_->reload(entries);
    if (entries.empty()) closeUpWithoutFeatures();
    // Played after new_ and the list are filled, since the timeline's events read both.
    timeline().play("action");
    soundManager().playEffect("level_up_music.mp3");
    showWithLayer(DISPLAY_PRIORITY::PLAYER_LEVEL_UP_LAYER);
  }

  // Past the last level that opens a feature nothing is listed: the panel closes up round its caps about its middle,
  // where it stood with an empty frame under them.
  void closeUpWithoutFeatures() {
    Node& list = get("Panel_sys_tab");
    list.setVisible(false);
    Node& panel = get("Panel");
    // This is the height to take out, from the top of the list down to the top of the tap text.
    // With tops at 300 and 100 it is 200, and a child at 400 moves to 200; what stands at or below
    // the list's top keeps its place.
    const double gone = list.boundingBox().top() - get("Text_tap").boundingBox().top();
    for (const NodePtr& child : panel.children()) {
      if (child.get() != &list && child->position().y > list.boundingBox().top())
        child->setPositionY(child->position().y - gone);
    }
    // The middle is taken before the resize and restored after it, whatever the anchor. A panel at
    // 100 with anchor 0 and height 600 has its middle at 400; cut to 400 high, it moves to 200.
    const double middle = panel.position().y + (0.5 - panel.anchor().y) * panel.height();
    panel.setSize({panel.width(), panel.height() - gone});
    panel.setPositionY(middle - (0.5 - panel.anchor().y) * panel.height());
  }

  void countUp(std::string_view name, int to) { utils::makeUpdateScrollText(get<Text>(name), {.to = double(to)}); }

  // Each cell in view plays in after the one before it; only the cells in view exist.
  void revealFrom(int index) {
    revealed_ = index;
    LevelUpSysCell* cell = features_->getCellByIndex(index);
    // This ends the chain. With no entries it happens on the first call, so an empty screen can
    // still be closed.
    if (!cell) return finish();
    // Raised before the cell plays, so a redraw during its animation keeps it visible.
    revealed_ = index + 1;
    cell->setVisible(true);
    cell->timeline().play("action", *this, [this, index] { revealFrom(index + 1); });
  }

  void finish() {
    // Set before the refresh, whose update callback then shows the remaining cells, including
    // those scrolled in later.
    finished_ = true;
    features_->refresh();
    timeline().play("repeat", true);
  }

  BoundList<LevelUpSysCell, SysEntry> features_{this, "Panel_sys_tab"};
  Caps new_;
  // A count, not an index: cells below it are visible.
  int revealed_ = 0;
  bool finished_ = false;
};

}  // namespace

void registerLevelUp(ViewRegistry& views) {
  views.add<PlayerLevelUpLayer>(PLAYER_LEVEL_UP_VIEW, [] {
    const int level = retrievePlayerProxy().playerLevel();
    return PlayerLevelUpArgs{.lv = level + 1, .oldlv = level};
  });
}

}  // namespace tarvo::player_info
