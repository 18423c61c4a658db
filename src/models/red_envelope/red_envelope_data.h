// The records of the red envelopes: an envelope (of the system, given by a player, or a kind to give), a draw-count
// chest, an entry of the draw's pool and a line of the winners. Their rows come in the server's tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "base/calendar.h"
#include "config/tables/activity_packet_box_config.h"
#include "config/tables/activity_packet_draw_config.h"
#include "config/tables/activity_packet_info_config.h"
#include "models/bag/bag_item.h"

namespace tarvo {

// Types below this are the system's; above it, the kinds that players give.
inline constexpr int RED_ENVELOPE_PLAYER_TYPES = 10;
// The type of the system's envelopes whose shares run out.
inline constexpr int RED_ENVELOPE_LIMITED_SYSTEM_TYPE = 1;

// Whether an envelope can be grabbed by the clock, and the seconds to its next change: to its opening while shut,
// to its end while open, negative once it has ended; none while it is open without an end.
struct EnvelopeWindow {
  bool open = true;
  std::optional<int> seconds;
};

class ActivityRedEnvelopeDataVO {
 public:
  // False, with a trace, without a row.
  bool initialize(int id, const ActivityPacketInfoRow* row, std::int64_t only_key, int taken, std::string provider,
                  bool got);

  bool isGot() const { return is_got; }
  void setGot(bool got) { is_got = got; }
  void doGot() {
    is_got = true;
    ++get_times;
  }
  void setGetTimes(std::optional<int> count) { get_times = count.value_or(0); }
  void doEmpty() { get_times = numberMaxConfig(); }

  int numberMaxConfig() const { return config ? config->packet_num : 0; }
  int numberRemain() const { return numberMaxConfig() - get_times; }
  int timeOpenConfig() const { return config ? config->open_time : 0; }
  int timeEndConfig() const { return config ? config->end_time : 0; }
  const std::string& nameProvider() const { return provider; }
  std::string nameRedEnvelopes() const { return config ? config->packet_name : ""; }
  int typeConfig() const { return config ? config->packet_type : 0; }
  int timesLimitConfig() const { return config ? config->item_limit : 0; }
  int timesGet() const { return get_times; }
  bool isSystem() const { return typeConfig() < RED_ENVELOPE_PLAYER_TYPES; }

  void setDropItems(ItemList items) { drop_items = std::move(items); }
  const ItemList& getDropItems() const { return drop_items; }

  // By the server's time of day, in seconds from its midnight.
  EnvelopeWindow isOpen(int second_of_day) const;
  // Open and not yet taken; a limited kind also needs a share left. The day's limit is the server's to check.
  bool isCanGet(int second_of_day) const;

  int id = 0;
  const ActivityPacketInfoRow* config = nullptr;
  std::int64_t only_key = 0;  // the kind's id for a system envelope, 0 for a kind to give
  int get_times = 0;          // for a kind to give: the player's gives of it today
  std::string provider;
  bool is_got = false;
  ItemList drop_items;
};

class ActivityRedEnvelopesChestDataVO {
 public:
  // False, with a trace, without a row. A flag that is absent counts as claimed.
  bool initialize(int id, const ActivityPacketBoxRow* row, std::optional<int> flag);

  bool isGot() const { return flag == 1; }
  void doGot() { flag = 1; }
  int timesUnlock() const { return config ? config->draw_num : 0; }
  void setDropItems(ItemList items) { drop_items = std::move(items); }
  const ItemList& getDropItems() const { return drop_items; }

  int id = 0;
  const ActivityPacketBoxRow* config = nullptr;
  int flag = 1;
  ItemList drop_items;
};

// An award of the pool, with the marks that its cell shows: a rare one has quality 4, the others 3.
struct DrawPoolEntry {
  static DrawPoolEntry of(const ActivityPacketDrawRow& row);

  int id = 0;
  const ActivityPacketDrawRow* config = nullptr;
  BagItemVO item;
};

struct DrawRecord {
  TimeStamp born_time = 0;
  std::string name;
  int item_id = 0;
  int item_num = 0;
};

}  // namespace tarvo
