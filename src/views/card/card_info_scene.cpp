// The card detail scene: one owned hero at a time, levelled and starred here and raised further on its pages.
#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constant_texts.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/tables/card_upgrade_config.h"
#include "config/tables/hero_lv_config.h"
#include "config/tables/skill_data_config.h"
#include "config/tables/waking_info_config.h"
#include "engine/action.h"
#include "engine/widgets/table_view.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "models/bag/item_manager_proxy.h"
#include "models/building/income_proxy.h"
#include "models/building/notifications.h"
#include "models/copies/notifications.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/notifications.h"
#include "models/hero_soul/notifications.h"
#include "models/home/routes.h"
#include "models/player/notifications.h"
#include "models/player/player_proxy.h"
#include "models/shop/notifications.h"
#include "models/shop/shop_proxy.h"
#include "models/store/store_proxy.h"
#include "models/treasure/routes.h"
#include "ui/animations.h"
#include "ui/art_files.h"
#include "ui/bound.h"
#include "ui/cards/hero_frame.h"
#include "ui/home/currency_strip.h"
#include "ui/icons.h"
#include "ui/lists/hosted.h"
#include "ui/stars.h"
#include "ui/text_effects.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/card/card_pages.h"
#include "views/card/card_views.h"

namespace tarvo::card {
namespace {

using Page = CardInfoPage;

// onCreate indexes TAB_PAGES with 1 to TABS less one, so this must not exceed the length of that
// array.
constexpr int TABS = 5;
constexpr int STAR_SLOTS = 5;
constexpr double SKILL_STRIP_HEIGHT = 40;
constexpr Size LIST_CELL{130, 110};
// Player changes can arrive in bursts; those within this many seconds of the first share one
// redraw, see refreshSoon.
constexpr double PLAYER_REFRESH_DELAY = 0.2;
constexpr std::string_view BAR_FULL_EFFECT = "Effect/UItexiao/nengliangtiao/nengliangtiao_man.csb";

// The tab of each page, from 1; the biography has none.
int tabOf(Page page) {
  switch (page) {
    case Page::PROPERTY:
    case Page::BIOGRAPHY:
      return 1;
    case Page::GRADATION:
      return 2;
    case Page::SKILL:
      return 3;
    case Page::EXCLUSIVE:
      return 4;
    case Page::TIPS:
      return 5;
  }
  return 1;
}

// The position in this array is the number in the button's name less one: Button_tab3 opens the
// entry at index 2, the skills.
constexpr std::array TAB_PAGES{Page::PROPERTY, Page::GRADATION, Page::SKILL, Page::EXCLUSIVE, Page::TIPS};

// Decides the red dot in the side list. One possible upgrade is enough, and the checks stop at the
// first that succeeds. They run for each visible cell whenever the list is refreshed, so they
// should stay cheap.
bool isCardReady(int card_id) {
  const DeckProxy& decks = retrieveDeckProxy();
  return decks.checkHeroUpStar(card_id) || decks.checkHeroUpgrade(card_id) ||
         decks.checkCardCanGradationUp(card_id).verdict || decks.checkCardCanUpgradeExclusive(card_id);
}

class CardListCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card/CardListCell.csb"};

  void setData(const CardListEntry& entry, bool selected) {
    Node& content = get("Node_content");
    // refreshListCells calls setData again on a cell that already has a frame, so the old frame
    // goes before a new one is added.
    content.removeAllChildren();
    auto& frame = content.add<HeroFrame>();
    frame.setAnchor({0.5, 0.5});
    frame.initialize(entry.unit, HERO_FRAME_TYPE_ORDINARY);
    // A chosen hero stands a little higher.
    content.setPositionY(selected ? 64 : 42);
    get("Image_selected").setVisible(selected);
    get("Sprite_flag").setVisible(entry.pick || entry.arena || entry.editer);
    get("Sprite_red").setVisible(isCardReady(entry.id));
  }
};

// Shows list_[index_] on the page named by page_. Taps and notifications change the models or
// those two fields, and updateCurrentPage then draws everything again from them. Pages are made
// when first needed, kept in pages_ and afterwards just hidden and shown.
class CardInfoScene final : public View<CardInfoArgs>, public CardPageHost {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card/CardInfoScene.csb",
                                     .singleton = true,
                                     .full_screen = true,
                                     .display_full_screen = true,
                                     .can_save_state = true};

  // The list is saved as ids, not as entries. When these arguments come back, startView looks the
  // ids up again, so the heroes appear with their present state and in the same order.
  std::any saveUIArgs() const override {
    // With an empty list there is no current card and the id becomes 0.
    CardInfoArgs saved{.id = current() ? current()->id : 0, .page = page_};
    for (const CardListEntry& entry : list_) saved.list.push_back(entry.id);
    return saved;
  }

  // Hides without destroying, so a page keeps its card and its nodes. The property and biography
  // pages call this through the host just before they ask for each other.
  void hideAllPage() override {
    for (auto& [page, view] : pages_) view->setVisible(false);
    if (magic_page_) magic_page_->setVisible(false);
    get("Button_shop").setVisible(false);
    get("Button_resolve").setVisible(false);
  }
  // This call and the next leave page_ alone. The biography is a second view under the first tab,
  // and the next updateCurrentPage goes by page_ again. The forced update makes the page redraw
  // even for a card that it already holds.
  void showAndUpdateProtertyPage() override { showPage(Page::PROPERTY, true); }
  void showAndUpdateBiographyLayer() override { showPage(Page::BIOGRAPHY, true); }

 private:
  void onCreate() override {
    // The list gets its source here, while list_ is still empty; startView fills list_ and then
    // reloads the view.
    buildList();
    for (int tab = 1; tab <= TABS; ++tab) {
      // The tab number is captured by value because the loop variable is gone by the time of a
      // tap.
      onTap(fmt::format("Button_tab{}", tab), [this, tab] { tabClick(TAB_PAGES[static_cast<std::size_t>(tab - 1)]); });
    }
    onTap("Button_back", [this] { close(); });
    onTap("Button_upgrade", [this] { upgradeClick(); });
    onTap("Button_star", [this] { starClick(); });
    onTap("Button_add_scroll", [] { fetchItem(ITEM_EXP_SCROLL_ID); });
    onTap("Button_add_piece", [this] { addPieceClick(); });
    onTap("Button_waking", [this] {
      if (const CardPtr card = current(); card && card->info) openView(HERO_WAKING_DISPLAY_LAYER, {card->info->id});
    });
    onTap("Panel_skill", [this] { toggleSkillStrip(); });
    strip_->show({ITEM_ID_GOLD, ITEM_ID_FOOD, ITEM_ID_DIAMOND});
    strip_->onAdd(ITEM_ID_GOLD, [] { retrieveShopProxy().reqOpenShopLayer(SHOP_ID_DIAMOND); });
    strip_->onAdd(ITEM_ID_FOOD, [] { retrieveShopProxy().reqFetchFoodInfo(); });
    strip_->playShine();
    for (const auto& [bar, glow] :
         {std::pair{"LoadingBar_exp", "nengliangtiao_2.csb"}, {"LoadingBar_piece", "nengliangtiao_0.csb"}}) {
      Node& node = get(bar);
      // The glow sits on the left edge of its bar at half height and loops for as long as the bar
      // exists.
      TimelineNode::create(node, {0, node.height() / 2}, fmt::format("Effect/UItexiao/nengliangtiao/{}", glow))
          .play("action", true);
    }
    utils::setScollPage(get<Sprite>("Sprite_bg"), *this);
    onTap("Button_shop", [] { retrieveShopProxy().reqOpenShopLayer(SHOP_ID_EQUIP); });
    onTap("Button_resolve", [] { openView(TREASURE_RESOLVE_LAYER, {.resolve_type = 2}); });
    for (const char* arrow : {"Image_arrow_left", "Image_arrow_right"}) {
      // The sign follows the node's name, so that each arrow drifts outwards: -20 for the left
      // one, 20 for the right.
      const double drift = std::string_view(arrow).ends_with("left") ? -20 : 20;
      get(arrow).runAction(utils::makeArrowAction({drift, 0}, 1.5));
    }
    listen();
  }

  // Most handlers end in a full forced reload. The force matters, because the card after an
  // upgrade may be the same object as before, and the pages would otherwise take it as already
  // drawn.
  void listen() {
    Mediator& mediator = this->mediator("CardInfoSceneMediator");
    mediator.on(NOTI_CARD_LEVEL_UP, [this](const CardLevelUp& change) {
      TimelineNode::create(get("Node_up_anim"), {}, "card/CardInfoUpAnim.csb").play("action");
      // Gains can be worked out only when the notification carries both the values before and the
      // card after; otherwise the reload alone shows the change.
      if (change.old && change.unit) queueFloats(*change.old, *change.unit);
      reloadCurrentCard();
    });
    mediator.on(NOTI_CARD_STAR_UP, [this](const CardPtr&) { reloadCurrentCard(); });
    mediator.on(NOTI_CARD_GRADATION_UP, [this](const CardPtr&) { reloadCurrentCard(); });
    mediator.on(NOTI_MAGIC_CARD_LEVEL_UP, [this](int) { reloadCurrentCard(); });
    mediator.on(NOTI_CARD_EQUIP_LEVEL_UP, [this] { reloadCurrentCard(); });
    mediator.on(NOTI_RUNE_CHANGED, [this](const RuneChange& change) {
      // The reload comes first because it rebuilds the rune nodes. In the other order the
      // strengthening effect would start on nodes that the reload then removes.
      reloadCurrentCard();
      onRuneChanged(change);
    });
    // This goes through the delay instead of reloading at once, since player values can change
    // several times in a row.
    mediator.on(NOTI_PLAYER_INFO_CHANGED, [this] { refreshSoon(); });
    // An exchange of pieces touches the count and the star button, so the page itself is not
    // redrawn.
    mediator.on(NOTI_PIECE_EXCHANGE, [this] { updateStarRow(); });
    mediator.on(NOTI_COPIES_SWEEPING, [this](int) {
      fillResources();
      reloadCurrentCard();
    });
    mediator.on(NOTI_HERO_SOUL_CHANGE, [this] {
      fillResources();
      reloadCurrentCard();
    });
    mediator.on(NOTI_SHOP_ITEMS_CHANGE, [this](int) {
      fillResources();
      reloadCurrentCard();
    });
  }

  // Builds list_, finds the asked hero in it, picks a page and draws. The order matters: index_
  // must be set before the list reloads, as cells compare themselves with it, and page_ before
  // updateCurrentPage, which shows no page without one.
  void startView(const CardInfoArgs& args) override {
    showWithLayer();
    DeckProxy& decks = retrieveDeckProxy();
    if (!args.list.empty()) {
      // A list given again, as when the scene comes back after a jump away, marks the decks its heroes stand in.
      const std::vector<CardListEntry> library = decks.getCardsFromAll();
      for (const int id : args.list) {
        // An entry from the library carries the marks for the decks that the hero stands in, which
        // an entry made by entryOf does not. The library is therefore asked first.
        const auto owned = std::ranges::find_if(
            library, [id](const CardListEntry& entry) { return entry.id == id && entry.have && entry.unit; });
        if (owned != library.end()) {
          list_.push_back(*owned);
          continue;
        }
        // An opener's list holds owned heroes; one that is not owned shows in its base form.
        CardPtr card = decks.dataCardUnitByID(id);
        if (!card) card = DeckProxy::makeUnitDataByID(id);
        // An id that yields no card at all is left out, so list_ can end up shorter than the list
        // that was asked for.
        if (card) list_.push_back(entryOf(card));
      }
    } else {
      list_ = decks.getCardsFromAll(0, 0, true, true);
    }
    // The first hero is the fallback when the asked id is not in the list. With cards 2, 3, 4, 1,
    // 5 and id 4, index_ becomes 2; with id 9 it stays 0.
    index_ = 0;
    for (std::size_t i = 0; i < list_.size(); ++i) {
      if (list_[i].unit && list_[i].unit->id == args.id) {
        index_ = static_cast<int>(i);
        break;
      }
    }
    // Without heroes the scene stays open behind the message. page_ remains empty and current()
    // gives null, which the redraw methods check for.
    if (list_.empty()) {
      floatMsg(tr("CARD_NO_HERO"));
      return;
    }
    list_view_->reloadData();
    scrollToCurrent();
    // Without a requested page the gradation is tried first. If the wanted page is still locked,
    // the properties open instead; changePage has no condition for them, so some page is chosen
    // either way.
    if (!changePage(args.page.value_or(Page::GRADATION))) changePage(Page::PROPERTY);
    updateCurrentPage(false);
    // Magic cards open without a voice.
    if (const CardPtr card = current(); card && card->info && !card->isMagic()) {
      soundManager().playHeroVoice(card->info->hero_voice_1);
    }
    fillResources();
  }

  // The deck marks keep their defaults here. have is set even for a hero in its base form, since
  // the entry has a unit to show.
  static CardListEntry entryOf(const CardPtr& card) {
    return {.id = card->id, .have = true, .unit = card, .config = card->info};
  }

  // Null for an empty list or an index outside it. Callers have to check, because notifications
  // and taps can arrive while there is no card.
  CardPtr current() const {
    return index_ >= 0 && index_ < std::ssize(list_) ? list_[static_cast<std::size_t>(index_)].unit : nullptr;
  }

  // ---- The side list

  void buildList() {
    // Both callbacks read list_ and index_ at the moment of the call, so a change to either needs
    // a reload or refresh of the cells but no new source.
    list_view_->setSource(*this, {.count = [this] { return static_cast<int>(list_.size()); },
                                  .fill =
                                      [this](TableViewCell& cell, int index) {
                                        cell.hold<CardListCell>().setData(list_[static_cast<std::size_t>(index)],
                                                                          index == index_);
                                      }});
    list_view_->onCellTouched(*this, [this](TableViewCell&, int index) { selectCard(index); });
  }

  void scrollToCurrent() {
    const double view = list_view_->width();
    const double length = LIST_CELL.width * static_cast<double>(list_.size());
    // A list that fits needs no scrolling. The return also keeps the clamp below valid, whose
    // lower bound has to be under 0.
    if (length <= view) return;
    // Brings the centre of the chosen cell to the middle of the view. For a view 520 wide and ten
    // cells (1300), index 5 has its centre at 715, which gives 260 - 715 = -455. Index 0 would
    // give 195 and is held at 0; index 9 would give -975 and is held at 520 - 1300 = -780.
    const double offset = view / 2 - (LIST_CELL.width * (index_ + 1) - LIST_CELL.width / 2);
    list_view_->setContentOffset({std::clamp(offset, view - length, 0.0), 0});
  }

  void selectCard(int index) {
    if (index < 0 || index >= std::ssize(list_)) return;
    // Forgetting the last power makes the new hero's number appear at once. Otherwise showPower
    // would roll from one hero's power to the other's, as if it had been gained.
    last_ce_.reset();
    index_ = index;
    // Gains still waiting belong to the hero that was just left.
    floats_.clear();
    updateCurrentPage(false);
    fireTouched();
  }

  void refreshListCells() {
    // Only cells in view are touched. The others get their data through the fill callback when the
    // table needs them, so the scroll position need not change.
    for (TableViewCell* cell : list_view_->visibleCells()) {
      if (auto* face = cell->content<CardListCell>()) {
        face->setData(list_[static_cast<std::size_t>(cell->getIdx())], cell->getIdx() == index_);
      }
    }
  }

  // ---- Pages

  bool changePage(Page page) {
    // Choosing the open page again is no change and gives false, the same answer as a refusal. The
    // caller then skips the redraw.
    if (page_ == page) return false;
    DeckProxy& decks = retrieveDeckProxy();
    // Pages without a condition below, such as the tips, keep this verdict and open freely.
    Verdict allowed = ALLOWED;
    if (page == Page::SKILL) allowed = decks.checkCardOpenStarUp();
    if (page == Page::EXCLUSIVE) allowed = decks.checkCardOpenExclusive();
    if (page == Page::GRADATION) allowed = decks.checkCardOpenGradation();
    // A refusal returns before the tabs or page_ are touched, so the open page and the lit tab
    // still belong together.
    if (!allowedOrExplain(allowed)) return false;
    for (int tab = 1; tab <= TABS; ++tab) get<Button>(fmt::format("Button_tab{}", tab)).setSelected(tab == tabOf(page));
    // Nothing is drawn here. The caller has to follow a true result with updateCurrentPage.
    page_ = page;
    return true;
  }

  void tabClick(Page page) {
    soundManager().playEffect("button_click.mp3");
    if (changePage(page)) updateCurrentPage(true);
  }

  CardPage& pageView(Page page) {
    // This is a reference into the map, so filling it below stores the page. A new Page value
    // needs its own case in the switch, or kept would still be null when it is added to the panel.
    auto& kept = pages_[page];
    if (kept) return *kept;
    switch (page) {
      case Page::PROPERTY:
        kept = makePropertyPage(*this);
        break;
      case Page::BIOGRAPHY:
        kept = makeBiographyPage(*this);
        break;
      case Page::SKILL:
        kept = makeSkillPage();
        break;
      case Page::EXCLUSIVE:
        kept = makeExclusivePage();
        break;
      case Page::GRADATION:
        kept = makeGradationPage();
        break;
      case Page::TIPS:
        kept = makeTipsPage();
        break;
    }
    Node& content = get("Panel_content");
    content.addChild(kept);
    // The page is fitted to the panel once, when it is made. Later calls return it as it stands.
    kept->doLayerSize(content.size());
    return *kept;
  }

  void showPage(Page page, bool force) {
    const CardPtr card = current();
    if (!card) return;
    CardPage& view = pageView(page);
    view.setVisible(true);
    view.updateLayer(card, force);
    // The first skill is picked after the page has received its card. This runs each time the
    // skill page is shown through here, forced reloads included.
    if (page == Page::SKILL) selectFirstSkill(view);
    const bool exclusive = page == Page::EXCLUSIVE;
    get("Button_shop").setVisible(exclusive);
    get("Button_resolve").setVisible(exclusive);
  }

  void updateCurrentPage(bool force) {
    // Everything is hidden first, so that whichever page is shown below stands alone, also when
    // the choice moves between a hero and a magic card.
    hideAllPage();
    updateLevelRow();
    updateStarRow();
    const CardPtr card = current();
    if (!card) return;
    // A magic card leaves here: the steps below fill the hero block and the tabs' red dots, which
    // its page does without.
    if (card->isMagic()) return showMagicPage(card, force);
    get("Panel_hero").setVisible(true);
    // page_ is empty until startView has picked a page.
    if (!page_) return;
    // force decides whether a page redraws a card that it already holds. A changed tab or an
    // upgrade passes true; a newly selected hero passes false, as a different card is taken
    // anyway.
    showPage(*page_, force);
    const DeckProxy& decks = retrieveDeckProxy();
    get("Sprite_red2").setVisible(bool(decks.checkCardCanGradationUp(card->id).verdict));
    get("Sprite_red4").setVisible(bool(decks.checkCardCanUpgradeExclusive(card->id)));
    // The existence of a waking row for the hero decides whether there is an awakening to display.
    // The button then shows on the gradation page alone.
    const bool awakens = card->info && configReader().read(WAKING_INFO_CONFIG, card->info->id);
    get("Button_waking").setVisible(page_ == Page::GRADATION && awakens);
    updateHeroInfo(*card);
    // The list is refreshed as well, because an upgrade can change the red dots of its heroes and
    // a selection moves the raised cell.
    refreshListCells();
  }

  void reloadCurrentCard() { updateCurrentPage(true); }

  // A magic card has one page and no hero block: its levels are raised in the magic college.
  void showMagicPage(const CardPtr& card, bool force) {
    get("Panel_hero").setVisible(false);
    // This page stands outside pages_ because no Page value names it. hideAllPage therefore has to
    // hide it separately.
    if (!magic_page_) {
      magic_page_ = makeMagicPropertyPage();
      Node& content = get("Panel_content");
      content.addChild(magic_page_);
      magic_page_->doLayerSize(content.size());
    }
    magic_page_->setVisible(true);
    magic_page_->updateLayer(card, force);
    get("Button_waking").setVisible(false);
    refreshListCells();
  }

  // ---- The level and star rows

  void updateLevelRow() {
    const CardPtr card = current();
    if (!card) return;
    DeckProxy& decks = retrieveDeckProxy();
    const HeroLvRow* level = configReader().read(HERO_LV_CONFIG, card->level);
    // Multiplying by 100.0 first keeps the division in floating point: 7 of 9 gives 77.7 and shows
    // as 77. Rounding down means that 100 appears only when the experience really suffices. A
    // missing row or a need of zero shows 0 and avoids the division.
    const int percent = level && level->exp > 0 ? static_cast<int>(std::floor(100.0 * card->exp / level->exp)) : 0;
    get<LoadingBar>("LoadingBar_exp").setPercent(percent);
    get<Text>("Text_exp").setText(fmt::format("{}%", percent));
    const int held = retrievePlayerProxy().numberByItemID(ITEM_EXP_SCROLL_ID);
    const int needed = decks.getHeroUpNeedExpItemNumber(card->id);
    utils::setHeldNeeded(get<Text>("Text_scroll"), held, needed);
    const Verdict verdict = decks.checkHeroUpgrade(card->id);
    Button& button = get<Button>("Button_upgrade");
    utils::setBtnFireAnim(button, bool(verdict));
    // Both are needed for the glow: a full bar alone can still be refused, and a permitted upgrade
    // may have a bar that is not yet full.
    setBarFull(get("LoadingBar_exp"), exp_full_, verdict && percent >= 100);
    // Only this refusal counts as the top level and disables the button. After other refusals it
    // stays live, so that a tap can tell the player the reason.
    const bool at_top = verdict.is("CARD_LEVEL_ERROR");
    button.setEnabled(!at_top);
    button.setBright(!at_top);
    get<Text>("Text_upgrade").setText(tr(at_top ? "CARD_LEVEL_TOP" : "CARD_LEVEL_UP"));
  }

  void updateStarRow() {
    const CardPtr card = current();
    if (!card) return;
    DeckProxy& decks = retrieveDeckProxy();
    const int held = decks.cardRes(card->id);
    const int need = decks.heroStarUpNeedRes(*card, card->star);
    get<Text>("Text_piece").setText(fmt::format("{}/{}", held, need));
    // The bar stops at 100 while the text keeps the true numbers: 30 held of 20 needed reads 30/20
    // over a full bar. A need of zero leaves the bar empty.
    const double percent = need > 0 ? std::min(100.0, 100.0 * held / need) : 0;
    get<LoadingBar>("LoadingBar_piece").setPercent(percent);
    const Verdict verdict = decks.checkHeroUpStar(card->id);
    Button& button = get<Button>("Button_star");
    utils::setBtnFireAnim(button, bool(verdict));
    setBarFull(get("LoadingBar_piece"), piece_full_, verdict && percent >= 100);
    // As with the level, one particular refusal stands for the top and disables the button.
    const bool at_top = verdict.is("CARD_STAR_ERROR");
    button.setEnabled(!at_top);
    button.setBright(!at_top);
    // When material is short, the button is labelled for the universal piece instead of the
    // star-up, yet it remains the same button with the same action.
    get<Text>("Text_star").setText(tr(verdict.is("CARD_STAR_UP_MATERIAL_NOT_ENOUGH") ? "UNIVERSAL_PIECE" : "STAR_UP"));
  }

  // A full bar whose upgrade can be bought breathes.
  static void setBarFull(Node& bar, TimelineNode*& effect, bool on) {
    // The caller's pointer remembers whether the effect is running, and each bar has its own. A
    // call that changes nothing falls through both branches, so a redraw does not restart the
    // animation.
    if (on && !effect) {
      effect = &TimelineNode::create(bar, bar.size().center(), BAR_FULL_EFFECT);
      effect->play("action", true);
    } else if (!on && effect) {
      effect->removeFromParent();
      effect = nullptr;
    }
  }

  void upgradeClick() {
    // Only a refusal is handled here. The redraw after a success comes through NOTI_CARD_LEVEL_UP,
    // and for a star through NOTI_CARD_STAR_UP.
    if (const CardPtr card = current()) floatRefusal(retrieveDeckProxy().heroUpgrade(card->id));
  }

  void starClick() {
    if (const CardPtr card = current()) floatRefusal(retrieveDeckProxy().heroUpStar(card->id));
  }

  static void floatRefusal(const Verdict& verdict) {
    // A refusal without text stays silent, so no empty message pops up.
    if (!verdict && !verdict.text().empty()) sendNotification(NOTI_MESSAGE_SHOW, verdict.text());
  }

  static void fetchItem(int item_id) {
    const int held = retrievePlayerProxy().numberByItemID(item_id);
    retrieveItemManagerProxy().tryFetchItem(item_id, 0, ItemArgs{item_id, held, 0});
  }

  void addPieceClick() {
    const CardPtr card = current();
    // Without a card, or for a card with no upgrade row, the tap does nothing.
    const CardUpgradeRow* row = card ? configReader().read(CARD_UPGRADE_CONFIG, card->id) : nullptr;
    if (row) fetchItem(row->piece_resource[0]);
  }

  // ---- The hero

  void updateHeroInfo(const UnitData& card) {
    const UnitInfoRow* info = card.info;
    if (!info) return;
    // The clamp makes sure that a picture from 1 to 6 is named: race 0 takes icon 1 and race 9
    // takes icon 6.
    get<Image>("Sprite_race").setImage(fmt::format("s_common_race_icon_{}.png", std::clamp(info->race, 1, 6)));
    get<Text>("Text_name").setText(info->name);
    get<Text>("Text_level").setText(fmt::format("Lv.{}", card.level));
    if (const auto grade = gradationColor(card.gradation_lv)) {
      Text& gradation = get<Text>("Text_gradation");
      gradation.setText(grade->name);
      gradation.setTextColor(grade->color);
    }
    // The rarity is the card's own, whatever its gradation.
    get<Image>("Sprite_rare").setImage(fmt::format("s_card_rare{}.png", std::clamp(info->quality, 1, 4)));
    utils::setStar(*this, "Sprite_star", card.star, 5,
                   {.empty = "s_common2_star_super1.png",
                    .middle = "s_common2_star_super2.png",
                    .top = "s_common2_star_super3.png"});
    updateStarHint(card);
    const std::vector<SkillData>& skills = card.skills.skill_list;
    // The strip describes the second skill in the list. With fewer than two skills, or no data for
    // the second, both texts are emptied so that the previous hero's do not remain.
    const SkillData* ultimate = skills.size() > 1 && skills[1].data ? &skills[1] : nullptr;
    get<Text>("Text_skill_name").setText(ultimate ? ultimate->data->name : "");
    get<Text>("Text_skill_des").setText(ultimate ? ultimate->data->description : "");
    showPower(card.combat_effectiveness);
    Node& portrait = get("Node_portrait");
    portrait.removeAllChildren();
    if (auto picture = utils::newSprite(info->icon_res + "_big", ART_TYPE::HERO_ICON_BIG)) {
      picture->setName("Sprite_portrait");
      picture->setAnchor({0.5, 0});
      // The anchor at the bottom centre is set before this, so a figure that shrinks does so
      // towards its feet and keeps standing on the base.
      fitUnderInfo(portrait, *picture);
      portrait.addChild(picture);
    }
  }

  // A tall figure shrinks to stand between its base and the star row, which it would otherwise hide.
  void fitUnderInfo(const Node& portrait, Node& picture) {
    // The free height runs from the portrait's base up to the lower edge of the info panel, so
    // both positions have to be in the same coordinates. With the panel at 500 and the base at 100
    // there is room for 400, and a figure 800 high is scaled by 0.5. Smaller figures are not
    // enlarged, and a room of zero or less changes nothing.
    const double room = get("Panel_info").boundingBox().y - portrait.position().y;
    const double height = picture.size().height;
    if (height > room && room > 0) picture.setScale(room / height);
  }

  // The star that a star-up would light next glows while one can be bought.
  void updateStarHint(const UnitData& card) {
    // The old hint is removed on every call, since the next star may be another one or may no
    // longer be affordable.
    if (star_hint_) star_hint_->removeFromParent();
    star_hint_ = nullptr;
    if (!retrieveDeckProxy().checkHeroUpStar(card.id)) return;
    // Five places serve higher star counts in rounds, so the next place is counted modulo 5: star
    // 0 lights place 1, star 4 gives 0 and thus place 5, star 5 starts again at place 1, and star
    // 7 lights place 3.
    const int next = (card.star + 1) % STAR_SLOTS;
    Node& star = get(fmt::format("Sprite_star{}", next == 0 ? STAR_SLOTS : next));
    TimelineNode& hint = TimelineNode::create(star, star.center(), "Effect/UItexiao/shengxing.csb");
    hint.play("action", true);
    star_hint_ = &hint;
  }

  void showPower(int power) {
    Text& text = get<Text>("Text_ce");
    // The number rolls only when an earlier power of the same hero is known and differs: 1200
    // followed by 1350 counts up, while the first display and an unchanged power are set directly.
    if (last_ce_ && *last_ce_ != power) {
      utils::makeUpdateScrollText(
          text,
          {.from = static_cast<double>(*last_ce_), .to = static_cast<double>(power), .frames = 60, .least_step = 2});
    } else {
      text.setText(std::to_string(power));
    }
    // Stored last, because the comparison and the start of the roll above still need the old
    // value.
    last_ce_ = power;
  }

  void toggleSkillStrip() {
    Node& panel = get("Panel_skill");
    Text& description = get<Text>("Text_skill_des");
    // The visibility of the description is itself the state of the strip; no separate flag has to
    // be kept in step.
    const bool expand = !description.isVisible();
    description.setVisible(expand);
    get("Text_skill_more").setVisible(!expand);
    // Expanded, the panel grows by the height of the text and a gap of 4: a text 60 high gives 40
    // + 4 + 60 = 104. Closed, it returns to 40.
    panel.setSize(
        {panel.width(), expand ? SKILL_STRIP_HEIGHT + 4 + description.textSize().height : SKILL_STRIP_HEIGHT});
  }

  // ---- Floats and effects

  void queueFloats(const UnitDataParam& old, const UnitData& unit) { floats_.queue(get("Node_float"), old, unit); }

  void onRuneChanged(const RuneChange& change) {
    // contains is asked before the lookup because operator[] would insert a null page, which
    // hideAllPage would then dereference.
    if (page_ == Page::GRADATION && change.flags && pages_.contains(Page::GRADATION)) {
      playRuneUpEffect(*pages_[Page::GRADATION], *change.flags);
    }
    // The gains float on whichever page is open, unlike the effect on the runes.
    if (change.old && change.unit_data) queueFloats(*change.old, *change.unit_data);
    soundManager().playEffect("rune_up.mp3");
  }

  // ---- Resources

  void fillResources() { strip_->refresh(); }

  void refreshSoon() {
    // The first call starts the delay and later ones are absorbed by it: changes at 0, 0.05 and
    // 0.15 seconds lead to one redraw at 0.2.
    if (refresh_pending_) return;
    refresh_pending_ = true;
    after(PLAYER_REFRESH_DELAY, [this] {
      // Cleared before the redraw, so that a change reported during it can schedule another and is
      // not lost.
      refresh_pending_ = false;
      fillResources();
      reloadCurrentCard();
    });
  }

  // Its order is the order of the cells, and index_ points into it. Whoever replaces the list has
  // to set index_ again and reload the view.
  std::vector<CardListEntry> list_;
  int index_ = 0;
  // Empty until startView succeeds in choosing a page, so the first changePage never counts as a
  // repeat.
  std::optional<Page> page_;
  std::map<Page, std::shared_ptr<CardPage>> pages_;
  Bound<TableView> list_view_{this, "TableView_list"};
  PropertyFloats floats_;
  // The power last shown for the current hero. Empty means that the next value is set without
  // rolling.
  std::optional<int> last_ce_;
  std::shared_ptr<CardPage> magic_page_;
  // This and the two effect pointers below do not own their nodes, which belong to the node tree.
  // They must be set to null whenever the node is removed.
  Node* star_hint_ = nullptr;
  TimelineNode* exp_full_ = nullptr;
  TimelineNode* piece_full_ = nullptr;
  Bound<CurrencyStrip> strip_{this, "Node_Currencies"};
  bool refresh_pending_ = false;
};

}  // namespace

void registerCardInfoScene(ViewRegistry& views) {
  // These arguments carry a list of ids, so startView looks up each of them and does not load the
  // whole collection.
  views.add<CardInfoScene>(CARD_INFO_SCENE, [] {
    return CardInfoArgs{.page = CardInfoPage::PROPERTY, .list = {2, 3, 4, 1, 5}};
  });
}

}  // namespace tarvo::card
