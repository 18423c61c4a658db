// Card packs shown card by card: the player turns each card over, then takes them or buys another pack.
#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/tables/draw_card_info_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/magic_data_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/action.h"
#include "engine/widgets/table_cell.h"
#include "models/deck/deck_proxy.h"
#include "models/player/player_proxy.h"
#include "models/pub/notifications.h"
#include "models/pub/routes.h"
#include "ui/lists/focus_scroll_view.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/card/simple_card_cell.h"
#include "views/pub/pub_views.h"

namespace tarvo::pub {
namespace {

using namespace NotificationName;

// Compared with a strict greater-than: quality 3 does not shake the screen, quality 4 does.
constexpr int SHAKING_QUALITY = 3;
constexpr std::string_view CELL_NAME = "cell_name";

// The state of one card, kept apart from the cell that shows it. A carousel cell can be filled
// again, so is_open here is what remembers that the card was turned. The config pointer is not
// owned and is null when the card has no unit row.
struct PackCard {
  int id = 0;
  int item_id = 0;
  const UnitInfoRow* config = nullptr;
  bool is_open = false;
};

const UnitInfoRow* unitRowOfCard(int id) {
  const ConfigReader& config = configReader();
  // Heroes are looked up before magic cards. Once a hero row is found its unit row is the answer,
  // even if that is null; the magic table is not tried then.
  if (const HeroDataRow* hero = config.read(HERO_DATA_CONFIG, id)) return config.read(UNIT_INFO_CONFIG, hero->unit_id);
  if (const MagicDataRow* magic = config.read(MAGIC_DATA_CONFIG, id)) {
    return config.read(UNIT_INFO_CONFIG, magic->unit_id);
  }
  return nullptr;
}

// Keeps the order of the draw, so an index into the result is also the index of the drawn card,
// and each card starts face down.
std::vector<PackCard> packCards(const std::vector<DrawnCard>& drawn) {
  std::vector<PackCard> cards;
  for (const DrawnCard& card : drawn) cards.push_back({card.id, card.item_id, unitRowOfCard(card.id)});
  return cards;
}

// A card without a unit row counts as quality 1, which neither shakes the screen nor gets a light.
int qualityOf(const PackCard& card) { return card.config ? card.config->quality : 1; }

// One card of a pack, face down until it is turned.
class PubPackCardCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "pub/PubCardPackLayer_2.csb"};

  // Sets the cell up from scratch, as it may have shown another card before: the old face and
  // light go, then either the back or the open face is shown.
  void setData(const PackCard& card) {
    card_ = card;
    get("Node_card").removeAllChildren();
    // The light was a child of Node_card and has just been removed with the other children, so the
    // pointer must not outlive it.
    light_ = nullptr;
    get("Image_card").setVisible(!card.is_open);
    // A card that was turned earlier shows its face at once, without the opening animation.
    if (card.is_open) showCard(true);
  }

  void setClickCallFunc(std::function<void()> func) { on_click_ = std::move(func); }
  void click() {
    // Taps are dropped while the opening animation runs, so it cannot be started again halfway.
    if (!playing_ && on_click_) on_click_();
  }

  void playOpenCardAnim(std::function<void()> after) {
    playing_ = true;
    timeline().play("action", *this, [this, after = std::move(after)] {
      // Cleared before the callback runs, so whatever the callback does already finds the cell
      // ready for clicks.
      playing_ = false;
      if (after) after();
    });
  }

  // Plays a separate animation node on top of the cell's own timeline. An empty callback is
  // allowed, which okClick uses for the cells after the first.
  void playExitAnim(std::function<void()> after) {
    TimelineNode& exit = TimelineNode::create(*this, center(), "pub/PubCardExitAnim.csb");
    exit.play("action", false, *this, [after = std::move(after)](TimelineNode&) {
      if (after) after();
    });
  }

 protected:
  void onCreate() override {
    setAnchor({0.5, 0.5});
    // The face appears in the middle of the opening animation, at its "showcard" event, and not
    // when playOpenCardAnim starts.
    timeline().onEvent("showcard", *this, [this] { showCard(false); });
  }

 private:
  void showCard(bool set_up_open) {
    get("Image_card").setVisible(false);
    Node& place = get("Node_card");
    // A card without a unit row gets no face. If a face is already there, a repeated event does
    // not stack a second one on it.
    if (!card_.config || !place.children().empty()) return;
    const int quality = qualityOf(card_);
    auto& face = place.add<card::SimpleCardCell>();
    face.setAnchor({0.5, 0.5});
    // The fourth argument is one less than the quality but not below 0: quality 3 gives 2, while 1
    // and 0 both give 0.
    face._updateCard(card_.id, *card_.config, 1, std::max(quality - 1, 0), std::clamp(quality, 0, RARE_QUALITY), 0);
    face.get("Sprite_red").setVisible(false);
    // Only quality 2 and above has a light, so light_ stays null for common cards.
    if (quality <= 1) return;
    light_ = &TimelineNode::create(place, {}, "pub/PubCardPackLayer_3.csb");
    // Only a card set up already open has its light moved behind the face; during the opening
    // animation the light keeps the default order.
    if (set_up_open) light_->setZOrder(-1);
    light_->play(fmt::format("anim_q{}", quality), true);
  }

  PackCard card_;
  std::function<void()> on_click_;
  TimelineNode* light_ = nullptr;
  bool playing_ = false;
};

// Describes a pack screen: cards is the most it shows, and type is the draw type used for the
// price and for buying again.
struct PackShape {
  int cards;
  // Used by the carousel screens: cells before this index stay hidden until their "show" event,
  // the later ones are marked as shown from the start.
  int visible;
  int type;
};

// What the three pack screens share: the buttons, the price, turning a card, and leaving.
class PackLayerBase : public View<PubPackArgs> {
 protected:
  virtual PackShape shape() const = 0;
  // Must call visit before it returns, because okClick passes a lambda that refers to a local
  // variable.
  virtual void forEachCell(const std::function<void(PubPackCardCell&)>& visit) = 0;
  // Tells againClick whether the cards play their exit animation before the next pack is bought.
  virtual bool exitsBeforeBuying() const { return true; }

  void onCreate() override {
    onTap("Button_ok", [this] { okClick(); });
    onTap("Button_again", [this] { againClick(); });
    // This is also how the screen goes away after buying again: againClick does not close it, the
    // notification of the opened draw does.
    mediator("PubOpenPackMediator").on(NOTI_PUB_OPEN_CARD, [this] { close(); });
  }

  // Must run before anything else in startView that reads cards_, since it replaces the cards of
  // the pack and hides the buttons until the cards are turned.
  void prepare(const PubPackArgs& args) {
    cards_ = packCards(args.cards);
    // Only ever shortens the list: on a screen for ten, 12 cards become 10 and 4 stay 4.
    cards_.resize(std::min<std::size_t>(cards_.size(), static_cast<std::size_t>(shape().cards)));
    get<Text>("Text_fee").setText(drawPrice(shape().type).amount);
    get("Button_ok").setVisible(false);
    get("Button_again").setVisible(false);
  }

  // Turns a card; a rare one shakes the screen. Once all are turned the buttons come.
  void openCard(PubPackCardCell& cell, int index, std::function<void()> after) {
    PackCard& card = cards_[static_cast<std::size_t>(index)];
    // Set before the animation starts, so a second tap on the card is refused and a cell filled
    // again meanwhile already shows the face.
    card.is_open = true;
    if (qualityOf(card) > SHAKING_QUALITY) shake();
    // The id is copied into the callback because it runs later, when the animation is over. There
    // the caller's step comes first, then the check for the buttons, and last the screen of a new
    // card, which would cover them.
    cell.playOpenCardAnim([this, id = card.id, after = std::move(after)] {
      if (after) after();
      if (std::ranges::all_of(cards_, &PackCard::is_open)) {
        get("Button_ok").setVisible(true);
        get("Button_again").setVisible(true);
      }
      if (retrieveDeckProxy().hasActivate(id)) retrieveDeckProxy().displayNewCardLayer(id);
    });
  }

  void shake() {
    using namespace action;
    static constexpr int SHAKE_TAG = 7;
    Node& root = *getResourceNode();
    // The tag identifies a shake in progress. It is left to finish and no second one is added to
    // it.
    if (root.hasAction(SHAKE_TAG)) return;
    std::vector<Action> steps;
    // The steps are relative and add up to zero on both axes (-8+8-2+4-2 and 0+6-6+4-4), so the
    // root ends where it began. Five steps of 0.05 make a quarter of a second; a changed step must
    // keep the sums at zero.
    for (const Vec2 step : {Vec2{-8, 0}, Vec2{8, 6}, Vec2{-2, -6}, Vec2{4, 4}, Vec2{-2, -4}}) {
      steps.push_back(moveBy(0.05, step));
    }
    root.runAction(sequence(std::move(steps)), SHAKE_TAG);
  }

  void okClick() {
    bool first = true;
    // Each cell plays its exit, but only the first one visited carries the callback, so the screen
    // closes and the notification goes out once.
    forEachCell([this, &first](PubPackCardCell& cell) {
      cell.playExitAnim(first ? std::function<void()>([this] {
        close();
        sendNotification(NOTI_PUB_OPEN_CARD_END);
      })
                              : std::function<void()>());
      first = false;
    });
    // No cell was visited, so no animation will call back and the screen has to be closed here.
    if (first) {
      close();
      sendNotification(NOTI_PUB_OPEN_CARD_END);
    }
  }

  void againClick() {
    const DrawPrice price = drawPrice(shape().type);
    // Only decides whether the cards leave; the purchase is requested in either case. A holding
    // equal to the price is enough: 100 held for a price of 100 counts as affordable.
    const bool affordable = price.amount <= retrievePlayerProxy().numberByItemID(price.item_id);
    if (affordable && exitsBeforeBuying()) forEachCell([](PubPackCardCell& cell) { cell.playExitAnim({}); });
    buyDrawAgain(shape().type);
  }

  std::vector<PackCard> cards_;
};

// Ten cards, six in view, on a carousel whose middle card is the one a tap turns.
class PubOpenPackLayer : public PackLayerBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "pub/PubOpenPack10.csb", .full_screen = true};

 protected:
  PackShape shape() const override { return {10, 6, 3}; }

  void onCreate() override {
    PackLayerBase::onCreate();
    carousel_ = &get("Panel_tab").add<FocusScrollView>(get("Panel_tab").size(), 2.0);
    carousel_->setClipsChildren(false);
    // Before startView has filled cards_ this is false for any index, so the carousel has nothing
    // to fill.
    carousel_->setSource(*this, {.has = [this](int index) { return index >= 0 && index < std::ssize(cards_); },
                                 .fill = [this](TableViewCell& cell, int index) { fill(cell, index); }});
    carousel_->onCellLook(*this, [](TableViewCell& cell, double ratio, bool positive) { look(cell, ratio, positive); });
    // A tap goes through the cell's click(), which refuses it during the opening animation, and
    // from there to clickCell.
    carousel_->onClickCell(*this, [](TableViewCell& cell, int) {
      if (auto* card = cell.content<PubPackCardCell>()) card->click();
    });
    timeline().onAnyEvent(*this, [this](const std::string& event) {
      // The number follows the four letters: "show4" gives 4. A name without digits gives 0, which
      // showCell ignores.
      if (event.starts_with("show")) showCell(std::atoi(event.c_str() + 4));
    });
  }

  void startView(const PubPackArgs& args) override {
    prepare(args);
    showWithLayer();
    timeline().play("action", *this, [this] { touch_on_ = true; });
    // Cards cannot be touched until the entry animation has ended.
    touch_on_ = false;
    shown_.assign(cards_.size(), false);
    // With ten cards and six visible, cells 0 to 5 wait for their events while 6 to 9 are marked
    // as shown here. Nobody needs to see those enter, as they lie beyond the first view.
    for (std::size_t index = static_cast<std::size_t>(shape().visible); index < shown_.size(); ++index) {
      shown_[index] = true;
    }
    // Starts on the third card, or on the last one if there are fewer: 10 cards give index 2, 2
    // cards give 1, none gives 0. It comes after shown_ is set because fill reads it.
    carousel_->reloadView(std::min(2, std::max(0, static_cast<int>(cards_.size()) - 1)));
  }

  void forEachCell(const std::function<void(PubPackCardCell&)>& visit) override {
    forEachHolder([&](TableViewCell& cell) {
      if (auto* card = cell.content<PubPackCardCell>()) visit(*card);
    });
  }

 private:
  void forEachHolder(const std::function<void(TableViewCell&)>& visit) {
    for (int index = 0; index < std::ssize(cards_); ++index) {
      // The carousel may have no cell for an index at the moment; such cards are skipped, so
      // visitors see only the cells that exist.
      if (TableViewCell* cell = carousel_->cellAtIndex(index)) visit(*cell);
    }
  }

  void fill(TableViewCell& cell, int index) {
    auto& card = cell.hold<PubPackCardCell>();
    card.setName(std::string(CELL_NAME));
    card.setData(cards_[static_cast<std::size_t>(index)]);
    // Set again on each fill, so the click carries the index that the cell stands for now.
    card.setClickCallFunc([this, &cell, index] { clickCell(cell, index); });
    cell.setVisible(index < std::ssize(shown_) && shown_[static_cast<std::size_t>(index)]);
  }

  void showCell(int k) {
    if (k < 1 || k > std::ssize(shown_)) return;
    // Recorded even when the index has no cell yet; fill then makes the cell visible when it is
    // created.
    shown_[static_cast<std::size_t>(k - 1)] = true;
    if (TableViewCell* cell = carousel_->cellAtIndex(k - 1)) cell->setVisible(true);
  }

  static void look(TableViewCell& cell, double ratio, bool positive) {
    const double d = std::clamp(ratio, 0.0, 1.0);
    // The cell shrinks with its ratio from full size to 0.6: ratio 0 gives 1.0, 0.5 gives 0.8, and
    // 1 or more gives 0.6.
    cell.setScale((1 - d) * 0.4 + 0.6);
    if (auto* card = cell.content<PubPackCardCell>()) {
      // The card is also shifted within its cell, to the side given by positive. The shift grows
      // with the ratio and stops at 48: 0.2 gives 24, and from 0.4 on it stays 48.
      card->setPositionX(cell.width() / 2 + (positive ? 1 : -1) * std::min(120 * d, 120 * 0.4));
    }
  }

  void clickCell(TableViewCell& cell, int index) {
    if (!touch_on_) return;
    auto* card = cell.content<PubPackCardCell>();
    // A tap on a card at the side only brings it to the middle; it takes another tap to turn it.
    if (index != carousel_->getCurrentCellIndex()) return carousel_->scrollToIndex(index, 0.3);
    // The middle card turns only once it has come to rest there.
    const Vec2 middle = carousel_->toLocal(cell.toWorld({cell.width() / 2, cell.height() / 2}));
    if (std::abs(middle.x - carousel_->width() / 2) > 1) return;
    if (!card || cards_[static_cast<std::size_t>(index)].is_open) return;
    // Blocks taps on the whole carousel until the callback of openCard, so one card turns at a
    // time.
    touch_on_ = false;
    openCard(*card, index, [this] { touch_on_ = true; });
  }

  FocusScrollView* carousel_ = nullptr;
  bool touch_on_ = false;
  std::vector<bool> shown_;
};

// The five-card pack differs only in its layout and shape; the carousel, the reveal and the
// turning are inherited.
class PubOpenPackLayer5 final : public PubOpenPackLayer {
 public:
  static constexpr ViewTraits TRAITS{.layout = "pub/PubOpenPack5.csb", .full_screen = true};

 protected:
  // All five cards are within the visible count, so each one waits for its own "show" event.
  PackShape shape() const override { return {5, 5, 2}; }
};

// Two cards in fixed places.
class PubOpenPackLayer2 final : public PackLayerBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "pub/PubOpenPack2.csb", .full_screen = true};

 protected:
  PackShape shape() const override { return {2, 2, 1}; }
  bool exitsBeforeBuying() const override { return false; }

  void onCreate() override {
    PackLayerBase::onCreate();
    // The two cells are built once and stay for the life of the screen; cards are put into them
    // later by the timeline events.
    for (int k = 1; k <= 2; ++k) {
      Node& place = get(fmt::format("Node_card{}", k));
      PubPackCardCell& cell = place.add<PubPackCardCell>();
      cell.setPosition(place.center());
      cells_[static_cast<std::size_t>(k - 1)] = &cell;
      cell.setClickCallFunc([this, k] { clickCard(k - 1); });
      // The tap on the place is passed through the cell's click(), so the check for a running
      // animation applies here too.
      onTap(place.name(), [&cell] { cell.click(); });
    }
    timeline().onAnyEvent(*this, [this](const std::string& event) {
      if (!event.starts_with("show")) return;
      const int index = std::atoi(event.c_str() + 4) - 1;
      // "show2" gives index 1. The range check drops names without a number, which give -1, and
      // places for which the pack has no card.
      if (index >= 0 && index < std::ssize(cards_)) cells_[static_cast<std::size_t>(index)]->setData(cards_[index]);
    });
  }

  void startView(const PubPackArgs& args) override {
    prepare(args);
    showWithLayer();
    timeline().play("action");
  }

  void forEachCell(const std::function<void(PubPackCardCell&)>& visit) override {
    // Visits both cells even if the pack brought fewer cards, so okClick always finds one to carry
    // its callback.
    for (PubPackCardCell* cell : cells_) visit(*cell);
  }

 private:
  void clickCard(int index) {
    if (index >= std::ssize(cards_) || cards_[static_cast<std::size_t>(index)].is_open) return;
    // No callback is given, as nothing is locked here: the other card can be tapped while this one
    // is still turning.
    openCard(*cells_[static_cast<std::size_t>(index)], index, {});
  }

  std::array<PubPackCardCell*, 2> cells_{};
};

// The offer of a pack: what it holds and what it costs.
class PubCardPackLayer final : public DialogView<PubOfferArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "pub/PubCardPackLayer.csb"};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_close"});
    onTap("Button_buy", [this] { buyClick(); });
    // The pack screens send this from okClick when the player leaves them, and the offer then goes
    // as well.
    mediator("PubCardPackMediator").on(NOTI_PUB_OPEN_CARD_END, [this] { closeWhenOpened(); });
  }

  void startView(const PubOfferArgs& args) override {
    // Stored before the row is looked up, since buyClick uses it and the early return below must
    // not leave an older pack here.
    pack_ = args.pack;
    showWithLayer();
    const DrawCardInfoRow* row = configReader().read(DRAW_CARD_CONFIG, pack_);
    get("Panel_content").setVisible(row != nullptr);
    if (!row) return logWarn("not found draw card config:{}", pack_);
    get<Text>("Text_name").setText(args.name);
    get<Text>("Text_price").setText(row->num);
    get<Text>("Text_count").setText(fmt::format("X {}", row->card_num));
    showQualityCounts(*row);
    const std::string animation = fmt::format("pack{}", pack_);
    // Pack 1002 looks for "pack1002"; a pack without an animation of its own is simply shown
    // still.
    if (timeline().animation(animation)) timeline().play(animation, true);
  }

  // Elite, epic and legendary, each count that is not 0 on the next free line from the top.
  void showQualityCounts(const DrawCardInfoRow& row) {
    // Counts of 0, 2 and 1 put quality 3 with "x 2" on the first line and quality 4 with "x 1" on
    // the second, and the third line is hidden.
    const std::pair<int, int> counts[] = {{2, row.jingying_num}, {3, row.shishi_num}, {4, row.chuanshuo_num}};
    int line = 0;
    for (const auto& [quality, count] : counts) {
      if (count <= 0) continue;
      const std::string place = fmt::format("Node_quality{}", ++line);
      get(place).setVisible(true);
      get<Image>(place + ":Sprite_quality").setImage(fmt::format("s_card_rare{}.png", quality));
      get<Text>(place + ":Text_num").setText(fmt::format("x {}", count));
    }
    while (line < 3) get(fmt::format("Node_quality{}", ++line)).setVisible(false);
  }

  void buyClick() { buyDrawAgain(pack_); }

  int pack_ = 1;
};

// The count must not exceed the ten ids listed here, or the loop would read past the end of the
// array.
PubPackArgs samplePack(int count) {
  PubPackArgs args;
  const int ids[] = {1, 2, 3, 4, 5, 1001, 1002, 6, 7, 8};
  for (int k = 0; k < count; ++k) args.cards.push_back({.id = ids[k]});
  return args;
}

}  // namespace

// Each pack screen gets a sample of as many cards as its shape allows.
void registerPackLayers(ViewRegistry& views) {
  views.add<PubOpenPackLayer>(PUB_OPEN_PACK_LAYER10, [] { return samplePack(10); });
  views.add<PubOpenPackLayer5>(PUB_OPEN_PACK_LAYER5, [] { return samplePack(5); });
  views.add<PubOpenPackLayer2>(PUB_OPEN_PACK_LAYER2, [] { return samplePack(2); });
  views.add<PubCardPackLayer>(PUB_CARD_PACK_LAYER, [] { return PubOfferArgs{.pack = 1002, .name = "Hero pack"}; });
}

}  // namespace tarvo::pub
