/*
 * Fills red envelope records from config rows and server values, and works out whether an envelope
 * can be taken at a given second of the day. The records keep pointers to their rows without
 * owning them, so the rows must outlive them.
 */
#include "models/red_envelope/red_envelope_data.h"

#include "base/log.h"

namespace tarvo {
namespace {

constexpr int RARE_DRAW_TYPE = 2;
constexpr int RARE_QUALITY = 4;
constexpr int PLAIN_QUALITY = 3;
constexpr int LABEL_PLAIN = 1;
constexpr int LABEL_HUNDRED = 2;
constexpr int HUNDRED = 100;

}  // namespace

bool ActivityRedEnvelopeDataVO::initialize(int envelope_id, const ActivityPacketInfoRow* row, std::int64_t key,
                                           int taken, std::string giver, bool got) {
  // Checked before any field is written, so a failed call leaves the record as it was.
  if (!row) {
    logWarn("not found config:{}", envelope_id);
    return false;
  }
  id = envelope_id;
  config = row;
  only_key = key;
  get_times = taken;
  provider = std::move(giver);
  is_got = got;
  return true;
}

EnvelopeWindow ActivityRedEnvelopeDataVO::isOpen(int second_of_day) const {
  if (!isSystem()) return {};
  const int open_at = timeOpenConfig();
  const int end_at = timeEndConfig();
  // A bound of 0 means none. With opening 36000 and end 72000, 35000 gives shut with 1000 to go,
  // 72000 is still open with 0 left, and 72060 gives shut with -60.
  if (open_at > 0 && second_of_day < open_at) return {false, open_at - second_of_day};
  if (end_at > 0 && end_at < second_of_day) return {false, end_at - second_of_day};
  if (end_at > 0) return {true, end_at - second_of_day};
  return {};
}

bool ActivityRedEnvelopeDataVO::isCanGet(int second_of_day) const {
  if (!isOpen(second_of_day).open || is_got) return false;
  const int type = typeConfig();
  // Other kinds skip the count of shares.
  const bool limited = type == RED_ENVELOPE_LIMITED_SYSTEM_TYPE || type > RED_ENVELOPE_PLAYER_TYPES;
  return !limited || numberRemain() > 0;
}

bool ActivityRedEnvelopesChestDataVO::initialize(int chest_id, const ActivityPacketBoxRow* row,
                                                 std::optional<int> claimed) {
  if (!row) {
    logWarn("not found config:{}", chest_id);
    return false;
  }
  id = chest_id;
  config = row;
  flag = claimed.value_or(1);
  return true;
}

DrawPoolEntry DrawPoolEntry::of(const ActivityPacketDrawRow& row) {
  DrawPoolEntry entry{.id = row.id, .config = &row, .item = BagItemVO(row.item_id, row.item_num)};
  // Set by the packet type, in place of the item's own quality.
  entry.item.setCustomQuality(row.packet_type == RARE_DRAW_TYPE ? RARE_QUALITY : PLAIN_QUALITY);
  if (row.reward_tag == LABEL_PLAIN) entry.item.best_lv = 0;
  // Any other tag leaves best_lv as the item was built.
  if (row.reward_tag == LABEL_HUNDRED) entry.item.best_lv = HUNDRED;
  return entry;
}

}  // namespace tarvo
