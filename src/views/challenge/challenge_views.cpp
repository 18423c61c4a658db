// The star challenge map: its pages of level markers, a level's panel and the map scene with its difficulties and
// star total; the dialogs and the victory lie in challenge_dialog_views.cpp.
#include "views/challenge/challenge_views.h"

#include <cstdlib>

#include "config/art_constants.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/level_info_config.h"
#include "config/tables/param_base_config.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/text.h"
#include "frame/prompts.h"
#include "frame/socket_mgr.h"
#include "models/challenge/challenge_proxy.h"
#include "models/challenge/notifications.h"
#include "models/challenge/routes.h"
#include "models/deck/card_data.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/notifications.h"
#include "models/deck/routes.h"
#include "models/fight/battle_proxy.h"
#include "models/fight/routes.h"
#include "models/home/routes.h"
#include "models/loading/loading_proxy.h"
#include "models/player/game_data.h"
#include "models/player/player_proxy.h"
#include "proto/challenge.h"
#include "ui/art_files.h"
#include "ui/cards/hero_frame.h"
#include "ui/items/item_lists.h"
#include "ui/lists/page_scroll_view.h"
#include "ui/lists/scroll_cell_lists.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "wire/servers.h"

namespace tarvo::challenge {
namespace {

// Builds the challenge scene, which pages through maps of level markers and opens a level's panel
// when a marker is tapped. The scene waits for the challenge proxy's data, picks a difficulty and
// has the page view fill its cells with maps, and a map puts a marker in each slot that has a
// level. A tap does not open the panel directly: it stores the level's id in an integer that the
// scene shares with its pages and asks the proxy for the reward preview. The reply is an event
// that reaches the markers, and the one whose level matches the stored id takes it and opens the
// panel on the scene. Views are created first and given their data afterwards, so their handlers
// must cope with an empty slot.
constexpr int HARD_LEVEL_PARAM = 38;
constexpr int INFO_Z = 10000;
constexpr double PRESSED_SCALE = 1.2;
constexpr double PRESS_TIME = 0.1;
// Compared with a squared length, so no root is needed: the limit is 10 units of travel. A move of
// 6 by 8 gives 36 + 64 = 100, which still counts as a tap, while 8 by 8 gives 128 and does not.
constexpr double CLICK_OFFSET_SQ = 100;

ChallengeProxy& challenge() { return retrieveChallengeProxy(); }

// A state outside 0 to 2 gives an empty path, which showChest() takes to mean that no chest is
// drawn.
std::string chestAnim(int stat) {
  switch (stat) {
    case 0:
      return "Effect/UItexiao/baoxiang/baoxiang.csb";
    case 1:
      return "Effect/UItexiao/baoxiang/baoxiang_0.csb";
    case 2:
      return "Effect/UItexiao/baoxiang/baoxiang_1.csb";
    default:
      return "";
  }
}

// A null row counts as having no logo, so callers may ask before they check the slot's config.
bool hasLogo(const LevelInfoRow* row) { return row && !row->level_logo.text().empty(); }

// A chest's panel grows under the finger; a lift that has not wandered taps it.
void pressable(Node& panel, const Owner& owner, std::function<void()> tap) {
  auto* widget = dynamic_cast<Widget*>(&panel);
  if (!widget) return;
  // The press state sits behind shared pointers because the handler is a non-mutable lambda: it
  // can change what they point to, and copies of the handler see the same press.
  auto start = std::make_shared<Vec2>();
  auto armed = std::make_shared<bool>(false);
  widget->setTouchEnabled(true);
  widget->onTouch(owner, [widget, start, armed, tap = std::move(tap)](const TouchEvent& event) {
    const Touch& touch = event.touch;
    switch (event.phase) {
      case TouchPhase::BEGAN:
        *start = touch.location;
        *armed = true;
        widget->runAction(action::scaleTo(PRESS_TIME, PRESSED_SCALE));
        break;
      case TouchPhase::MOVED:
        // Once the finger has gone past the limit the press stays disarmed, even if it comes back
        // to where it began. The panel returns to its normal size at that moment to show that a
        // lift will do nothing.
        if (*armed && (touch.location - *start).lengthSquared() > CLICK_OFFSET_SQ) {
          *armed = false;
          widget->setScale(1);
        }
        break;
      case TouchPhase::ENDED:
        // The growing action may still be running after a quick tap, so it is stopped before the
        // scale is reset; otherwise it would go on enlarging the panel.
        widget->stopAllActions();
        widget->setScale(1);
        // Reads the flag and clears it in one step, so one press can tap at most once.
        if (std::exchange(*armed, false)) {
          fireTouched("Panel_1");
          tap();
        }
        break;
      case TouchPhase::CANCELLED:
        widget->stopAllActions();
        widget->setScale(1);
        *armed = false;
        break;
    }
  });
}

class ChallengMap;

// A level's panel over the map: its tasks, reward, the enemy's cards and the deck to attack with.
class ChallengeInfoLayer final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "challenge/ChallengeInfo.csb"};

  // Fills the panel after it has been created and added. The slot must have a config, since it is
  // dereferenced without a check; openChallengeInfo() tests this beforehand. Missing or empty
  // items just leave the reward table unfilled.
  void init(ChallengeSlot slot, std::function<void()> on_close, const std::optional<ItemList>& items) {
    slot_ = slot;
    on_close_ = std::move(on_close);
    const LevelInfoRow& level = *slot.config;
    get<Text>("txt_cond2").setText(tr("CHALLENGE_COND2", level.time));
    get<Text>("txt_cond3").setText(tr("CHALLENGE_COND3", level.card_num));
    if (items && !items->empty()) ScrollItemList<>::on(get("Panel_Table")).reload(*items);
    get<Text>("Text_name").setText(level.level_name);
    const std::optional<NpcDeckData> enemy = utils::npcDeckDataFromNpcDeck(level.npc_deck_id, 1);
    std::vector<CardPtr> enemies;
    // An enemy deck that can't be found leaves the list empty, and the table is still loaded with
    // it. Units are copied into shared pointers because the card list takes CardPtr elements.
    if (enemy) {
      for (const UnitData& unit : enemy->getUnitDataList()) enemies.push_back(std::make_shared<UnitData>(unit));
    }
    ScrollHeroFrameList<>::on(get("Panel_npc_table"), {.scale = 0.9}).reload(enemies);
    reload();
    get("Panel_2").setScale(0.6);
    get("Panel_2").runAction(action::scaleTo(0.2, 1).eased(Ease::BACK_OUT));
  }

 private:
  void onCreate() override {
    onTap("Panel_back", [this] { closePanel(); });
    onTap("Button_close", [this] { closePanel(); });
    onTap("Button_SelDeck", [] { openView(DECK_OPERATION_SCENE); });
    onTap("Button_Attack", [this] { challenge().startWar(slot_); });
    // The deck scene can be opened from this panel, so a saved deck refreshes the deck number and
    // cards shown here without reopening the panel.
    mediator().on(NOTI_DECK_SAVE, [this] { reload(); });
  }

  void reload() {
    get<Text>("Text_deckID").setText(tr("CHALLENGE_SEL_DECK_ID", retrieveDeckProxy().currentDeckId()));
    // The list widget is made on the first call and kept, since reload() runs again after every
    // deck save and should only replace the cards.
    if (!deck_list_) deck_list_ = &ScrollHeroFrameList<>::on(get("Panel_deck_table"), {.scale = 0.8});
    deck_list_->reload(retrieveDeckProxy().getCurrDeckList());
  }

  void closePanel() {
    // The callback runs before the removal, because leaving the parent may destroy this panel and
    // the stored function with it.
    if (on_close_) on_close_();
    removeFromParent();
  }

  ChallengeSlot slot_;
  std::function<void()> on_close_;
  ScrollHeroFrameList<>* deck_list_ = nullptr;
};

// A level marker: its ring, stars and name, the cursor on the current level, and its chest.
class FlagLayer final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "challenge/Flag2.csb"};

  void init(const ChallengeSlot& slot, ChallengMap& page, int index);
  void unHight() { get<Image>("bg").setImage(normalBackground()); }
  const ChallengeSlot& slot() const { return slot_; }

 private:
  void onCreate() override;
  // Joins two facts into one key for the pictures: a star count of 0 or more means open, a
  // negative one locked, and a logo adds "_2" instead of "_1". A locked level with a logo has star
  // -1, so it gives "lock_2" and the background pve_24.png.
  std::string key() const {
    return std::string(slot_.star >= 0 ? "open" : "lock") + (hasLogo(slot_.config) ? "_2" : "_1");
  }
  std::string normalBackground() const {
    const std::string k = key();
    return k == "lock_1" ? "pve_34.png" : k == "lock_2" ? "pve_24.png" : k == "open_1" ? "pve_20.png" : "pve_23.png";
  }
  // Locked markers have no highlighted picture; the empty result tells onPreview() to leave their
  // background alone.
  std::optional<std::string> highlighted() const {
    const std::string k = key();
    if (k == "open_1") return "pve_33.png";
    if (k == "open_2") return "pve_40.png";
    return std::nullopt;
  }
  void showChest();
  void onPreview(const std::optional<ItemList>& items);
  void onChestInfo(const ChallengeChestInfo& info);

  ChallengeSlot slot_;
  ChallengMap* page_ = nullptr;
  int index_ = 0;
  Vec2 touch_start_;
  // Not owned here: the node belongs to the parent of the chest button. showChest() resets the
  // pointer whenever it removes the node.
  TimelineNode* chest_ = nullptr;
};

// One page of the map: ten level slots along its road.
class ChallengMap final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "challenge/pveMap/PveMap01.csb"};

  // `tapped` is shared by the scene's pages: the level whose reward was asked for last.
  void loadMapDataByIdx(int page, int mode, Node& info_holder, std::shared_ptr<int> tapped) {
    info_holder_ = &info_holder;
    tapped_ = std::move(tapped);
    timeline().play("action", true);
    // Both the page number and the node names count from 1 while the vector counts from 0, so
    // Node_1 shows slots[0].
    const std::vector<ChallengeSlot> slots = challenge().pageSlots(page, mode);
    for (int i = 1; i <= std::ssize(slots); ++i) {
      Node* node = tryGet(fmt::format("Node_{}", i));
      const ChallengeSlot& slot = slots[static_cast<std::size_t>(i - 1)];
      // A slot without a level shows nothing, nor the road to it.
      for (int dot = 1; dot <= 2; ++dot) {
        // The road is set before the check for a missing node, so its dots are hidden for an empty
        // slot even where the layout has no node for it.
        if (Node* path = tryGet(fmt::format("Image_path{}_{}", i, dot))) path->setVisible(slot.config != nullptr);
      }
      if (!node) continue;
      // Clears markers left by an earlier fill, so that loading the page again does not stack
      // them.
      node->removeAllChildren();
      if (!slot.config) continue;
      const auto flag =
          makeView<FlagLayer>({.layout = hasLogo(slot.config) ? "challenge/Flag1.csb" : "challenge/Flag2.csb"});
      flag->setAnchor({0.5, 0.5});
      node->addChild(flag);
      // Comes after creation because the marker needs its slot, its page and its 1-based index,
      // none of which onCreate() has.
      flag->init(slot, *this, i);
    }
  }

  void setFlagIdx(int index) { flag_idx_ = index; }
  int getFlagIdx() const { return flag_idx_; }
  void setTapped(int level_id) {
    if (tapped_) *tapped_ = level_id;
  }
  // Claims the reply for one marker. With 5 stored, the marker of level 4 gets false and leaves
  // the value alone; the marker of level 5 gets true and resets it to 0, so a later preview event
  // opens nothing until another tap.
  bool takeTapped(int level_id) {
    if (!tapped_ || *tapped_ != level_id) return false;
    *tapped_ = 0;
    return true;
  }

  void openChallengeInfo(FlagLayer& flag, const std::optional<ItemList>& items) {
    // The panel's init() dereferences the config, so a slot without a level has to be turned away
    // here.
    if (!info_holder_ || !flag.slot().config) return;
    // As large as the scene, so that its shade dims the whole screen, however wide.
    const auto made = makeView<ChallengeInfoLayer>({.size = info_holder_->size()});
    ChallengeInfoLayer& info = *made;
    info.setName("ChallengeInfoLayer");
    info_holder_->addChild(made, INFO_Z);
    // The panel hangs on the scene, not on the page, so it can outlive the marker that opened it
    // when the page is rebuilt. The weak pointer is tested at closing time, and the raw marker
    // pointer is used only if the node still exists.
    info.init(
        flag.slot(),
        [marker = &flag, alive = std::weak_ptr<Node>(flag.shared_from_this())] {
          if (alive.lock()) marker->unHight();
        },
        items);
  }

 private:
  int flag_idx_ = 0;
  Node* info_holder_ = nullptr;
  std::shared_ptr<int> tapped_;
};

void FlagLayer::onCreate() {
  // Registered before init() has run, so both handlers check slot_.config themselves. The preview
  // event carries only items and no level, which is why the tapped id has to be remembered
  // separately.
  eventpool().registerEvent(EVENT_CHALLAGE_FLAG_INFO, *this,
                            [this](const std::optional<ItemList>& items) { onPreview(items); });
  eventpool().registerEvent(EVENT_CHALLAGE_CHEST_INFO, *this,
                            [this](const ChallengeChestInfo& info) { onChestInfo(info); });
  Button& item = get<Button>("Button_item");
  // Touches are passed on as well as handled, so a drag that starts on a marker can still reach
  // the page view behind it.
  item.setSwallowTouches(false);
  item.onTouch(*this, [this](const TouchEvent& event) {
    const Touch& touch = event.touch;
    if (event.phase == TouchPhase::BEGAN) touch_start_ = touch.location;
    if (event.phase != TouchPhase::ENDED || !slot_.config || !page_) return;
    // Only the start and end points are compared here, so unlike in pressable() a finger that
    // wanders off and returns within the limit still taps.
    if ((touch.location - touch_start_).lengthSquared() > CLICK_OFFSET_SQ) return;
    fireTouched("Button_item");
    // Only the marker tapped opens its panel when the reward comes, whatever the other pages remember.
    page_->setFlagIdx(index_);
    page_->setTapped(slot_.config->level_id);
    challenge().requestPreviewWinAward(slot_.config->level_difficulty, slot_.config->level_id);
  });
}

void FlagLayer::init(const ChallengeSlot& slot, ChallengMap& page, int index) {
  slot_ = slot;
  page_ = &page;
  index_ = index;
  for (int star = 1; star <= 3; ++star) {
    Image& image = get<Image>(fmt::format("star{}", star));
    // With 2 stars the first two images get pve_13.png and the third pve_12.png. At 0 stars, open
    // but not yet won, and at -1, locked, all three are hidden.
    image.setImage(star <= slot.star ? "pve_13.png" : "pve_12.png");
    image.setVisible(slot.star >= 1);
  }
  unHight();
  get<Text>("name").setText(slot.config ? slot.config->level_name : "");
  get("Button_item").setVisible(slot.star >= 0);
  get("Sprite_lock").setVisible(slot.star < 0);
  Image& icon = get<Image>("Sprite_icon");
  icon.setVisible(slot.star >= 0 && hasLogo(slot.config));
  // Visible implies that the config exists and has a logo, as hasLogo() is false for a null row,
  // so the dereference below relies on this test.
  if (icon.isVisible()) {
    utils::setSprite(icon, utils::headIdToHeadRes(slot.config->level_logo.integer(0)) + "_icon",
                     ART_TYPE::HERO_ICON_SMALL);
  }
  showChest();
  const std::optional<int> cursor =
      slot.config ? challenge().getLastChallengeCursor(slot.config->level_difficulty) : std::nullopt;
  // An empty cursor never equals a level id, so no halo is shown when the proxy has no current
  // level for this difficulty.
  if (slot.config && cursor == slot.config->level_id) {
    TimelineNode::create(get("Node_halo"), {}, "challenge/zhishi.csb").play("action", true);
  }
}

void FlagLayer::showChest() {
  // Runs again when the chest's state changes, so the old node is removed first; without that the
  // old and new animations would lie on top of each other.
  if (chest_) chest_->removeFromParent();
  chest_ = nullptr;
  if (!slot_.config || slot_.config->chest_drop_id <= 0) return;
  const std::string anim = chestAnim(slot_.cheststat);
  if (anim.empty()) return;
  Node& place = get("Button_chest");
  chest_ = &TimelineNode::create(*place.parent(), place.position(), anim);
  // The chest is placed beside the button in the same parent, at the button's position, so it
  // keeps the layout's place without becoming the button's child.
  chest_->playAndRandomStart("action", true);
  if (Node* panel = chest_->findChildByName("Panel_1")) {
    pressable(*panel, *this, [this] {
      challenge().requestFetchChestAward(slot_.config->level_difficulty, slot_.config->level_id,
                                         slot_.cheststat == 1 ? 1 : 0);
    });
  }
}

void FlagLayer::onPreview(const std::optional<ItemList>& items) {
  // The level asked about, kept by the scene, names the marker: pages are made anew as they scroll into view.
  if (!page_ || !slot_.config || !page_->takeTapped(slot_.config->level_id)) return;
  page_->openChallengeInfo(*this, items);
  if (const std::optional<std::string> light = highlighted()) get<Image>("bg").setImage(*light);
}

// The event goes to the markers alike, so each checks difficulty and level before taking it. The
// new state is written to this marker's own slot, and the chest is then rebuilt from it.
void FlagLayer::onChestInfo(const ChallengeChestInfo& info) {
  if (!slot_.config || slot_.config->chest_drop_id <= 0) return;
  if (slot_.config->level_difficulty != info.mode || slot_.config->level_id != info.level) return;
  slot_.cheststat = info.stat;
  showChest();
}

// The map scene: the pages of the difficulty shown, the difficulty buttons, the star total and the star awards' chest.
class ChallengeLayer final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "challenge/ChallengeLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    enableRemoveTex(true);
    onTap("Button_Back", [] { retrieveLoadingProxy().startHomeLoading(); });
    onTap("Button_prev", [this] { pages_->goPrevPage(); });
    onTap("Button_next", [this] { pages_->goNextPage(); });
    onTap("Button_easy", [this] { selectMode(CHALLENGE_TYPE_EASY); });
    onTap("Button_hard", [this] {
      // Hard mode opens at the needed level itself: with a value of 20, level 19 gets the message
      // and level 20 switches.
      const int needed = configReader().param(static_cast<Param::Position>(HARD_LEVEL_PARAM));
      if (retrievePlayerProxy().playerLevel() < needed) return floatMsg(tr("CHALLENGE_HARD_TIP", needed));
      selectMode(CHALLENGE_TYPE_HARD);
    });
    onTap("Node_openStarView", [] { challenge().requestStarInfo(); });
    mediator().on(NOTI_CHALLENG_STAR_REMIND, [this] { checkHasStarAward(); });
    Node& holder = get("Panel_map");
    pages_ = &holder.add<PageScrollView>(ScrollDirection::HORIZONTAL, holder.size());
    // The count is read through mode_ at each call, so changing the mode and reloading the data is
    // enough to switch to the other difficulty's pages.
    pages_->setSource(*this, {.count = [this] { return challenge().pageCount(mode_); },
                              .fill = [this](TableViewCell& cell, int index) { fillPage(cell, index + 1); }});
    pages_->onPageChanged(*this, [this](int) { onPageChanged(); });
  }

  // Opened before anything was fetched, as by its route, it fetches first, and the reply opens it.
  void startView() override {
    if (!challenge().dataReady()) return challenge().requestInfo();
    // Any last type other than hard falls back to easy, so mode_ holds one of the two known modes.
    mode_ = challenge().getLastChallengeType() == CHALLENGE_TYPE_HARD ? CHALLENGE_TYPE_HARD : CHALLENGE_TYPE_EASY;
    get<Text>("Text_star").setText(tr("CHALLENGE_TOTAL_STAR", challenge().totalStars(), challenge().maxStars()));
    rebuild();
    checkHasStarAward();
    showWithScene();
  }

  // The page counts from 1 and picks the layout by a two-digit number: page 3 loads PveMap03.csb.
  // The panel's holder is the parent of Panel_map, so an opened panel does not scroll with the
  // pages.
  void fillPage(TableViewCell& cell, int page) {
    const auto map = makeView<ChallengMap>({.layout = fmt::format("challenge/pveMap/PveMap{:02}.csb", page)});
    cell.setContent(map);
    map->loadMapDataByIdx(page, mode_, *get("Panel_map").parent(), tapped_);
  }

  void rebuild() {
    get<Image>("Image_bg").setImage(mode_ == CHALLENGE_TYPE_HARD ? "challenge_bg_hard.png" : "challenge_bg_easy.png");
    get<Button>("Button_easy").setBright(mode_ == CHALLENGE_TYPE_EASY);
    get<Button>("Button_hard").setBright(mode_ == CHALLENGE_TYPE_HARD);
    pages_->reloadData();
    // Goes to the last page: 3 pages give index 2. With none, the max keeps the index at 0 instead
    // of -1.
    pages_->goToPage(std::max(0, challenge().pageCount(mode_) - 1), true);
    // Called directly so that the title and arrows match the new mode even if the page index stays
    // the same.
    onPageChanged();
  }

  void selectMode(int mode) {
    // Tapping the mode already shown keeps the player's page, where a rebuild would jump to the
    // last one.
    if (mode == mode_) return;
    mode_ = mode;
    rebuild();
  }

  void onPageChanged() {
    const int count = challenge().pageCount(mode_);
    // The page view counts from 0, the title keys and arrow checks from 1. On page 1 of 3 only the
    // next button shows, on page 3 only the previous one.
    const int page = pages_->getPageIdx() + 1;
    get("Button_prev").setVisible(page > 1);
    get("Button_next").setVisible(page < count);
    const std::string name = tr("CHALLENGE_MAP_NAME_" + std::to_string(page));
    get<Text>("Text_title").setText(mode_ == CHALLENGE_TYPE_HARD ? tr("CHALLENGE_MAP_NAME_HARD", name) : name);
  }

  void checkHasStarAward() {
    Node& anchor = get("Node_openStarView");
    // The reminder can arrive repeatedly while the scene is open, so the former chest is cleared
    // before a new one is made.
    anchor.removeAllChildren();
    const std::string anim = challenge().rewardFlag() > 0 ? chestAnim(1) : chestAnim(0);
    TimelineNode& chest = TimelineNode::create(anchor, anchor.center(), anim);
    chest.play("action", true);
    if (Node* panel = chest.findChildByName("Panel_1")) pressable(*panel, *this, [] { challenge().requestStarInfo(); });
  }

  PageScrollView* pages_ = nullptr;
  int mode_ = CHALLENGE_TYPE_EASY;
  // Zero means that no tap is waiting for a reply. The pages hold the same integer, so a page made
  // anew after the tap can still claim it.
  std::shared_ptr<int> tapped_ = std::make_shared<int>(0);
};

// For the gallery, which has no server: a map whose first four levels are won and whose fifth is open.
NoArgs sampleMap() {
  // Real data or a live game connection wins: the sample is applied only when neither is there.
  if (challenge().dataReady() || socketMgr().isConnectSocket(GAME_NAME)) return {};
  pb::challenge::FetchRsp reply;
  // Matches the stars set below: 3 + 2 + 3 + 2 + 0 = 10.
  reply.set_totalstars(10);
  for (const auto& [level, stars] : std::vector<std::pair<int, int>>{{1, 3}, {2, 2}, {3, 3}, {4, 2}, {5, 0}}) {
    auto& entry = *reply.mutable_challengelist_easy()->add_challenges();
    entry.set_level(level);
    entry.set_star(stars);
  }
  reply.mutable_challengelist_hard()->add_challenges()->set_level(1001);
  challenge().applyFetch(reply);
  return {};
}

}  // namespace

void registerViews(ViewRegistry& views) {
  views.add<ChallengeLayer>(CHALLENGE_LAYER, sampleMap);
  registerDialogViews(views);
}

}  // namespace tarvo::challenge
