/*
 * Turns a replay's plain data into the nodes of one row. showReplaySide finds each node by a name
 * that ends in the side's number, sets name, flag, head, rank and lord, and hands the cards to
 * fillGrid, which builds eight new cells. Each cell resolves its card id through the config tables
 * and takes its frame from replayCardQuality. A lookup that finds no row is tolerated: the picture
 * concerned is left as it was, or the quality counts as 0.
 */
#include "views/qualifying/replay_row.h"

#include <fmt/format.h>

#include "config/art_constants.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/id_ranges.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/magic_data_config.h"
#include "config/tables/unit_info_config.h"
#include "config/time_text.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "models/qualifying/stages.h"
#include "ui/art_files.h"
#include "ui/player_heads.h"

namespace tarvo::qualifying {
namespace {

constexpr double LAIRD_FRAME_SCALE = 1.15;
constexpr std::string_view LAIRD_FRAME = "s_common2_laird_frame.png";
constexpr int GRID_COLUMNS = 4;
constexpr int GRID_ROWS = 2;
constexpr Size GRID_CELL{70, 67};

// Two lookups in a row: the hero's row names the unit, whose row holds the icon. The result is
// null when a row is missing, so callers check it.
const UnitInfoRow* unitOfHero(int hero_id) {
  const HeroDataRow* hero = configReader().read(HERO_DATA_CONFIG, hero_id);
  return hero ? configReader().read(UNIT_INFO_CONFIG, hero->unit_id) : nullptr;
}

// Two rows of four, from the top; the cards after the eighth are not shown.
void fillGrid(Node& grid, const std::vector<ReplayCard>& cards) {
  // The cells are built anew, so a row that is filled twice does not pile them up.
  grid.removeAllChildren();
  for (int slot = 0; slot < GRID_COLUMNS * GRID_ROWS; ++slot) {
    auto& cell = grid.add<QualifyingReplayHero>();
    cell.setName("cell");
    cell.setAnchor({0.5, 0.5});
    // Centre of the cell, with y counted up from the bottom. Slot 5 is column 1 of row 1: x is 70
    // * 1.5 = 105, and y is the grid's height less 67 * 1.5 = 100.5.
    cell.setPosition({GRID_CELL.width * (slot % GRID_COLUMNS + 0.5),
                      grid.height() - GRID_CELL.height * (slot / GRID_COLUMNS + 0.5)});
    cell.setData(slot < std::ssize(cards) ? std::optional(cards[slot]) : std::nullopt);
  }
}

}  // namespace

GradationQuality replayCardQuality(const ReplayCard& card) {
  if (utils::inMagicIdRange(card.unit_id)) {
    const MagicDataRow* magic = configReader().read(MAGIC_DATA_CONFIG, card.unit_id);
    const UnitInfoRow* unit = magic ? configReader().read(UNIT_INFO_CONFIG, magic->unit_id) : nullptr;
    return {unit ? unit->quality : 0, 0};
  }
  // The two checks keep the table index between 1 and HERO_GRADATION_MAX; a step beyond the last
  // gradation is framed as RARE_QUALITY.
  if (card.step <= 0) return {0, 0};
  if (card.step > HERO_GRADATION_MAX) return {RARE_QUALITY, 0};
  return EXCLUSIVE_2_QUALITY[static_cast<std::size_t>(card.step)];
}

bool QualifyingReplayHero::isMagic() const { return utils::inMagicIdRange(card_.unit_id); }

void QualifyingReplayHero::showParts(bool shown) {
  for (const char* part : {"Spr_bg", "Spr_Icon", "Spr_Frame", "Text_Cost"}) get(part).setVisible(shown);
}

void QualifyingReplayHero::setData(std::optional<ReplayCard> card) {
  showParts(card.has_value());
  if (!card) return;
  // Stored before isMagic() is asked, because isMagic() reads card_.
  card_ = *card;
  const ConfigReader& config = configReader();
  const MagicDataRow* magic = isMagic() ? config.read(MAGIC_DATA_CONFIG, card_.unit_id) : nullptr;
  const HeroDataRow* hero = isMagic() ? nullptr : config.read(HERO_DATA_CONFIG, card_.unit_id);
  // At most one of the two was looked up, so past this check exactly one is set and gives the unit
  // id.
  if (!magic && !hero) return;
  const UnitInfoRow* unit = config.read(UNIT_INFO_CONFIG, magic ? magic->unit_id : hero->unit_id);
  if (!unit) return;
  look_ = replayCardQuality(card_);
  // Clamped because it indexes the frame and background tables; look_ keeps the unclamped value,
  // which quality() reports.
  const int quality = std::clamp(look_.quality, 0, RARE_QUALITY);
  Image& frame = get<Image>("Spr_Frame");
  const bool lord = utils::isLairdIdRange(card_.unit_id);
  const bool rare = hero && hero->quality_lv == RARE_QUALITY;
  // A lord's frame goes before both tables. For other cards the hero's own quality_lv chooses the
  // table and the gradation's quality the entry in it.
  frame.setImage(lord ? LAIRD_FRAME : (rare ? QUALITY_2_FRAME_RARE : QUALITY_2_FRAME)[quality]);
  frame.setScale(lord ? LAIRD_FRAME_SCALE : 1);
  get<Image>("Spr_bg").setImage(QUALITY_2_FRAME_BG[quality]);
  Text& cost = get<Text>("Text_Cost");
  // Has to follow showParts, which has just made the cost visible.
  cost.setVisible(!lord);
  cost.setText(unit->power);
  utils::setSprite(get<Image>("Spr_Icon"), unit->icon_res + "_icon", ART_TYPE::HERO_ICON_SMALL);
}

void showReplaySide(ViewBase& row, int side, const ReplayRowSide& player, std::int64_t winner) {
  row.get<Text>(fmt::format("Text_name{}", side)).setText(fmt::format("{} S.{}", player.name, player.server_id));
  row.get(fmt::format("sprite_flag{}", side)).setVisible(player.uid == winner);
  Image& icon = row.get<Image>(fmt::format("sprite_icon{}", side));
  // With neither a packed head nor an icon name the picture stays as it is; the head frame is set
  // only along with a packed head.
  if (player.image > 0) {
    utils::setPlayerHeadSprite(icon, player.image, player.uid);
    utils::setHeadFrameSprite(row.get<Image>(fmt::format("Sprite_head_frame_{}", side)), player.image);
  } else if (!player.icon.empty()) {
    utils::setSprite(icon, player.icon + "_icon", ART_TYPE::HERO_ICON_SMALL);
  }
  Text& rank = row.get<Text>(fmt::format("Text_rank_{}", side));
  Image& badge = row.get<Image>(fmt::format("rank_battle_icon{}", side));
  // The casts give the list one element type, which Text* and Image* side by side would not.
  for (Node* part :
       {static_cast<Node*>(&rank), &row.get(fmt::format("Label_rank_{}", side)), static_cast<Node*>(&badge)})
    part->setVisible(player.rank.has_value());
  if (player.rank) {
    // A rank that is present but 0 or less reads as off the ranking; an absent one has hidden all
    // three nodes above.
    rank.setText(*player.rank > 0 ? std::to_string(*player.rank) : tr("RANK_OFF_RANK"));
    badge.setImage(stageBadge(player.stage));
  }
  if (const UnitInfoRow* lord = player.lord_hero_id ? unitOfHero(player.lord_hero_id) : nullptr) {
    utils::setSprite(row.get<Image>(fmt::format("Sprite_laird_{}", side)), lord->icon_res + "_icon",
                     ART_TYPE::HERO_ICON_SMALL);
  }
  fillGrid(row.get(fmt::format("Panel_deck_{}", side)), player.cards);
}

void showReplayDuration(ViewBase& row, int seconds) {
  row.get<Text>("Text_time").setText(tr("QUALIFYING_REPALY_TIME", utils::secondToChTime(seconds, 2)));
}

}  // namespace tarvo::qualifying
