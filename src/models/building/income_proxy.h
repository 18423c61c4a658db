// The income that waits at the home town's collection point, and the player's whole output an hour.
#pragma once

#include <map>
#include <optional>

#include "frame/facade.h"
#include "models/bag/bag_item.h"

namespace tarvo {

class IncomeProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.IncomeProxy";

  // The reply sends NOTI_HOME_UPDATE_RES when something is worth collecting.
  void reqIncomeInfo();
  // False, with a floating text, when the storage is full of that item.
  bool reqGetIncome(int item_id);
  // Ends in NOTI_HOME_STUFF_PRODUCT_DATA_RAEDY: at once when the last answer is fresh.
  void reqGetHourRsc();

  int hourStuff(int item_id) const { return utils::getItemCountById(hour_stuff_data_, item_id).value_or(0); }

 private:
  void announcePending() const;

  ItemList income_data_;
  ItemList hour_stuff_data_;
  std::optional<double> time_stamp_stuff_;
};

inline IncomeProxy& retrieveIncomeProxy() { return retrieveProxy<IncomeProxy>(); }

}  // namespace tarvo
