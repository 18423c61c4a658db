// The answer of an operation that checks something before it acts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/format.h"
#include "frame/notification.h"

namespace tarvo {

// Yes, or why not: the key of a client text, its arguments, and perhaps the item that is short.
//   if (level < needed) return refuse("ACHIEVEMENT_LEVEL_NOT_ENOUGH", needed);
//   if (gold < price) return refuse("GOLD_NOT_ENOUGH").shortOf(ITEM_ID_GOLD);
//   return ALLOWED;
class Verdict {
 public:
  Verdict() = default;
  Verdict(std::string key, std::vector<FormatArg> args)
      : refused_(true), key_(std::move(key)), args_(std::move(args)) {}

  Verdict shortOf(int item_id) && {
    short_item_ = item_id;
    return std::move(*this);
  }

  explicit operator bool() const { return !refused_; }
  bool is(std::string_view key) const { return key_ == key; }
  const std::string& key() const { return key_; }
  std::optional<int> shortItem() const { return short_item_; }

  // What to tell the player; empty for a yes and for a silent no.
  std::string text() const;

 private:
  bool refused_ = false;
  std::string key_;
  std::vector<FormatArg> args_;
  std::optional<int> short_item_;
};

inline const Verdict ALLOWED;

// Without a key the refusal is silent.
template <typename... Args>
Verdict refuse(std::string key = {}, const Args&... args) {
  return {std::move(key), {FormatArg(args)...}};
}

inline namespace NotificationName {
// The player lacks this item: whoever knows where it can be had offers the way.
inline constexpr Notification<int> NOTI_ITEM_SHORT{"noti_item_short"};
}  // namespace NotificationName

// True for a yes. For a no it floats the reason and announces the item that is short:
//   if (allowedOrExplain(retrieveBagProxy().reqUse(id))) close();
bool allowedOrExplain(const Verdict& verdict);

}  // namespace tarvo
