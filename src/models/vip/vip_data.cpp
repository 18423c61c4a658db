#include "models/vip/vip_data.h"

#include "base/log.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"

namespace tarvo {
namespace {

using Row = VipInfoRow;

struct ListedPrivilege {
  VipColumn key;
  int vip_type;
  VipColumn replaced_by = nullptr;  // a better privilege that makes this one pointless
  int appointed_value = 0;          // unless 0, listed at this very value only

  bool appliesTo(const Row& row) const {
    if (replaced_by && row.*replaced_by > 0) return false;
    return appointed_value != 0 ? row.*key == appointed_value : row.*key > 0;
  }
};

constexpr ListedPrivilege PRIVILEGES_KEY_DESCRIPTION_PAIRS[] = {
    {&Row::food_num, VIP_PRIVILEGES_TYPE_FOOD},
    {&Row::arena_num, VIP_PRIVILEGES_TYPE_ARENA},
    {&Row::hero_trial_num, VIP_PRIVILEGES_TYPE_TRIAL_RESET},
    {&Row::hero_trial_double, VIP_PRIVILEGES_TYPE_TRIAL_DOUBLE},
    {&Row::hero_trial_gold, VIP_PRIVILEGES_TYPE_TRIAL_GOLD, &Row::hero_trial_double},
    {&Row::hero_trial_reward, VIP_PRIVILEGES_TYPE_TRIAL_REWARD, &Row::hero_trial_double},
    {&Row::hero_trial_treasure, VIP_PRIVILEGES_TYPE_TRIAL_TREASURE, &Row::hero_trial_double},
    {&Row::exploration_num, VIP_PRIVILEGES_TYPE_COPIES},
    {&Row::soul_num, VIP_PRIVILEGES_TYPE_SOUL},
    {&Row::talk_consume, VIP_PRIVILEGES_TYPE_CHAT_CONSUME},
    {&Row::is_task, VIP_PRIVILEGES_TYPE_FOOD_TASK},
    {&Row::shop_num, VIP_PRIVILEGES_TYPE_SHOP},
    {&Row::rank_value_num, VIP_PRIVILEGES_TYPE_QUALIFYING},
    {&Row::spe_hero, VIP_PRIVILEGES_TYPE_SPE_HERO},
    {&Row::master_arena_num, VIP_PRIVILEGES_TYPE_MA_RESET},
    {&Row::map_shop7, VIP_PRIVILEGES_TYPE_MAP_SHOP_7},
    {&Row::map_shop8, VIP_PRIVILEGES_TYPE_MAP_SHOP_8},
    {&Row::ma_shop7, VIP_PRIVILEGES_TYPE_MA_SHOP_7},
    {&Row::ma_shop8, VIP_PRIVILEGES_TYPE_MA_SHOP_8},
    {&Row::buy_horoscope_num, VIP_PRIVILEGES_TYPE_ASTROLOGY},
    {&Row::legend_open, VIP_PRIVILEGES_TYPE_LT_USEING, nullptr, 2},
    {&Row::legend_open, VIP_PRIVILEGES_TYPE_LT_FETCH, nullptr, 1},
    {&Row::legend_partner, VIP_PRIVILEGES_TYPE_LT_INVITE},
    {&Row::rune_data_num, VIP_PRIVILEGES_TYPE_RUNE_COPIES},
    {&Row::union_challenge_num, VIP_PRIVILEGES_TYPE_UNION_CHALLENGE},
};

}  // namespace

std::string VIPPrivilege::text() const { return formatText(des, value); }

std::optional<VIPData> VIPData::create(int level) {
  if (const Row* row = configReader().read(VIP_INFO_CONFIG, level)) return VIPData{.vip_level = level, .config = row};
  logWarn("not found vip-info config:{}", level);
  return std::nullopt;
}

std::vector<VIPPrivilege> VIPData::listPrivileges() const {
  const Row* base = configReader().read(VIP_INFO_CONFIG, 0);
  std::vector<VIPPrivilege> privileges;
  for (const ListedPrivilege& listed : PRIVILEGES_KEY_DESCRIPTION_PAIRS) {
    if (!config || !listed.appliesTo(*config)) continue;
    privileges.push_back({.key = listed.key,
                          .original = base ? base->*listed.key : 0,
                          .value = config->*listed.key,
                          .des = trNumbered("VIP_PRIVILEGES_DESCRIPTION_", listed.vip_type)});
  }
  privileges.push_back({.des = tr("VIP_PRIVILEGES_DESCRIPTION_VIP_PACKAGE", vip_level)});
  return privileges;
}

bool VIPData::isCanReceiveGift() const {
  return gift_flag < GIFT_RECEIVED && vip_level <= retrieveVIPSystemProxy().vipLevel();
}

}  // namespace tarvo
