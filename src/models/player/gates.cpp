#include "models/player/gates.h"

#include "config/config_reader.h"
#include "config/tables/sys_open_config.h"
#include "models/player/player_proxy.h"

namespace tarvo {

Gate levelGate(int param, std::string refusal, int fallback) {
  return [param, refusal = std::move(refusal), fallback] {
    const int level = configReader().param(param, fallback);
    if (retrievePlayerProxy().playerLevel() >= level) return ALLOWED;
    return refuse(refusal, level);
  };
}

Gate systemGate(int system_id, std::string refusal) {
  return [system_id, refusal = std::move(refusal)] {
    const SysOpenRow* row = configReader().read(SYS_OPEN_CONFIG, system_id);
    if (!row) return refuse("SYSTEM_COMMING_SOON");
    if (retrievePlayerProxy().playerLevel() >= row->open_lv) return ALLOWED;
    return refuse(refusal, row->open_lv);
  };
}

}  // namespace tarvo
