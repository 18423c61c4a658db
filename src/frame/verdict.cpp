/*
 * Turns a verdict into text for the player, and a refusal into a floating message and a notice of
 * the short item.
 */
#include "frame/verdict.h"

#include "config/client_localize.h"
#include "frame/facade.h"
#include "frame/prompts.h"

namespace tarvo {

std::string Verdict::text() const {
  if (key_.empty()) return {};
  return args_.empty() ? tr(key_) : formatTextArgs(tr(key_), args_);
}

bool allowedOrExplain(const Verdict& verdict) {
  if (verdict) return true;
  // A refusal without a key floats nothing, but can still announce a short item below.
  if (!verdict.key().empty()) floatMsg(verdict.text());
  if (const auto item_id = verdict.shortItem()) sendNotification(NOTI_ITEM_SHORT, *item_id);
  return false;
}

}  // namespace tarvo
