// The proof of payment that the stand-in's platform store hands the payer and its recharge server accepts: a keyed hash
// of the order and the store's product under a key that the stand-in draws once and keeps in its store, so that nobody
// without it can write one, and one handed out before a restart is still good after it.
#pragma once

#include <string>
#include <string_view>

namespace tarvo::devserver {

class DevServer;
class Player;

// What the platform store hands the payer of that order.
std::string storeReceipt(DevServer& server, std::string_view order_id, std::string_view store_product_id);
// In constant time.
bool isStoreReceipt(const Player& anyone, std::string_view order_id, std::string_view store_product_id,
                    std::string_view receipt);

}  // namespace tarvo::devserver
