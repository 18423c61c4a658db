/*
 * Turns the flat lists of trainings and spells held by the building model into the layouts that
 * two screens draw. Training links become two columns of type ids, with a shared root above them
 * if there is one. Spells are grouped by opening level and the groups are dealt into tabs. Nothing
 * is cached, so a screen calls again after the model changes, and the spell pointers in the result
 * belong to the model.
 */
#include "models/building/building_screens.h"

#include <map>

#include "config/game_codes.h"
#include "config/tables/magic_data_config.h"
#include "models/building/building_proxy.h"

namespace tarvo {
namespace {

constexpr std::size_t GROUPS_PER_TAB = 2;

// Follows the first child at each step, so a side branch is left out. The head is listed even when
// the model does not know it.
std::vector<int> chainFrom(const BuildingProxy& town, int head) {
  std::vector<int> chain{head};
  for (const BuildingTrainData* item = town.dataTrainItem(head); item && !item->children.empty();) {
    item = town.dataTrainItem(item->children.front());
    if (item) chain.push_back(item->train_type);
  }
  return chain;
}

}  // namespace

std::optional<TrainTree> trainTree(const BuildingProxy& town) {
  std::vector<int> roots;
  for (const auto& [type, item] : town.listTrainItems()) {
    if (!item.parent) roots.push_back(type);
  }
  TrainTree tree;
  std::array<int, 2> heads{};
  // With root 1 and children 2 and 3, root is 1 and the columns start at 2 and 3. With roots 1 and
  // 4, root stays empty and they head the columns.
  if (roots.size() == 1) {
    const BuildingTrainData& root = *town.dataTrainItem(roots.front());
    if (root.children.size() < 2) return std::nullopt;
    tree.root = roots.front();
    heads = {root.children[0], root.children[1]};
  } else if (roots.size() >= 2) {
    heads = {roots[0], roots[1]};
  } else {
    return std::nullopt;
  }
  for (std::size_t column = 0; column < heads.size(); ++column) tree.columns[column] = chainFrom(town, heads[column]);
  return tree;
}

std::vector<MagicTab> magicBookTabs(const BuildingProxy& town) {
  const BuildingDataVO* college = town.dataBuildingByID(BUILDING_MAGIC_ID);
  const int level = college ? college->cur_level : 0;
  std::map<int, std::vector<const BuildingMagicData*>> by_level;
  for (const auto& [id, item] : town.listMagicItems()) by_level[item.info_config->open_lv].push_back(&item);
  std::vector<MagicTab> tabs;
  for (auto& [open_lv, items] : by_level) {
    // Opening levels 1, 3 and 5 give the tabs {1, 3} and {5}.
    if (tabs.empty() || tabs.back().size() == GROUPS_PER_TAB) tabs.emplace_back();
    tabs.back().push_back({std::move(items), level < open_lv, open_lv});
  }
  return tabs;
}

}  // namespace tarvo
