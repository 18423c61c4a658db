/*
 * Builds a store product from the server's good and its table row, and words its description.
 */
#include "models/store/recharge_vo.h"

#include "base/log.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/recharge_config.h"
#include "frame/channel_config.h"
#include "proto/recharge.h"

namespace tarvo {

void RechargeVO::initialize(const pb::recharge::Good& goods, bool first) {
  id = goods.id();
  currency_type = goods.currency_type();
  currency_num = goods.currency_num();
  diamond_1 = goods.diamond_1();
  diamond_2 = goods.diamond_2();
  diamond_3 = goods.diamond_3();
  is_first = first;
  const RechargeRow* row = configReader().read(RECHARGE_CONFIG, id);
  if (!row) return logWarn("Error recharge id {}", id);
  res_name = row->res_name;
  // The channel's configuration names the column that holds the platform id; an unknown name falls
  // back to `product_id`.
  const std::string column = utils::getProductConfigName();
  product_id = column == "product_id1"   ? row->product_id1
               : column == "product_id2" ? row->product_id2
                                         : row->product_id;
  product_name = row->product_name;
  currency = row->currency;
  // The amount comes from the server and the currency from the table: 5 and "USD" give "5USD".
  info = RechargePriceInfo{std::to_string(currency_num) + currency};
}

std::string RechargeVO::getRechargeDesc() const {
  const int gifts = getRechargeGifts();
  // Without a bonus the name alone describes the product. Otherwise the bonus count stands between
  // two translated texts.
  if (gifts <= 0) return product_name;
  return tr(is_first ? "STORE_RECHARGE_FIRST_GIFT_DES" : "STORE_RECHARGE_GIFT_DES") + std::to_string(gifts) +
         tr("DIAMOND");
}

}  // namespace tarvo
