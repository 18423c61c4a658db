// The magic college as an open book: numbered tabs, two rows of spells on the left page, the chosen spell on the
// right, and a page that turns between tabs.
#include "base/log.h"
#include "base/lookup.h"
#include "base/strings.h"
#include "config/art_constants.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/number_words.h"
#include "config/tables/magic_data_config.h"
#include "config/tables/magic_lv_config.h"
#include "config/tables/skill_data_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/action.h"
#include "engine/page_turn.h"
#include "frame/prompts.h"
#include "models/building/building_proxy.h"
#include "models/building/building_screens.h"
#include "models/building/routes.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/notifications.h"
#include "models/player/notifications.h"
#include "ui/animations.h"
#include "ui/art_files.h"
#include "ui/icons.h"
#include "ui/node_helpers.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/building/building_cell.h"
#include "views/building/building_views.h"
#include "views/building/magic_page.h"

namespace tarvo::building {
namespace {

constexpr double PAGE_TURN_SECONDS = 0.5;
constexpr Size ICON_FRAME{85, 85};
constexpr Size ICON_FRAME_SELECTED{92, 92};
constexpr double SELECTED_SCALE = 1.1;
constexpr double SELECTED_DROP = 4;
// Kept free at both sides of the book, so it is subtracted twice.
constexpr double BOOK_MARGIN = 10;

// One numbered tab. It reports a tap but does not change its own look; the layer calls
// setSelected, so a tap that the layer ignores leaves the tab as it was.
class MagicBookTabCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "building/magic_college/MagicBookTabCell.csb"};
  static constexpr Size CELL_SIZE{115, 65};

  void setData(int index, std::function<void(int)> callback) {
    index_ = index;
    callback_ = std::move(callback);
    // The label counts from one, the callback from zero: the tab with index 2 carries the word for
    // 3 and reports 2.
    const std::string label = tr("BUILDING_MAGIC_COLLEGE_TAB_TEXT", utils::numToChinese2(index + 1));
    get<Text>("Text_unselect").setText(label);
    get<Text>("Text_select").setText(label);
  }
  void setSelected(bool selected) { selected ? showWithSelected() : showWithUnselected(); }
  void setRedEnabled(bool shown) { get("Sprite_red").setVisible(shown); }

 private:
  void onCreate() override {
    // Only the unselected face listens, and it is hidden while the tab is selected.
    onTap("Button_unselect", [this] { selectClick(); });
  }
  void showWithSelected() {
    get("Button_unselect").setVisible(false);
    get("Sprite_select").setVisible(true);
  }
  void showWithUnselected() {
    get("Button_unselect").setVisible(true);
    get("Sprite_select").setVisible(false);
  }
  void selectClick() {
    if (callback_) callback_(index_);
  }

  int index_ = 0;
  std::function<void(int)> callback_;
};

// One spell on a left page. setData must come before updateCell, checkRemind or magicId, which
// read the item without a check.
class MagicBookCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "building/magic_college/MagicBookCell.csb"};
  using ClickHandler = std::function<void(MagicBookCell&, const BuildingMagicData&)>;

  void setData(const BuildingMagicData& item, bool locked) {
    item_ = &item;
    // A spell lacking table rows is locked in any case. Otherwise the group's lock holds only for
    // a spell that the player has no card of: one already owned looks normal even in a locked
    // group.
    is_lock_ = item.missingRows() || (locked && !retrieveDeckProxy().dataCardUnitByID(item.magic_id));
    updateCell();
    showWithUnselected();
  }

  // Redraws the contents but not the selected look, so a selected spell stays selected when its
  // level changes.
  void updateCell() {
    updateBaseInfo();
    is_lock_ ? updateWithLock() : updateWithNormal();
    checkRemind();
  }

  void checkRemind() {
    get("Sprite_red").setVisible(!is_lock_ && retrieveDeckProxy().checkMagicUpgrade(item_->magic_id));
  }

  void showWithSelected() { setSelectedLook(true); }
  void showWithUnselected() { setSelectedLook(false); }
  void addClickEventListener(ClickHandler handler) { handler_ = std::move(handler); }
  int magicId() const { return item_->magic_id; }

 private:
  void onCreate() override {
    onTap("Panel_icon", [this] { iconClick(); });
  }

  void updateBaseInfo() {
    const UnitInfoRow* unit = item_->unit_config;
    get<Text>("shrinkText_name").setText(unit ? unit->name : "");
    get<Text>("Text_cost").setText(unit ? unit->power : 0);
    utils::setCardIcon(get<Image>("Sprite_icon"), item_->magic_id);
  }

  void updateWithNormal() {
    // Level 0 stands for a spell that is open but not yet owned: its icon is grey, and Text_can
    // takes the place of the level.
    const int level = ownedMagicLevel(item_->magic_id);
    get("Image_level").setVisible(true);
    get<Image>("Sprite_icon_bg").setImage("#s_building_magic_16.png");
    get("Text_lv_max").setVisible(false);
    utils::setGray(get("Image_cost"), false);
    get("Text_lv").setVisible(level > 0);
    get("Text_can").setVisible(level == 0);
    // The level against its limit: level 3 of a spell limited to 10 reads 3/10.
    get<Text>("Text_lv").setText(fmt::format("{}/{}", level, item_->info_config->lv_limit));
    utils::setGray(get("Sprite_icon"), level == 0);
    utils::setGray(get("Sprite_select"), level == 0);
  }

  void updateWithLock() {
    get("Image_level").setVisible(false);
    get<Image>("Sprite_icon_bg").setImage("#s_building_magic_9.png");
    utils::setGray(get("Image_cost"), true);
    get("Text_can").setVisible(false);
    utils::setGray(get("Sprite_icon"), true);
    utils::setGray(get("Sprite_select"), true);
  }

  // Switches both ways between the plain and the enlarged look. Everything is set from constants
  // or stored positions, so repeated calls give the same result.
  void setSelectedLook(bool selected) {
    auto& frame = get<Widget>("Panel_icon");
    // The frame has to grow evenly to both sides, whatever its anchor, so its middle is worked out
    // before the resize. Anchored at 0 with x 10 and width 85, the middle is 52.5; at width 92, x
    // becomes 6.5 and the middle stays.
    const Vec2 middle = frame.position() + Vec2{frame.width() * (0.5 - frame.anchor().x), 0};
    frame.setSize(selected ? ICON_FRAME_SELECTED : ICON_FRAME);
    frame.setPositionX(middle.x - frame.width() * (0.5 - frame.anchor().x));
    auto& icon = get("Sprite_icon");
    icon.setScale(selected ? SELECTED_SCALE : 1);
    icon.setPosition(frame.center());
    get("Sprite_icon_bg").setPosition(frame.center());
    get("Sprite_select").setPosition(frame.center());
    get("Sprite_select").setVisible(selected);
    // The larger frame pushes the name and the level badge down, clear of it.
    auto& name = get("shrinkText_name");
    auto& badge = get("Image_level");
    // The layout's heights are noted on the first call, before anything has moved. Each drop is
    // measured from them; taken from the current position, it would add up with each selection.
    if (!layout_y_) layout_y_ = {name.position().y, badge.position().y};
    name.setPositionY(layout_y_->first - (selected ? SELECTED_DROP : 0));
    badge.setPositionY(layout_y_->second - (selected ? SELECTED_DROP / 2 : 0));
  }

  void iconClick() {
    // A locked spell can still be chosen and read about. One with missing rows cannot, because the
    // right page uses those rows.
    if (handler_ && !item_->missingRows()) handler_(*this, *item_);
  }

  // Not owned: the data must outlive the cell.
  const BuildingMagicData* item_ = nullptr;
  bool is_lock_ = false;
  ClickHandler handler_;
  std::optional<std::pair<double, double>> layout_y_;  // of the name and the badge, unselected
};

// Up to two groups of spells, one to a row. The layer makes one for each tab visited, and another
// as a picture for each page turn.
class MagicBookLeftPage final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "building/magic_college/MagicBookLeftPage.csb"};

  void setData(const MagicTab& tab) {
    // Goes through both rows even when the tab has fewer groups, so that an unused row is hidden:
    // a tab with one group fills the first and hides the second.
    for (std::size_t row = 0; row < rows_.size(); ++row) {
      const std::string n = std::to_string(row + 1);
      auto& container = get<Widget>("Panel_container" + n);
      container.removeAllChildren();
      // The container owned these cells and has just removed them, so the pointers must go too.
      rows_[row].clear();
      container.setVisible(row < tab.size());
      get("Image_title_bg_" + n).setVisible(row < tab.size());
      if (row >= tab.size()) continue;
      const MagicGroup& group = tab[row];
      for (const BuildingMagicData* item : group.data) {
        auto& cell = container.add<MagicBookCell>();
        cell.setData(*item, group.is_lock);
        // The cell calls the page, which looks up its own handler at the time of the tap. So the
        // handler may be set after setData, as leftPage does.
        cell.addClickEventListener([this](MagicBookCell& clicked, const BuildingMagicData& data) {
          if (handler_) handler_(clicked, data);
        });
        rows_[row].push_back(&cell);
      }
      auto& title = get<Text>("Text_title_" + n);
      // The title names at least level 1, even if the group's opening level is 0.
      title.setText(group.is_lock ? tr("BUILDING_MAGIC_COLLEGE_UNOPEN_TEXT", group.open_lv > 0 ? group.open_lv : 1)
                                  : tr("BUILDING_MAGIC_COLLEGE_OPEN_TEXT"));
      auto& plate = get<Image>("Image_title_bg_" + n);
      plate.setImage(group.is_lock ? "#s_building_magic_17.png" : "#s_building_magic_6.png");
      // The plate follows its text, 60 wider, so it is sized after the title is set.
      plate.setWidth(title.textSize().width + 60);
    }
  }

  void addClickEventListener(MagicBookCell::ClickHandler handler) { handler_ = std::move(handler); }
  // Null when the spell is not on this page; the methods below rely on that to leave the page
  // unchanged.
  MagicBookCell* findCellByMagicID(int magic_id) const {
    for (const auto& row : rows_) {
      for (MagicBookCell* cell : row) {
        if (cell->magicId() == magic_id) return cell;
      }
    }
    return nullptr;
  }
  // Does not clear an earlier selection, which is the caller's task. False means that the page has
  // no such spell, and callers then leave their own selection unset or unchanged.
  bool showSelectedCellByMagicID(int magic_id) {
    MagicBookCell* cell = findCellByMagicID(magic_id);
    if (cell) cell->showWithSelected();
    return cell != nullptr;
  }
  bool showUnselectedByMagicID(int magic_id) {
    MagicBookCell* cell = findCellByMagicID(magic_id);
    if (cell) cell->showWithUnselected();
    return cell != nullptr;
  }
  void updateCellByMagicID(int magic_id) {
    if (MagicBookCell* cell = findCellByMagicID(magic_id)) cell->updateCell();
  }
  void updateCellRed() {
    for (const auto& row : rows_) {
      for (MagicBookCell* cell : row) cell->checkRemind();
    }
  }

 private:
  // One list for each of the layout's two containers, which own the cells. The array's size sets
  // how many groups a page can show.
  std::array<std::vector<MagicBookCell*>, 2> rows_;
  MagicBookCell::ClickHandler handler_;
};

// The chosen spell's name, effect, description and what its next level requires. Level and id are
// kept from setData, so that later updates can redraw parts without a new choice.
class MagicBookRightPage final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "building/magic_college/MagicBookRightPage.csb"};

  // A picture for a page turn hears nothing.
  explicit MagicBookRightPage(bool live = true) : live_(live) {}

  // An unknown id leaves the page, and the spell it remembers, as they were. A known one must have
  // its info row, which is read without a check.
  void setData(int magic_id) {
    const BuildingMagicData* item = retrieveBuildingProxy().dataMagicItem(magic_id);
    if (!item) return logWarn("magic data not found :{}", magic_id);
    magic_id_ = magic_id;
    level_ = ownedMagicLevel(magic_id);
    // Without a unit row or a skill row there is no skill, and the name and effect text are then
    // empty.
    const SkillDataRow* skill =
        item->unit_config ? configReader().read(SKILL_DATA_CONFIG, item->unit_config->skill_normal_id) : nullptr;
    auto& title = get<Text>("Text_magic_name");
    title.setText(skill ? skill->name : "");
    get<Widget>("Image_name_bg").setWidth(title.textSize().width + 30);
    // A spell not yet owned is at level 0 but shows the figure of level 1, which is what the
    // player would get first.
    const MagicLvRow* shown = item->levelConfigByLevel(std::max(level_, 1));
    const std::string value = shown && !shown->value.empty() ? shown->value : "0";
    // The level's value takes the place of the mark in the description: with a value of 30, "Deals
    // #d damage" becomes "Deals 30 damage".
    get<Text>("Text_effect_des").setText("    " + replaceAll(skill ? skill->description : "", "#d", value));
    get<Text>("Text_des").setText("    " + item->info_config->description1);
    fillMagicEffect(*this, *item, level_);
    fillMagicRequirement(*this, *item, level_, "Sprite_arrow_left");
    centreEffectLine(*this, level_, "Sprite_arrow_left");
    updateGlow();
  }

  // Redraws the requirement when the player's information changes, for the level already on show.
  // At the last level there is no next row, hence nothing to redraw.
  void updateResInfo() {
    const BuildingMagicData* item = retrieveBuildingProxy().dataMagicItem(magic_id_);
    if (!item || !item->levelConfigByLevel(level_ + 1)) return;
    // The level caption is saved and written back, so that refilling the requirement leaves that
    // one text as it was.
    const std::string requirement = get<Text>("Text_limit_level").text();
    fillMagicRequirement(*this, *item, level_, "Sprite_arrow_left");
    get<Text>("Text_limit_level").setText(requirement);
    updateGlow();
  }

 private:
  void onCreate() override {
    // Without this, the short-lived pages made for a turn would also redraw on player changes and
    // take taps on the study button.
    if (!live_) return;
    onTap("Button_study", [this] { studyClick(); });
    mediator("MagicBookRightPageMediator").on(NOTI_PLAYER_INFO_CHANGED, [this] { updateResInfo(); });
  }

  void updateGlow() {
    // Also called with false, so the button stops glowing when the new spell cannot be upgraded. A
    // picture page never glows.
    utils::setBtnFinishAnim(get("Button_study"), live_ && retrieveDeckProxy().checkMagicUpgrade(magic_id_));
  }

  // Nothing is redrawn here. The layer does that when NOTI_MAGIC_CARD_LEVEL_UP arrives.
  void studyClick() { allowedOrExplain(retrieveDeckProxy().magicUpgrade(magic_id_, true)); }

  bool live_;
  int magic_id_ = 0;
  int level_ = 0;
};

// Holds the book together: a left page for each tab, built on first visit and then kept, and a
// single right page filled again for each choice. tabTo brings both to their final state first; a
// page turn then only covers the change and puts the old pages back while it runs.
class BuildingMagicNewLayer final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "building/magic_college/BuildingMagicNewLayer.csb", .full_screen = true};

 private:
  void onCreate() override {
    onTap("Button_close", [this] { closeMe(); });
    mediator("BuildingMagicNewMediator").on(NOTI_MAGIC_CARD_LEVEL_UP, [this](int id) { onMagicDataChg(id); });
    // The order matters: the tab cells are made from this list, checkTabRed needs a cell for each
    // of its entries, and tabTo reads its first entry, hence the check that there is one.
    magic_list_ = magicBookTabs(retrieveBuildingProxy());
    magic_select_record_.clear();
    makeTabCells();
    checkTabRed();
    if (!magic_list_.empty()) tabTo(std::nullopt, 0, false);
  }

  void startView() override {
    updateLayer();
    showWithLayer(DISPLAY_PRIORITY::VIEW_LAYER);
    fitBook();
  }

  // On a window narrower than the book, the whole book shrinks to stay on it.
  void fitBook() {
    Node& book = get("Panel_book");
    const Node* holder = book.parent();
    // Leaves the margin at both sides: in a holder of 600 the room is 580, so a book 800 wide is
    // scaled to 0.725. A book that fits keeps the layout's scale.
    const double room = holder ? holder->width() - 2 * BOOK_MARGIN : 0;
    if (room > 0 && book.width() > room) book.setScale(room / book.width());
  }

  void updateLayer() {
    const BuildingDataVO* college = retrieveBuildingProxy().dataBuildingByID(BUILDING_MAGIC_ID);
    get<Text>("Text_level").setText(levelCaption(college ? college->cur_level : 0));
  }

  void closeMe() { dismiss(); }

  void makeTabCells() {
    auto& panel = get("Panel_tab");
    panel.removeAllChildren();
    tab_cells_.clear();
    for (std::size_t index = 0; index < magic_list_.size(); ++index) {
      auto& cell = panel.add<MagicBookTabCell>();
      cell.setAnchor({0, 1});
      // Anchored by their top left corners, the tabs run down from the panel's top: in a panel 400
      // high they start at 400, 335 and 270.
      cell.setPosition({0, panel.height() - static_cast<double>(index) * MagicBookTabCell::CELL_SIZE.height});
      cell.setData(static_cast<int>(index), [this](int tab) { tabClick(static_cast<std::size_t>(tab)); });
      cell.setSelected(index == 0);
      tab_cells_.push_back(&cell);
    }
    cur_tab_index_ = 0;
  }

  void tabClick(std::size_t index) {
    // Taps during a turn are dropped. A second turn would change which pages are visible while the
    // first still has to restore them when it ends.
    if (index == cur_tab_index_ || play_page_turn_) return;
    tab_cells_[cur_tab_index_]->setSelected(false);
    tab_cells_[index]->setSelected(true);
    const std::size_t from = cur_tab_index_;
    cur_tab_index_ = index;
    tabTo(from, index, true);
  }

  MagicBookLeftPage& leftPage(std::size_t tab) {
    // A page already built is reused with its cells, so changing tabs hides and shows pages
    // instead of making them again.
    if (MagicBookLeftPage* page = lookupOr(left_pages_, tab, nullptr)) return *page;
    auto& page = get("Panel_left_page").add<MagicBookLeftPage>();
    page.setData(magic_list_[tab]);
    page.addClickEventListener(
        [this](MagicBookCell& cell, const BuildingMagicData& item) { onClickMagicCell(cell, item); });
    left_pages_[tab] = &page;
    return page;
  }

  // An empty from marks the first opening, when there is no page to leave and no turn to play.
  void tabTo(std::optional<std::size_t> from, std::size_t to, bool animate) {
    if (from) {
      if (MagicBookLeftPage* old = lookupOr(left_pages_, *from, nullptr)) old->setVisible(false);
    }
    MagicBookLeftPage& page = leftPage(to);
    page.setVisible(true);
    // Kept before the selection is reset, because the turn still has to draw the old spell's page.
    const std::optional<int> previous = select_magic_id_;
    if (from && previous) {
      if (MagicBookLeftPage* old = lookupOr(left_pages_, *from, nullptr)) old->showUnselectedByMagicID(*previous);
      select_magic_id_.reset();
    }
    // Each tab returns to the spell last chosen on it; on a first visit it takes the first that
    // can be shown.
    std::optional<int> target = lookupOr(magic_select_record_, to, std::nullopt);
    if (!target) target = firstShownCard(magic_list_[to]);
    // When the tab has nothing to select, select_magic_id_ stays empty and the right page keeps
    // its earlier contents.
    if (target && page.showSelectedCellByMagicID(*target)) {
      magic_select_record_[to] = *target;
      select_magic_id_ = *target;
      updateRightPage();
    }
    if (!animate || !from) return;
    // Going forward, the sheet that lifts off shows the old spell, so without one the tab changes
    // at once. Going back, both selections may be empty.
    if (to > *from && previous) playPageTurnRightToLeft(*from, to, *previous, select_magic_id_);
    if (to < *from) playPageTurnLeftToRight(*from, to, previous, select_magic_id_);
  }

  // The first card of the tab's first row, passing over those that the tables cannot show.
  static std::optional<int> firstShownCard(const MagicTab& tab) {
    if (tab.empty()) return std::nullopt;
    for (const BuildingMagicData* item : tab.front().data) {
      if (!item->missingRows()) return item->magic_id;
    }
    return std::nullopt;
  }

  void onClickMagicCell(MagicBookCell&, const BuildingMagicData& item) {
    if (select_magic_id_ == item.magic_id) return;
    MagicBookLeftPage* page = lookupOr(left_pages_, cur_tab_index_, nullptr);
    // The new spell is marked first. If the page does not hold it, the method ends with the old
    // selection still marked and recorded.
    if (!page || !page->showSelectedCellByMagicID(item.magic_id)) return;
    if (select_magic_id_) page->showUnselectedByMagicID(*select_magic_id_);
    select_magic_id_ = item.magic_id;
    magic_select_record_[cur_tab_index_] = item.magic_id;
    updateRightPage();
  }

  void updateRightPage() {
    if (!select_magic_id_) return;
    // Made on the first selection, so a book without any spell to show has no right page.
    if (!right_page_) right_page_ = &get("Panel_right_page").add<MagicBookRightPage>();
    right_page_->setData(*select_magic_id_);
  }

  void onMagicDataChg(int magic_id) {
    // The upgraded spell's card is redrawn on the current page only, while the red marks are
    // checked again on each page built so far and on the tabs.
    if (MagicBookLeftPage* page = lookupOr(left_pages_, cur_tab_index_, nullptr)) page->updateCellByMagicID(magic_id);
    if (select_magic_id_ == magic_id && right_page_) right_page_->setData(magic_id);
    for (auto& [tab, page] : left_pages_) page->updateCellRed();
    checkTabRed();
  }

  // A tab is marked when at least one spell in its open groups can be upgraded; locked groups do
  // not count. There must be a cell for each tab in the list.
  void checkTabRed() {
    const DeckProxy& cards = retrieveDeckProxy();
    for (std::size_t tab = 0; tab < magic_list_.size(); ++tab) {
      bool red = false;
      for (const MagicGroup& group : magic_list_[tab]) {
        if (group.is_lock) continue;
        for (const BuildingMagicData* item : group.data) red = red || cards.checkMagicUpgrade(item->magic_id);
      }
      tab_cells_[tab]->setRedEnabled(red);
    }
  }

  // Pictures of a right page and a left page, made for one turn.
  NodePtr rightPicture(std::optional<int> magic_id) const {
    // Made with live off, so the picture neither listens nor glows. Without a spell it keeps the
    // layout's contents.
    auto page = makeNode<MagicBookRightPage>(false);
    if (magic_id) page->setData(*magic_id);
    return page;
  }
  NodePtr leftPicture(std::size_t tab, std::optional<int> selected) const {
    // Gets no click handler, so its spells do nothing when tapped, unlike those of the pages from
    // leftPage.
    auto page = makeNode<MagicBookLeftPage>();
    page->setData(magic_list_[tab]);
    if (selected) page->showSelectedCellByMagicID(*selected);
    return page;
  }

  // Lays the turning sheet over the right page and blocks tab changes. Whoever starts a turn must
  // clear play_page_turn_ when it ends, or the tabs stay dead.
  PageTurn& startTurn(NodePtr front, NodePtr back) {
    auto& holder = get("Panel_right_page");
    auto& turn = holder.add<PageTurn>(holder.size(), std::move(front), std::move(back));
    turn.setZOrder(10);
    play_page_turn_ = true;
    return turn;
  }

  // To a higher tab: the old selection's page lifts off to the left, showing the new tab's page on its back.
  void playPageTurnRightToLeft(std::size_t from, std::size_t to, int old_selection, std::optional<int> selection) {
    PageTurn& turn = startTurn(rightPicture(old_selection), leftPicture(to, selection));
    MagicBookLeftPage& old_page = leftPage(from);
    MagicBookLeftPage& new_page = leftPage(to);
    // tabTo has already swapped the left pages. The old one is put back with its selection, so
    // that it lies open until the sheet lands on it.
    old_page.setVisible(true);
    old_page.showSelectedCellByMagicID(old_selection);
    new_page.setVisible(false);
    // The steps run in order: the sheet turns, the new left page appears beneath it, and only then
    // is the sheet removed, so the old page does not flash up in between. The captured pages are
    // kept in left_pages_ and are not rebuilt meanwhile.
    turn.runAction(action::sequence(
        {action::tween(PAGE_TURN_SECONDS, 0, 1, turn, [&turn](double progress) { turn.setProgress(progress); }),
         action::call(*this,
                      [this, &old_page, &new_page, old_selection] {
                        old_page.showUnselectedByMagicID(old_selection);
                        old_page.setVisible(false);
                        new_page.setVisible(true);
                        play_page_turn_ = false;
                      }),
         action::removeSelf()}));
  }

  // To a lower tab: the new selection's page comes over from the left, the old tab's page on its back.
  void playPageTurnLeftToRight(std::size_t from, std::size_t, std::optional<int> old_selection,
                               std::optional<int> selection) {
    PageTurn& turn = startTurn(rightPicture(selection), leftPicture(from, old_selection));
    // Starts fully turned, lying on the left with the old tab's page showing, and the tween brings
    // it back to 0.
    turn.setProgress(1);
    // tabTo has already filled the right page with the new spell. The old one is put back, to be
    // seen until the sheet covers it.
    if (right_page_ && old_selection) right_page_->setData(*old_selection);
    turn.runAction(action::sequence(
        {action::tween(PAGE_TURN_SECONDS, 1, 0, turn, [&turn](double progress) { turn.setProgress(progress); }),
         action::call(*this,
                      [this] {
                        play_page_turn_ = false;
                        // Now that the sheet lies over the right page, the new selection is filled
                        // in again beneath it, before the sheet goes.
                        updateRightPage();
                      }),
         action::removeSelf()}));
  }

  std::vector<MagicTab> magic_list_;
  std::vector<MagicBookTabCell*> tab_cells_;
  std::size_t cur_tab_index_ = 0;
  // Holds only the tabs visited so far. Panel_left_page owns the pages.
  std::map<std::size_t, MagicBookLeftPage*> left_pages_;
  MagicBookRightPage* right_page_ = nullptr;
  std::optional<int> select_magic_id_;
  // The last selection on each tab, kept while the layer lives; select_magic_id_ is that of the
  // current tab.
  std::map<std::size_t, std::optional<int>> magic_select_record_;
  bool play_page_turn_ = false;
};

}  // namespace

void registerMagicBook(ViewRegistry& views) { views.add<BuildingMagicNewLayer>(BUILDING_MAGIC_NEW_LAYER); }

}  // namespace tarvo::building
