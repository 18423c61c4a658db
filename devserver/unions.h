// What the unions' server tells the other features of its unions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "devserver/player.h"

namespace tarvo::devserver {

struct UnionStanding {
  std::int64_t id = 0;
  std::string name;
  int logo = 1;
  int members = 0;
  std::int64_t cups = 0;  // the members' together
};

// Every union, the most trophies first; on a tie the older union first.
std::vector<UnionStanding> unionStandings(const Player& player);

// A union as the union war sees it: its members in the order they joined.
struct UnionRoster {
  std::int64_t id = 0;
  int level = 0;
  std::string name;
  std::string leader;
  int logo = 1;
  std::vector<Uid> members;
};

// Every union, the oldest first.
std::vector<UnionRoster> unionRosters(const Player& player);

}  // namespace tarvo::devserver
