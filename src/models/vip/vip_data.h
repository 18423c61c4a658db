// One VIP level as the store shows it: its privileges, and whether its package was received.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/vip/vip_system_proxy.h"

namespace tarvo {

struct VIPPrivilege {
  // The line to show.
  std::string text() const;

  VipColumn key = nullptr;  // null for the package
  int original = 0;         // at level 0
  int value = 0;
  std::string des{};  // with a placeholder for the value
};

struct VIPData {
  static constexpr int GIFT_RECEIVED = 2;

  // Nothing for a level without a row.
  static std::optional<VIPData> create(int level);

  // The package comes last.
  std::vector<VIPPrivilege> listPrivileges() const;
  bool isCanReceiveGift() const;
  bool isReceiveGift() const { return gift_flag == GIFT_RECEIVED; }

  int vip_level = 0;
  const VipInfoRow* config = nullptr;
  int gift_flag = 0;
};

}  // namespace tarvo
