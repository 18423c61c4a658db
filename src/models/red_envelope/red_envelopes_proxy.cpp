/*
 * Keeps the client's copy of the red envelope event and turns the server's replies into lists,
 * counters and notifications for the screens. A fetch runs in stages: the three tables are
 * delivered and swapped into the config reader, then the state is asked for, and one reply
 * rebuilds the lists and counters before the drops are looked up. The later requests patch that
 * state in place, mostly through findEnvelope, and each handler sends its notification after the
 * change. The readers hand out pointers into the same containers, so what they return is good only
 * until the next change to them. Handlers that can alter what is claimable end with
 * checkHasRemind, which keeps the activity's red flag in step.
 */
#include "models/red_envelope/red_envelopes_proxy.h"

#include <algorithm>
#include <cstdint>

#include "base/log.h"
#include "base/lookup.h"
#include "base/random.h"
#include "base/runtime.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/tables/param_base_config.h"
#include "frame/error_display.h"
#include "frame/request.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/bag/drop_proxy.h"
#include "models/bag/item_manager_proxy.h"
#include "models/bag/routes.h"
#include "models/chat/chat_markup.h"
#include "models/chat/msg_center_proxy.h"
#include "models/clock/msg_server_proxy.h"
#include "models/player/net_config_proxy.h"
#include "models/player/player_proxy.h"
#include "models/red_envelope/routes.h"
#include "models/store/store_proxy.h"
#include "proto/activity.h"

namespace tarvo {
namespace {

namespace pba = pb::activity;

// The three names serve twice, to ask for the tables and to find them in the delivery, so both
// uses must stay on the same constants.
constexpr std::string_view INFO_TABLE = "ActivityPacketInfo";
constexpr std::string_view DRAW_TABLE = "ActivityPacketDraw";
constexpr std::string_view BOX_TABLE = "ActivityPacketBox";
constexpr int RARE_DRAW_TYPE = 2;
// The reward_tag whose awards carry the label HUNDRED in best_lv. Another positive tag gives a
// drawn item 0 there, and a tag of zero or less leaves the item as it was unpacked.
constexpr int LABEL_HUNDRED = 2;
constexpr int HUNDRED = 100;
// A give whose kind the table lacks still reports a type, that of the plainest kind.
constexpr int UNKNOWN_GIVE_TYPE = 11;

const ConfigReader& config() { return configReader(); }

const ActivityPacketInfoRow* kindRow(int id) { return config().read(ACTIVITY_PACKET_INFO_CONFIG, id); }

// A delivered table, a list of records, in the form of a table file: records by their ids. A text that is not UTF-8,
// which the server's bytes may hold, is written with replacement characters rather than stopping the client.
std::string tableFileOf(const Json& records) {
  // The ids become text keys, as JSON objects require. A record without an integer id is left out,
  // and of two with the same id the later one stays. An empty list gives an empty object, which
  // onFetchData then meets as a table without rows.
  Json file = Json::object();
  for (const Json& record : records) {
    if (const std::optional<int> id = jsonMember<int>(record, "id")) file[std::to_string(*id)] = record;
  }
  return file.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Keeps the order of the ids, on which the numbering in listDisplayDrawAwards rests. An id without
// a row is logged and skipped, so the pool may be shorter than the server's list.
std::vector<DrawPoolEntry> poolOf(const google::protobuf::RepeatedField<std::int32_t>& ids) {
  std::vector<DrawPoolEntry> pool;
  for (const int id : ids) {
    if (const ActivityPacketDrawRow* row = config().read(ACTIVITY_PACKET_DRAW_CONFIG, id)) {
      pool.push_back(DrawPoolEntry::of(*row));
    } else {
      logWarn("not found config:{}", id);
    }
  }
  return pool;
}

// Shared by the live list and the pages of finished envelopes, so both read a packet alike.
// Nothing comes back when initialize refuses the packet, and the callers then drop it.
std::optional<ActivityRedEnvelopeDataVO> playerEnvelope(const pba::SpringFestivalPacket& packet) {
  ActivityRedEnvelopeDataVO envelope;
  if (!envelope.initialize(packet.packetid(), kindRow(packet.packetid()), packet.onlykey(), packet.getnum(),
                           packet.name(), packet.isgot() == 1)) {
    return std::nullopt;
  }
  return envelope;
}

}  // namespace

// Midnight is 0. At 13:05:09 the result is 13 * 3600 + 5 * 60 + 9 = 47109. The hour is the
// server's, so a player's own clock setting does not shift the windows.
int RedEnvelopesProxy::secondOfDay() {
  const TimeTable now = retrieveMsgServerProxy().getServerTimeTable();
  return now.hour * 3600 + now.min * 60 + now.sec;
}

// ---- Loading

void RedEnvelopesProxy::reqFetchData(bool open_layer) {
  const std::vector<std::string> names{std::string(INFO_TABLE), std::string(DRAW_TABLE), std::string(BOX_TABLE)};
  // The state is asked for only after all three tables were taken, because the reply speaks in ids
  // that mean nothing without their rows.
  retrieveNetConfigProxy().reqCheckAndFetchConfig(names, {*this, [this, open_layer](const NetConfigs& delivered) {
                                                            if (takeTables(delivered)) sendFetch(open_layer);
                                                          }});
}

// A table that did not come or does not read leaves the last good one in place, and the event shut this time.
bool RedEnvelopesProxy::takeTables(const NetConfigs& delivered) {
  const std::pair<std::string_view, const TableInfo*> tables[] = {{INFO_TABLE, &ACTIVITY_PACKET_INFO_CONFIG},
                                                                  {DRAW_TABLE, &ACTIVITY_PACKET_DRAW_CONFIG},
                                                                  {BOX_TABLE, &ACTIVITY_PACKET_BOX_CONFIG}};
  // The loop goes on after a failure, so that each good table is still replaced and each bad one
  // is logged.
  bool all = true;
  for (const auto& [name, table] : tables) {
    const Json* records = lookup(delivered, std::string(name));
    if (!records || !records->is_array()) {
      logWarn("[RedEnvelopes] the server's table {} did not come", name);
      all = false;
    } else if (const Result<> taken = service<ConfigReader>().replace(*table, tableFileOf(*records)); !taken) {
      logWarn("[RedEnvelopes] the server's table {} does not read: {}", name, taken.error());
      all = false;
    }
  }
  // Once one delivery has been complete this stays true, since the reader then holds a usable set
  // for good. The return value speaks of this delivery alone: a later incomplete one stops its own
  // fetch but does not make the earlier tables unusable.
  tables_ready_ = tables_ready_ || all;
  return all;
}

// Whether a reply opens the screen is the word of the latest fetch sent, read once the reply's drops are known.
void RedEnvelopesProxy::sendFetch(bool open_layer) {
  is_open_layer_ = open_layer;
  request(*this, pb::CSActivityCmd_SpringFestivalFetch).send([this](const pba::SpringFestivalFetchRsp& reply) {
    onFetchData(reply);
  });
}

void RedEnvelopesProxy::onFetchData(const pba::SpringFestivalFetchRsp& reply) {
  if (!tablesReady()) {
    logWarn("[RedEnvelopes] the envelopes came before their tables");
    return;
  }
  // Tables that came without a record leave the event as it was.
  if (config().rows(ACTIVITY_PACKET_INFO_CONFIG).empty()) return logWarn("not found  activity-packet-info config");
  if (config().rows(ACTIVITY_PACKET_BOX_CONFIG).empty()) return logWarn("not found activity_packet_box config");
  // The first change to the state comes after the checks above, so an early return leaves the
  // previous lists whole.
  pool_ = poolOf(reply.drawpoll());

  // The maps point into the reply and must not outlive this handler. For a repeated id the last
  // entry counts.
  std::map<int, const pba::SpringFestivalFetchRsp::KindCount*> counts;
  for (const auto& count : reply.getpacketsinfo()) counts[count.packetid()] = &count;
  std::map<int, const pba::SpringFestivalFetchRsp::SystemPacket*> system_counts;
  for (const auto& packet : reply.syspacketsinfo()) system_counts[packet.packetid()] = &packet;

  give_entries_.clear();
  system_.clear();
  for (const ActivityPacketInfoRow& row : config().rows(ACTIVITY_PACKET_INFO_CONFIG)) {
    // A kind the reply does not mention has a null count, read below as zero times and not taken.
    const auto* count = lookupOr(counts, row.id, nullptr);
    ActivityRedEnvelopeDataVO envelope;
    // The type sorts the kinds three ways: above the constant are those the player can give, below
    // it the system's. A kind equal to it gets no entry here, for players' envelopes are built one
    // by one from rolepacketsinfo.
    if (row.packet_type > RED_ENVELOPE_PLAYER_TYPES) {
      // For a kind to give, the number of sends goes where a player's envelope passes getnum. That
      // is why onGiveRedEnvelopes raises get_times on these entries.
      envelope.initialize(row.id, &row, 0, count ? count->sendtimes() : 0, "", false);
      give_entries_[row.id] = std::move(envelope);
    } else if (row.packet_type < RED_ENVELOPE_PLAYER_TYPES) {
      const auto* system = lookupOr(system_counts, row.id, nullptr);
      // A system envelope has no key of its own, so its kind id stands in for one. Whether the
      // player has taken it comes from the kind's count, not from the system packet.
      envelope.initialize(row.id, &row, row.id, system ? system->getnum() : 0, system ? system->name() : "",
                          count && count->gettimes() > 0);
      system_[row.id] = std::move(envelope);
    }
  }

  live_.clear();
  for (const auto& packet : reply.rolepacketsinfo()) {
    if (auto envelope = playerEnvelope(packet)) live_.push_back(std::move(*envelope));
  }
  // The largest key counts as the newest. Broadcasts insert at the front and rely on this order;
  // equal keys stay as the reply had them.
  std::ranges::stable_sort(live_, std::greater{}, &ActivityRedEnvelopeDataVO::only_key);

  // Kept with the newest last, so a broadcast can simply append; listDrawRecords turns the order
  // round for the screens.
  records_.clear();
  for (const auto& drawn : reply.drawrecord()) {
    const ActivityPacketDrawRow* row = config().read(ACTIVITY_PACKET_DRAW_CONFIG, drawn.drawid());
    if (!row) {
      logWarn("not found config:{}", drawn.drawid());
      continue;
    }
    records_.push_back(
        {.born_time = drawn.borntime(), .name = drawn.name(), .item_id = row->item_id, .item_num = row->item_num});
  }

  const auto claimed = static_cast<std::uint32_t>(reply.awardkey());
  chests_.clear();
  for (const ActivityPacketBoxRow& row : config().rows(ACTIVITY_PACKET_BOX_CONFIG)) {
    // Bit n of the award key says that chest n is claimed: a key of 10, binary 1010, marks chests
    // 1 and 3. The range check comes before the shift because shifting a 32-bit value by 32 or
    // more, or by a negative number, is undefined. A chest with such an id counts as unclaimed.
    const bool got = row.id >= 0 && row.id < 32 && ((claimed >> row.id) & 1U) != 0;
    ActivityRedEnvelopesChestDataVO chest;
    if (chest.initialize(row.id, &row, got ? 1 : 0)) chests_[row.id] = std::move(chest);
  }

  daily_grabs_ = reply.daygettimes();
  draw_times_ = reply.drawtimes();
  // The finished list, the index and the flag start over together. Were the index kept, the next
  // page would begin past entries that the emptied list no longer holds.
  finished_.clear();
  has_more_ = true;
  finished_index_ = 0;
  awards_reset_time_ = reply.poolfreshtime();
  loaded_ = true;

  // The live envelopes leave a gap in the last row of the grab page, which finished ones can fill.
  // Six live ones leave two places free and a page is asked for; eight, or none at all, need no
  // page.
  if (live_.size() % ROW_LENGTH != 0) reqFetchInvalidRedEnvelopesInfo();

  DropBatch batch;
  // Each callback keeps the id and looks the entry up again instead of holding a reference.
  // Another fetch may rebuild the map before the drops arrive, and an id that has gone is then
  // passed over.
  for (auto& [id, envelope] : give_entries_) {
    batch.add(envelope.config->give_reward, {*this, [this, id](const ItemList& items) {
                                               if (auto* entry = lookup(give_entries_, id)) entry->setDropItems(items);
                                             }});
  }
  for (auto& [id, envelope] : system_) {
    batch.add(envelope.config->packet_reward, {*this, [this, id](const ItemList& items) {
                                                 if (auto* entry = lookup(system_, id)) entry->setDropItems(items);
                                               }});
  }
  for (auto& [id, chest] : chests_) {
    batch.add(chest.config->box_reward, {*this, [this, id](const ItemList& items) {
                                           if (auto* entry = lookup(chests_, id)) entry->setDropItems(items);
                                         }});
  }
  retrieveDropProxy().fetch(std::move(batch), {*this, [this] {
                                                 if (is_open_layer_) openActivityLayer();
                                               }});
  // Sent outside the completion above, so listeners may read the new lists while some entries
  // still have no drop items.
  sendNotification(NOTI_ACTIVITY_RED_ENVELOPES_CHANGE);
  checkHasRemind();
}

void RedEnvelopesProxy::openActivityLayer() const { openView(RED_ENVELOPES_ACTIVITY_LAYER, {}); }

// ---- Grabs and gives

void RedEnvelopesProxy::reqGrabRedEnvelopes(int packet_id, std::optional<std::int64_t> only_key) {
  auto grab = request(*this, pb::CSActivityCmd_SpringFestivalGetPacket);
  grab->set_packetid(packet_id);
  if (only_key) grab->set_onlykey(*only_key);
  grab.send([this](const pba::SpringFestivalGetPacketRsp& reply) { onGrabRedEnvelopes(reply); });
}

void RedEnvelopesProxy::onGrabRedEnvelopes(const pba::SpringFestivalGetPacketRsp& reply) {
  const bool grabbed = reply.result() == 1;
  // Presence is told apart from a key of zero: only a reply without the field leaves the key
  // empty, and findEnvelope can then match nothing but a system envelope.
  const std::optional<std::int64_t> key = reply.has_onlykey() ? std::optional(reply.onlykey()) : std::nullopt;
  // The envelope may be missing, for instance when the lists were rebuilt in the meantime. The
  // grab is still counted and announced.
  if (ActivityRedEnvelopeDataVO* envelope = findEnvelope(reply.packetid(), key)) {
    grabbed ? envelope->doGot() : envelope->doEmpty();
  }
  // Only a successful grab uses up the day's allowance. The next fetch overwrites this count with
  // the server's.
  if (grabbed) ++daily_grabs_;
  sendNotification(NOTI_ACTIVITY_RED_ENVELOPES_GRAB, RedEnvelopeGrab{.id = reply.packetid(),
                                                                     .onlykey = reply.onlykey(),
                                                                     .result = grabbed,
                                                                     .items = utils::unpackItemList(reply.list())});
  checkHasRemind();
}

void RedEnvelopesProxy::reqGiveRedEnvelopes(int packet_id) {
  auto give = request(*this, pb::CSActivityCmd_SpringFestivalSendPacket);
  give->set_packetid(packet_id);
  give.send([this](const pba::SpringFestivalSendPacketRsp& reply) { onGiveRedEnvelopes(reply); });
}

void RedEnvelopesProxy::onGiveRedEnvelopes(const pba::SpringFestivalSendPacketRsp& reply) {
  const int id = reply.packetid();
  int type = UNKNOWN_GIVE_TYPE;
  // The chat line needs the kind's name and type, so a kind without a row is not announced in
  // world chat. The success notification still goes out, with the fallback type.
  if (const ActivityPacketInfoRow* row = kindRow(id)) {
    type = row->packet_type;
    retrieveMsgCenterProxy().reqSendWorldMsg(redEnvelopeLine(type, id, row->packet_name), CHAT_TYPE::SPECIAL_WORLD);
  }
  if (ActivityRedEnvelopeDataVO* entry = lookup(give_entries_, id)) ++entry->get_times;
  sendNotification(NOTI_ACTIVITY_RED_ENVELOPES_GIVE_SUCCESS,
                   RedEnvelopeGiven{.id = id, .re_type = type, .items = utils::unpackItemList(reply.list())});
}

void RedEnvelopesProxy::reqFetchInfoOnRedEnvelopes(int packet_id, std::optional<std::int64_t> only_key) {
  auto info = request(*this, pb::CSActivityCmd_SpringFestivalPacketInfo);
  info->set_packetid(packet_id);
  if (only_key) info->set_onlykey(*only_key);
  info.send([this](const pba::SpringFestivalPacketInfoRsp& reply) { onFetchInfoOnRedEnvelopes(reply); });
}

// Those who took a system envelope's item come first; the others took diamonds.
void RedEnvelopesProxy::onFetchInfoOnRedEnvelopes(const pba::SpringFestivalPacketInfoRsp& reply) {
  const ActivityPacketInfoRow* row = kindRow(reply.packetid());
  const bool system = row && row->packet_type < RED_ENVELOPE_PLAYER_TYPES;
  const ActivityRedEnvelopeDataVO* envelope = lookup(system_, reply.packetid());
  // Only the first of the envelope's drop items stands for its item. It is null until the drops
  // have been looked up, and for an envelope that is not in system_.
  const BagItemVO* item = envelope && !envelope->getDropItems().empty() ? &envelope->getDropItems().front() : nullptr;
  RedEnvelopeInfo info{.id = reply.packetid(), .onlykey = reply.onlykey()};
  for (const auto& role : reply.roles()) {
    RedEnvelopeRoleInfo entry{.uid = role.uid(), .name = role.name(), .getkey = role.getkey(), .image = role.image()};
    // In a system envelope a getkey of 0 marks someone who got the item; otherwise getkey is the
    // number of diamonds. With the roles A 0, B 5, C 0 the list becomes C, A, B, since each item
    // taker is put at the very front. If the item is not known, one diamond is shown in its place.
    if (system && role.getkey() == 0) {
      entry.item_id = item ? item->item_id : ITEM_ID_DIAMOND;
      entry.item_num = item ? item->count : 1;
      info.role_infos.insert(info.role_infos.begin(), std::move(entry));
    } else {
      entry.item_id = ITEM_ID_DIAMOND;
      entry.item_num = role.getkey();
      info.role_infos.push_back(std::move(entry));
    }
  }
  sendNotification(NOTI_ACTIVITY_RED_ENVELOPES_FETCH_INFO, std::move(info));
}

void RedEnvelopesProxy::reqFetchInvalidRedEnvelopesInfo() {
  auto page = request(*this, pb::CSActivityCmd_SpringFestivalHadGotPacketFetch);
  // Positions count from 1. The first page asks from 1 to 13; after 12 entries have come, the next
  // asks from 13 to 25. The start follows the number of entries received, so a short page leaves
  // no gap.
  page->set_indexbegin(finished_index_ + 1);
  page->set_indexend(finished_index_ + 1 + PAGE_LENGTH);
  page.send([this](const pba::SpringFestivalHadGotPacketRsp& reply) { onFetchInvalidRedEnvelopesInfo(reply); });
}

void RedEnvelopesProxy::onFetchInvalidRedEnvelopesInfo(const pba::SpringFestivalHadGotPacketRsp& reply) {
  // The page request is public and can be sent before any fetch has brought the tables, without
  // which the packets cannot be built.
  if (!tablesReady()) {
    logWarn("[RedEnvelopes] finished envelopes came before their tables");
  } else {
    for (const auto& packet : reply.hadgotpacket()) {
      // A live envelope may have been finished since the fetch. It is updated where it stands, so
      // that the list does not show it twice. The system check is needed because findEnvelope
      // matches a system envelope by packet id alone, whatever the key.
      if (ActivityRedEnvelopeDataVO* same = findEnvelope(packet.packetid(), packet.onlykey());
          same && !same->isSystem()) {
        same->setGetTimes(packet.getnum());
        same->setGot(packet.isgot() == 1);
      } else if (auto envelope = playerEnvelope(packet)) {
        finished_.push_back(std::move(*envelope));
      }
    }
    // Counts everything the server sent, including envelopes merged into live_ or refused, because
    // the index is a position in the server's list and not the size of finished_.
    finished_index_ += reply.hadgotpacket_size();
  }
  if (reply.isover() == 1) has_more_ = false;
  sendNotification(NOTI_ACTIVITY_RED_ENVELOPES_FETCH_MOST);
}

void RedEnvelopesProxy::onBroadcastGiveRedEnvelopes(int packet_id, std::int64_t only_key, const std::string& giver) {
  // Before the first fetch there is no list to add to, and the fetch will bring the live envelopes
  // itself.
  if (loaded_) {
    ActivityRedEnvelopeDataVO envelope;
    if (envelope.initialize(packet_id, kindRow(packet_id), only_key, 0, giver, false) && !envelope.isSystem()) {
      // The front insertion keeps live_ newest first. It also moves the elements, so pointers from
      // earlier list calls no longer hold.
      live_.insert(live_.begin(), std::move(envelope));
      sendNotification(NOTI_ACTIVITY_RED_ENVELOPES_BROADCAST_GIVE);
    }
  }
  // Forces the flag on without asking the rules, even when the envelope was not added above. It
  // stays so until a later call without force works it out afresh.
  checkHasRemind(true, true);
}

// ---- The draw

void RedEnvelopesProxy::reqDrawRedEnvelopes(int count) {
  auto draw = request(*this, pb::CSActivityCmd_SpringFestivalDrawPacket);
  draw->set_drawtimes(count);
  // The count asked for travels with the callback, as onDrawRedEnvelopes adds it to the draw total
  // that the chests and the special draw's cycle are reckoned from.
  draw.send([this, count](const pba::SpringFestivalDrawPacketRsp& reply) { onDrawRedEnvelopes(reply, count); });
}

// Each item won is an entry of its own, labelled as its award in the pool is.
void RedEnvelopesProxy::onDrawRedEnvelopes(const pba::SpringFestivalDrawPacketRsp& reply, int count) {
  ItemList items = utils::unpackItemList(reply.list(), true);
  draw_times_ += count;
  for (const DrawPoolEntry& entry : pool_) {
    if (!entry.config || entry.config->reward_tag <= 0) continue;
    for (BagItemVO& item : items) {
      // Both id and count must agree, since the pool may offer the same item in different amounts
      // under different tags. If two tagged entries match, the later one sets the label.
      if (item.item_id == entry.item.item_id && item.count == entry.item.count) {
        item.best_lv = entry.config->reward_tag == LABEL_HUNDRED ? HUNDRED : 0;
      }
    }
  }
  sendNotification(NOTI_ACTIVITY_RED_ENVELOPES_DRAW, std::move(items));
  checkHasRemind();
}

void RedEnvelopesProxy::reqGetDrawTimesAward(int chest_id) {
  auto claim = request(*this, pb::CSActivityCmd_SpringFestivalDrawAward);
  claim->set_awardid(chest_id);
  claim.send([this](const pba::SpringFestivalDrawAwardRsp& reply) { onGetDrawTimesAward(reply); });
}

void RedEnvelopesProxy::onGetDrawTimesAward(const pba::SpringFestivalDrawAwardRsp& reply) {
  // A chest that is not known here is passed over, but its items are shown all the same.
  if (ActivityRedEnvelopesChestDataVO* chest = lookup(chests_, reply.awardid())) chest->doGot();
  sendNotification(NOTI_ACTIVITY_RED_ENVELOPES_GET_DRAW_AWARD);
  utils::showGainItemsLayer(utils::unpackItemList(reply.list()));
  checkHasRemind();
}

void RedEnvelopesProxy::reqRefreshDrawAwards(bool timed) {
  auto refresh = request(*this, pb::CSActivityCmd_SpringFestivalFreshDraw);
  refresh->set_pad(timed ? 1 : 0);
  // The device's reckoning of the server's clock may run a moment ahead of the server's own: a timed refresh that
  // comes too early is asked again a little later, unseen, and only a last refusal is told.
  if (timed) {
    refresh.quietly().onFailure([this](int code) {
      // Any refusal other than the too-frequent one is told at once. With TIMED_RETRIES at 3, the
      // first three early refusals raise the counter to 1, 2 and 3 and are asked again after 2
      // seconds each; the fourth makes it 4, which resets the counter and shows the error.
      if (code != RESULT_TOO_FREQUENT || ++timed_retries_ > TIMED_RETRIES) {
        timed_retries_ = 0;
        return showErrorInfo(code);
      }
      retry_ = scheduler().after(*this, TIMED_RETRY_SECONDS, [this] { reqRefreshDrawAwards(true); });
    });
  }
  refresh.send([this](const pba::SpringFestivalFreshDrawRsp& reply) {
    // A success ends the series of retries, so the next timed refresh has its full number again.
    timed_retries_ = 0;
    onRefreshDrawAwards(reply);
  });
}

void RedEnvelopesProxy::onRefreshDrawAwards(const pba::SpringFestivalFreshDrawRsp& reply) {
  // A refresh changes the pool and the start of the countdown only; the draw total and the chests
  // carry on.
  pool_ = poolOf(reply.drawpoll());
  awards_reset_time_ = reply.freshtime();
  sendNotification(NOTI_ACTIVITY_RED_ENVELOPES_DRAW_AWARDS_CHANGE);
}

void RedEnvelopesProxy::onBroadcastDrawRedEnvelopes(const std::string& name, int item_id, int count) {
  if (!loaded_ || item_id <= 0 || count <= 0) return;
  // The broadcast brings no time of its own, so the record is stamped with the client's reckoning
  // of the server's time.
  records_.push_back({.born_time = serverNow(), .name = name, .item_id = item_id, .item_num = count});
  sendNotification(NOTI_ACTIVITY_RED_ENVELOPES_BROADCAST_DRAW);
}

// ---- Readers

std::vector<const ActivityRedEnvelopeDataVO*> RedEnvelopesProxy::listGiveData() const {
  std::vector<const ActivityRedEnvelopeDataVO*> list;
  for (const auto& [id, entry] : give_entries_) list.push_back(&entry);
  return list;
}

std::vector<const ActivityRedEnvelopeDataVO*> RedEnvelopesProxy::listSysRedEnvelopes() const {
  std::vector<const ActivityRedEnvelopeDataVO*> list;
  for (const auto& [id, envelope] : system_) list.push_back(&envelope);
  return list;
}

std::vector<const ActivityRedEnvelopeDataVO*> RedEnvelopesProxy::listPlayerRedEnvelopes() const {
  std::vector<const ActivityRedEnvelopeDataVO*> list;
  for (const ActivityRedEnvelopeDataVO& envelope : live_) list.push_back(&envelope);
  // Sorts a list of pointers, leaving live_ in its own order by key. Envelopes not yet taken come
  // first, and within each group the larger key leads.
  std::ranges::stable_sort(list, [](const auto* a, const auto* b) {
    if (a->isGot() != b->isGot()) return !a->isGot();
    return a->only_key > b->only_key;
  });
  const int live = static_cast<int>(list.size());
  int shown = static_cast<int>(finished_.size());
  // While more pages may follow, the end is cut to a whole row. With 6 live and 5 finished, 11 % 4
  // = 3 are held back and 2 shown, 8 in all. With 6 live and 1 finished the difference would be
  // -2, so the bound of 0 shows none. After the last page everything is listed.
  if (has_more_) shown = std::max(shown - (live + shown) % ROW_LENGTH, 0);
  for (int i = 0; i < shown; ++i) list.push_back(&finished_[static_cast<std::size_t>(i)]);
  return list;
}

// System envelopes are matched first and by packet id alone. A player's envelope needs both id and
// key, as many may share a kind. Finished envelopes are not searched.
ActivityRedEnvelopeDataVO* RedEnvelopesProxy::findEnvelope(int packet_id, std::optional<std::int64_t> only_key) {
  if (ActivityRedEnvelopeDataVO* system = lookup(system_, packet_id)) return system;
  if (!only_key) return nullptr;
  const auto same = [&](const ActivityRedEnvelopeDataVO& envelope) {
    return envelope.id == packet_id && envelope.only_key == *only_key;
  };
  if (const auto live = std::ranges::find_if(live_, same); live != live_.end()) return &*live;
  return nullptr;
}

const ActivityRedEnvelopeDataVO* RedEnvelopesProxy::dataRedEnvelopes(int packet_id,
                                                                     std::optional<std::int64_t> only_key) const {
  // findEnvelope changes nothing itself, and its result goes out as a pointer to const, so the
  // cast does not open the state to callers.
  return const_cast<RedEnvelopesProxy*>(this)->findEnvelope(packet_id, only_key);
}

ItemList RedEnvelopesProxy::listDrawAwards() const {
  ItemList placed;
  for (const DrawPoolEntry& entry : pool_) {
    if (placed.size() < 2) {
      placed.push_back(entry.item);
    } else {
      // The place counts from 1: with two items placed, 1 puts the new one before both and 3 after
      // both. The subtraction turns it into an offset from the beginning.
      const int at = randomInt(1, static_cast<int>(placed.size()) + 1);
      placed.insert(placed.begin() + (at - 1), entry.item);
    }
  }
  return placed;
}

ItemList RedEnvelopesProxy::listDisplayDrawAwards() const {
  ItemList numbered;
  ItemList hundreds;
  for (const DrawPoolEntry& entry : pool_) {
    if (!entry.config || entry.config->packet_type != RARE_DRAW_TYPE) continue;
    // A new item is built so that the label written to best_lv does not reach the pool. The custom
    // quality is not among the constructor's arguments and has to be carried over separately.
    BagItemVO item(entry.item.item_id, entry.item.count);
    item.setCustomQuality(entry.item.getCustomQuality());
    if (entry.config->reward_tag == LABEL_HUNDRED) {
      item.best_lv = HUNDRED;
      hundreds.push_back(std::move(item));
    } else {
      // The number follows the size of the numbered list, so entries labelled 100 leave no gap:
      // the rare awards A, a hundred, B are labelled 1, 100 and 2, and listed A, B, the hundred.
      item.best_lv = static_cast<int>(numbered.size()) + 1;
      numbered.push_back(std::move(item));
    }
  }
  return utils::mergeItems(std::move(numbered), hundreds);
}

std::vector<DrawRecord> RedEnvelopesProxy::listDrawRecords() const { return {records_.rbegin(), records_.rend()}; }

const ActivityRedEnvelopesChestDataVO* RedEnvelopesProxy::dataChestByID(int chest_id) const {
  return lookup(chests_, chest_id);
}

bool RedEnvelopesProxy::isCanGetChestByID(int chest_id) const {
  const ActivityRedEnvelopesChestDataVO* chest = dataChestByID(chest_id);
  // Reaching the threshold exactly is enough. An id without a chest gives false.
  return chest && !chest->isGot() && draw_times_ >= chest->timesUnlock();
}

int RedEnvelopesProxy::timesDrawSpecialRedEnvelopes() const {
  const int cycle = config().param(Param::ENVELOPE_SPECIAL_DRAW_CYCLE);
  // With a cycle of 10, 23 draws leave 7. At 20 draws the answer is 10 and not 0, as a new cycle
  // has just begun. The check keeps a cycle of zero out of the remainder.
  return cycle > 0 ? cycle - draw_times_ % cycle : 0;
}

int RedEnvelopesProxy::timeDrawAwardsReset() const {
  const int period = config().param(Param::ENVELOPE_RESET_SECONDS);
  // Until a reply has brought a reset time, the whole period is shown.
  if (!awards_reset_time_) return period;
  // The client's clock may lag the server's by a moment: never more than a whole period.
  return static_cast<int>(std::clamp<TimeStamp>(period - (serverNow() - *awards_reset_time_), 0, period));
}

int RedEnvelopesProxy::timesMaxGrabRedEnvelopesOnToday() const { return config().param(Param::ENVELOPE_DAILY_GRABS); }

int RedEnvelopesProxy::priceResetDrawAwards() const { return config().param(Param::ENVELOPE_RESET_PRICE); }

int RedEnvelopesProxy::getComsumeItemIDOnDraw() const {
  return config().param(Param::ENVELOPE_DRAW_ITEM, ITEM_ID_SPRING_KEY);
}

bool RedEnvelopesProxy::checkCanReset(bool on_shortage) const {
  if (retrieveItemManagerProxy().checkItemInfo({ITEM_ID_DIAMOND}, priceResetDrawAwards())) return true;
  if (on_shortage) retrieveStoreProxy().handleDiamondShortage();
  return false;
}

// ---- The red flag

bool RedEnvelopesProxy::checkGrabRemind() const {
  // Read once, so that all envelopes are judged at the same second.
  const int second = secondOfDay();
  const auto grabbable = [second](const ActivityRedEnvelopeDataVO& envelope) { return envelope.isCanGet(second); };
  return std::ranges::any_of(live_, grabbable) ||
         std::ranges::any_of(system_, [&](const auto& entry) { return grabbable(entry.second); });
}

bool RedEnvelopesProxy::checkDrawRemind() const {
  // One draw item in the player's possession is enough for the flag; the chests are looked at only
  // without one.
  if (retrievePlayerProxy().numberByItemID(getComsumeItemIDOnDraw()) > 0) return true;
  return std::ranges::any_of(chests_, [this](const auto& entry) { return isCanGetChestByID(entry.first); });
}

void RedEnvelopesProxy::checkHasRemind(bool force, bool value) {
  ActivityProxy& activities = retrieveActivityProxy();
  const ActivityInfoVO* info = activities.getActivityInfo(ACTIVITY_ID_SPRING_RED_ENVELOPES);
  if (!info) return;
  const bool red = force ? value : checkGrabRemind() || checkDrawRemind();
  // Stops here when nothing changes, so the many handlers that end with this call do not send a
  // notification each time.
  if (red == info->red) return;
  activities.setActivityInfo(ACTIVITY_ID_SPRING_RED_ENVELOPES, red);
  sendNotification(NOTI_ACTIVITY_CHANGE, ACTIVITY_ID_SPRING_RED_ENVELOPES);
}

}  // namespace tarvo
