// The carousel from which a deck's lord is chosen.
#include <cmath>

#include "config/client_localize.h"
#include "engine/widgets/table_cell.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "models/deck/deck_proxy.h"
#include "ui/art_files.h"
#include "ui/icons.h"
#include "ui/lists/focus_scroll_view.h"
#include "ui/node_helpers.h"
#include "ui/stars.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/deck/deck_views.h"

namespace tarvo::deck {
namespace {

constexpr Color SELECTED_COLOR{0, 255, 0};
constexpr Color USING_COLOR{255, 255, 0};
constexpr Color GREY{128, 128, 128};
constexpr int STARS = 5;

// One lord: portrait, stars, skill and character, and whether the player has it, uses it or has chosen it.
class DeckLairdCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "deck/DeckLairdCell.csb"};
  static constexpr double COLOR_RATE = 1;

  // Cells are refilled with other lords, so each of the two branches at the end sets the gray, the
  // level, the name's color and the mark anew. The stars are set before the branch because
  // showMissing hides them again; the other order could bring them back for a lord the player
  // lacks.
  void setData(const LairdListEntry& entry, bool selected) {
    const UnitData* unit = entry.unit.get();
    const UnitInfoRow* row = unit ? unit->info : nullptr;
    utils::setLairdSkillIcon(get<Image>("Sprite_skill_icon"), entry.laird_id, row);
    utils::setLairdCharacterIcon(get<Image>("Sprite_charater_icon"), entry.laird_id, row);
    if (row) utils::setSprite(get<Image>("Sprite_laird"), row->icon_res + "_big", ART_TYPE::HERO_ICON_BIG);
    utils::setLairdBigStar(*this, "Sprite_star_", unit ? unit->star : 0, STARS);
    Text& name = get<Text>("shrinkText_name");
    name.setText(row ? row->name : "");
    entry.has ? showOwned(entry, selected) : showMissing();
  }

  void setCellColor(Color color) {
    // Each part is scaled and rounded; at a rate of 1 the color passes through unchanged.
    const auto rated = [](std::uint8_t part) { return static_cast<std::uint8_t>(std::lround(part * COLOR_RATE)); };
    getResourceNode()->setColor({rated(color.r), rated(color.g), rated(color.b)});
  }

 private:
  static constexpr std::string_view GREYED[] = {"Sprite_skill_icon", "Sprite_charater_icon", "Sprite_laird",
                                                "Sprite_character_frame", "Sprite_skill_frame"};

  void showOwned(const LairdListEntry& entry, bool selected) {
    utils::setGray(get("Image_bg"), false);
    // Level 1 is the least shown, also for an owned lord whose unit is absent or has level 0.
    get<Text>("Text_level").setText(fmt::format("Lv.{}", entry.unit ? std::max(entry.unit->level, 1) : 1));
    for (const std::string_view part : GREYED) utils::setGray(get(part), false);
    get<Text>("shrinkText_name").setTextColor(colors::WHITE);
    get("Text_un_has").setVisible(false);
    Node& mark = get("Image_select");
    mark.setVisible(false);
    // The mark starts hidden and returns only for a lord that is selected or in use. When both are
    // true, selected decides the text and the color.
    if (!selected && !entry.in_use) return;
    mark.setVisible(true);
    Text& text = get<Text>("Text_select");
    text.setText(tr(selected ? "LAIRD_IS_SELECT1" : "LAIRD_IS_USING1"));
    text.setTextColor(selected ? SELECTED_COLOR : USING_COLOR);
  }

  void showMissing() {
    for (int star = 1; star <= STARS; ++star) get(fmt::format("Sprite_star_{}", star)).setVisible(false);
    utils::setGray(get("Image_bg"), true);
    get<Text>("Text_level").setText("");
    for (const std::string_view part : GREYED) utils::setGray(get(part), true);
    get<Text>("shrinkText_name").setTextColor(GREY);
    Text& missing = get<Text>("Text_un_has");
    missing.setVisible(true);
    missing.setTextColor(colors::WHITE);
    missing.setText(tr("LAIRD_NOT_HAS1"));
    get("Image_select").setVisible(false);
  }
};

class DeckLairdSelectLayer final : public View<LairdSelectArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "deck/DeckLairdSelectLayer.csb", .full_screen = true};
  static constexpr std::string_view CELL_NAME = "cell_name";

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer"});
    onTap("Button_select", [this] { selectClick(); });
    // Without clipping, cells that reach beyond the panel stay visible at its edges.
    carousel_->setClipsChildren(false);
    // The list has no fixed count: the carousel asks has for each index. Both callbacks read args_
    // when they are called, and fill indexes the list unchecked, so it relies on has for the
    // range.
    carousel_->setSource(*this,
                         {.has = [this](int index) { return index >= 0 && index < std::ssize(args_.laird_list); },
                          .fill = [this](TableViewCell& cell, int index) { fill(cell, index); }});
    carousel_->onCellLook(*this, [](TableViewCell& cell, double ratio, bool) { look(cell, ratio); });
    carousel_->onClickCell(*this, [this](TableViewCell&, int index) { onCellTapped(index); });
    carousel_->onFocusChanged(*this, [this](int index) { tintSelect(index); });
  }

  void startView(const LairdSelectArgs& args) override {
    // Stored before reloadView, because the callbacks and centred() read the list from args_.
    args_ = args;
    const auto chosen = std::ranges::find_if(
        args_.laird_list, [&](const LairdListEntry& entry) { return entry.unit && entry.unit->id == args_.laird_id; });
    // When no entry matches, as for a deck without a lord, the carousel starts on the first one.
    const int first = chosen == args_.laird_list.end() ? 0 : static_cast<int>(chosen - args_.laird_list.begin());
    carousel_->reloadView(first);
    // Colors the button for the opening position as well, without waiting for a change of focus.
    tintSelect(first);
    showWithLayer();
  }

  void fill(TableViewCell& cell, int index) {
    auto& lord = cell.hold<DeckLairdCell>();
    lord.setName(std::string(CELL_NAME));
    const LairdListEntry& entry = args_.laird_list[static_cast<std::size_t>(index)];
    lord.setData(entry, entry.unit && entry.unit->id == args_.laird_id);
  }

  // Cells shrink and darken towards the edges.
  static void look(TableViewCell& cell, double ratio) {
    // At the center ratio is 0, so k is 1: full size and shade 255. At ratio 1 or beyond k is 0.4,
    // which gives a scale of about 0.63 and shade 102. The square root is there because scale
    // works on both sides, so it is the cell's area that shrinks by k.
    const double k = 0.4 + 0.6 * (1 - std::clamp(ratio, 0.0, 1.0));
    cell.setScale(std::sqrt(k));
    const auto shade = static_cast<std::uint8_t>(std::lround(255 * k));
    if (auto* lord = cell.content<DeckLairdCell>()) lord->setCellColor({shade, shade, shade});
  }

  // A tap only brings a lord to the center; choosing takes the button. The lord already there
  // needs no scroll.
  void onCellTapped(int index) {
    if (index != carousel_->getCurrentCellIndex()) carousel_->scrollToIndex(index, 0.5);
    soundManager().playEffect("button_click.mp3");
    fireTouched();
  }

  // Null when the list is empty or the carousel reports an index outside it; both callers test for
  // that. The pointer is into args_.laird_list and holds only until args_ is replaced.
  const LairdListEntry* centred() const {
    const int index = carousel_->getCurrentCellIndex();
    return index >= 0 && index < std::ssize(args_.laird_list) ? &args_.laird_list[static_cast<std::size_t>(index)]
                                                              : nullptr;
  }

  // The index passed in is ignored and the carousel is asked instead, so the color agrees with
  // what selectClick would act on.
  void tintSelect(int) {
    const LairdListEntry* entry = centred();
    get("Button_select").setColor(entry && entry->has ? colors::WHITE : GREY);
  }

  void selectClick() {
    const LairdListEntry* entry = centred();
    if (!entry) return;
    // The gray button still takes taps; it answers with a message and leaves the layer open.
    if (!entry->has) return floatMsg(tr("LAIRD_NOT_HAS"));
    // Choosing the lord the layer was opened with changes nothing and just closes. Otherwise the
    // caller's callback decides what the choice means, and without one the lord goes to the
    // current deck.
    if (entry->laird_id != args_.laird_id) {
      args_.cb_func ? args_.cb_func(entry->laird_id) : retrieveDeckProxy().setLairdIdToCurrDeck(entry->laird_id);
    }
    close();
  }

  LairdSelectArgs args_;
  Bound<FocusScrollView> carousel_{this, "Panel_list"};
};

}  // namespace

void registerLairdSelect(ViewRegistry& views) {
  // With no arguments given, the layer offers all lords for the current deck. No callback is set,
  // so the choice goes to the proxy.
  views.add<DeckLairdSelectLayer>(DECK_LAIRD_SELECT_LAYER, [] {
    const DeckProxy& decks = retrieveDeckProxy();
    return LairdSelectArgs{.laird_id = decks.getCurrentLairdID(), .laird_list = decks.getAllLairds()};
  });
}

}  // namespace tarvo::deck
