/*
 * Shows the same configured heroes through several kinds of list, menu and bar, spread over three
 * scenes. A single function gathers the hero rows, and a shared cell type writes one row into
 * whichever layout it was given. In each scene onCreate connects the handlers and startView then
 * loads the data. The first scene gathers its heroes again on each refresh, while the other two
 * take the list once at construction and pass indexes into it from one widget to the next, so that
 * moving one moves another.
 */
#include "views/sample/list_samples.h"

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/game_codes.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/unit_info_config.h"
#include "models/screens/layer_routes.h"
#include "ui/art_files.h"
#include "ui/lists/arc_table_view.h"
#include "ui/lists/com_menu_list_view.h"
#include "ui/lists/com_page_view.h"
#include "ui/lists/custom_table_view.h"
#include "ui/lists/drop_list.h"
#include "ui/lists/focus_scroll_view.h"
#include "ui/lists/page_scroll_view.h"
#include "ui/lists/tree_menu.h"
#include "ui/progress_bar.h"
#include "ui/scalable_view.h"
#include "ui/view.h"
#include "views/sample/routes.h"

namespace tarvo::sample {
namespace {

using Hero = const UnitInfoRow*;
// The menu lists all heroes first and then qualities 1 to this number, so an entry's index is also
// the quality it asks for.
constexpr int QUALITIES = 4;

// Of any quality when it is 0.
std::vector<Hero> heroes(int quality = 0) {
  // Holds pointers to rows, not copies, so the rows must outlive the scenes that keep this list.
  std::vector<Hero> found;
  for (const HeroDataRow& card : configReader().rows(HERO_DATA_CONFIG)) {
    const Hero unit = configReader().read(UNIT_INFO_CONFIG, card.unit_id);
    // A card whose unit has no row is skipped. The result follows the order of the hero table,
    // which is why BY_NUMBER needs no sort.
    if (unit && card.visible && (quality == 0 || unit->quality == quality)) found.push_back(unit);
  }
  return found;
}

// Fills whichever of its nodes the layout has.
class HeroCell : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "sample/HeroTile.csb"};

  void setData(Hero hero) {
    // The quality becomes part of the file name, 3 giving slot_3.png, so each quality in the table
    // needs its own picture.
    get<Image>("Image_Frame").setImage(fmt::format("art_res/ui/slot_{}.png", hero->quality));
    utils::setSprite(get<Image>("Image_Icon"), hero->icon_res + "_icon", ART_TYPE::HERO_ICON_SMALL);
    get<Text>("Text_Name").setText(hero->name);
    // Only these two nodes are optional. The frame, icon and name above are used without a check,
    // so a new layout for this cell must have them.
    if (auto* note = tryGet<Text>("Text_Note")) note->setText(hero->hero_pos);
    if (auto* story = tryGet<Text>("Text_Story")) story->setText(hero->hero_des);
  }
};

// Its own TRAITS hides the inherited one, so the same setData fills another layout.
struct HeroRow final : HeroCell {
  static constexpr ViewTraits TRAITS{.layout = "sample/HeroRow.csb"};
};

struct HeroPage final : HeroCell {
  static constexpr ViewTraits TRAITS{.layout = "sample/HeroPage.csb"};
};

class SampleListsScene final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "sample/SampleListsScene.csb", .full_screen = true};

 private:
  // The values double as indexes into order_names_ and as the index that the drop list reports, so
  // all three must keep one order.
  enum Order { BY_NUMBER, BY_NAME, BY_QUALITY };

  void onCreate() override {
    onTap("Button_Rules", [] { openView(GAME_RULE_LAYER, {RULE_INFO_TYPE::QUALIFYING}); });
    menu_->onSelect(*this, [this](int) { refresh(); });
    // The index is a position in the shown list. refresh() gives both lists the same vector, so it
    // names the same hero in the rows.
    grid_->onTouch(*this, [this](HeroCell&, Hero hero, int index) {
      picked_->setText(hero->name);
      rows_->offsetByCellIndex(index, true);
    });
    rows_->onTouch(*this, [this](HeroRow&, Hero hero, int) { picked_->setText(hero->name); });
    orders_.initialize(get<Button>("Button_Order"), order_names_, order_, 3);
    orders_.onSelect(*this, [this](int index) {
      order_ = static_cast<Order>(index);
      refresh();
    });
  }

  void startView() override {
    std::vector<MenuEntry> entries{{tr("SAMPLE_ALL")}};
    for (int quality = 1; quality <= QUALITIES; ++quality) {
      entries.push_back({tr(fmt::format("SAMPLE_QUALITY_{}", quality))});
    }
    menu_->reloadMenu(entries);
    // refresh() runs only from the selection handlers, so the entries have to be in place before
    // this selection.
    menu_->selectTo(0);
    showWithScene();
  }

  void refresh() {
    // With nothing selected the index falls back to 0, which means all qualities.
    std::vector<Hero> shown = heroes(menu_->getSelectedIndex().value_or(0));
    // Each refresh starts again from table order, so an earlier sort leaves no trace. Being
    // stable, the sort keeps that order among equals: qualities 2, 4, 2 become 4 and then the two
    // 2s as they stood.
    if (order_ == BY_NAME) std::ranges::stable_sort(shown, {}, &UnitInfoRow::name);
    if (order_ == BY_QUALITY) std::ranges::stable_sort(shown, std::greater(), &UnitInfoRow::quality);
    get<Text>("Text_Order").setText(order_names_[order_]);
    grid_->reload(shown);
    rows_->reload(shown);
  }

  BoundMenu<> menu_{this, "Panel_Menu"};
  BoundList<HeroCell> grid_{this, "Table_Grid"};
  BoundList<HeroRow> rows_{this, "Table_Rows"};
  Bound<Text> picked_{this, "Text_Picked"};
  DropList orders_;
  Order order_ = BY_NUMBER;
  const std::vector<std::string> order_names_{tr("SAMPLE_BY_NUMBER"), tr("SAMPLE_BY_NAME"), tr("SAMPLE_BY_QUALITY")};
};

class SamplePagesScene final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "sample/SamplePagesScene.csb", .full_screen = true};

 private:
  void onCreate() override {
    // fill indexes heroes_ without a check and relies on has to turn down what lies outside it.
    carousel_->setSource(
        *this, {.has = [this](int index) { return has(index); },
                .fill = [this](TableViewCell& cell, int index) { cell.hold<HeroCell>().setData(heroes_[index]); }});
    // A tap scrolls the carousel, its stop turns the pages, and the page change moves the bars.
    // Nothing here leads from the pages back to the carousel, so the chain cannot run in a circle.
    carousel_->onClickCell(*this, [this](TableViewCell&, int index) { carousel_->scrollToIndex(index); });
    carousel_->onViewStop(*this, [this](int index) { pages_->toPage(index, PageView::TURN_SECONDS); });
    pages_->onPageChange(*this, [this](int page) { showProgress(page); });
    stories_->setProvider(*this, [this](TableViewCell& cell, int index) { return fillStory(cell, index); });
    tree_->onLeafSelected(*this, [this](const TreeMenuEntry& leaf) { stories_->reloadData(leaf.tag); });
  }

  void startView() override {
    // A group takes the given tag and its two leaves the next two: 1 gives leaves 2 and 3, and 8
    // gives 9 and 10. With the arena's 4 between them, a new group must leave room for three tags.
    const auto scoped = [](std::string title, int tag) {
      return TreeMenuEntry{
          std::move(title), tag, {{tr("SAMPLE_THIS_SERVER"), tag + 1}, {tr("SAMPLE_ALL_SERVERS"), tag + 2}}};
    };
    tree_->setEntries({scoped(tr("SAMPLE_CUPS"), 1), {tr("SAMPLE_ARENA"), 4}, scoped(tr("SAMPLE_UNIONS"), 8)});
    // Must come before the pages are loaded, since showProgress() uses this pointer on a page
    // change and it starts as null.
    loading_ = &LoadingBarAgentEx::create(get<LoadingBar>("LoadingBar"), LoadingBarAgentEx::DEFAULT_LIGHT);
    carousel_->reloadView(FIRST_SHOWN);
    pages_->reload(heroes_, FIRST_SHOWN);
    showWithScene();
  }

  bool has(int index) const { return index >= 0 && index < std::ssize(heroes_); }

  bool fillStory(TableViewCell& cell, int index) {
    if (!has(index)) return false;
    // A cell that already has a view keeps it and only gets new data. The layout named here
    // replaces the one in HeroCell's TRAITS.
    if (!cell.content()) cell.setContent(makeView<HeroCell>({.layout = "sample/HeroStory.csb"}));
    cell.content<HeroCell>()->setData(heroes_[index]);
    return true;
  }

  void showProgress(int page) {
    // Pages count from 0, hence the 1 added: page 20 of 25 heroes gives 100 * 21 / 25 = 84.
    const double percent = 100.0 * (page + 1) / static_cast<double>(heroes_.size());
    loading_->setPercent(percent);
    loading_->playFlashAnim(makeNode<Sprite>("art_res/ui/bar_flash.png"));
    get<ProgressBar>("ProgressBar").setPercent(percent);
    for (HeroLoadingBar* bar : hero_bars_) bar->setValue(percent);
  }

  // Carousel and pages both start at this index, so they agree before anything has been moved.
  static constexpr int FIRST_SHOWN = 20;

  // Constant for the life of the scene, so an index passed between widgets keeps naming the same
  // hero.
  const std::vector<Hero> heroes_ = heroes();
  Bound<TreeMenu> tree_{this, "TreeMenu"};
  Bound<FocusScrollView> carousel_{this, "Carousel"};
  BoundPages<HeroPage> pages_{this, "Panel_Pages"};
  Bound<CustomTableView> stories_{this, "Table_Stories"};
  BoundArray<HeroLoadingBar, 4> hero_bars_{this, "Bar_{}"};
  LoadingBarAgentEx* loading_ = nullptr;
};

class SampleMapScene final : public View<NoArgs, ScalableView> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "sample/SampleMapScene.csb", .full_screen = true};

 private:
  static constexpr double WHEEL_RADIUS = 560;

  // These three overrides give ScalableView the node to work on and the limits of its scale.
  Node& getContainer() override { return *map_; }
  double getScaleMin() const override { return 0.8; }
  double getScaleMax() const override { return 1.5; }

  void onCreate() override {
    onTap("Button_Centre", [this] { autoMoveDiff(diffToCenter(map_->center()), 0.5); });
    wheel_->setTableAtCellHandler(
        *this, WHEEL_RADIUS, [this](TableViewCell& cell, int index) { cell.hold<HeroCell>().setData(heroes_[index]); });
    // The pages follow the wheel, but turning the pages does not move the wheel.
    wheel_->onSettled(*this, [this](int index) { pages_->goToPage(index); });
    wheel_->setSwallowTouches(true);
  }

  void startView() override {
    wheel_->reloadData(static_cast<int>(heroes_.size()));
    wheel_->runItemCenterByIndex(2);
    // The cells have to be in place before goToPage can show one. Wheel and pages both begin at
    // index 2 and so show the same hero.
    page_cells_->reload(heroes_);
    pages_->goToPage(2, true);
    showWithScene();
  }

  const std::vector<Hero> heroes_ = heroes();
  Bound<> map_{this, "Image_Map"};
  Bound<ArcTableView> wheel_{this, "Wheel"};
  Bound<PageScrollView> pages_{this, "Pages"};
  // Bound to the same node as pages_: this one fills it with cells, the other turns its pages.
  BoundList<HeroPage> page_cells_{this, "Pages"};
};

}  // namespace

void registerListSamples(ViewRegistry& views) {
  views.add<SampleListsScene>(SAMPLE_LISTS_SCENE);
  views.add<SamplePagesScene>(SAMPLE_PAGES_SCENE);
  views.add<SampleMapScene>(SAMPLE_MAP_SCENE);
}

}  // namespace tarvo::sample
