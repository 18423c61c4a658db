// The hero battle's home: the chapters of one mode, the chosen chapter's levels, its star chests, and after a won
// fight the replay of what it changed.
#include "views/hero_battle/hero_battle_views.h"

#include <cmath>

#include "config/client_localize.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/tables/star_reward_config.h"
#include "engine/action.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/loading_bar.h"
#include "engine/widgets/text.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "models/bag/notifications.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/notifications.h"
#include "models/deck/routes.h"
#include "models/hero_battle/hero_battle_proxy.h"
#include "models/hero_battle/notifications.h"
#include "models/home/routes.h"
#include "models/player/notifications.h"
#include "models/screens/layer_routes.h"
#include "models/screens/ui_manager_proxy.h"
#include "models/shop/shop_proxy.h"
#include "models/store/pay_gather_proxy.h"
#include "ui/animations.h"
#include "ui/guide/guide_hooks.h"
#include "ui/home/currency_strip.h"
#include "ui/items/item_cell.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/lists/focus_scroll_view.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "views/hero_battle/hero_battle_cells.h"

namespace tarvo::hero_battle {
namespace {

// Both modes are used as indexes into records_, which has three slots, so their values must stay
// within 0 to 2.
constexpr int COMMON = HERO_BATTLE_CHAPTER_MODE_COM;
constexpr int ELTIE = HERO_BATTLE_CHAPTER_MODE_ELTIE;
// centreStrip reckons with this and does not measure a cell, so it must match the real cell width
// of the strip.
constexpr double CHAPTER_CELL_WIDTH = 125;
constexpr double DOT_GAP = 23;
constexpr double SLIDE_SECONDS = 0.5;
constexpr int RULE_HERO_BATTLE = 7;
// Indexed by chest - 1; the number is 1 before the chest is claimed and 2 after. An unclaimed
// first chest shows "bx_bronze_001.png", a claimed one "bx_bronze_002.png".
constexpr const char* CHEST_FRAMES[] = {"bx_bronze_{:03}.png", "bx_silver0_{:03}.png", "bx_gold_{:03}.png"};

// A place within one mode; both numbers count from 1.
struct Record {
  int chapter_id = 1;
  int level_index = 1;
};

// cur_mode_ and cur_chapter_ decide what the strip, the chests, the carousel and the dots show.
// switchTo and chapterClick change them and then redraw the parts that depend on them. Chapters
// and levels count from 1, list cells from 0, hence the many steps of one between them.
class HeroBattleChapterScene final : public View<HeroBattleChapterArgs>, public GuideHooks {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "herobattle/HeroBattleChapterScene.csb", .full_screen = true, .can_save_state = true};

  // Moves without the slide, so that the wanted level is already the centre cell when it is looked
  // up. An unknown level moves nothing, and the label of whichever level is in the centre is
  // returned; null if there is none.
  Node* findlevel(int level_id) override {
    if (const HeroBattleData* level = battle().dataHeroBattleByLevel(level_id)) {
      switchTo(level->level_type, level->chapter_id, level->chapter_level, false);
    }
    TableViewCell* centre = carousel_->getCurrentCenterCell();
    HeroBattleLevelCell* cell = centre ? centre->content<HeroBattleLevelCell>() : nullptr;
    return cell ? cell->tryGet("Text_chapter") : nullptr;
  }

 private:
  static HeroBattleProxy& battle() { return retrieveHeroBattleProxy(); }

  void onCreate() override {
    strip_->show({ITEM_ID_FOOD, ITEM_ID_DIAMOND});
    strip_->onAdd(ITEM_ID_FOOD, [] { retrieveShopProxy().reqFetchFoodInfo(); });
    onTap("Button_card", [] { openView(CARD_SCENE, {.is_layer = true}); });
    onTap("Button_tip", [] { openView(GAME_RULE_LAYER, {.rule_type = RULE_HERO_BATTLE}); });
    onTap("Button_close", [] {
      // Home is opened only when there was no saved screen to go back to.
      if (!retrieveUIManagerProxy().popUIState()) openView(HOME_SCENE);
    });
    onTap("Button_mode_1", [this] { toCommon(); });
    onTap("Button_mode_2", [this] { toEltie(); });
    for (int chest = 1; chest <= 3; ++chest)
      onTap(fmt::format("Button_chest{}", chest), [this, chest] { chestClick(chest); });
    // The lists get their callbacks here, before startView fills them through switchTo.
    setUpStrip();
    setUpCarousel();
    hearModel();
  }

  void hearModel() {
    mediator().on(NOTI_PLAYER_INFO_LEVEL_CHANGED, [this] {
      chapters_->refresh();
      updateCardRed();
    });
    mediator().on(NOTI_HERO_BATTLE_CHAPTER_CHANGE, [this](const std::optional<int>& chapter_id) {
      updateChestInfo();
      updateModeRed();
      // The message may come without a chapter. With one, its cell may be missing from the strip,
      // so the lookup is checked.
      if (chapter_id && *chapter_id >= 1) {
        if (HeroBattleChapterCell* cell = chapters_->getCellByIndex(*chapter_id - 1)) cell->updateRed();
      }
    });
    mediator().on(NOTI_HERO_BATTLE_TIMES_CHANGE, [this](int level_id) {
      const HeroBattleData* level = battle().dataHeroBattleByLevel(level_id);
      // A level of another chapter or mode is not on the carousel, and its number could match the
      // wrong cell here.
      if (!level || level->chapter_id != cur_chapter_ || level->level_type != cur_mode_) return;
      if (HeroBattleLevelCell* cell = levelCell(level->chapter_level)) cell->updateTimesInfo();
    });
    mediator().on(NOTI_BAG_ITEM_CHANGE, [this] { updateCardRed(); });
    mediator().on(NOTI_DECK_CARD_INFO_CHANGE, [this] { updateCardRed(); });
  }

  // Opening

  void startView(const HeroBattleChapterArgs& args) override {
    // The best common place is the fallback. Chapter, mode and index count only when all three are
    // given; failing that, a known level_id decides. A chapter without an index is therefore
    // ignored.
    HeroBattlePlace place = battle().getBestComChapterInfo();
    if (args.chapter_id && args.mode && args.index) {
      place = {*args.chapter_id, *args.mode, *args.index};
    } else if (const HeroBattleData* level = args.level_id ? battle().dataHeroBattleByLevel(*args.level_id) : nullptr) {
      place = {level->chapter_id, level->level_type, level->chapter_level};
    }
    // Kept because levels opened later by a tap on the carousel get the same item arguments.
    item_args_ = args.item_args;
    // The replay starts at the won level; place is where it ends up, if the fight opened something
    // new.
    if (args.play_star_info) {
      playAfterFight(args, place);
    } else {
      switchTo(place.mode, place.chapter_id, place.index, true);
      centreStrip();
      if (args.open_detail) {
        if (const HeroBattleChapterData* chapter = battle().dataHeroBattleChapter(place.chapter_id, place.mode)) {
          if (const HeroBattleData* level = chapter->dataHeroBattleByIndex(place.index)) {
            // Put off until this scene has finished opening, so the level's layer comes after
            // showWithScene. The lambda keeps the level's number and no pointer into the model.
            after(0, [this, id = level->level] { openLevelLayer(id); });
          }
        }
      }
    }
    updateModeRed();
    updateCardRed();
    showWithScene();
  }

  void openLevelLayer(int level_id) {
    openView(HERO_BATTLE_LEVEL_LAYER, {.level_id = level_id, .item_args = item_args_});
  }

  // Modes and chapters

  void toCommon() {
    // Returns to where this mode was last left in this scene, or to chapter 1, level 1.
    const Record record = records_[COMMON].value_or(Record{});
    switchTo(COMMON, record.chapter_id, record.level_index, true);
    centreStrip();
  }

  void toEltie() {
    // The first common chapter must be passed before this mode opens; until then the button only
    // shows a message.
    const HeroBattleChapterData* first = battle().dataHeroBattleChapter(1, COMMON);
    if (!first || !first->isPassChapter()) return floatMsg(tr("HERO_BATTLE_NOT_HAVE_ELTIE"));
    Record record{};
    if (records_[ELTIE]) {
      record = *records_[ELTIE];
    } else {
      // On the first visit there is no record yet, so the model's best place is used; later visits
      // return to the recorded one.
      const HeroBattlePlace best = battle().getBestEltieChapterInfo();
      record = {best.chapter_id, best.index};
    }
    switchTo(ELTIE, record.chapter_id, record.level_index, true);
    centreStrip();
  }

  void switchTo(int mode, int chapter_id, int level_index, bool slide) {
    // Any value other than ELTIE counts as COMMON. Mode and chapter must be set before the lists
    // are reloaded, as the cell callbacks read them.
    cur_mode_ = mode == ELTIE ? ELTIE : COMMON;
    get("Button_mode_2").setVisible(cur_mode_ == COMMON);
    get("Sprite_mode_1").setVisible(cur_mode_ == COMMON);
    get("Button_mode_1").setVisible(cur_mode_ == ELTIE);
    get("Sprite_mode_2").setVisible(cur_mode_ == ELTIE);
    get<Image>("Image_bg").setImage(cur_mode_ == COMMON ? "herobattle_bg.png" : "herobattle_bg_eltie.png");
    cur_chapter_ = std::max(chapter_id, 1);
    std::vector<ChapterEntry> entries;
    const HeroBattleProxy::Chapters& list =
        cur_mode_ == COMMON ? battle().listCommonChapter() : battle().listEltieChapter();
    // Stops at the first gap: chapters 1, 2 and 4 give two entries. That keeps a cell's index
    // equal to its chapter minus 1, on which the getCellByIndex calls rely.
    for (int id = 1; list.contains(id); ++id) entries.push_back({id, cur_mode_});
    chapters_->reload(std::move(entries));
    updateChestInfo();
    // A slide still running belongs to the old chapter and must not carry on over the new levels.
    carousel_->stopAutoScroll();
    rebuildLevels(std::max(level_index, 1), slide);
    records_[cur_mode_] = Record{cur_chapter_, std::max(level_index, 1)};
    updateArrows();
  }

  void setUpStrip() {
    chapters_->setCellName("herobattle_chapter_cell");
    chapters_->onUpdate(*this, [this](HeroBattleChapterCell& cell, const ChapterEntry& entry, int) {
      // Worked out again whenever a cell is filled, so a refreshed strip still marks the right
      // chapter.
      cell.setSelected(entry.chapter_id == cur_chapter_);
      // During the replay the newly opened chapter is drawn locked until its unlock animation has
      // played.
      if (show_chapter_lock_index_ == entry.chapter_id) cell.showLock();
    });
    chapters_->onTouch(*this, [this](HeroBattleChapterCell& cell, const ChapterEntry& entry, int) {
      chapterClick(cell, entry.chapter_id);
    });
    chapters_->onScroll(*this, [this] { updateArrows(); });
  }

  void chapterClick(HeroBattleChapterCell& cell, int chapter_id) {
    if (chapter_id == cur_chapter_) return;
    const HeroBattleChapterData* chapter = battle().dataHeroBattleChapter(chapter_id, cur_mode_);
    if (!chapter) return;
    if (!cell.isUnlock()) {
      // A locked common chapter explains itself only when isUnlockByLevel holds; otherwise the tap
      // passes without a message. In the other mode the text depends on whether the common chapter
      // of the same number is passed, and a missing one counts as not passed.
      if (cur_mode_ == COMMON) {
        if (chapter->isUnlockByLevel()) floatMsg(tr("HERO_BATTLE_CHAPTER_LOCK_TIPS1"));
      } else {
        const HeroBattleChapterData* twin = battle().dataHeroBattleChapter(chapter_id, COMMON);
        floatMsg(
            tr(twin && twin->isPassChapter() ? "HERO_BATTLE_CHAPTER_LOCK_TIPS1" : "HERO_BATTLE_CHAPTER_LOCK_TIPS2"));
      }
      return;
    }
    // The strip is not reloaded here, so the old mark is removed by hand, while cur_chapter_ still
    // names the old chapter. Its cell may be missing.
    if (HeroBattleChapterCell* old = chapters_->getCellByIndex(cur_chapter_ - 1)) old->setSelected(false);
    cell.setSelected(true);
    cur_chapter_ = chapter_id;
    updateChestInfo();
    // A tap goes to the chapter's own current level, whereas the mode buttons return to the
    // recorded one.
    const int index = chapter->getCurLevelIndex();
    rebuildLevels(index, true);
    records_[cur_mode_] = Record{chapter_id, index};
    soundManager().playEffect("button_click.mp3");
  }

  void centreStrip() {
    TableView& table = chapters_->getTableView();
    // When the whole strip fits there is nothing to scroll, and switchTo has already set the
    // arrows.
    if (table.maxScroll().x <= 0) return;
    // The right edge of cell n lies at n * 125; half a cell back is its middle, and half the
    // table's width further back puts that middle in the centre. Chapter 4 in a table 500 wide:
    // 500 - 62.5 - 250 = 187.5. Chapter 1 gives -187.5, so scrollTo is relied on to respect the
    // ends.
    table.scrollTo({cur_chapter_ * CHAPTER_CELL_WIDTH - CHAPTER_CELL_WIDTH / 2 - table.width() / 2, 0});
    updateArrows();
  }

  void updateArrows() {
    const TableView& table = chapters_->getTableView();
    // A point of slack keeps an arrow from showing for a fraction left over at either end.
    setArrow(get("Button_left"), table.scroll().x > 1, -1);
    setArrow(get("Button_right"), table.maxScroll().x - table.scroll().x > 1, 1);
  }

  void setArrow(Node& arrow, bool active, double outward) {
    // The tagged action itself tells whether the arrow is on. This runs at every scroll, and
    // without the check the movement would start afresh each time.
    const bool running = arrow.hasAction(ARROW_ACTION);
    if (active == running) return;
    arrow.stopActionsByTag(ARROW_ACTION);
    // The first call records where the layout put the arrow; later ones return it there. An arrow
    // resting at 20 and stopped at 31 goes back to 20, so the rest position does not drift.
    arrow.setPosition(arrow_rest_.contains(&arrow) ? arrow_rest_[&arrow] : arrow.position());
    arrow_rest_[&arrow] = arrow.position();
    arrow.setOpacity(OPAQUE);
    if (active) arrow.runAction(utils::makeArrowAction({15 * outward, 0}, 1.5), ARROW_ACTION);
  }

  // The carousel

  void setUpCarousel() {
    // The source looks at levels_ when asked, so refilling the vector and reloading the view is
    // enough to change chapters.
    carousel_->setSource(*this, {.has = [this](int index) { return index >= 0 && index < std::ssize(levels_); },
                                 .fill = [this](TableViewCell& cell, int index) { fillLevel(cell, index); }});
    carousel_->onCellLook(*this, [](TableViewCell& cell, double ratio, bool) {
      // k falls from 1 in the centre to 0.4 one step away and stays there. The scale is its square
      // root, so the cell's area shrinks in step with its brightness: halfway out k is 0.7, the
      // scale about 0.84 and the grey 178.
      const double k = 0.4 + 0.6 * (1 - std::min(std::abs(ratio), 1.0));
      cell.setScale(std::sqrt(k));
      if (auto* level = cell.content<HeroBattleLevelCell>()) {
        const auto grey = static_cast<std::uint8_t>(255 * k);
        level->setCellColor({grey, grey, grey});
      }
    });
    carousel_->onFocusChanged(*this, [this](int index) { highlightDot(index + 1); });
    carousel_->onClickCell(*this, [this](TableViewCell& cell, int index) {
      soundManager().playEffect("button_click.mp3");
      // Fired for side cells too, before the focus is checked. The text is the name that fillLevel
      // gives the cells, so change both together.
      eventpool().fireEvent(EVENT_TOUCHED, std::string("herobattle_level_cell"));
      // A level at the side is only brought to the centre; it takes another tap there to open it,
      // and a locked level does not open.
      if (index != carousel_->getCurrentCellIndex()) return carousel_->scrollToIndex(index, SLIDE_SECONDS);
      HeroBattleLevelCell* level = cell.content<HeroBattleLevelCell>();
      if (level && level->isUnlock()) openLevelLayer(level->levelId());
    });
  }

  void fillLevel(TableViewCell& cell, int index) {
    HeroBattleLevelCell& level = cell.hold<HeroBattleLevelCell>();
    level.setName("herobattle_level_cell");
    const HeroBattleData* data = levelData(index + 1);
    if (!data) return;
    level.setData(*data);
    // Must follow setData, so that the lock covers the state just drawn from the model.
    if (show_level_lock_index_ == index + 1) level.showLock();
  }

  // Takes the level's number in the chapter, from 1, not its level id.
  const HeroBattleData* levelData(int index) const {
    const HeroBattleChapterData* chapter = battle().dataHeroBattleChapter(cur_chapter_, cur_mode_);
    return chapter ? chapter->dataHeroBattleByIndex(index) : nullptr;
  }

  // Also counts from 1. Null when the carousel has no cell for that level, which callers must
  // expect.
  HeroBattleLevelCell* levelCell(int index) const {
    TableViewCell* cell = carousel_->cellAtIndex(index - 1);
    return cell ? cell->content<HeroBattleLevelCell>() : nullptr;
  }

  // With the slide, the carousel starts one level before the target and turns to it.
  void rebuildLevels(int target, bool slide) {
    levels_.clear();
    if (const HeroBattleChapterData* chapter = battle().dataHeroBattleChapter(cur_chapter_, cur_mode_)) {
      for (const HeroBattleData& level : chapter->listBattle()) levels_.push_back(level.level);
    }
    // The upper bound is at least 1, because std::clamp needs its bounds in order even when the
    // chapter has no levels. Target 12 in a chapter of 10 becomes 10.
    target = std::clamp(target, 1, std::max<int>(1, static_cast<int>(levels_.size())));
    // Target 5 starts on level 4 and turns forward. Level 1 has none before it, so it starts on
    // level 2 and turns back; in a chapter of one level that start does not exist and the view
    // opens without a slide.
    const int start = target == 1 ? 2 : target - 1;
    if (slide && start <= std::ssize(levels_)) {
      carousel_->reloadView(start - 1);
      carousel_->scrollToIndex(target - 1, SLIDE_SECONDS);
    } else {
      carousel_->reloadView(target - 1);
    }
    rebuildDots();
    highlightDot(target);
  }

  void rebuildDots() {
    Node& holder = get("Panel_index");
    const int count = static_cast<int>(levels_.size());
    // Dots are added but not removed: a shorter chapter hides the surplus, and a longer one uses
    // them again.
    while (std::ssize(dots_) < count) {
      dots_.push_back(&holder.add<Image>());
      dots_.back()->setImage("hb_dot_off.png");
    }
    // Centres the row: five dots in a holder 300 wide start at 150 - 46 = 104 and end at 196.
    const double first = holder.width() / 2 - (count - 1) * DOT_GAP / 2;
    for (int dot = 0; dot < std::ssize(dots_); ++dot) {
      dots_[dot]->setVisible(dot < count);
      dots_[dot]->setPosition({first + dot * DOT_GAP, holder.height() / 2});
    }
  }

  // Takes a number from 1; one outside the row leaves every dot off.
  void highlightDot(int index) {
    for (int dot = 0; dot < std::ssize(dots_); ++dot)
      dots_[dot]->setImage(dot + 1 == index ? "hb_dot_on.png" : "hb_dot_off.png");
  }

  // Chests

  void updateChestInfo() {
    const HeroBattleChapterData* chapter = battle().dataHeroBattleChapter(cur_chapter_, cur_mode_);
    if (!chapter) return;
    const int won = chapter->getChapterStarCount();
    // At least 1, so that a chapter without stars does not divide by zero below.
    const int most = std::max(chapter->numberMaxStar(), 1);
    get<Text>("Text_star_num").setText(fmt::format("{}/{}", won, most));
    get<LoadingBar>("LoadingBar_star").setPercent(100.0 * won / most);
    for (int chest = 1; chest <= 3; ++chest) {
      Button& button = get<Button>(fmt::format("Button_chest{}", chest));
      get<Text>(fmt::format("Text_chest_star{}", chest))
          .setText(fmt::format("X{}", chapter->getChestStarByIndex(chest)));
      Node& glow = get(fmt::format("Node_chest_glow{}", chest));
      // This method runs again at every change, so the old glow goes first or the animations would
      // pile up.
      glow.removeAllChildren();
      const bool claimed = chapter->isReceivedChestByIndex(chest);
      const bool ready = !claimed && chapter->isDoneChestByIndex(chest);
      button.setImage(fmt::format(fmt::runtime(CHEST_FRAMES[chest - 1]), claimed ? 2 : 1));
      // Only a claimed chest refuses touches. One not yet earned looks dull but can still be
      // tapped, because chestClick then shows its preview.
      button.setTouchEnabled(!claimed);
      button.setBright(claimed || ready);
      if (ready) TimelineNode::create(glow, {}, "herobattle/ChestReadyGlow.csb").play("action", true);
    }
    Node& best = get("Node_star3_reward");
    best.removeAllChildren();
    const ItemList& third = chapter->starReward(3);
    // The top reward is advertised until it is claimed, even before it is earned. The check for an
    // empty list protects the front() calls below.
    if (!chapter->isReceivedChestByIndex(3) && !third.empty()) {
      TimelineNode& anim = TimelineNode::create(best, {}, "herobattle/ChestTopReward.csb");
      if (Node* icon = anim.findChildByName("Panel_star_reward3")) {
        auto& cell = icon->add<ItemCell>();
        cell.setData(third.front());
        // The cell hides its own count since Text_diamond_award shows it; the cell is then scaled
        // so that its side fits the panel's height.
        cell.setCountVisiable(false);
        cell.setScale(icon->height() / ItemCell::SIDE);
        cell.setPosition(icon->center());
      }
      if (auto* count = anim.findChildByName<Text>("Text_diamond_award")) count->setText(third.front().count);
      anim.play("action", true);
    }
  }

  void chestClick(int chest) {
    const HeroBattleChapterData* chapter = battle().dataHeroBattleChapter(cur_chapter_, cur_mode_);
    if (!chapter || chapter->isReceivedChestByIndex(chest)) return;
    if (chapter->isDoneChestByIndex(chest)) {
      // The chest is named by the stars it needs, not by its number. Nothing is redrawn here: the
      // chests are refreshed when NOTI_HERO_BATTLE_CHAPTER_CHANGE arrives.
      battle().reqChestAward(cur_chapter_, cur_mode_, chapter->getChestStarByIndex(chest));
    } else {
      openView(HERO_BATTLE_CHEST_PREVIEW_LAYER, {.chest_type = chest,
                                                 .items = chapter->starReward(chest),
                                                 .star = chapter->getChapterStarCount(),
                                                 .max_star = chapter->getChestStarByIndex(chest)});
    }
  }

  // Marks

  void updateModeRed() {
    get("Sprite_mode_red_1").setVisible(battle().hasCommonChapterRemind());
    get("Sprite_mode_red_2").setVisible(anyChestReady(battle().listEltieChapter()));
  }

  static bool anyChestReady(const HeroBattleProxy::Chapters& chapters) {
    return std::ranges::any_of(chapters, [](const auto& entry) { return entry.second.hasCanGetChest(); });
  }

  void updateCardRed() {
    const DeckProxy& decks = retrieveDeckProxy();
    get("Sprite_card_red").setVisible(decks.checkAllCradHaveUpgrade() || decks.checkAllCardCanActive());
  }

  // After a won fight: stars, chapter passed, chapter unlock, elite opened, level unlock; the mask keeps the player
  // out until the last has ended.

  void playAfterFight(const HeroBattleChapterArgs& args, const HeroBattlePlace& target) {
    // Copied because the later steps run from callbacks, when the arguments of startView may be
    // gone.
    after_ = args;
    target_ = target;
    won_mode_ = args.play_star_info->mode;
    get("Panel_mask").setVisible(true);
    // Paired with releasePages in done, so each branch of the replay has to end there.
    retrievePayGatherProxy().holdPages(*this);
    const HeroBattleStarPlay& won = *args.play_star_info;
    // Without the slide, so that the won level is in place before its cell is looked up.
    switchTo(won.mode, won.chapter_id, won.index, false);
    centreStrip();
    HeroBattleLevelCell* cell = levelCell(won.index);
    // A missing cell costs its animation but not the rest of the chain; the unlock steps below do
    // the same.
    if (!cell) return afterStars();
    cell->playStarAnim({*this, [this] { afterStars(); }}, won.start_index, won.end_index);
  }

  void afterStars() {
    // A passed chapter takes precedence: is_level_chg is not looked at then, and is_chapter_chg
    // decides whether an unlock follows.
    if (after_.is_chapter_pass) {
      return openView(HERO_BATTLE_CHAPTER_PASS_LAYER, {.cb_func = {*this, [this] { afterChapterPass(); }}});
    }
    if (after_.is_level_chg) return unlockLevel();
    done();
  }

  void afterChapterPass() {
    if (!after_.is_chapter_chg) return done();
    // Both marks must be set before switchTo, which fills the cells that read them; set later, the
    // chapter and level would appear open before their animations.
    show_level_lock_index_ = target_.index;
    show_chapter_lock_index_ = target_.chapter_id;
    switchTo(target_.mode, target_.chapter_id, target_.index, true);
    centreStrip();
    HeroBattleChapterCell* cell = chapters_->getCellByIndex(target_.chapter_id - 1);
    if (!cell) return afterChapterUnlock();
    cell->playUnlockAnim({*this, [this] { afterChapterUnlock(); }});
  }

  void afterChapterUnlock() {
    // Cleared so that later refills draw the chapter as it is. The level's mark stays until its
    // own animation has ended.
    show_chapter_lock_index_.reset();
    // Only a win in the common mode that leads into the other one announces that mode, and the
    // level's unlock waits for that layer's callback.
    if (won_mode_ == COMMON && target_.mode == ELTIE) {
      return openView(HERO_BATTLE_ELTIE_OPEN_LAYER, {.cb_func = {*this, [this] { playLevelUnlock(); }}});
    }
    playLevelUnlock();
  }

  void unlockLevel() {
    // Set before switchTo, as in afterChapterPass; here no chapter cell needs a lock.
    show_level_lock_index_ = target_.index;
    switchTo(target_.mode, target_.chapter_id, target_.index, true);
    centreStrip();
    playLevelUnlock();
  }

  void playLevelUnlock() {
    HeroBattleLevelCell* cell = levelCell(target_.index);
    if (!cell) return afterLevelUnlock();
    cell->playUnlockAnim({*this, [this] { afterLevelUnlock(); }});
  }

  void afterLevelUnlock() {
    show_level_lock_index_.reset();
    done();
  }

  void done() {
    get("Panel_mask").setVisible(false);
    // Ends the hold taken in playAfterFight, once the mask no longer blocks the player.
    retrievePayGatherProxy().releasePages();
  }

  static constexpr int ARROW_ACTION = 71;

  Bound<CurrencyStrip> strip_{this, "Node_Currencies"};
  BoundList<HeroBattleChapterCell, ChapterEntry> chapters_{this, "Panel_chapter_list"};
  Bound<FocusScrollView> carousel_{this, "Panel_level_tab"};
  // Only its length is read, for the carousel and the dots; a cell's data comes from levelData.
  std::vector<int> levels_;
  std::vector<Image*> dots_;
  std::map<Node*, Vec2> arrow_rest_;
  int cur_mode_ = COMMON;
  int cur_chapter_ = 1;
  // Indexed by mode and written by switchTo and chapterClick. An empty slot means the mode has not
  // been shown in this scene.
  std::optional<Record> records_[3];
  // These two are set only during the replay and name what is still to be drawn as locked.
  std::optional<int> show_chapter_lock_index_;
  std::optional<int> show_level_lock_index_;
  std::optional<ItemArgs> item_args_;
  HeroBattleChapterArgs after_{};
  HeroBattlePlace target_{};
  // Kept apart from cur_mode_, which has already moved to the target's mode when
  // afterChapterUnlock compares the two.
  int won_mode_ = COMMON;
};

}  // namespace

void registerChapterScene(ViewRegistry& views) { views.add<HeroBattleChapterScene>(HERO_BATTLE_CHAPTER_SCENE); }

}  // namespace tarvo::hero_battle
