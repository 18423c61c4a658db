/*
 * Turns a buff id into a buff: the table row becomes a recipe that is cached, the recipe's maker
 * builds the buff, and keep numbers and stores it. Spent buffs are dropped in batches.
 */
#include "battle/buff/buff_factory.h"

#include "base/log.h"
#include "config/config_reader.h"
#include "config/tables/buff_data_config.h"

namespace tarvo {

const BuffFactory::Recipe* BuffFactory::recipe(int buff_id) {
  if (const auto known = recipes_.find(buff_id); known != recipes_.end()) return &known->second;
  const BuffDataRow* row = config_.read(BUFF_CONFIG, buff_id);
  if (!row) {
    logError("The buff table has no row {}", buff_id);
    return nullptr;
  }
  // A map does not move its entries as it grows, so recipe pointers handed out earlier stay good.
  return &recipes_.emplace(buff_id, Recipe{BuffRule(*row), findBuffClass(row->buff_class)}).first->second;
}

BuffBase* BuffFactory::createBuff(const BuffOrder& order) {
  const Recipe* found = recipe(order.buff_id);
  if (!found) return nullptr;
  return keep(found->make ? found->make(pool_, found->rule, order) : makePooled<BuffBase>(pool_, found->rule, order));
}

BuffBase* BuffFactory::createPlainBuff(const BuffOrder& order) {
  const Recipe* found = recipe(order.buff_id);
  return found ? keep(makePooled<BuffBase>(pool_, found->rule, order)) : nullptr;
}

BuffBase* BuffFactory::keep(Pooled<BuffBase> buff) {
  // Serials start at 1 and rise in the order of making.
  buff->serial = ++last_serial_;
  return buffs_.emplace_back(std::move(buff)).get();
}

void BuffFactory::releaseSpent() {
  constexpr std::size_t FEWEST = 64;
  // After a release that kept 100, the next sweep waits for 100 + 25 + 64 = 189 buffs.
  if (buffs_.size() < kept_ + kept_ / 4 + FEWEST) return;  // so that each buff is looked at a few times only
  std::erase_if(buffs_, [](const auto& buff) { return buff->spent(); });
  kept_ = buffs_.size();
}

}  // namespace tarvo
