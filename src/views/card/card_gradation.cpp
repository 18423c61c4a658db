// The gradation page of the card detail scene: the hero's four runes on the matrix of its race, the gradation that
// they lead to, and the strengthening of them all at once.
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constant_texts.h"
#include "config/constants.h"
#include "config/table_lookups.h"
#include "config/tables/rune_info_config.h"
#include "config/tables/rune_step_config.h"
#include "engine/action.h"
#include "frame/prompts.h"
#include "models/deck/deck_proxy.h"
#include "models/player/game_data.h"
#include "models/player/player_proxy.h"
#include "ui/animations.h"
#include "ui/icons.h"
#include "ui/timeline_node.h"
#include "views/card/card_pages.h"

namespace tarvo::card {
namespace {

// This number sizes slots_, bounds the walk over a card's runes and also counts the star marks on
// a single rune, so changing it moves all three. playRuneUpEffect takes four flags and indexes
// slots_ with them, so slots_ must not become shorter than that.
constexpr int RUNE_SLOTS = 4;
constexpr double RUNE_SCALE = 1.2;

// The matrix's colour by race, from 1.
// The matrix that a race's runes stand on; a race without one shows the first race's.
constexpr std::array<std::string_view, 5> RACE2RES{{"Effect/UItexiao/mwjjfz/srz.csb", "Effect/UItexiao/mwjjfz/rlz.csb",
                                                    "Effect/UItexiao/mwjjfz/wlz.csb", "Effect/UItexiao/mwjjfz/tsz.csb",
                                                    "Effect/UItexiao/mwjjfz/hdz.csb"}};

// One rune on the matrix. drawMatrix makes a new node per filled slot at each redraw, so nothing
// stored here outlives a redraw of the page.
class RuneNode final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card/RuneNode.csb"};

  // Whether the rune can advance now.
  bool setData(const Rune& rune, int idx, const CardPtr& unit) {
    // The index counts from 1. The initial 0 stands for a node without data yet, and a tap on such
    // a node opens nothing.
    idx_ = idx;
    rune_ = rune;
    unit_ = unit;
    get<Text>("Text_Level").setText(std::to_string(rune.strengthen));
    Node& icon_place = get("Panel_Icon");
    // addRuneIcon adds to what is already there, so the place is emptied first; otherwise a second
    // setData would stack two icons.
    icon_place.removeAllChildren();
    if (const RuneInfoRow* row = configReader().read(RUNE_INFO_CONFIG, rune.id))
      utils::addRuneIcon(icon_place, *row, rune.gradation, 0.8);
    const GradationQuality look = runeQuality(rune.gradation);
    get<Image>("Spr_Frame").setImage(fmt::format("s_common_item_frame_{}.png", look.quality));
    get<Image>("Image_Bg").setImage(fmt::format("s_common_item_bg_{}.png", look.quality));
    // Marks up to sub_quality are lit in the colour of the quality and the rest are hidden: with
    // sub_quality 2, stars 1 and 2 show and 3 and 4 do not.
    for (int mark = 1; mark <= RUNE_SLOTS; ++mark) {
      Image& star = get<Image>(fmt::format("Rune_Star{}", mark));
      star.setVisible(mark <= look.sub_quality);
      if (mark <= look.sub_quality) star.setImage(fmt::format("s_common_frame_flag_{}.png", look.quality));
    }
    return drawRuneFlag(get<Image>("Sprite_Flag"), rune_);
  }

  void playStrengthenAnim() { timeline().play("upAnim"); }

 private:
  void onCreate() override {
    onTap("Panel_Container", [this] {
      if (idx_ > 0) openView(RUNE_LAYER, {.idx = idx_, .unit_data = unit_});
    });
  }

  int idx_ = 0;
  Rune rune_;
  CardPtr unit_;
};

// Every update rebuilds the matrix and its runes from unit_data_. The slots_ pointers therefore
// hold from one drawMatrix to the next and no longer.
class CardGradationLayer final : public CardPage {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card/CardGradationLayer.csb"};

  // The gradation page always redraws.
  void updateLayer(const CardPtr& unit, bool) override {
    if (!unit) return;
    // The card is stored before anything is drawn, because drawMatrix and drawGradation read
    // unit_data_ without checking it for null.
    unit_data_ = unit;
    drawMatrix();
    drawGradation();
    const bool can_strengthen = bool(retrieveDeckProxy().checkCardRuneCanStrengthenUp(unit->id));
    // The glow is created the first time that strengthening is possible. After that the same node
    // is kept and merely shown or hidden, so repeated redraws do not pile up effects on the
    // button.
    if (!strengthen_hint_ && can_strengthen) {
      strengthen_hint_ = &TimelineNode::create(get("Button_Strengthen"), {47.5, 47.5}, "card/jjcz.csb");
      strengthen_hint_->play("action", true);
    }
    if (strengthen_hint_) strengthen_hint_->setVisible(can_strengthen);
  }

  void playRuneUpEffect(const std::array<int, 4>& flags) {
    for (std::size_t slot = 0; slot < flags.size(); ++slot) {
      // A slot is null when its rune has id 0 or the matrix has no place for it. The effect plays
      // on the nodes of the latest redraw, so a caller that also redraws must do that first.
      if (flags[slot] > 0 && slots_[slot]) slots_[slot]->playStrengthenAnim();
    }
  }

 private:
  void onCreate() override {
    onTap("Button_Gradation", [this] {
      if (unit_data_) retrieveDeckProxy().reqHeroGradationUp(unit_data_->id);
    });
    onTap("Button_Strengthen", [this] { strengthClick(); });
  }

  void drawMatrix() {
    Node& holder = get("Node_Matrix");
    holder.removeAllChildren();
    // The nodes behind these pointers were removed just above. Slots that are not filled again
    // below have to read as null.
    slots_ = {};
    const int race = unit_data_->info ? unit_data_->info->race : 1;
    // Races count from 1 and the array from 0: race 5 takes index 4, while 0 or 6 falls back to
    // index 0. A card without info counts as race 1.
    const bool known = race >= 1 && race <= std::ssize(RACE2RES);
    TimelineNode& matrix = TimelineNode::create(holder, {}, RACE2RES[static_cast<std::size_t>(known ? race - 1 : 0)]);
    matrix.setScale(0.95);
    matrix.play("action", true);
    // Rune i stands on the node named i + 1, so a skipped rune leaves its own place empty and does
    // not shift the others.
    for (std::size_t i = 0; i < unit_data_->runes.size() && i < RUNE_SLOTS; ++i) {
      const Rune& rune = unit_data_->runes[i];
      if (rune.id == 0) continue;
      Node* place = matrix.findChildByName(fmt::format("Node_Rune{}", i + 1));
      if (!place) continue;
      auto& slot = place->add<RuneNode>();
      slot.setAnchor({0.5, 0.5});
      slot.setScale(RUNE_SCALE);
      slot.setData(rune, static_cast<int>(i) + 1, unit_data_);
      slots_[i] = &slot;
    }
  }

  void drawGradation() {
    const int gradation = unit_data_->gradation_lv;
    bool can_advance = gradation < HERO_GRADATION_MAX;
    for (const Rune& rune : unit_data_->runes) {
      // A rune has to be ahead of the hero: at gradation 3 a rune at 3 blocks the advance and one
      // at 4 does not. Runes with id 0 are passed over and do not hold the hero back.
      if (rune.id != 0 && rune.gradation <= gradation) can_advance = false;
    }
    Button& button = get<Button>("Button_Gradation");
    button.setEnabled(can_advance);
    button.setBright(can_advance);
    utils::setBtnFireAnim(button, can_advance);
    Node& tips = get("Panel_Tips");
    // The tip names the next gradation while runes still block it. At the top gradation the button
    // is disabled too, but there is nothing left to announce.
    tips.setVisible(!can_advance && gradation < HERO_GRADATION_MAX);
    if (const auto next = gradationColor(gradation + 1); next && tips.isVisible()) {
      Text& text = get<Text>("Text_Tips");
      text.setText(next->name);
      text.setTextColor(next->color);
    }
  }

  void strengthClick() {
    if (!unit_data_) return;
    DeckProxy& decks = retrieveDeckProxy();
    if (allowedOrExplain(decks.checkCardRuneCanStrengthenUp(unit_data_->id, true))) {
      decks.reqRuneStrengthenUp(unit_data_->id, 0, RuneStrengthen::MULTI_MULTI);
    }
  }

  std::array<RuneNode*, RUNE_SLOTS> slots_{};
  TimelineNode* strengthen_hint_ = nullptr;
};

}  // namespace

bool drawRuneFlag(Image& flag, const Rune& rune) {
  const RuneStepRow* step = configReader().read(RUNE_STEP_CONFIG, runeStepKey(rune.id, rune.gradation));
  // Ready needs a step row for this rune and gradation, enough strengthening, and, after the loop,
  // no missing resource. Without a row both results are false and the flag stays hidden.
  bool ready = step && rune.strengthen >= step->need_rune_lv;
  bool fetchable = step != nullptr;
  for (std::size_t i = 0; step && i < step->resource_id.size(); ++i) {
    // Ids and amounts are paired by index, so the two lists must run in step. A pair with a zero
    // or negative part asks for nothing.
    if (step->resource_id[i] <= 0 || step->resource_num[i] <= 0) continue;
    if (retrievePlayerProxy().numberByItemID(step->resource_id[i]) >= step->resource_num[i]) continue;
    // One shortage is enough to end readiness: with 4 held of 10 needed the rune cannot advance.
    // The flag can still show its second picture, provided that each missing resource can be
    // fetched from hero battles.
    ready = false;
    fetchable &= utils::isCanFetchResourceByHeroBattle(step->resource_id[i]);
  }
  const bool shown = rune.gradation < RUNE_GRADATION_MAX && (ready || fetchable);
  flag.setVisible(shown);
  if (shown) flag.setImage(ready ? "s_card_info_15.png" : "s_card_info_16.png");
  // The same flag may be drawn again, and without this stop a second endless bobbing would run on
  // top of the first.
  flag.stopAllActions();
  using namespace action;
  flag.runAction(repeatForever(sequence({moveBy(0.6, {0, 3}), moveBy(0.3, {0, -3}), delay(0.2)})));
  return ready;
}

std::shared_ptr<CardPage> makeGradationPage() { return makeNode<CardGradationLayer>(); }

void playRuneUpEffect(CardPage& gradation_page, const std::array<int, 4>& flags) {
  // The layer class is local to this file, so callers hold a plain CardPage. Any other page fails
  // the cast and nothing happens.
  if (auto* page = dynamic_cast<CardGradationLayer*>(&gradation_page)) page->playRuneUpEffect(flags);
}

}  // namespace tarvo::card
