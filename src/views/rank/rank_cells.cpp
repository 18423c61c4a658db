/*
 * Fills the rows of the ranking lists. setData keeps a copy of the entry, writes the shared labels
 * and leaves the figure that differs between lists to showValue; setShowServer works from that
 * copy, so it has to come later. The drafting row also folds: a tap goes through switchClick to
 * the owner's callback, and the owner's refill through setData opens or closes the deck.
 */
#include "views/rank/rank_cells.h"

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/server_name_config.h"
#include "engine/action.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "ui/icons.h"
#include "ui/player_heads.h"
#include "ui/text_effects.h"
#include "views/qualifying/replay_row.h"

namespace tarvo::rank {

// Place 2 shows s_common_rank_2.png and hides the number, place 4 shows "4", and no place shows
// the RANK_OUTSIDE text. Both widgets are set on every call, so a refilled row keeps nothing of
// its last place.
void RankRowCell::setNumStyle(std::optional<int> position) {
  auto& medal = get<Image>("Sprite_One");
  auto& order = get<Text>("Text_Order");
  const bool medalled = position && *position >= 1 && *position <= 3;
  medal.setVisible(medalled);
  order.setVisible(!medalled);
  if (medalled) medal.setImage(fmt::format("s_common_rank_{}.png", *position));
  order.setText(position ? std::to_string(*position) : tr("RANK_OUTSIDE"));
}

void RankRowCell::setData(const RankEntry& entry, std::optional<int> position) {
  data_ = entry;
  setNumStyle(position);
  get<Text>("Text_Name").setText(entry.name);
  get<Text>("Text_Level").setText(entry.lv);
  showValue(entry);
  get<Text>("Text_Union_name").setText(entry.union_name.empty() ? tr("RANK_PLAYER_NOT_HAVE_UNION") : entry.union_name);
  utils::setPlayerHead(get<Panel>("Panel_Head"), entry.hero_id, entry.uid);
}

void RankRowCell::setSelected(bool selected) { get("Image_Selected").setVisible(selected); }

void RankRowCell::setShowServer(bool shown) {
  show_server_ = shown;
  // Passing false, or an entry without a server id, leaves the bare name that setData wrote.
  if (shown && data_.server_id) {
    get<Text>("Text_Name").setText(utils::connectNameAndServerID(data_.name, data_.server_id));
  }
}

void RankCupCell::showValue(const RankEntry& entry) {
  get<Text>("Text_RankNumber").setText(entry.rank_value.value_or(0));
}

void RankQualifyingCell::showValue(const RankEntry& entry) {
  utils::setQualifyingRank({.name = &get<Text>("Text_rankname"),
                            .emblem = &get<Panel>("Sprite_rank"),
                            .star_owner = this,
                            .star_prefix = "Sprite_star"},
                           static_cast<int>(entry.rank_value.value_or(0)));
}

void RankForeverFightCell::showValue(const RankEntry& entry) {
  get<Text>("Text_RankNumber").setText(tr("FOREVER_FIGHT_LEVEL_DES", entry.rank_value.value_or(0)));
}

void RankCDTotalCell::showValue(const RankEntry& entry) {
  // The count is taken from win; rank_value plays no part in this row.
  get<Text>("Text_WinCount").setText(fmt::format("{}{}", entry.win, tr("CD_WIN")));
}

void RankCDCell::onCreate() {
  get("Panel_Ext").setVisible(false);
  get<Text>("Text_SwitchExt").setMarkup(tr("CD_CLICK_LOOK_DECK"));
  onTap("Button_Arrow", [this] { switchClick(); });
  onTap("Panel_SwitchExt", [this] { switchClick(); });
}

void RankCDCell::onSwitch(const Owner& owner, std::function<void()> switched) {
  // One callback is held, so a refill replaces the one bound to the row's former index.
  switched_ = {owner, std::move(switched)};
}

// No place is shown: the best runs are not ordered by the list.
void RankCDCell::setData(const RankEntry& entry, std::optional<int>) {
  data_ = entry;
  get("Sprite_One").setVisible(false);
  get("Text_Order").setVisible(false);
  get<Text>("Text_Name").setText(entry.name);
  get<Text>("Text_Level").setText(entry.lv);
  showValue(entry);
  get<Text>("Text_Union_name").setText(entry.union_name.empty() ? tr("RANK_PLAYER_NOT_HAVE_UNION") : entry.union_name);
  utils::setPlayerHead(get<Panel>("Panel_Head"), entry.hero_id, entry.uid);
  // Forced, because data_ already holds the entry's ext_open: an unforced call would see no change
  // and leave the arrow and panel of the row's previous entry.
  setExtOpen(entry.ext_open, true);
}

void RankCDCell::showValue(const RankEntry& entry) {
  get<Text>("Text_WinCount").setText(fmt::format("{}{}", entry.win, tr("CD_WIN")));
}

// The table is told on the next frame, once the tap is over: its reload may recycle this row.
void RankCDCell::switchClick() {
  // This flips the row's own copy alone. The arrow and the deck change when the owner refills the
  // row through setData.
  data_.ext_open = !data_.ext_open;
  runAction(action::call(*this, [this] { switched_(); }));
}

void RankCDCell::setExtOpen(bool open, bool force) {
  if (!force && open == data_.ext_open) return;
  data_.ext_open = open;
  get("Button_Arrow").setRotation(open ? 180 : 0);
  get("Panel_Ext").setVisible(open);
  // Opening rebuilds the cards from deck_data_, and closing removes them, so a folded row keeps no
  // card nodes.
  if (open) {
    showCards();
  } else {
    get("Panel_ExtTable").removeAllChildren();
  }
}

// Two rows of seven from the top, each a highlight's card slot enlarged; cards after the fourteenth are not shown.
void RankCDCell::showCards() {
  static constexpr int COLUMNS = 7;
  static constexpr int SLOTS = 14;
  static constexpr Size SLOT{108, 100};
  static constexpr double CARD_SCALE = 1.5;
  Node& grid = get("Panel_ExtTable");
  // An open row is filled again on each reload; without this the cards would pile up.
  grid.removeAllChildren();
  for (int slot = 0; slot < SLOTS; ++slot) {
    auto& card = grid.add<qualifying::QualifyingReplayHero>();
    card.setName("cell");
    card.setAnchor({0.5, 0.5});
    card.setScale(CARD_SCALE);
    // Slot 9 is column 2 of the second row: x = 108 * 2.5 = 270 and y = the grid's height - 100 *
    // 1.5, or 150 below its top. The division has to stay an integer one.
    card.setPosition({SLOT.width * (slot % COLUMNS + 0.5), grid.height() - SLOT.height * (slot / COLUMNS + 0.5)});
    // Slots past the end of the deck are still created, but with no card; an empty deck gives
    // fourteen such slots.
    if (slot < std::ssize(deck_data_)) {
      card.setData(qualifying::ReplayCard{.unit_id = deck_data_[slot].unit_id, .step = deck_data_[slot].step});
    } else {
      card.setData(std::nullopt);
    }
  }
}

void RankCell::setData(const RankEntry& entry, std::optional<int> position) {
  data_ = entry;
  setNumStyle(position);
  get<Text>("Text_Name").setText(entry.name);
  showValue(entry);
  utils::setUnionIcon(get<Panel>("Panel_Head"), entry.image.value_or(1));
}

void RankCell::showValue(const RankEntry& entry) { get<Text>("Text_RankNumber").setText(entry.cup_num.value_or(0)); }

void RankCell::setShowServer(bool shown) {
  show_server_ = shown;
  const ServerNameRow* server = data_.server_id ? configReader().read(SERVER_NAME_CONFIG, *data_.server_id) : nullptr;
  auto& label = get<Text>("Text_Server");
  // The label needs both the flag and a row in the server table; an entry without an id skips the
  // lookup and hides it.
  label.setVisible(shown && server);
  if (server) label.setText(server->server_name);
}

void RankCECell::setData(const RankEntry& entry, std::optional<int>) {
  data_ = entry;
  // The position argument is ignored. An entry without a rank counts as 0, which is outside the
  // first three and prints "No.0".
  const int rank = entry.rank.value_or(0);
  const bool top = rank >= 1 && rank <= 3;
  auto& medal = get<Image>("Sprite_ranked");
  medal.setVisible(top);
  get("Text_Order").setVisible(!top);
  get("Sprite_ce_rank_bg").setVisible(top);
  if (top) {
    medal.setImage(fmt::format("s_common_rank_{}.png", rank));
    get<Image>("Sprite_ce_rank_bg").setImage(fmt::format("s_common2_rank_bg{}.png", rank));
  } else {
    get<Text>("Text_Order").setText(fmt::format("No.{}", rank));
  }
  get<Image>("Sprite_ce_bg").setImage(top ? "s_common_ce_bg2.png" : "s_common_ce_bg.png");
  get<Text>("Text_name").setText(entry.name);
  get<Text>("Text_Level").setText(entry.lv > 0 ? entry.lv : 1);
  utils::setPlayerHead(get<Panel>("Sprite_head"), entry.hero_id, entry.uid);
  showValue(entry);
}

void RankCECell::showValue(const RankEntry& entry) {
  get<Text>("BitmapFontLabel_ce").setText(entry.rank_value.value_or(0));
}

}  // namespace tarvo::rank
