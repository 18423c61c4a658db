// The arena's ladder and each player's arena: decks, attempts, rivals and the log of fights with their records. The
// player info handler reads the decks.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "devserver/player.h"
#include "proto/arena.pb.h"
#include "proto/master_arena.pb.h"
#include "wire/command.h"

namespace tarvo::devserver {

struct ArenaLogEntry {
  std::int64_t seq = 0;
  std::int64_t time = 0;
  bool attacked = false;  // the owner attacked
  bool won = false;       // the owner won
  bool read = false;
  Uid own_uid = 0;
  int own_rank = 0;  // before the fight
  Uid rival_uid = 0;
  int rival_rank = 0;
  std::string rival_name;
  int rival_head = 0;
  pb::arena::PKVideoRsp video;  // a message, whose bytes the store keeps whole

  TARVO_STORED(ArenaLogEntry, seq, time, attacked, won, read, own_uid, own_rank, rival_uid, rival_rank, rival_name,
               rival_head, video)
};

struct ArenaDeck {
  std::vector<int> cards;
  int lord = 0;

  TARVO_STORED(ArenaDeck, cards, lord)
};

// The three lines of a best of three, as the master arena and the union war keep them.
inline constexpr int MATCH_LINES = 3;
using MatchLines = std::array<ArenaDeck, MATCH_LINES>;
// Numbered from 1, each with its cards and lord.
void describeLines(const MatchLines& lines, pb::master_arena::DeckSet& out);
// Each line within the first deck row's count and the arena's cost, the lines of a set sharing no card and no lord,
// all owned; anything else is refused.
MatchLines checkedLines(const Player& player, const pb::master_arena::DeckSet& set);

struct Arena {
  ArenaDeck attack;
  ArenaDeck defend;
  int day = 0;  // of the counts below
  int bought = 0;
  int today_honor = 0;
  std::int64_t rivals_changed = 0;
  std::vector<Uid> rivals;
  Uid fighting = 0;                // the rival of the fight started and not yet reported
  std::vector<ArenaLogEntry> log;  // newest last

  TARVO_STORED(Arena, attack, defend, day, bought, today_honor, rivals_changed, rivals, fighting, log)
};

// Places by rank, 1 the best; robots hold the ladder until players take their places.
struct ArenaLadder {
  std::map<int, Uid> by_rank;
  std::int64_t last_seq = 0;

  TARVO_STORED(ArenaLadder, by_rank, last_seq)
};

struct MasterLadder {
  std::map<int, Uid> by_rank;
  std::int64_t last_seq = 0;

  TARVO_STORED(MasterLadder, by_rank, last_seq)
};

// Both begin with the robots of their tables.
ArenaLadder& arenaLadder(const Player& player);
MasterLadder& masterLadder(const Player& player);

// What a card costs to play: its power.
int cardCost(const Player& player, int card_id);
// `count` rivals for the one at place `own` of a ladder: drawn from the places above it, within a tenth of the ladder
// or three times the count, each as likely as another; at the top, those just below. One whose head picture `head`
// gives is drawn already waits until no other is left, so that rivals shown side by side do not look alike.
std::vector<Uid> drawRivalsAbove(const Player& player, const std::map<int, Uid>& by_rank, int own, int count,
                                 const std::function<int(Uid)>& head);
// The player's place, taken at the bottom of the ladder when they have none.
int arenaRank(const Player& player);

// The place that `uid` holds on a ladder, 0 for none.
int placeOf(const std::map<int, Uid>& by_rank, Uid uid);
// The same, a place below the last given to one who holds none.
int placeOrBottom(std::map<int, Uid>& by_rank, Uid uid);

// One deck of an arena: within the first deck row's count and the arena's cost, no lord among its cards, its lord a
// lord, all owned; anything else is refused.
void checkDeck(const Player& player, const ArenaDeck& deck);

// A fight reported by its attacker, with the places both held before it.
struct ArenaFight {
  Uid rival_uid = 0;
  bool won = false;
  int own_rank = 0;
  int rival_rank = 0;
  std::string rival_name;
  int rival_head = 0;
  const std::string& video;
};
// The attacker's entry, read, and for a player rival the defender's, unread, each numbered from the ladder's sequence
// and kept in the log that `log_of` gives, newest last, the oldest dropped beyond twenty.
void logFight(const Player& attacker, std::int64_t& last_seq, const ArenaFight& fight,
              std::vector<ArenaLogEntry>& (*log_of)(const Player&));
// A row of a fight log; `read_flag` is what a read row carries.
void describeLog(const Player& owner, const ArenaLogEntry& entry, int read_flag, pb::arena::ArenaLog& row);

}  // namespace tarvo::devserver
