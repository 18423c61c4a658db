// The cells that the treasure screens share: a part of a treasure, and one line of its parts' bonuses.
#pragma once

#include "engine/action.h"
#include "models/treasure/treasure_data.h"
#include "ui/view.h"

namespace tarvo {
class ViewRegistry;
}

namespace tarvo::treasure {

// A part: its item, its level badge, grey until activated; a selection mark and an arrow while it can rise.
class TreasureCoponentCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "treasure/TreasureCoponentCell.csb"};
  static constexpr Size CELL_SIZE{95, 95};

  // The part is looked up by id whenever it is needed; the record may be the model's or one of a display.
  void setData(const TreasureComponentData& part);
  void checkCanUpgrade();
  void showSelected() { get("Sprite_select").setVisible(true); }
  void showUnselected() { get("Sprite_select").setVisible(false); }
  void setTouchEnabled(bool enabled);
  void setSwallowTouches(bool swallows);
  void addClickHandler(const Owner& owner, std::function<void(TreasureCoponentCell&)> handler) {
    on_click_ = {owner, std::move(handler)};
  }
  void playUpgradeAnim();
  int partId() const { return part_id_; }

 private:
  void onCreate() override;

  int part_id_ = 0;
  Callback<TreasureCoponentCell&> on_click_;
};

// One bonus of the parts: its name and its share, in hundredths of a per cent.
class TreasureProCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "treasure/TreasureProCell.csb"};
  void setData(const TreasureProperty& property);
};

// The two cost slots of a level (Panel_item_1 and 2 in Panel_item_list): what is needed beside what is held.
struct CostEntry {
  int item_id = 0;
  int item_need = 0;
  int item_count = 0;
};
class CostSlots {
 public:
  explicit CostSlots(ViewBase& view) : view_(view) {}
  // A slot shows only with both an item and an amount; none is shown at the top level.
  void fill(const std::array<int, 2>& ids, const std::array<int, 2>& amounts);
  void clear() { fill({}, {}); }
  // Held amounts from the bag: green when enough, else red with a plus mark.
  void refresh();
  const std::array<std::optional<CostEntry>, 2>& entries() const { return entries_; }

 private:
  void fetch(int slot) const;

  ViewBase& view_;
  std::array<std::optional<CostEntry>, 2> entries_{};
};

// Up 3 points, down again, a rest: the marks of what can rise.
Action bobbing();
// "+1.2%" for 120.
std::string partPercent(int value);
// The value format of a part's property lines, without the plus.
std::string plainPercent(int value);
// The background picture behind a treasure or part of that quality.
std::string treasureBackground(int quality);
// Plays or stops the effects of an activated treasure on its icon's holder, under names of the view.
void playTreasureEffects(ViewBase& view, std::string_view holder, int treasure_id);
void stopTreasureEffects(ViewBase& view, int treasure_id);

void registerTreasureScene(ViewRegistry& views);
void registerAdvanceLayers(ViewRegistry& views);
void registerComponentAdvanceLayers(ViewRegistry& views);
void registerDrawScene(ViewRegistry& views);
void registerResolveLayer(ViewRegistry& views);
void registerTreasurePanels(ViewRegistry& views);

}  // namespace tarvo::treasure
