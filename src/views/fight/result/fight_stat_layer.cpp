/*
 * Shows which units did most in one battle or in a series, with a column for each side. A panel's
 * startView() stores the records with the viewer's side on the left and calls reload(), which
 * drops the cached rows; the table's callbacks then rebuild them through FightStatRows::build()
 * and fill the cells. The rows point into the record that record() returns, so it must stay in
 * place while they are shown, and a change of record or statistic has to be followed by reload().
 */
#include "views/fight/result/fight_stat_layer.h"

#include <algorithm>
#include <cmath>

#include "base/scheduler.h"
#include "battle/unit/unit_data.h"
#include "config/art_constants.h"
#include "engine/widgets/table_view.h"
#include "frame/sound_manager.h"
#include "ui/art_files.h"
#include "ui/lists/hosted.h"
#include "ui/stars.h"
#include "ui/view_registry.h"
#include "views/fight/sample_fights.h"

namespace tarvo::fight {
namespace {

using namespace action;

constexpr int RUNE_FLAGS = 4;
constexpr int STAR_MARKS = 5;
constexpr int MAX_QUALITY = 4;
constexpr Size ROW_SIZE{650, 110};
// Rows that come into view later than this after a reload show their bars at once.
constexpr int ANIMATED_SECONDS = 3;

struct StatTab {
  Statistic kind;
  std::string_view button;
};
constexpr std::array<StatTab, 3> GROUP_TAB_NAME{{
    {Statistic::HIT, "Button_hit"},
    {Statistic::HURT, "Button_hurt"},
    {Statistic::HEAL, "Button_heal"},
}};

// Whole seconds make the animated window loose: after a reload at 10.9 the stamp is 10, so a row
// filled at 13.9 counts as 3 seconds old and still grows, while one filled at 14.0 does not.
int wallSeconds() { return static_cast<int>(std::floor(scheduler().now())); }

// The viewer's side goes on the left, also when the battle is seen from the defending side.
StatisticRecord seenBy(StatisticRecord record, Camp local_camp) {
  // The record came by value, so the caller's own stays as it was. From here on `player` means the
  // viewer's side, whichever camp that was.
  if (local_camp != CAMP_PLAYER) std::swap(record.player, record.enemy);
  return record;
}

// What both panels share: the three views of one record, and its rows.
class StatPanel : public DialogsViewBase {
 protected:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    for (const StatTab& tab : GROUP_TAB_NAME) onTap(tab.button, [this, kind = tab.kind] { show(kind); });
    table_ = &hostedIn<TableView>(get("Panel_Table"));
    table_->setRules({.cell_size = ROW_SIZE, .gap = {0, 4}});
    table_->setSource(*this, {.count = [this] { return rows().count(); },
                              .fill = [this](TableViewCell& cell, int index) { fill(cell, index); }});
  }

  // Null shows an empty list.
  virtual const StatisticRecord* record() const = 0;

  // The cache is dropped and the time stamped before reloadData(), since the table's callbacks
  // read both and would otherwise work from the old statistic and the old time.
  void reload() {
    tab_data_.reset();
    anim_time_ = wallSeconds();
    table_->reloadData();
    for (const StatTab& tab : GROUP_TAB_NAME) get<Button>(tab.button).setSelected(tab.kind == tab_name_);
    get("Text_Empty").setVisible(rows().count() == 0);
  }

 private:
  void show(Statistic kind) {
    if (kind == tab_name_) return;
    tab_name_ = kind;
    reload();
  }

  // Builds on the first call after reload() and hands out the same rows until the next, so the
  // sorting isn't repeated for every cell.
  const FightStatRows& rows() {
    if (!tab_data_) tab_data_ = FightStatRows::build(record(), tab_name_);
    return *tab_data_;
  }

  // The sides may differ in length: with five units on the left and two on the right there are
  // five rows, and from index 2 on the right half gets null.
  void fill(TableViewCell& cell, int index) {
    const FightStatRows& shown = rows();
    const auto entryAt = [&](int side) -> const StatisticEntry* {
      const auto& list = shown.sides[static_cast<std::size_t>(side)];
      return index < std::ssize(list) ? list[static_cast<std::size_t>(index)] : nullptr;
    };
    // One scale for both halves keeps the bars comparable: with a best value of 800 on the left
    // and 400 on the right, the right side's longest bar reaches half the full width.
    cell.hold<FightStatLayerCell>().setData(entryAt(0), entryAt(1), {shown.total, shown.total},
                                            wallSeconds() - anim_time_ <= ANIMATED_SECONDS);
  }

  Statistic tab_name_ = Statistic::HIT;
  std::optional<FightStatRows> tab_data_;
  int anim_time_ = 0;
  TableView* table_ = nullptr;
};

class FightStatLayer final : public View<FightStatArgs, StatPanel> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fightstat/FightStatLayer.csb", .singleton = true, .full_screen = true};

 private:
  void startView(const FightStatArgs& args) override {
    if (args.stat_info) record_ = seenBy(*args.stat_info, args.local_camp);
    reload();
    showWithLayer();
  }

  const StatisticRecord* record() const override { return record_ ? &*record_ : nullptr; }

  std::optional<StatisticRecord> record_;
};

// A best-of-three: a tab for each match played.
class MultiFightStatLayer final : public View<MultiFightStatArgs, StatPanel> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fightstat/MultiFightStatLayer.csb"};
  static constexpr int MAX_MATCHES = 3;

 private:
  void onCreate() override {
    StatPanel::onCreate();
    for (int tab = 1; tab <= MAX_MATCHES; ++tab)
      onTap(fmt::format("Panel_Tab{}", tab), [this, tab] { onTabClick(tab); });
  }

  void startView(const MultiFightStatArgs& args) override {
    // All matches are stored before reload() builds any rows, because the rows point into this
    // vector and a later push_back could move its elements.
    for (const StatisticRecord& match : args.stat_info) data_set_.push_back(seenBy(match, args.local_camp));
    match_count_ = static_cast<int>(data_set_.size());
    for (int tab = match_count_ + 1; tab <= MAX_MATCHES; ++tab)
      get<Widget>(fmt::format("Panel_Tab{}", tab)).setTouchEnabled(false);
    current_index_ = 1;
    reload();
    drawTabs();
    showWithLayer();
  }

  const StatisticRecord* record() const override {
    // The index counts from 1 as the tabs do. With no match played, 1 <= 0 fails and the result is
    // null, so the vector isn't read.
    return current_index_ <= match_count_ ? &data_set_[static_cast<std::size_t>(current_index_ - 1)] : nullptr;
  }

  void onTabClick(int tab) {
    if (tab > match_count_ || tab == current_index_) return;
    soundManager().playEffect("card_click.mp3");
    current_index_ = tab;
    drawTabs();
    reload();
  }

  void drawTabs() {
    for (int tab = MAX_MATCHES; tab >= 1; --tab) {
      get(fmt::format("Panel_Tab{}", tab)).setVisible(tab <= match_count_);
      get(fmt::format("Deck_TabBg_Light_{}", tab)).setVisible(tab == current_index_);
      get(fmt::format("Deck_TabBg_{}", tab)).setVisible(tab != current_index_);
    }
  }

  std::vector<StatisticRecord> data_set_;
  int match_count_ = 0;
  int current_index_ = 1;
};

}  // namespace

// Sorts each side's entries and cuts them to the highest five. `total` is the highest single value
// of either side, not a sum: 300, 900 and 500 against 600 give 900, 500, 300 and 600 with a total
// of 900. A null record gives no rows and a total of 0.
FightStatRows FightStatRows::build(const StatisticRecord* record, Statistic kind) {
  FightStatRows rows;
  if (!record) return rows;
  for (std::size_t side = 0; side < CAMPS.size(); ++side) {
    std::vector<const StatisticEntry*> listed;
    for (const auto& [id, entry] : (*record)[CAMPS[side]][static_cast<std::size_t>(kind)]) {
      listed.push_back(&entry);
      rows.total = std::max(rows.total, entry.value);
    }
    std::ranges::stable_sort(listed, std::greater(), &StatisticEntry::value);
    if (listed.size() > SHOWN) listed.resize(SHOWN);
    rows.sides[side] = std::move(listed);
  }
  return rows;
}

void FightStatLayerCell::setData(const StatisticEntry* left, const StatisticEntry* right,
                                 std::pair<double, double> scales, bool animate) {
  fillHalf("Node_1", left, scales.first, animate);
  fillHalf("Node_2", right, scales.second, animate);
}

void FightStatLayerCell::fillHalf(std::string_view half, const StatisticEntry* entry, double scale, bool animate) {
  const UnitData* card = entry ? entry->card.get() : nullptr;
  get(half).setVisible(card && card->info);
  if (!card || !card->info) return;
  const auto part = [half](std::string_view name) { return fmt::format("{}:{}", half, name); };

  // The quality is an index into the frame tables, so it is held to 0..4; a 6 would draw as 4.
  const auto quality = static_cast<std::size_t>(std::clamp(card->quality(), 0, MAX_QUALITY));
  utils::setSprite(get<Image>(part("Card_Icon")), card->info->icon_res + "_icon", ART_TYPE::HERO_ICON_SMALL);
  get<Image>(part("Card_IconBg")).setImage(QUALITY_2_FRAME_BG[quality]);
  get<Image>(part("Card_Frame")).setImage(QUALITY_2_FRAME[quality]);
  get<Text>(part("Card_Cost")).setText(card->info->power);
  get(part("is_summon")).setVisible(entry->summoned);

  Node& stars = get(part("Image_star"));
  stars.setVisible(!card->isMagic());
  if (!card->isMagic()) utils::setFrameStar(stars, "Sprite_Star_", card->star, STAR_MARKS);

  get<Text>(part("Text_value")).setText(static_cast<long long>(std::floor(entry->value)));
  Node& bar = get(part("Sprite_value"));
  // A value of 300 on a scale of 1200 gives 0.25. When no unit scored, the scale is 0 and the bar
  // stays empty instead of dividing by zero.
  const double share = scale > 0 ? std::clamp(entry->value / scale, 0.0, 1.0) : 0;
  // Growth still running from an earlier fill would go on pulling the bar to the old share.
  bar.stopAllActions();
  bar.setScaleX(animate ? 0 : share);
  if (animate) bar.runAction(scaleTo(BAR_GROW_SECONDS, share, 1));

  // A spell has no gradation, so no rune marks.
  const int flags = card->isMagic() ? 0 : card->subQuality();
  const Node& runes = get(part("Panel_Rune"));
  // A subQuality of 2 shows marks 1 and 2 and hides 3 and 4. A mark the layout lacks is skipped.
  for (int flag = 1; flag <= RUNE_FLAGS; ++flag) {
    if (auto* rune = runes.child<Image>(fmt::format("Rune_Star{}", flag))) {
      rune->setVisible(flag <= flags);
      rune->setImage(fmt::format("s_common_frame_flag_{}.png", quality));
    }
  }
}

void registerStatLayers(ViewRegistry& views) {
  views.add<FightStatLayer>(FIGHT_STAT_LAYER, [] { return sampleStatistics(); });
  // The second sample match is the first with its sides swapped, so there are two tabs to switch
  // between and the third is hidden.
  views.add<MultiFightStatLayer>(MULTI_FIGHT_STAT_LAYER, [] {
    const FightStatArgs match = sampleStatistics();
    return MultiFightStatArgs{{*match.stat_info, seenBy(*match.stat_info, CAMP_ENEMY)}};
  });
}

}  // namespace tarvo::fight
