// What a player owns, and how any handler pays and rewards. Whatever one request changes through these functions
// reaches the client as one change push, before the reply.
//
//   pay(call, ITEM_ID_FOOD, level.food);                       // refuses the request when it is short
//   *reply.mutable_itemlist() = giveDrop(call, level.drop_id);
//   countTask(call, TASK_TYPE::BATTLE_PVE);
#pragma once

#include <string_view>

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "config/economy_codes.h"
#include "devserver/player.h"
#include "devserver/results.h"
#include "proto/common.pb.h"

namespace tarvo {
struct VipInfoRow;
}  // namespace tarvo

namespace TarvoProto::msgcenter {
class RoleInfo;
}

namespace tarvo::devserver {

// Handlers write the first group as they like, and the rest only through the functions below.
struct Role {
  void start(const Player& player);

  std::string name;
  std::string open_id;
  int head = 2;
  int role = 0;  // the chosen lord
  bool renamed = false;
  std::int64_t create_time = 0;
  int online_day = 1;
  int rank = 0;
  std::int64_t union_id = 0;
  std::int64_t union_join_time = 0;

  int level = 1;
  int exp = 0;
  int vip_lv = 0;
  int vip_exp = 0;
  std::map<int, int> items;                   // currencies and the bag, by item id
  std::map<int, std::int64_t> growing_since;  // of the two items that regenerate

  TARVO_STORED(Role, name, open_id, head, role, renamed, create_time, online_day, rank, union_id, union_join_time,
               level, exp, vip_lv, vip_exp, items, growing_since)
};

// The levels that caps and card properties depend on. The town's and the treasures' handlers keep theirs here.
struct Estate {
  std::map<int, int> buildings;       // by building id; 0 when absent
  std::map<int, int> training;        // by training type
  std::map<int, int> treasure_parts;  // by part id

  TARVO_STORED(Estate, buildings, training, treasure_parts)
};

struct ItemCount {
  int id = 0;
  int count = 0;
};
using Items = std::vector<ItemCount>;

bool hasRole(const Player& player);
// The name that a new player goes by until renamed: a given name and a house, the same for the same number while it is
// free. It is drawn before the player chooses a lord, so its given name suits a lord of either look. `taken` says
// whether a name is in use already.
std::string freshName(std::int64_t number, const std::function<bool(const std::string&)>& taken);
// Another player's role goes by the name.
bool roleNameTaken(const Player& player, const std::string& name);
// Says that the role is not new; the login that made it sets isNew to 0.
pb::RoleInfo describeRole(const Player& player);
// The player as the chat server shows them to others, in chat lines and duel invitations.
pb::msgcenter::RoleInfo chatRole(const Player& player);
int levelOf(const Player& player);
// The row of the player's VIP level; null where the table has none.
const VipInfoRow* vipRow(const Player& player);
// What the player's VIP level allows by a column of that row: 0 without a row.
int vipAllows(const Player& player, int VipInfoRow::*column);
int buildingLevel(const Player& player, int building_id);

int held(const Player& player, int item_id);
// These refuse the request when the player has too few. Diamonds count towards the spending task.
void pay(const Player& player, int item_id, int count);
// From items that count together, the first before the second.
void payFrom(const Player& player, std::span<const int> item_ids, int count);

// Any item: experience raises the level, VIP experience the VIP level, a card item gives its card or its pieces.
void give(const Player& player, int item_id, int count);
// These two answer what was given, for the reply.
pb::ItemList give(const Player& player, const Items& items);
pb::ItemList giveDrop(const Player& player, int drop_id, int times = 1);
// Rolls a drop and gives nothing. Drop 0 is empty; any other that the table lacks refuses the request.
Items rollDrop(const Player& player, int drop_id);
pb::ItemList packItems(const Items& items);

void setLevel(const Player& player, int level);
void setVipLevel(const Player& player, int level);
// From none within the present level: enough experience raises the level, as when it is earned.
void setExp(const Player& player, int exp);
void setVipExp(const Player& player, int exp);

// Counts up at the server's midnight.
int serverDay(const Player& player);
// Whether the server's day has turned since `day`, a record's last day; from then on `day` holds today.
bool dayTurned(const Player& player, int& day);
// The week of a server day, counted from a Monday.
constexpr int weekOf(int server_day) { return (server_day + 3) / 7; }  // day 0 was a Thursday
// The server's weekday, 1 Sunday to 7 Saturday.
int serverWeekday(const Player& player);
// Whether a table's days of the week, such as "1_3_5" (1 is Sunday), hold today; "0" or nothing is every day.
bool opensToday(const Player& player, std::string_view days);

// What tasks and achievements count. Every handler reports its own deeds.
void countTask(const Player& player, TASK_TYPE type, int amount = 1);
int taskCount(const Player& player, TASK_TYPE type);
int taskCountToday(const Player& player, TASK_TYPE type);

}  // namespace tarvo::devserver
