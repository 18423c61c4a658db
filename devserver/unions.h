// What the unions' server tells the other features of its unions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "devserver/player.h"

namespace tarvo::devserver {

// A union stands on the server of its oldest member's role, as its members' own clients show it.
struct UnionStanding {
  std::int64_t id = 0;
  std::string name;
  int logo = 1;
  int members = 0;
  std::int64_t cups = 0;  // the members' together
  int server = 0;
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
  int server = 0;
  std::vector<Uid> members;
};

// Every union, the oldest first.
std::vector<UnionRoster> unionRosters(const Player& player);

// What a member did in a union that union chat may tell, as the unions' server did it: a line of union chat names
// the deed it announces, and carries the deed's item and count, never the sender's.
enum class LmDeedKind { JOINED = 1, GAVE = 2, TOOK = 3, BUILT = 4 };  // the chat's numbers of the events

struct LmDeed {
  LmDeedKind kind = LmDeedKind::JOINED;
  std::int64_t union_id = 0;
  int item_id = 0;
  int count = 0;
  int build_type = 0;
  TARVO_STORED(LmDeed, kind, union_id, item_id, count, build_type)
};

struct LmDeeds {
  std::vector<LmDeed> untold;  // the oldest first, a few at most
  TARVO_STORED(LmDeeds, untold)
};

void noteDeed(const Player& player, LmDeed deed);
// The oldest untold deed in the player's present union of the kind, item and build that a line names, which is told
// now; none for a deed never done.
std::optional<LmDeed> tellDeed(const Player& player, const LmDeed& named);

}  // namespace tarvo::devserver
