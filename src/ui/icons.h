// The game's pictures by what they stand for. A `set...` fills an image of a layout, at the size that it has. An
// `add...` fills the parent's box (96 points if it has none), in place of the icon added there before.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "config/card_lookups.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace tarvo {

class Puppet;
struct BagItemVO;
struct ItemInfoRow;
struct RuneInfoRow;
struct UnitInfoRow;

namespace utils {

// Items. The added icon has the item's badges, which `scale` leaves alone.
std::string itemPicture(const ItemInfoRow& item);
void setItemSprite(Panel& image, const ItemInfoRow& item);
// An unknown item shows a question mark.
void setItemSprite(Panel& image, int item_id);
// The sheet frame of a resource's small icon (gold, wood, diamond ...); empty for an item that has none.
Picture newResSpriteFrameByID(int item_id);
Picture newResSpriteFrame(const BagItemVO& item);
std::shared_ptr<Image> newItemSprite(const ItemInfoRow& item);
Image& addItemIcon(Node& parent, const ItemInfoRow& item, double scale = 1);

// Cards. Both leave things as they are, and say so, for a card without a row.
bool setCardIcon(Panel& image, int card_id);
Image* addCardIcon(Node& parent, int card_id);
Image& addRuneIcon(Node& parent, const RuneInfoRow& rune, int gradation, double scale = 1);
// The large portrait, placed round the origin as the unit's row asks.
std::shared_ptr<Image> newHeroIcon(const UnitInfoRow& unit, double y_offset = 0, bool magic = false);
// The scale of a unit's figure outside battle: the common one, times the row's own when it has one.
double getUnitScale(const UnitInfoRow& unit);
inline Size getUnitSize(const UnitInfoRow& unit) { return getUnitRawSize(unit) * getUnitScale(unit); }
// A figure that loops an action.
std::shared_ptr<Puppet> createCharacterPuppet(const UnitInfoRow& unit, double scale = 1,
                                              std::string_view action = "_idle_down_left");

// Lords. The properties are "ap", "apdef", "atk" and "def"; false for any other.
bool setLairdPropertyIcon(Panel& image, std::string_view property);
void setLairdNameSprite(Panel& image, int lord_id);
void setLairdSkillIcon(Panel& image, int hero_id, const UnitInfoRow* unit = nullptr);
void setLairdCharacterIcon(Panel& image, int hero_id, const UnitInfoRow* unit = nullptr);

// Unions. An unknown emblem leaves the picture empty; a size given is filled in both directions.
void setUnionIcon(Panel& image, int emblem_id);
std::shared_ptr<Image> newUnionIcon(int emblem_id, std::optional<Size> size = std::nullopt);

// A medal for the first three places, else words.
void setRankTextOrSprite(int rank, Text& label, Panel& medal);

// Where the parts of a ranked tier go; each may be left out.
struct QualifyingRankNodes {
  Text* name = nullptr;
  Panel* emblem = nullptr;
  bool small = false;
  Node* star_owner = nullptr;
  std::string_view star_prefix{};  // of five stars
};
void setQualifyingRank(const QualifyingRankNodes& nodes, int score);

// "New" wins over the red dot; with neither the mark is hidden.
void switchSpriteRedOrNew(Panel& mark, bool is_new, bool is_red);
void switchSpriteRedOrNewByActivityID(Panel& mark, int activity_id);
// A blessing of the endless waves, cut to a square.
void setFFBuffIcon(Panel& image, std::string_view name, std::optional<double> side = std::nullopt);

// The campaign map. Both are empty for a type that has none.
std::string getMapPointIcon(int point_type);
std::string getReportTitle(std::string_view report_type_name);

}  // namespace utils
}  // namespace tarvo
