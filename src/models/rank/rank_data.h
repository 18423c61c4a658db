// The rows of the ranking lists.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/game_codes.h"

namespace tarvo {

// The rankings screen's pages; parents show as their first child.
namespace TABLE_PAGE {
enum : int {
  TROPHY = 1,
  TROPHY_CURRENT,
  TROPHY_ALL,
  AREN,
  QUALIFYING,
  QUALIFYING_CURRENT,
  QUALIFYING_ALL,
  UNION,
  UNION_CURRENT,
  UNION_ALL,
  COMBAT_EFFECTIVENESS,
  MASTER,
  MASTER_CURRENT,
  MASTER_ALL,
  CD,
  CD_SINGLE,
  CD_TOTAL,
  FOREVER_FIGHT,
};
}  // namespace TABLE_PAGE

// A player's row, or a union's. `rank` is the place in the list, from 1.
struct RankEntry {
  std::int64_t uid = 0;
  std::string name{};
  int lv = 0;
  int hero_id = 0;  // the packed head
  std::optional<int> rank{};
  std::optional<std::int64_t> rank_value{};
  int people_num = 0;
  std::optional<int> server_id{};
  std::string union_name{};
  // A union's.
  std::optional<std::int64_t> cup_num{};
  std::optional<int> image{};
  // Of the trophy list's own row: what the place above has more.
  std::optional<int> offset{};
  // A card-drafting row whose deck is shown.
  bool ext_open = false;
  int win = 0;
};

struct RankList {
  std::vector<RankEntry> rows;
  std::optional<RankEntry> mine;
};

}  // namespace tarvo
