// A temple draw's result: the main reward revealed as a card or as an item with how it fills the player's stock, then
// the extras one by one. A card shows the new-card display, or the spare card's pieces, as it is revealed.
#include <algorithm>

#include "base/log.h"
#include "base/numbers.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/card_upgrade_config.h"
#include "config/tables/item_info_config.h"
#include "config/tables/param_base_config.h"
#include "engine/widgets/loading_bar.h"
#include "engine/widgets/text.h"
#include "frame/sound_manager.h"
#include "models/bag/bag_proxy.h"
#include "models/building/building_proxy.h"
#include "models/deck/deck_proxy.h"
#include "models/legendary_temple/routes.h"
#include "models/player/player_proxy.h"
#include "ui/cards/deck_cell.h"
#include "ui/items/chest_open_layer.h"
#include "ui/items/item_cell.h"
#include "ui/items/item_lists.h"
#include "ui/text_effects.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/legendary_temple/legendary_temple_views.h"

namespace tarvo::legendary_temple {
namespace {

constexpr Size EXTRA_CELL{140, 150};
constexpr int ROLL_FRAMES = 15;
constexpr double CARD_SCALE = 0.8;
constexpr int NAME_FONT_SIZE = 20;
constexpr std::string_view NAME_LABEL = "Text_item_name";

// An item without a config is neither card nor piece. A true result therefore also means that
// item.config may be read unchecked, which revealCard and buildMain rely on.
bool isCard(const BagItemVO& item) {
  return item.config &&
         (item.config->item_type == ITEM_TYPE_CARDS || item.config->item_type == ITEM_TYPE_BINDING_CARDS);
}
bool isPiece(const BagItemVO& item) {
  return item.config &&
         (item.config->item_type == ITEM_TYPE_PIECE || item.config->item_type == ITEM_TYPE_BINDING_PIECE);
}

// A card new to the player opens the new-card display; one already owned shows what its spare copies became.
void revealCard(const BagItemVO& item, Callback<> done, std::optional<NewCardOrigin> origin = std::nullopt) {
  // The config is read unchecked, so the caller must have tested the item with isCard first.
  const int card_id = item.config->value1;
  DeckProxy& deck = retrieveDeckProxy();
  if (deck.hasActivate(card_id)) return deck.displayNewCardLayer(card_id, std::move(done), origin);
  // The id is repeated once per copy: a count of 3 gives three entries, while a count of 0 or less
  // still gives one.
  retrieveBagProxy().displayItems(std::vector<int>(static_cast<std::size_t>(std::max(item.count, 1)), item.item_id),
                                  std::move(done));
}

// The card form of the main reward. LTResultLayer fills it with setHeroID and then calls play,
// whose on_end carries the sequence on to the card's reveal and the extras.
class LTDrawCardNode final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "legendary_temple/LTDrawCardNode.csb"};

  void setHeroID(int hero_id) {
    Node& holder = get("Node_card");
    // Emptied first, so that a second call replaces the face instead of stacking another on it.
    holder.removeAllChildren();
    const CardPtr card = DeckProxy::makeUnitDataByID(hero_id);
    // The holder then stays empty, but play still works, so an unknown id doesn't keep the layer
    // from reaching its extras.
    if (!card) return logWarn("no card to show for hero {}", hero_id);
    auto& face = holder.add<DeckCell>();
    face.setScale(CARD_SCALE);
    face.updateViewByUnit(card);
    face.setStarVisiable(true);
  }

  // Two actions run in a chain: the end of "action1" starts the sound and "action2", and the end
  // of "action2" calls on_end. The first frame is held until the deferred start, so the node
  // doesn't show a later pose in between.
  void play(Callback<> on_end) {
    soundManager().preloadSound("dianta.mp3");
    timeline().gotoFrameAndPause(0);
    after(0, [this, on_end = std::move(on_end)] {
      timeline().play("action1", *this, [this, on_end] {
        soundManager().playEffect("dianta.mp3");
        timeline().play("action2", *this, [on_end] { on_end(); });
      });
    });
  }
};

// The item form of the main reward. The stock already contains the reward when this is shown, so
// setData works out the earlier amount, shows that, and lets play roll the number and the bar up
// to the present one.
class LTDrawItemNode final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "legendary_temple/LTDrawItemNode.csb"};

  void setData(const BagItemVO& item) {
    item_ = item;
    ItemAnimationCell& cell = utils::setItemCell(get("Node_item"), item);
    cell.get("Text_Count").setVisible(false);
    get<Text>("Text_name").setText(item.config ? item.config->item_name : "");
    get<Text>("Text_num").setText(fmt::format("x{}", item.count));
    // The order matters: measure sets progress_, target_ and before_, which show reads.
    measure();
    show(before_);
  }

  void play(Callback<> on_end) {
    // Registered before the action starts, so that its "show" event finds the handler. The roll
    // begins at that event and not at the start of the action; on_end waits for the action alone,
    // not for the roll.
    timeline().onEvent("show", *this, [this] {
      if (!progress_) return;
      utils::makeUpdateScrollText(get<Text>("Text_progress"),
                                  {.from = static_cast<double>(before_),
                                   .to = static_cast<double>(after_),
                                   .frames = ROLL_FRAMES,
                                   .quantum = 1.0,
                                   .on_step = [this](double value) { show(static_cast<int>(value)); }});
    });
    timeline().play("action", *this, [on_end = std::move(on_end)] { on_end(); });
  }

 private:
  // The target, and the stock before and after the reward, as the kind of item asks.
  void measure() {
    // Set afresh here, and cleared again only when a piece has no upgrade row; show and the roll
    // then do nothing.
    progress_ = true;
    target_ = 0;
    bool up = false;
    const DeckProxy& deck = retrieveDeckProxy();
    std::string up_text;
    // Three cases follow. Pieces of a card in the deck count toward its next star, pieces of a
    // card not there count toward activating it, and everything else is measured against a
    // capacity.
    if (isPiece(item_) && item_.config->value1 > 0) {
      const int card_id = item_.config->value1;
      if (const CardPtr card = deck.dataCardUnitByID(card_id)) {
        after_ = deck.cardRes(card_id);
        // At the highest star target_ stays 0, which hides the bar and leaves the plain number.
        if (card->star < configReader().param(Param::CARD_STAR_MAX))
          target_ = deck.heroStarUpNeedRes(*card, card->star);
        // The test for a target above 0 keeps a card at its highest star from being announced as
        // ready, since 0 <= after_ would hold for it.
        up = target_ > 0 && target_ <= after_;
        up_text = tr("CARD_CAN_STAR_UPGRAD_DES");
      } else if (const CardUpgradeRow* row = configReader().read(CARD_UPGRADE_CONFIG, card_id)) {
        const BagProxy& bag = retrieveBagProxy();
        // Both piece items of the row count together: 12 of one and 8 of the other make 20, enough
        // for a piece_num of 20.
        after_ = bag.getItemNum(row->piece_resource[0]) + bag.getItemNum(row->piece_resource[1]);
        target_ = row->piece_num;
        up = target_ <= after_;
        up_text = tr("CARD_CAN_ACTIVE_DES");
      } else {
        logError("not found card upgrade config:{}", card_id);
        progress_ = false;
        return;
      }
    } else {
      after_ = retrievePlayerProxy().numberByItemID(item_.item_id);
      const int capacity = retrieveBuildingProxy().numberResCapacityByItemID(item_.item_id);
      // An item without a capacity of its own takes its ceiling from barCeiling; if that is 0 or
      // less too, only the number is shown.
      target_ = capacity > 0 ? capacity : barCeiling(item_);
    }
    // With 120 in stock after a reward of 50, the roll starts at 70. It can't start below 0, even
    // if the stock is smaller than the reward.
    before_ = std::max(after_ - item_.count, 0);
    get("Text_up").setVisible(up);
    get("Sprite_arrow").setVisible(up);
    if (up) get<Text>("Text_up").setText(up_text);
    get("LoadingBar").setVisible(target_ > 0);
  }

  // Draws one step, for the first display as well as for each step of the roll. With a target of
  // 200, a value of 70 sets the bar to 35 percent and the text to 70/200. Returning early for a
  // target of 0 or less also keeps it out of the division.
  void show(int value) {
    if (!progress_) return;
    Text& text = get<Text>("Text_progress");
    if (target_ <= 0) return text.setText(utils::numberConversion(value));
    get<LoadingBar>("LoadingBar").setPercent(100.0 * value / target_);
    text.setText(fmt::format("{}/{}", utils::numberConversion(value), utils::numberConversion(target_)));
  }

  BagItemVO item_;
  bool progress_ = false;
  int target_ = 0;
  int before_ = 0;
  int after_ = 0;
};

// Control runs in one line: startView builds and plays the main reward, onMainShown reveals it if
// it is a card, playExtras goes through the extras, and finish allows the closing tap. A step that
// doesn't pass control on leaves the layer unable to close, because playing_ stays true.
class LTResultLayer final : public View<LTDrawResult> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "legendary_temple/LTResultLayer.csb", .full_screen = true};

 private:
  void onCreate() override {
    onTap("UI_Layer", [this] {
      if (!playing_) close();
    });
  }

  // A draw whose reply lacks its main reward still shows its extras, and the layer closes on a tap as ever.
  void startView(const LTDrawResult& args) override {
    // Returns before showWithLayer, so an empty result shows nothing.
    if (args.items.empty() && args.ex_items.empty()) return logWarn("a temple draw without a reward");
    extras_ = args.ex_items;
    if (!args.items.empty()) {
      main_ = args.items.front();
      buildMain();
    } else {
      logWarn("a temple draw without its main reward");
    }
    buildExtras();
    // Set before anything plays, so that a tap on the layer can't close it halfway through.
    playing_ = true;
    get("Panel_items").setVisible(false);
    soundManager().playEffect("chuanqishengdianchoujiang.mp3");
    const auto next = [this] { onMainShown(); };
    if (card_node_) card_node_->play({*this, next});
    if (item_node_) item_node_->play({*this, next});
    // buildMain creates one of the two nodes, so this runs only when there is no main reward. It
    // is deferred like the start of the card node, so the extras don't begin in the middle of
    // startView.
    if (!card_node_ && !item_node_) after(0, [this] { playExtras(); });
    showWithLayer();
  }

  void buildMain() {
    Node& holder = get("Node_result");
    if (isCard(main_)) {
      card_node_ = &holder.add<LTDrawCardNode>();
      card_node_->setHeroID(main_.config->value1);
    } else {
      item_node_ = &holder.add<LTDrawItemNode>();
      item_node_->setData(main_);
    }
  }

  // The panel shrinks to its extras and never grows beyond its own width. In a panel 600 wide,
  // three extras want 420 and get it; five want 700, get 600 and set limited_, so that finish lets
  // the player scroll.
  void buildExtras() {
    Node& panel = get("Panel_items");
    const double room = panel.width();
    const double wanted = EXTRA_CELL.width * static_cast<double>(extras_.size());
    limited_ = wanted > room;
    // extras_list_ stays null here, which playExtras takes as the sign to go straight to finish.
    if (extras_.empty()) return;
    panel.setSize({std::min(wanted, room), panel.height()});
    extras_list_ = &ItemAnimationList::on(panel);
    extras_list_->configure({.cell_size = EXTRA_CELL});
    extras_list_->onUpdate(*this, [](ItemAnimationCell& cell, const BagItemVO& item, int) { nameCell(cell, item); });
    extras_list_->reload(extras_);
    // No scrolling while the list plays its items; finish decides whether touch comes back.
    extras_list_->getTableView().setTouchEnabled(false);
  }

  // Below the icon, the item's name in its quality's colour.
  static void nameCell(ItemAnimationCell& cell, const BagItemVO& item) {
    // The label is looked up by name, so a cell that is updated again reuses its label and doesn't
    // gain a second one.
    Text* name = dynamic_cast<Text*>(cell.find(NAME_LABEL));
    if (!name) {
      auto& label = cell.add<Text>();
      label.setName(std::string(NAME_LABEL));
      label.setFontSize(NAME_FONT_SIZE);
      label.setPosition({cell.width() / 2, -14});
      name = &label;
    }
    name->setText(item.config ? item.config->item_name : "");
    if (item.config) name->setTextColor(itemNameColor(item.config->item_quality));
  }

  void onMainShown() {
    if (isCard(main_)) return revealCard(main_, {*this, [this] { playExtras(); }});
    playExtras();
  }

  void playExtras() {
    if (!extras_list_) return finish();
    get("Panel_items").setVisible(true);
    // The handler runs for each item as it appears. A card pauses the list until its reveal is
    // done, and the resume in that callback is what lets the next item come.
    extras_list_->playItemList({*this,
                                [this](const BagItemVO& item, ItemAnimationCell& cell) {
                                  if (isCard(item)) {
                                    extras_list_->pause();
                                    // The cell's centre is converted to world coordinates because
                                    // the new-card display lies outside the list.
                                    const Vec2 at = cell.toWorld(cell.center());
                                    revealCard(item, {*this, [this] { extras_list_->resume(); }},
                                               NewCardOrigin{.item_id = item.item_id, .pos = at});
                                  }
                                  soundManager().playEffect("get_reward.mp3");
                                }},
                               {*this, [this] { finish(); }});
  }

  // Reached once the extras are through, or at once if there are none. From here on a tap closes
  // the layer.
  void finish() {
    playing_ = false;
    timeline().play("repeat", true);
    if (extras_list_) extras_list_->getTableView().setTouchEnabled(limited_);
  }

  BagItemVO main_;
  ItemList extras_;
  bool playing_ = false;
  bool limited_ = false;
  LTDrawCardNode* card_node_ = nullptr;
  LTDrawItemNode* item_node_ = nullptr;
  ItemAnimationList* extras_list_ = nullptr;
};

}  // namespace

void registerResultViews(ViewRegistry& views) {
  views.add<LTResultLayer>(LT_RESULT_LAYER, [] {
    return LTDrawResult{.items = {BagItemVO(1067, 1)}, .ex_items = {BagItemVO(2, 3000), BagItemVO(110, 5)}};
  });
}

}  // namespace tarvo::legendary_temple
