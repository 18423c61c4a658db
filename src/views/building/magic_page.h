// What the spell dialog and the college's book page share.
#pragma once

#include <string_view>

namespace tarvo {
class ViewBase;
struct BuildingMagicData;
}  // namespace tarvo

namespace tarvo::building {

int crystalCount();
// 0 for a spell that is not learnt.
int ownedMagicLevel(int magic_id);
// The learn or upgrade look, and the label and value of the level.
void fillMagicEffect(ViewBase& view, const BuildingMagicData& item, int level);
// The next level's value, player level and crystals; false at the top level.
bool fillMagicRequirement(ViewBase& view, const BuildingMagicData& item, int level, std::string_view arrow);
// The effect line centred in its panel, 5 apart.
void centreEffectLine(ViewBase& view, int level, std::string_view arrow);

}  // namespace tarvo::building
