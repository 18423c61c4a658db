// The spring festival's red envelopes. The envelopes that players give are shared by everyone: each holds the
// diamonds of its kind in shares of random sizes. The system's kinds open in windows of the day. A draw spends spring
// keys on the awards of a pool of 21, which its owner may refresh once a day, or at once for diamonds.
#include "proto/activity.h"
#include "proto/server_tables/ActivityPacketBox_Server.pb.h"
#include "proto/server_tables/ActivityPacketDraw_Server.pb.h"
#include "proto/server_tables/ActivityPacketInfo_Server.pb.h"

#include <algorithm>

#include "base/calendar.h"
#include "base/strings.h"
#include "base/weighted_choice.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/tables/activity_packet_box_config.h"
#include "config/tables/activity_packet_draw_config.h"
#include "config/tables/activity_packet_info_config.h"
#include "config/tables/param_base_config.h"
#include "devserver/activities.h"
#include "devserver/broadcasts.h"
#include "devserver/claims.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"
#include "wire/servers.h"

namespace tarvo::devserver {
namespace {

namespace pba = pb::activity;

constexpr int POOL_SIZE = 21;
// Packet types below this are the system's, taken once a day by each player and paid out as a
// drop. Players can give only types above it.
constexpr int PLAYER_TYPES = 10;
// The only system type that runs out: it stops at packet_num takers a day, while the other system
// types take no notice of that number.
constexpr int LIMITED_SYSTEM_TYPE = 1;
constexpr int RARE_DRAW_TYPE = 2;
constexpr int NOTICE_DRAW_PACKET = 24;
constexpr int NOTICE_SEND_PACKET = 26;
constexpr std::size_t KEPT_RECORDS = 30;
constexpr int GRABBED = 1;

struct Share {
  Uid uid = 0;
  std::string name;
  int diamonds = 0;  // 0 on a system envelope, whose share is its drop
  int head = 0;
  TARVO_STORED(Share, uid, name, diamonds, head)
};

// A taker moves one entry from shares to taken. An envelope with no shares left is finished but
// stays in the list, where finishedPage and packetInfo still find it.
struct GivenEnvelope {
  int kind = 0;
  std::int64_t key = 0;
  std::string giver;
  std::vector<int> shares;  // the diamonds of the shares still to take
  std::vector<Share> taken;
  TARVO_STORED(GivenEnvelope, kind, key, giver, shares, taken)
};

// The takers of one system kind on one day. The day is stored so that systemDay can tell when the
// list is stale.
struct SystemDay {
  int day = 0;
  std::vector<Share> taken;
  TARVO_STORED(SystemDay, day, taken)
};

struct DrawnRecord {
  int draw_id = 0;
  std::int64_t time = 0;
  std::string name;
  TARVO_STORED(DrawnRecord, draw_id, time, name)
};

// Everyone's: the envelopes given, newest last, the system's by kind, and the notable draws.
struct RedEnvelopes {
  std::vector<GivenEnvelope> given;
  std::map<int, SystemDay> system;
  std::vector<DrawnRecord> records;
  // Each envelope takes the next number, so keys are not reused and a key below 1 matches none.
  std::int64_t next_key = 1;
  TARVO_STORED(RedEnvelopes, given, system, records, next_key)
};

struct EnvelopeDay {
  int day = 0;
  int grabs = 0;
  std::map<int, int> gives;  // by kind
  TARVO_STORED(EnvelopeDay, day, grabs, gives)
};

// Only today starts over with the day. The draws, the pool and the chests claimed carry on from
// one day to the next.
struct EnvelopePlayer {
  EnvelopeDay today;
  int draws = 0;
  std::vector<int> pool;
  std::int64_t pool_time = 0;
  Claims chests;
  TARVO_STORED(EnvelopePlayer, today, draws, pool, pool_time, chests)
};

const ConfigReader& tables(const Player& player) { return player.config(); }

// The shift turns the server's clock into local time before the day is cut off. If it were 3600
// seconds, a time of 90000 would give 93600 % 86400 = 7200, which is two in the morning.
int secondOfDay(const Player& player) {
  return static_cast<int>((player.now() + DevServer::TIME_ZONE) % SECONDS_PER_DAY);
}

// A time of zero or less leaves that side open, and both ends are inclusive. With open_time 36000
// and end_time 0 the kind is open from ten in the morning until midnight. A window can't run
// across midnight, as both tests look at the same day's second.
bool isOpen(const Player& player, const ActivityPacketInfoRow& kind) {
  const int second = secondOfDay(player);
  return (kind.open_time <= 0 || second >= kind.open_time) && (kind.end_time <= 0 || second <= kind.end_time);
}

// Counts of the day are cleared lazily, on the first access of a new day. Read today through this
// function; the plain stored state may still hold the counts of an earlier day.
EnvelopePlayer& stateOf(const Player& player) {
  EnvelopePlayer& state = player.state<EnvelopePlayer>();
  if (state.today.day != serverDay(player)) state.today = {.day = serverDay(player)};
  return state;
}

// The same lazy reset for what everyone shares: whoever asks first on a new day empties the list
// for all. Asking for a kind not seen before creates its entry, and the reference stays good when
// other kinds are added, as map nodes do not move.
SystemDay& systemDay(const Player& player, int kind) {
  SystemDay& day = player.shared<RedEnvelopes>().system[kind];
  if (day.day != serverDay(player)) day = {.day = serverDay(player)};
  return day;
}

// The name and head are copied as they are now, so a later rename does not alter the envelope's
// list of takers.
Share shareOf(const Player& player, int diamonds) {
  const Role& role = player.state<Role>();
  return {.uid = player.uid(), .name = role.name, .diamonds = diamonds, .head = role.head};
}

bool hasTaken(const std::vector<Share>& taken, Uid uid) {
  return std::ranges::any_of(taken, [uid](const Share& share) { return share.uid == uid; });
}

// getnum is the number of shares already taken, not of those left, and isgot is about the player
// who asks.
void describe(const Player& player, const GivenEnvelope& envelope, pba::SpringFestivalPacket& packet) {
  packet.set_packetid(envelope.kind);
  packet.set_onlykey(envelope.key);
  packet.set_getnum(static_cast<int>(envelope.taken.size()));
  packet.set_name(envelope.giver);
  packet.set_isgot(hasTaken(envelope.taken, player.uid()) ? 1 : 0);
}

// A new pool: awards drawn by their chance of being chosen, one may come more than once.
std::vector<int> newPool(const Player& player) {
  std::vector<const ActivityPacketDrawRow*> rows;
  for (const ActivityPacketDrawRow& row : tables(player).rows(ACTIVITY_PACKET_DRAW_CONFIG)) rows.push_back(&row);
  std::vector<int> pool;
  const auto draw = std::bind_front(&DevServer::randomInt, &player.server());
  // An empty table gives an empty pool, and chanceRandom is not called without rows to choose
  // from. The rows are not removed once chosen, which is how an award can repeat.
  while (!rows.empty() && std::ssize(pool) < POOL_SIZE) {
    // The floor of 1 keeps a row with a rate of zero or less in the running, with the smallest
    // weight.
    const auto chosen = utils::chanceRandom(
        rows, [](const auto* row) { return std::max(row->choose_rate, 1); }, 1, draw);
    pool.push_back(chosen.front()->id);
  }
  return pool;
}

// The first use makes the pool and starts the wait for the timed refresh. While the draw table has
// no rows the pool stays empty, and each call tries again.
EnvelopePlayer& withPool(const Player& player) {
  EnvelopePlayer& state = stateOf(player);
  if (state.pool.empty()) {
    state.pool = newPool(player);
    state.pool_time = player.now();
  }
  return state;
}

// `total` diamonds in `count` shares of at least one each.
std::vector<int> splitDiamonds(const Player& player, int total, int count) {
  // These two lines keep the promise of one diamond a share: a count of 0 becomes 1, and a total
  // of 2 for 4 shares is raised to 4.
  count = std::max(count, 1);
  total = std::max(total, count);
  std::vector<int> shares(static_cast<std::size_t>(count), 1);
  // What is left goes out one diamond at a time, each to a random share. For 10 diamonds in 4
  // shares, each starts at 1 and the other 6 are scattered, so the sum is 10 whatever the dice
  // say. The work grows with the total.
  for (int left = total - count; left > 0; --left) {
    ++shares[static_cast<std::size_t>(player.server().randomInt(0, count - 1))];
  }
  return shares;
}

void fetch(Call& call, const pb::Pad1&, pba::SpringFestivalFetchRsp& reply) {
  require(activityPeriod(call, ACTIVITY_ID_SPRING_RED_ENVELOPES).isActive(), ERR_ACTIVITY_NOT_OPEN);
  EnvelopePlayer& state = withPool(call);
  RedEnvelopes& shared = call.shared<RedEnvelopes>();
  reply.set_daygettimes(state.today.grabs);
  reply.set_drawtimes(state.draws);
  reply.set_poolfreshtime(state.pool_time);
  for (const int id : state.pool) reply.add_drawpoll(id);
  for (const ActivityPacketInfoRow& kind : tables(call).rows(ACTIVITY_PACKET_INFO_CONFIG)) {
    auto& count = *reply.add_getpacketsinfo();
    count.set_packetid(kind.id);
    // The lookup adds a zero for a kind not given today, so the map comes to hold every kind in
    // the table.
    count.set_sendtimes(state.today.gives[kind.id]);
    if (kind.packet_type < PLAYER_TYPES) {
      // Going through systemDay matters even for reading: on a new day it empties the list, so
      // that yesterday's takers are not reported.
      const SystemDay& day = systemDay(call, kind.id);
      count.set_gettimes(hasTaken(day.taken, call.uid()) ? 1 : 0);
      auto& system = *reply.add_syspacketsinfo();
      system.set_packetid(kind.id);
      system.set_getnum(static_cast<int>(day.taken.size()));
    }
  }
  for (const GivenEnvelope& envelope : shared.given) {
    // Finished envelopes are left out here; the client pages through them with finishedPage.
    if (!envelope.shares.empty()) describe(call, envelope, *reply.add_rolepacketsinfo());
  }
  for (const DrawnRecord& record : shared.records) {
    auto& line = *reply.add_drawrecord();
    line.set_drawid(record.draw_id);
    line.set_borntime(record.time);
    line.set_name(record.name);
  }
  reply.set_awardkey(state.chests.oneBitMask(1));
}

// Takes one system envelope for the player. It is recorded with 0 diamonds because its worth is a
// drop, and the record is what bars a second take on the same day.
void grabSystem(Call& call, const ActivityPacketInfoRow& kind, pba::SpringFestivalGetPacketRsp& reply) {
  SystemDay& day = systemDay(call, kind.id);
  require(isOpen(call, kind), ERR_ACTIVITY_NOT_OPEN);
  require(!hasTaken(day.taken, call.uid()), ERR_ALREADY_CLAIMED);
  // Running out is no error: the result stays 0 as grab set it, and the player's daily count is
  // not touched.
  if (kind.packet_type == LIMITED_SYSTEM_TYPE && std::ssize(day.taken) >= kind.packet_num) return;
  day.taken.push_back(shareOf(call, 0));
  *reply.mutable_list() = giveDrop(call, kind.packet_reward);
  reply.set_result(GRABBED);
}

// An envelope emptied or gone since the client looked answers with no share, which the client says.
// The key must name an envelope of the kind asked for: the reply names that kind.
void grabGiven(Call& call, const ActivityPacketInfoRow& kind, std::int64_t key,
               pba::SpringFestivalGetPacketRsp& reply) {
  auto& given = call.shared<RedEnvelopes>().given;
  const auto envelope = std::ranges::find(given, key, &GivenEnvelope::key);
  // Leaving quietly keeps the result at 0, so a lost race costs none of the day's grabs. This
  // comes before the test for a second take, so a player who already had a share of a finished
  // envelope also gets the empty answer and no error.
  if (envelope == given.end() || envelope->kind != kind.id || envelope->shares.empty()) return;
  require(!hasTaken(envelope->taken, call.uid()), ERR_ALREADY_CLAIMED);
  // The sizes are random already, so taking from the end is as fair as any other order and moves
  // no other entries. When the last share goes, the envelope counts as finished.
  const int diamonds = envelope->shares.back();
  envelope->shares.pop_back();
  envelope->taken.push_back(shareOf(call, diamonds));
  *reply.mutable_list() = give(call, Items{{ITEM_ID_DIAMOND, diamonds}});
  reply.set_result(GRABBED);
}

// Serves both sorts of envelope. The kind's type decides the path, and the helpers report success
// only through the reply's result.
void grab(Call& call, const pba::SpringFestivalGetPacketReq& request, pba::SpringFestivalGetPacketRsp& reply) {
  const ActivityPacketInfoRow& kind = required(tables(call).read(ACTIVITY_PACKET_INFO_CONFIG, request.packetid()));
  EnvelopePlayer& state = stateOf(call);
  // One limit covers system and given envelopes together. With a limit of 10, a player with 9
  // grabs gets one more of either sort.
  require(state.today.grabs < tables(call).param(Param::ENVELOPE_DAILY_GRABS), ERR_TIMES_LIMIT);
  reply.set_packetid(kind.id);
  reply.set_result(0);
  if (kind.packet_type < PLAYER_TYPES) {
    grabSystem(call, kind, reply);
  } else {
    reply.set_onlykey(request.onlykey());
    grabGiven(call, kind, request.onlykey(), reply);
  }
  // Counted only after a share was really taken. The helpers can return without one, and such a
  // try must stay free.
  if (reply.result() == GRABBED) ++state.today.grabs;
}

// Puts the player's envelope of the kind among everyone's, and tells everyone on the chat server.
void offerEnvelope(const Player& player, const ActivityPacketInfoRow& kind) {
  // Used by giveEnvelope once it has been paid for, and by the control command without payment, so
  // no limit or price is checked here.
  RedEnvelopes& shared = player.shared<RedEnvelopes>();
  GivenEnvelope envelope{.kind = kind.id,
                         .key = shared.next_key++,
                         .giver = player.state<Role>().name,
                         .shares = splitDiamonds(player, kind.product_num, kind.packet_num)};
  // The notice is filled from the envelope before the envelope is moved into the list; after the
  // move its giver would no longer be there to read. The broadcast comes last, so whoever answers
  // it finds the envelope in place.
  pb::msgcenter::NoticeEntry notice;
  notice.set_type(NOTICE_SEND_PACKET);
  notice.mutable_arg()->set_name(envelope.giver);
  notice.mutable_arg()->set_param(kind.id);
  notice.mutable_arg()->set_param2(static_cast<int>(envelope.key));
  notice.mutable_arg()->set_strparam3(kind.packet_name);
  shared.given.push_back(std::move(envelope));
  broadcast(player, notice);
}

void giveEnvelope(Call& call, const pba::SpringFestivalSendPacketReq& request,
                  pba::SpringFestivalSendPacketRsp& reply) {
  const ActivityPacketInfoRow& kind = required(tables(call).read(ACTIVITY_PACKET_INFO_CONFIG, request.packetid()));
  require(kind.packet_type > PLAYER_TYPES, ERR_ILLEGAL_REQ);
  EnvelopePlayer& state = stateOf(call);
  // The limit is per kind and per day, and it is tested before anything is paid.
  require(state.today.gives[kind.id] < kind.item_limit, ERR_TIMES_LIMIT);
  // A kind without an item of its own costs item_num diamonds. The count goes up only once pay has
  // returned.
  pay(call, kind.item_id > 0 ? kind.item_id : ITEM_ID_DIAMOND, kind.item_num);
  ++state.today.gives[kind.id];
  reply.set_packetid(kind.id);
  *reply.mutable_list() = giveDrop(call, kind.give_reward);
  offerEnvelope(call, kind);
}

// Draws once or ten times from the player's own pool. Choose_rate decided what entered that pool;
// draw_rate now decides what is won from it. Winning does not remove an award, so one may come
// several times in the same ten.
void drawAwards(Call& call, const pba::SpringFestivalDrawPacketReq& request, pba::SpringFestivalDrawPacketRsp& reply) {
  const int times = request.drawtimes();
  require(times == 1 || times == 10, ERR_ILLEGAL_REQ);
  EnvelopePlayer& state = withPool(call);
  // One key a draw, so ten draws cost ten; there is no discount. The param can name another item
  // in place of the spring key.
  pay(call, tables(call).param(Param::ENVELOPE_DRAW_ITEM, ITEM_ID_SPRING_KEY), times);
  std::vector<const ActivityPacketDrawRow*> pool;
  // An id that stands twice in the pool is added twice, and so its draw_rate counts twice.
  for (const int id : state.pool) pool.push_back(&required(tables(call).read(ACTIVITY_PACKET_DRAW_CONFIG, id)));
  require(!pool.empty(), ERR_CONFIG_NOT_FOUND);
  const auto draw = std::bind_front(&DevServer::randomInt, &call.server());
  RedEnvelopes& shared = call.shared<RedEnvelopes>();
  Items won;
  for (int n = 0; n < times; ++n) {
    const auto* row = utils::chanceRandom(
                          pool, [](const auto* entry) { return std::max(entry->draw_rate, 1); }, 1, draw)
                          .front();
    // Winnings are gathered over all the draws and given in one go at the end, so the reply holds
    // a single list.
    won.push_back({row->item_id, row->item_num});
    // What follows is for rare awards only: they enter everyone's records and are announced.
    // Others go straight to the next draw.
    if (row->packet_type != RARE_DRAW_TYPE) continue;
    shared.records.push_back({.draw_id = row->id, .time = call.now(), .name = call.state<Role>().name});
    // At most one record is added at a time, so removing the single oldest one is enough to hold
    // the list at its limit.
    if (shared.records.size() > KEPT_RECORDS) shared.records.erase(shared.records.begin());
    pb::msgcenter::NoticeEntry notice;
    notice.set_type(NOTICE_DRAW_PACKET);
    notice.mutable_arg()->set_name(call.state<Role>().name);
    notice.mutable_arg()->set_param(row->item_id);
    notice.mutable_arg()->set_param2(row->item_num);
    broadcast(call, notice);
  }
  state.draws += times;
  *reply.mutable_list() = give(call, won);
}

// A chest opens by the total of draws, which is never spent: with 62 draws, chests asking for 10
// and 50 can both be claimed. The test is handed to Claims along with the id, which keeps track of
// the chests taken.
void claimChest(Call& call, const pba::SpringFestivalDrawAwardReq& request, pba::SpringFestivalDrawAwardRsp& reply) {
  const ActivityPacketBoxRow& chest = required(tables(call).read(ACTIVITY_PACKET_BOX_CONFIG, request.awardid()));
  EnvelopePlayer& state = stateOf(call);
  state.chests.claim(chest.id, state.draws >= chest.draw_num);
  reply.set_awardid(chest.id);
  *reply.mutable_list() = giveDrop(call, chest.box_reward);
}

// The field getkey carries the diamonds of the share, which are 0 for the takers of a system
// envelope.
void describeShares(const std::vector<Share>& taken, pba::SpringFestivalPacketInfoRsp& reply) {
  for (const Share& share : taken) {
    auto& role = *reply.add_roles();
    role.set_uid(share.uid);
    role.set_name(share.name);
    role.set_getkey(share.diamonds);
    role.set_image(share.head);
  }
}

void packetInfo(Call& call, const pba::SpringFestivalPacketInfoReq& request, pba::SpringFestivalPacketInfoRsp& reply) {
  const ActivityPacketInfoRow& kind = required(tables(call).read(ACTIVITY_PACKET_INFO_CONFIG, request.packetid()));
  reply.set_packetid(kind.id);
  reply.set_onlykey(request.onlykey());
  // A system kind has one list a day and needs no key; the key sent is merely echoed.
  if (kind.packet_type < PLAYER_TYPES) return describeShares(systemDay(call, kind.id).taken, reply);
  const auto& given = call.shared<RedEnvelopes>().given;
  const auto envelope = std::ranges::find(given, request.onlykey(), &GivenEnvelope::key);
  // Here an unknown key is an error, unlike in grabGiven. Finished envelopes pass, as they remain
  // in the list.
  require(envelope != given.end() && envelope->kind == kind.id, ERR_ILLEGAL_REQ);
  describeShares(envelope->taken, reply);
}

// A pad of 1 asks for the free refresh, which must wait out the reset time; any other value pays
// diamonds and does not wait. Since withPool runs first, a player without a pool gets one now and
// the free refresh has to wait from this moment.
void refreshPool(Call& call, const pba::SpringFestivalFreshDrawReq& request, pba::SpringFestivalFreshDrawRsp& reply) {
  EnvelopePlayer& state = withPool(call);
  if (request.pad() == 1) {
    require(call.now() - state.pool_time >= tables(call).param(Param::ENVELOPE_RESET_SECONDS), ERR_TOO_FREQUENT);
  } else {
    pay(call, ITEM_ID_DIAMOND, tables(call).param(Param::ENVELOPE_RESET_PRICE));
  }
  state.pool = newPool(call);
  // Set after a paid refresh too, so paying also restarts the wait for the next free one.
  state.pool_time = call.now();
  reply.set_freshtime(state.pool_time);
  for (const int id : state.pool) reply.add_drawpoll(id);
}

// Envelopes whose shares are all taken, newest first; the first entry is 1.
void finishedPage(Call& call, const pba::SpringFestivalHadGotPacketReq& request,
                  pba::SpringFestivalHadGotPacketRsp& reply) {
  const auto& given = call.shared<RedEnvelopes>().given;
  std::vector<const GivenEnvelope*> finished;
  for (auto envelope = given.rbegin(); envelope != given.rend(); ++envelope) {
    if (envelope->shares.empty()) finished.push_back(&*envelope);
  }
  // The client's range counts from 1 and includes its end, so it is clamped to 1 and to the size.
  // With 7 finished, asking for 1 to 10 gives entries 1 to 7 and isover 1; asking for 8 to 10
  // gives none and isover 1.
  const int begin = std::max(request.indexbegin(), 1);
  const int end = std::min<int>(request.indexend(), static_cast<int>(finished.size()));
  for (int index = begin; index <= end; ++index) {
    describe(call, *finished[static_cast<std::size_t>(index - 1)], *reply.add_hadgotpacket());
  }
  reply.set_isover(end >= std::ssize(finished) ? 1 : 0);
}

// Copies the info rows into the server table's protobuf message and returns its serialised bytes,
// which are binary and not text. A new column in the table reaches the client only if it is copied
// here as well. drawTable and boxTable work alike.
std::string infoTable(const ConfigReader& config) {
  TarvoConfig::ActivityPacketInfo_Server_Array table;
  for (const ActivityPacketInfoRow& row : config.rows(ACTIVITY_PACKET_INFO_CONFIG)) {
    auto& record = *table.add_records();
    record.set_id(row.id);
    record.set_packet_type(row.packet_type);
    record.set_packet_name(row.packet_name);
    record.set_open_time(row.open_time);
    record.set_end_time(row.end_time);
    record.set_packet_num(row.packet_num);
    record.set_packet_reward(row.packet_reward);
    record.set_give_reward(row.give_reward);
    record.set_item_id(row.item_id);
    record.set_item_num(row.item_num);
    record.set_product_item(row.product_item);
    record.set_product_num(row.product_num);
    record.set_item_limit(row.item_limit);
  }
  return table.SerializeAsString();
}

std::string drawTable(const ConfigReader& config) {
  TarvoConfig::ActivityPacketDraw_Server_Array table;
  for (const ActivityPacketDrawRow& row : config.rows(ACTIVITY_PACKET_DRAW_CONFIG)) {
    auto& record = *table.add_records();
    record.set_id(row.id);
    record.set_item_id(row.item_id);
    record.set_item_num(row.item_num);
    record.set_packet_type(row.packet_type);
    record.set_reward_tag(row.reward_tag);
    record.set_choose_rate(row.choose_rate);
    record.set_draw_rate(row.draw_rate);
  }
  return table.SerializeAsString();
}

std::string boxTable(const ConfigReader& config) {
  TarvoConfig::ActivityPacketBox_Server_Array table;
  for (const ActivityPacketBoxRow& row : config.rows(ACTIVITY_PACKET_BOX_CONFIG)) {
    auto& record = *table.add_records();
    record.set_id(row.id);
    record.set_draw_num(row.draw_num);
    record.set_box_reward(row.box_reward);
    record.set_box_name(row.box_name);
  }
  return table.SerializeAsString();
}

}  // namespace

// The three tables are serialised once, at installation, from the config as it is then.
void installRedEnvelope(DevServer& server) {
  server.deliverTable("ActivityPacketInfo", infoTable(server.config()));
  server.deliverTable("ActivityPacketDraw", drawTable(server.config()));
  server.deliverTable("ActivityPacketBox", boxTable(server.config()));
  server.on(pb::CSActivityCmd_SpringFestivalFetch, fetch);
  server.on(pb::CSActivityCmd_SpringFestivalGetPacket, grab);
  server.on(pb::CSActivityCmd_SpringFestivalSendPacket, giveEnvelope);
  server.on(pb::CSActivityCmd_SpringFestivalDrawPacket, drawAwards);
  server.on(pb::CSActivityCmd_SpringFestivalDrawAward, claimChest);
  server.on(pb::CSActivityCmd_SpringFestivalPacketInfo, packetInfo);
  server.on(pb::CSActivityCmd_SpringFestivalFreshDraw, refreshPool);
  server.on(pb::CSActivityCmd_SpringFestivalHadGotPacketFetch, finishedPage);
  // give-envelope KIND: the acting player, a scripted one too, gives an envelope of that kind without paying for it.
  server.onControl("give-envelope", [&server](DevServer::Words words) {
    // A missing word, one that is no number and an unknown kind all end as a null row and give the
    // same usage error.
    const auto kind = words.empty() ? std::nullopt : parseNumber<int>(words[0]);
    const ActivityPacketInfoRow* row = kind ? server.config().read(ACTIVITY_PACKET_INFO_CONFIG, *kind) : nullptr;
    if (!row || row->packet_type <= PLAYER_TYPES) throw std::invalid_argument("usage: give-envelope KIND");
    // The row is captured as a pointer into the config. Neither the daily limit nor the count of
    // gives is touched this way.
    server.actForControl([row](const Player& player) { offerEnvelope(player, *row); });
  });
}

}  // namespace tarvo::devserver
